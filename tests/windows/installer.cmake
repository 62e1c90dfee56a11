# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D CASE=<case> -D INSTALLER=<.exe> -D WINE=<wine64> -D WINESERVER=<wineserver>
#       -D WORK_DIR=<dir> -D REPORT=<expected-report.txt> -D FILES=<path;...>
#       -D DEVELOPMENT_FILES=<path;...> -D PRODUCT=<name> -D VERSION=<version>
#       -D FOLDER=<folder name> -D KEY=<Uninstall key name>
#       -D DISPLAY_NAME=<name> -D PUBLISHER=<publisher> -D OPTION=</OPTION>
#       -D UNINSTALLER=<name.exe>
#       -D HOLD_OPEN=<hold-open.exe> -D PROGRAM=<data-report.exe>
#       -D WINDRES=<windres> -P installer.cmake
#
# The Windows installer under Wine, one case of installer-tests.cmake. CASE
# prefix makes WORK_DIR/prefix, a Wine prefix as wineboot leaves it; every
# other case that runs Wine works in a copy of it of its own. A case checks
# the installer's exit status, and then what it left: the files, and the
# registry as the server writes it to user.reg and system.reg.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../same-files.cmake")

# No debug output, no Mono or Gecko dialogs, and no menu entries written
# into the Unix user's home.
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=;winemenubuilder.exe=d")

# version_resource(<out> <file>): the version resource of <file>, as windres
# writes it back: "FILEVERSION ..." and "PRODUCTVERSION ..." and one
# "<key>=<value>" for each string, sorted.
function(version_resource out file)
  data_run_checked("${WINDRES}" -i "${file}" -O rc OUTPUT_VARIABLE rc)
  string(REGEX MATCHALL "\n *(FILEVERSION|PRODUCTVERSION) [0-9, ]+" numbers "${rc}")
  string(REGEX MATCHALL "VALUE \"[A-Za-z]+\", \"[^\"]*\"" strings "${rc}")
  list(TRANSFORM numbers STRIP)
  list(TRANSFORM strings REPLACE "^VALUE \"([A-Za-z]+)\", \"([^\"]*)\"$" "\\1=\\2")
  list(SORT strings)
  set("${out}" ${numbers} ${strings} PARENT_SCOPE)
endfunction()

if(CASE STREQUAL "version")
  # What Explorer's Properties show of the installer: the program's own
  # product, version, company and copyright, and what it is.
  version_resource(installer_resource "${INSTALLER}")
  version_resource(program_resource "${PROGRAM}")
  set(shared FILEVERSION PRODUCTVERSION CompanyName FileVersion LegalCopyright ProductName ProductVersion)
  set(installer_shared "")
  set(program_shared "")
  foreach(resource IN ITEMS installer program)
    foreach(entry IN LISTS "${resource}_resource")
      string(REGEX MATCH "^[A-Za-z]+" key "${entry}")
      if(key IN_LIST shared)
        list(APPEND "${resource}_shared" "${entry}")
      endif()
    endforeach()
  endforeach()
  list(LENGTH shared count)
  list(LENGTH program_shared program_count)
  if(NOT installer_shared STREQUAL program_shared OR NOT program_count EQUAL count)
    message(FATAL_ERROR "The installer's version resource [${installer_resource}] does not match the program's [${program_resource}] in [${shared}]")
  endif()
  foreach(entry IN ITEMS "ProductName=${PRODUCT}" "ProductVersion=${VERSION}" "CompanyName=${PUBLISHER}" "FileDescription=${PRODUCT} installer")
    if(NOT entry IN_LIST installer_resource)
      message(FATAL_ERROR "The installer's version resource [${installer_resource}] lacks ${entry}")
    endif()
  endforeach()
  return()
endif()

if(CASE STREQUAL "elevation")
  # What Windows reads to decide whether to ask for an administrator.
  file(STRINGS "${INSTALLER}" levels REGEX "requestedExecutionLevel")
  string(REGEX MATCHALL "requestedExecutionLevel level=\"[A-Za-z]+\"" levels "${levels}")
  if(NOT levels MATCHES "^requestedExecutionLevel level=\"asInvoker\"(;requestedExecutionLevel level=\"asInvoker\")*$")
    message(FATAL_ERROR "${INSTALLER} does not run as the user who starts it: [${levels}]")
  endif()
  return()
endif()

set(template "${WORK_DIR}/prefix")
if(CASE STREQUAL "prefix")
  file(REMOVE_RECURSE "${template}")
  file(MAKE_DIRECTORY "${template}")
  set(ENV{WINEPREFIX} "${template}")
  # A fresh folder: a server an interrupted run left serves the old one.
  data_run_checked("${WINE}" wineboot --init TIMEOUT 120)
  data_run_checked("${WINESERVER}" --wait TIMEOUT 120)
  return()
endif()

set(prefix "${WORK_DIR}/${CASE}")
file(REMOVE_RECURSE "${prefix}")
if(NOT EXISTS "${template}/system.reg")
  message(FATAL_ERROR "no Wine prefix at ${template} (the windows.installer-prefix test makes it)")
endif()
file(COPY "${template}/" DESTINATION "${prefix}")
set(ENV{WINEPREFIX} "${prefix}")
# Wine's user has the Unix user's name; beside it is only Public.
file(GLOB users RELATIVE "${prefix}/drive_c/users" "${prefix}/drive_c/users/*")
list(REMOVE_ITEM users Public)
if(NOT users MATCHES "^[^;]+$")
  message(FATAL_ERROR "not one user in ${prefix}/drive_c/users: [${users}]")
endif()
set(user "${users}")
set(default_folder "C:\\users\\${user}\\AppData\\Local\\Programs\\${FOLDER}")
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${KEY}")
# The program, below the install's folder.
set(program ${FILES})
list(FILTER program INCLUDE REGEX "^bin/[^/]+\\.exe$")
string(REPLACE "/" "\\" program "${program}")

# wine(<arg>... [RESULT_VARIABLE <var> OUTPUT_HEX <var> ERROR_VARIABLE <var>]):
# runs a Windows command in C:\, then stops the server, which writes the
# registry out. Under load, Wine very rarely starts no program (status 1,
# nothing printed): that alone runs again. Without RESULT_VARIABLE the
# command must exit with 0. Standard output goes through a file, as
# execute_process drops the carriage returns of what it captures;
# OUTPUT_HEX hands it back byte for byte. Each command takes a second or
# two; one still running after two minutes is a hang, and fails as one.
function(wine)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "RESULT_VARIABLE;OUTPUT_HEX;ERROR_VARIABLE" "")
  set(timeout 120)
  foreach(attempt IN ITEMS 1 2)
    execute_process(
        COMMAND "${WINE}" ${arg_UNPARSED_ARGUMENTS}
        WORKING_DIRECTORY "${prefix}/drive_c"
        TIMEOUT ${timeout}
        INPUT_FILE /dev/null
        OUTPUT_FILE "${prefix}.out"
        ERROR_VARIABLE err
        RESULT_VARIABLE result
    )
    if(result MATCHES "timeout")
      message(FATAL_ERROR "wine ${arg_UNPARSED_ARGUMENTS} did not end within ${timeout} s")
    endif()
    file(READ "${prefix}.out" out HEX)
    if(NOT result STREQUAL "1" OR NOT out STREQUAL "" OR NOT err STREQUAL "")
      break()
    endif()
  endforeach()
  file(REMOVE "${prefix}.out")
  # Fails only when no server is left, which is what stopping wants anyway.
  execute_process(COMMAND "${WINESERVER}" --kill OUTPUT_QUIET ERROR_QUIET TIMEOUT ${timeout})
  if(arg_RESULT_VARIABLE)
    set("${arg_RESULT_VARIABLE}" "${result}" PARENT_SCOPE)
    set("${arg_OUTPUT_HEX}" "${out}" PARENT_SCOPE)
    set("${arg_ERROR_VARIABLE}" "${err}" PARENT_SCOPE)
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "wine ${arg_UNPARSED_ARGUMENTS} failed (${result}), printing [${out}] (hex) and [${err}]")
  endif()
endfunction()

# The Unix path of a C:\ path in the prefix.
function(unix_path out path)
  string(REGEX REPLACE "^C:" "${prefix}/drive_c" path "${path}")
  string(REPLACE "\\" "/" path "${path}")
  set("${out}" "${path}" PARENT_SCOPE)
endfunction()

# A string as a .reg file writes it.
function(reg_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set("${out}" "\"${text}\"" PARENT_SCOPE)
endfunction()

# reg_values(<out> <hive> <key>): the lines of <key>'s values in <hive>
# (user or system), as the server wrote them ("name"=data), one string;
# empty when there is no such key.
function(reg_values out hive key)
  file(READ "${prefix}/${hive}.reg" text)
  string(REPLACE "\\" "\\\\" key "${key}")
  set(values "")
  string(FIND "${text}" "\n[${key}] " at)
  if(NOT at EQUAL -1)
    string(SUBSTRING "${text}" ${at} -1 text)
    string(FIND "${text}" "\n\n" end)
    string(SUBSTRING "${text}" 0 ${end} text)
    string(REGEX REPLACE "^\n[^\n]*\n(#[^\n]*\n)?" "" values "${text}")
  endif()
  set("${out}" "${values}" PARENT_SCOPE)
endfunction()

# expect_unknown(<hive> <what>...): no line of <hive>.reg names any of <what>.
function(expect_unknown hive)
  file(READ "${prefix}/${hive}.reg" text)
  string(TOLOWER "${text}" text)
  foreach(what IN LISTS ARGN)
    string(TOLOWER "${what}" what)
    string(REPLACE "\\" "\\\\" what "${what}")
    string(FIND "${text}" "${what}" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${text}" ${at} 200 context)
      message(FATAL_ERROR "${hive}.reg names ${what}: ${context}")
    endif()
  endforeach()
endfunction()

# reg_path(<out>): the user's Path line, empty when there is none.
function(reg_path out)
  reg_values(values user Environment)
  set(line "")
  if("\n${values}" MATCHES "\n(\"Path\"=[^\n]*)")
    set(line "${CMAKE_MATCH_1}")
  endif()
  set("${out}" "${line}" PARENT_SCOPE)
endfunction()

# Sets the user's Path before an install, as <type> (REG_SZ or
# REG_EXPAND_SZ), and hands back its line as the registry holds it.
function(seed_path out type value)
  wine(reg add "HKCU\\Environment" /v Path /t "${type}" /d "${value}" /f)
  reg_path(line)
  reg_string(value "${value}")
  if(type STREQUAL "REG_EXPAND_SZ")
    string(PREPEND value "str(2):")
  endif()
  if(NOT line STREQUAL "\"Path\"=${value}")
    message(FATAL_ERROR "reg add left the user's Path as [${line}]")
  endif()
  set("${out}" "${line}" PARENT_SCOPE)
endfunction()

# expect_installed(<folder> <path-before> <file>...): the install in
# <folder> holds exactly <file>..., "Installed apps" lists it as promised,
# HKLM knows nothing of it, PATH is what it was (<path-before>, a Path line
# or empty) and <folder>\bin, and the program runs by name from a new cmd.
function(expect_installed folder path_before)
  unix_path(dir "${folder}")
  file(GLOB_RECURSE found RELATIVE "${dir}" "${dir}/*")
  set(expected ${ARGN})
  data_expect_same_files("${folder}" found expected)
  # The components that the next install starts from.
  set(components "")
  if(DEVELOPMENT_FILES)
    list(GET DEVELOPMENT_FILES 0 development_file)
    if(development_file IN_LIST expected)
      string(REGEX REPLACE "^/" "" components "${OPTION}")
    endif()
  endif()

  set(uninstaller "${folder}\\${UNINSTALLER}")
  file(GLOB_RECURSE files "${dir}/*")
  set(bytes 0)
  foreach(file IN LISTS files)
    file(SIZE "${file}" size)
    math(EXPR bytes "${bytes} + ${size}")
  endforeach()
  math(EXPR kib "${bytes} / 1024" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "0000000" kib "${kib}")
  string(REGEX MATCH "........$" kib "${kib}")
  set(promised "")
  foreach(pair IN ITEMS
      "DisplayName|${DISPLAY_NAME}" "DisplayVersion|${VERSION}" "Publisher|${PUBLISHER}"
      "InstallLocation|${folder}" "DisplayIcon|${folder}\\${program}"
      "UninstallString|\"${uninstaller}\"" "QuietUninstallString|\"${uninstaller}\" /S"
      "Components|${components}")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 name)
    list(GET pair 1 value)
    reg_string(value "${value}")
    list(APPEND promised "\"${name}\"=${value}")
  endforeach()
  list(APPEND promised "\"NoModify\"=dword:00000001" "\"NoRepair\"=dword:00000001" "\"EstimatedSize\"=dword:${kib}")
  reg_values(values user "${uninstall_key}")
  string(REPLACE "\n" ";" values "${values}")
  data_expect_same_files("HKCU\\${uninstall_key}" values promised)

  # Nothing for all users.
  expect_unknown(system "${KEY}" "${folder}")

  reg_path(path)
  reg_string(bin "${folder}\\bin")
  if(path_before STREQUAL "")
    set(expected_path "\"Path\"=str(2):${bin}")
  else()
    # After the separator that ends it, or after one of its own.
    string(REGEX REPLACE "^\"(.*)\"$" "\\1" bin "${bin}")
    string(REGEX REPLACE "\"$" "" expected_path "${path_before}")
    if(expected_path MATCHES ";$")
      string(APPEND expected_path "${bin};\"")
    else()
      string(APPEND expected_path ";${bin}\"")
    endif()
  endif()
  if(NOT path STREQUAL expected_path)
    message(FATAL_ERROR "The user's Path is [${path}], not [${expected_path}]")
  endif()

  # A new console, started after the install in a folder without the
  # program, finds it by name.
  wine(cmd /c data-report RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
  file(READ "${REPORT}" report HEX)
  string(REPLACE "0a" "0d0a" report "${report}")
  if(NOT result STREQUAL "0" OR NOT out STREQUAL report OR NOT err STREQUAL "")
    message(FATAL_ERROR "data-report from cmd exited ${result}, printed [${out}] (hex, not [${report}]) and on standard error [${err}]")
  endif()
endfunction()

# snapshot(<out> <folder>): what an install is: the files below <folder>
# with their hashes, its key's values but the size, and the user's Path.
function(snapshot out folder)
  unix_path(dir "${folder}")
  file(GLOB_RECURSE files RELATIVE "${dir}" "${dir}/*")
  list(SORT files)
  set(state "")
  foreach(file IN LISTS files)
    file(SHA256 "${dir}/${file}" hash)
    list(APPEND state "${file} ${hash}")
  endforeach()
  reg_values(values user "${uninstall_key}")
  reg_path(path)
  set("${out}" "${state}" "${values}" "${path}" PARENT_SCOPE)
endfunction()

# expect_failure(<path-before> <arg>...): the installer, run with <arg>...,
# fails with status 2, and leaves no trace of itself in the registry and
# the user's Path as it was (<path-before>, a Path line or empty).
function(expect_failure path_before)
  wine("${INSTALLER}" ${ARGN} RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
  if(NOT result STREQUAL "2")
    message(FATAL_ERROR "The installer, run with [${ARGN}], exited ${result}, not 2")
  endif()
  foreach(hive IN ITEMS user system)
    expect_unknown("${hive}" "${uninstall_key}")
  endforeach()
  reg_path(path)
  if(NOT path STREQUAL path_before)
    message(FATAL_ERROR "The failed install left the user's Path as [${path}], not [${path_before}]")
  endif()
endfunction()

# expect_folder(<folder> <file>...): <folder> holds exactly <file>...; with
# none, <folder> is gone.
function(expect_folder folder)
  unix_path(dir "${folder}")
  if(ARGN)
    file(GLOB_RECURSE left LIST_DIRECTORIES TRUE RELATIVE "${dir}" "${dir}/*")
    set(expected ${ARGN})
    data_expect_same_files("${folder}" left expected)
  elseif(EXISTS "${dir}")
    file(GLOB_RECURSE left LIST_DIRECTORIES TRUE RELATIVE "${dir}" "${dir}/*")
    message(FATAL_ERROR "${folder} is left, holding [${left}]")
  endif()
endfunction()

# uninstall(<folder> <path-before>): uninstalls as the README tells a script
# to, waiting for it: in place, then the uninstaller and its folder by hand.
# Nothing is left, and the user's Path is again <path-before>.
function(uninstall folder path_before)
  set(uninstaller "${folder}\\${UNINSTALLER}")
  wine(cmd /c start "" /wait "${uninstaller}" /S "_?=${folder}")
  wine(cmd /c del "${uninstaller}")
  wine(cmd /c rmdir "${folder}")
  expect_folder("${folder}")
  reg_path(path)
  if(NOT path STREQUAL path_before)
    message(FATAL_ERROR "The uninstall left the user's Path as [${path}], not [${path_before}]")
  endif()
  foreach(hive IN ITEMS user system)
    expect_unknown("${hive}" "${KEY}")
  endforeach()
endfunction()

set(runtime ${FILES})
set(development ${FILES} ${DEVELOPMENT_FILES})
if(CASE STREQUAL "default")
  wine("${INSTALLER}" /S)
  expect_installed("${default_folder}" "" ${runtime})
elseif(CASE STREQUAL "development")
  wine("${INSTALLER}" /S "${OPTION}")
  expect_installed("${default_folder}" "" ${development})
elseif(CASE STREQUAL "folder-with-space")
  # /D= comes last, as it is; Wine would quote it as one argument with a
  # space, so it goes as two. A last backslash is no part of the name.
  seed_path(before REG_EXPAND_SZ "%USERPROFILE%\\Tools")
  wine("${INSTALLER}" /S "/D=C:\\Tools\\data" "report\\")
  expect_installed("C:\\Tools\\data report" "${before}" ${runtime})
elseif(CASE STREQUAL "reinstall-uninstall")
  # Installed with the development files; again silently, which keeps
  # them; again without them; then uninstalled.
  seed_path(before REG_SZ "C:\\Tools;")
  wine("${INSTALLER}" /S "${OPTION}")
  wine("${INSTALLER}" /S)
  expect_installed("${default_folder}" "${before}" ${development})
  string(REGEX REPLACE "^/" "/NO" drop "${OPTION}")
  wine("${INSTALLER}" /S "${drop}")
  expect_installed("${default_folder}" "${before}" ${runtime})
  uninstall("${default_folder}" "${before}")
elseif(CASE STREQUAL "move")
  # Installed, then into another folder: one install is left, there, and
  # one PATH entry; its uninstall leaves nothing.
  seed_path(before REG_SZ "C:\\Tools")
  wine("${INSTALLER}" /S "${OPTION}")
  wine("${INSTALLER}" /S "/D=C:\\Tools\\data")
  expect_folder("${default_folder}")
  expect_installed("C:\\Tools\\data" "${before}" ${development})
  uninstall("C:\\Tools\\data" "${before}")
elseif(CASE STREQUAL "unwritable-folder")
  # No folder can be made in /proc, whoever runs the test. Nothing of the
  # failed install is read back by the next one, which goes where it
  # should.
  seed_path(before REG_SZ "C:\\Tools")
  expect_failure("${before}" /S "/D=Z:\\proc\\${FOLDER}")
  wine("${INSTALLER}" /S)
  expect_installed("${default_folder}" "${before}" ${runtime})
elseif(CASE STREQUAL "folder-is-file")
  file(WRITE "${prefix}/drive_c/Tools/data" "a file of the user's\n")
  expect_failure("" /S "/D=C:\\Tools\\data")
  file(READ "${prefix}/drive_c/Tools/data" left)
  if(NOT left STREQUAL "a file of the user's\n")
    message(FATAL_ERROR "The failed install changed C:\\Tools\\data: [${left}]")
  endif()
  expect_folder("${default_folder}")
elseif(CASE STREQUAL "partial-copy")
  # The user's folder holds a file where the development files' folder
  # would go: the files that were copied before it go again, and the
  # user's file stays.
  file(WRITE "${prefix}/drive_c/Tools/data/include" "a file of the user's\n")
  expect_failure("" /S "${OPTION}" "/D=C:\\Tools\\data")
  expect_folder("C:\\Tools\\data" include)
  file(READ "${prefix}/drive_c/Tools/data/include" left)
  if(NOT left STREQUAL "a file of the user's\n")
    message(FATAL_ERROR "The failed install changed C:\\Tools\\data\\include: [${left}]")
  endif()
elseif(CASE STREQUAL "held-open-upgrade")
  # An upgrade while another program holds data-report.exe open: nothing
  # changes, and the install there was still works.
  wine("${INSTALLER}" /S "${OPTION}")
  snapshot(before "${default_folder}")
  set(held "${default_folder}\\${program}")
  string(REPLACE "/" "\\" installer "Z:${INSTALLER}")
  wine("${HOLD_OPEN}" "${held}" "${installer}" /S RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
  if(NOT result STREQUAL "2")
    message(FATAL_ERROR "The upgrade with ${held} held open exited ${result}, not 2 [${err}]")
  endif()
  snapshot(after "${default_folder}")
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "The failed upgrade changed the install:\n[${before}]\nis now\n[${after}]")
  endif()
  expect_installed("${default_folder}" "" ${development})
else()
  message(FATAL_ERROR "unknown CASE: ${CASE}")
endif()
file(REMOVE_RECURSE "${prefix}")
