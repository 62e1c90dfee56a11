# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D CASE=<case> -D INSTALLER=<.exe> -D WINE=<wine64> -D WINESERVER=<wineserver>
#       -D WORK_DIR=<dir> -D REPORT=<expected-report.txt> -D FILES=<path;...>
#       -D DEVELOPMENT_FILES=<path;...> -D PRODUCT=<name> -D VERSION=<version>
#       -D FOLDER=<folder name> -D KEY=<Uninstall key name>
#       -D DISPLAY_NAME=<name> -D PUBLISHER=<publisher> -D OPTION=</OPTION>
#       -D UNINSTALLER=<name.exe> -D MUTEX=<name> -D STATUSES=<json>
#       -D WINGET_DIR=<dir> -D README=<README.md> -D HOLD_OPEN=<hold-open.exe>
#       -D TOGETHER=<together.exe> -D CANCEL=<cancel.exe>
#       -D XVFB_RUN=<xvfb-run> -D PROGRAM=<data-report.exe>
#       -D WINDRES=<windres> -D OSSLSIGNCODE=<osslsigncode>
#       -D CERTIFICATE=<the signer's .pem> -P installer.cmake
#
# The Windows installer under Wine, one case of installer-tests.cmake. CASE
# prefix makes WORK_DIR/prefix, a Wine prefix as wineboot leaves it; every
# other case that runs Wine works in a copy of it of its own. A case checks
# the installer's exit status (each cause its own, from STATUSES), and then
# what it left: the files, and the registry as the server writes it to
# user.reg and system.reg.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../same-files.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/wine.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/json.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/authenticode-verify.cmake")

# status_field(<out> <field>): each cause's <field> in STATUSES, in order.
function(status_field out field)
  data_json_field(values "${STATUSES}" "${field}")
  set("${out}" "${values}" PARENT_SCOPE)
endfunction()

# status(<out> <name>): the exit status that STATUSES gives the cause <name>.
function(status out name)
  status_field(names name)
  status_field(numbers status)
  list(FIND names "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no status ${name} in [${STATUSES}]")
  endif()
  list(GET numbers ${at} value)
  set("${out}" "${value}" PARENT_SCOPE)
endfunction()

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

if(CASE STREQUAL "statuses")
  # The README's table gives each status once, with its cause, as the
  # installer has them; 0 is success alone.
  file(STRINGS "${README}" rows REGEX "^\\| [0-9]+ \\| ")
  status_field(numbers status)
  status_field(causes cause)
  set(expected "")
  set(seen "")
  foreach(status cause IN ZIP_LISTS numbers causes)
    if(status EQUAL 0 OR status IN_LIST seen)
      message(FATAL_ERROR "status ${status} is given twice, or for a failure")
    endif()
    list(APPEND seen "${status}")
    list(APPEND expected "| ${status} | ${cause} |")
  endforeach()
  if(NOT rows STREQUAL expected)
    string(REPLACE ";" "\n" rows "${rows}")
    string(REPLACE ";" "\n" expected "${expected}")
    message(FATAL_ERROR "${README}'s table of the installer's statuses is\n${rows}\nnot\n${expected}")
  endif()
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
  # Made afresh for every run, so that no case of an earlier one can have
  # left anything in it.
  data_wine_end_server(WINESERVER "${WINESERVER}" PREFIX "${template}")
  file(REMOVE_RECURSE "${template}")
  data_wine_make_prefix(WINE "${WINE}" WINESERVER "${WINESERVER}" PREFIX "${template}")
  return()
endif()

set(prefix "${WORK_DIR}/${CASE}")
# A server that an interrupted run of this case left must not outlive its
# folder.
data_wine_end_server(WINESERVER "${WINESERVER}" PREFIX "${prefix}")
file(REMOVE_RECURSE "${prefix}" "${prefix}.home")
if(NOT IS_DIRECTORY "${template}")
  message(FATAL_ERROR "no Wine prefix at ${template} (the windows.installer-prefix test makes it)")
endif()
# Linked, not copied: the template is 700 MB, of which a case changes
# only what it adds, removes or renames, and the registry, which the
# server writes anew. The registry files are copies, since a case also
# edits them in place (seed_path); the end of the case checks that it
# wrote into no file that it shares with the template.
data_run_checked(cp -al "${template}" "${prefix}")
file(GLOB hives "${template}/*.reg")
foreach(hive IN LISTS hives)
  get_filename_component(name "${hive}" NAME)
  file(REMOVE "${prefix}/${name}")
  file(COPY_FILE "${hive}" "${prefix}/${name}")
endforeach()
file(TOUCH "${prefix}.start")
data_wine_use(PREFIX "${prefix}")
data_wine_watch(WINESERVER "${WINESERVER}" PREFIX "${prefix}")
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

# wine(<arg>... [THROUGH <command>...] [RESULT_VARIABLE <var> OUTPUT_HEX <var>
#      ERROR_VARIABLE <var>]): runs a Windows command in C:\ (through
# <command>..., such as xvfb-run, where given), then stops the server, which writes the
# registry out. Under load, Wine very rarely starts no program (status 1,
# nothing printed), or says it could not ("wine client error" on standard
# error): that alone runs again. Without RESULT_VARIABLE the
# command must exit with 0. Standard output goes through a file, as
# execute_process drops the carriage returns of what it captures;
# OUTPUT_HEX hands it back byte for byte. Each command takes a second or
# two; one still running after two minutes is a hang, and fails as one.
function(wine)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "RESULT_VARIABLE;OUTPUT_HEX;ERROR_VARIABLE" "THROUGH")
  set(timeout 120)
  foreach(attempt IN ITEMS 1 2)
    execute_process(
        COMMAND ${arg_THROUGH} "${WINE}" ${arg_UNPARSED_ARGUMENTS}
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
    if(NOT out STREQUAL "" OR result EQUAL 0)
      break()
    elseif(NOT (result STREQUAL "1" AND err STREQUAL "") AND NOT err MATCHES "^wine client error")
      break()
    endif()
  endforeach()
  file(REMOVE "${prefix}.out")
  data_wine_end_server(WINESERVER "${WINESERVER}" PREFIX "${prefix}")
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

# Sets the user's Path before an install, as <type> (REG_SZ, REG_EXPAND_SZ,
# or REG_DWORD, <value> then in hex), and hands back its line as the registry holds it. Written
# into user.reg while no server runs, as Wine itself writes it: reg add
# could take no value longer than a command line.
function(seed_path out type value)
  if(type STREQUAL "REG_DWORD")
    set(line "${value}")
  else()
    reg_string(line "${value}")
  endif()
  if(type STREQUAL "REG_EXPAND_SZ")
    string(PREPEND line "str(2):")
  elseif(type STREQUAL "REG_DWORD")
    string(PREPEND line "dword:")
  endif()
  set(line "\"Path\"=${line}")
  file(READ "${prefix}/user.reg" text)
  string(FIND "${text}" "\n[Environment] " at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no [Environment] key in ${prefix}/user.reg")
  endif()
  string(SUBSTRING "${text}" 0 ${at} head)
  string(SUBSTRING "${text}" ${at} -1 key)
  string(FIND "${key}" "\n\n" end)
  string(SUBSTRING "${key}" ${end} -1 tail)
  string(SUBSTRING "${key}" 0 ${end} key)
  # Its values, less any Path an earlier seed left, then this one.
  string(REGEX REPLACE "\n\"Path\"=[^\n]*" "" key "${key}")
  file(WRITE "${prefix}/user.reg" "${head}${key}\n${line}${tail}")
  # Read back through Wine, which writes it out again when its server ends.
  wine(reg query "HKCU\\Environment" /v Path)
  reg_path(read_back)
  if(NOT read_back STREQUAL line)
    string(LENGTH "${read_back}" length)
    message(FATAL_ERROR "Wine read the seeded Path back as [${read_back}] (${length} characters)")
  endif()
  set("${out}" "${line}" PARENT_SCOPE)
endfunction()

# created_from(<out> <folder>): the outermost folder of <folder> that a
# fresh prefix lacks, which an install there makes; empty where it has
# them all.
function(created_from out folder)
  set(created "")
  set(at "${folder}")
  while(NOT at MATCHES "^[A-Z]:$")
    string(REGEX REPLACE "^C:" "${template}/drive_c" dir "${at}")
    string(REPLACE "\\" "/" dir "${dir}")
    if(IS_DIRECTORY "${dir}")
      break()
    endif()
    set(created "${at}")
    string(REGEX REPLACE "\\\\[^\\\\]*$" "" at "${at}")
  endwhile()
  set("${out}" "${created}" PARENT_SCOPE)
endfunction()

# expected_path(<out> <entry-out> <path-before> <bin>): the Path line that
# an install of <bin> makes from <path-before> (a Path line, or empty), and
# the PathEntry that it records: <bin> after the separator that ends it, or
# after one of its own; a value where there was none; nothing ("none")
# where an entry names <bin> already, whatever its case.
function(expected_path out entry_out path_before bin)
  reg_string(quoted "${bin}")
  string(REGEX REPLACE "^\"(.*)\"$" "\\1" escaped "${quoted}")
  # The entries as user.reg holds them, backslashes doubled.
  string(REGEX REPLACE "^\"Path\"=(str\\(2\\):)?\"(.*)\"$" "\\2" value "${path_before}")
  # As "/", which no CMake list takes for an escape.
  string(TOLOWER "${value}" entries)
  string(REPLACE "\\\\" "/" entries "${entries}")
  list(TRANSFORM entries REPLACE "/$" "")
  string(TOLOWER "${escaped}" lower_bin)
  string(REPLACE "\\\\" "/" lower_bin "${lower_bin}")
  if(path_before STREQUAL "")
    set(line "\"Path\"=str(2):${quoted}")
    set(entry created)
  elseif(lower_bin IN_LIST entries)
    set(line "${path_before}")
    set(entry none)
  else()
    string(REGEX REPLACE "\"$" "" line "${path_before}")
    if(line MATCHES ";$")
      string(APPEND line "${escaped};\"")
    elseif(line MATCHES "\"$")
      string(APPEND line "${escaped}\"")
    else()
      string(APPEND line ";${escaped}\"")
    endif()
    set(entry added)
  endif()
  set("${out}" "${line}" PARENT_SCOPE)
  set("${entry_out}" "${entry}" PARENT_SCOPE)
endfunction()

# expect_installed(<folder> <path-before> [CREATED_FROM <folder>]
#                  <file>...): the install in <folder> holds exactly
# <file>..., "Installed apps" lists it as promised, with what the uninstall
# is to give back (the PATH entry it added, the folders it made: by
# default those a fresh prefix lacks), HKLM knows nothing of it, PATH is
# what it was (<path-before>, a Path line or empty) and <folder>\bin, and
# the program runs by name from a new cmd, where Wine can show it.
function(expect_installed folder path_before)
  set(expected ${ARGN})
  if(ARGV2 STREQUAL "CREATED_FROM")
    set(created "${ARGV3}")
    list(REMOVE_AT expected 0 1)
  else()
    created_from(created "${folder}")
  endif()
  unix_path(dir "${folder}")
  file(GLOB_RECURSE found RELATIVE "${dir}" "${dir}/*")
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
  expected_path(expected_path path_entry "${path_before}" "${folder}\\bin")
  list(APPEND promised "\"PathEntry\"=\"${path_entry}\"")
  if(created)
    reg_string(created "${created}")
    list(APPEND promised "\"CreatedFrom\"=${created}")
  endif()
  reg_values(values user "${uninstall_key}")
  string(REPLACE "\n" ";" values "${values}")
  data_expect_same_files("HKCU\\${uninstall_key}" values promised)

  # Nothing for all users.
  expect_unknown(system "${KEY}" "${folder}")

  reg_path(path)
  if(NOT path STREQUAL expected_path)
    message(FATAL_ERROR "The user's Path is [${path}], not [${expected_path}]")
  endif()

  # A new console, started after the install in a folder without the
  # program, finds it by name. Wine reads no more than 1,023 characters of
  # a registry variable into a program's environment (Windows reads
  # 32,767): beyond that, the registry above is what holds the promise.
  string(LENGTH "${path}" length)
  if(length GREATER 1000)
    return()
  endif()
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

# expect_refused(<cause> <what> [UNINSTALL] <arg>...): wine(<arg>...), or
# with UNINSTALL run_uninstaller() of the default folder with <arg>...
# before the uninstaller, exits with the status of <cause>, and leaves the
# install there byte for byte, key and PATH as it was; <what> says what ran.
function(expect_refused cause what)
  status(expected "${cause}")
  snapshot(before "${default_folder}")
  if(ARGV2 STREQUAL "UNINSTALL")
    list(REMOVE_AT ARGN 0)
    run_uninstaller("${default_folder}" RESULT_VARIABLE result ${ARGN})
  else()
    wine(${ARGN} RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
  endif()
  if(NOT result STREQUAL expected)
    message(FATAL_ERROR "${what} exited ${result}, not ${expected} (${cause}) [${err}]")
  endif()
  snapshot(after "${default_folder}")
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "${what} changed the install:\n[${before}]\nis now\n[${after}]")
  endif()
endfunction()

# expect_failure(<cause> <path-before> <arg>...): the installer, run with
# <arg>..., fails with the status of <cause>, and leaves no trace of itself
# in the registry and the user's Path as it was (<path-before>, a Path
# line or empty).
function(expect_failure cause path_before)
  status(expected "${cause}")
  wine("${INSTALLER}" ${ARGN} RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
  if(NOT result STREQUAL expected)
    message(FATAL_ERROR "The installer, run with [${ARGN}], exited ${result}, not ${expected} (${cause})")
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

# run_uninstaller(<folder> [RESULT_VARIABLE <var>] [<arg>...]): uninstalls
# as the README tells a script to, waiting for it: from a copy in %TEMP%,
# which then goes. <arg>... come before the uninstaller (hold-open's, say).
function(run_uninstaller folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "RESULT_VARIABLE" "")
  set(copy "%TEMP%\\${KEY}-uninstall.exe")
  wine(cmd /c copy "${folder}\\${UNINSTALLER}" "${copy}")
  # What the copy's path is for a program run without cmd.
  set(copy "C:\\users\\${user}\\Temp\\${KEY}-uninstall.exe")
  # _?= comes last, as it is: a folder with a space goes as two words.
  string(REPLACE " " ";" in_place "_?=${folder}")
  wine(${arg_UNPARSED_ARGUMENTS} "${copy}" /S ${in_place} RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
  wine(cmd /c del "${copy}")
  if(arg_RESULT_VARIABLE)
    set("${arg_RESULT_VARIABLE}" "${result}" PARENT_SCOPE)
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "The uninstall of ${folder} exited ${result} [${err}]")
  endif()
endfunction()

# uninstall(<folder> <path-before> [CREATED_FROM <folder>]): uninstalls,
# waiting for it. Nothing is left, nor the folders the install made (by
# default those a fresh prefix lacks), and the user's Path is again
# <path-before>, character for character.
function(uninstall folder path_before)
  if(ARGV2 STREQUAL "CREATED_FROM")
    set(created "${ARGV3}")
  else()
    created_from(created "${folder}")
  endif()
  run_uninstaller("${folder}")
  expect_folder("${folder}")
  if(created)
    expect_folder("${created}")
  endif()
  reg_path(path)
  if(NOT path STREQUAL path_before)
    string(LENGTH "${path}" length)
    message(FATAL_ERROR "The uninstall left the user's Path as [${path}] (${length} characters), not [${path_before}]")
  endif()
  # The user's own PATH entries may name the folder; nothing else may.
  expect_unknown(user "${uninstall_key}")
  expect_unknown(system "${KEY}")
endfunction()

# round_trip(<type> <value>): with the user's Path <value>, of <type>, a
# silent install, as expect_installed() judges it, then the uninstall,
# which gives back the Path character for character.
function(round_trip type value)
  seed_path(before ${type} "${value}")
  wine("${INSTALLER}" /S)
  expect_installed("${default_folder}" "${before}" ${FILES})
  uninstall("${default_folder}" "${before}")
endfunction()

# hex_text(<out> <hex>): the ASCII text of <hex>, its line ends as ";".
function(hex_text out hex)
  set(text "")
  string(LENGTH "${hex}" length)
  set(at 0)
  while(at LESS length)
    string(SUBSTRING "${hex}" ${at} 2 byte)
    math(EXPR code "0x${byte}")
    if(code EQUAL 10)
      string(APPEND text ";")
    elseif(NOT code EQUAL 13)
      string(ASCII ${code} char)
      string(APPEND text "${char}")
    endif()
    math(EXPR at "${at} + 2")
  endwhile()
  set("${out}" "${text}" PARENT_SCOPE)
endfunction()

# long_path(<out> <length>): a PATH value of <length> characters, of
# entries that name no folder of the install's.
function(long_path out length)
  set(path "")
  set(index 0)
  string(LENGTH "${path}" at)
  while(at LESS length)
    string(APPEND path "C:\\Tools\\t${index};")
    math(EXPR index "${index} + 1")
    string(LENGTH "${path}" at)
  endwhile()
  string(SUBSTRING "${path}" 0 ${length} path)
  string(REGEX REPLACE ";$" "x" path "${path}")
  set("${out}" "${path}" PARENT_SCOPE)
endfunction()

# readme_folder(<out>): the folder that the README says a plain install
# goes into, as Windows resolves it here: its variable is read from a cmd.
# Every other path of the README in that variable is the folder, or a file
# of the install in it; and the files that the README says it puts there
# are those of a plain install.
function(readme_folder out)
  file(READ "${README}" text)
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  if(NOT text MATCHES " It puts ([^%]*) in `(%([A-Z_]+)%([^`]*))` \\(or the folder you pick\\)")
    message(FATAL_ERROR "${README} does not say what the installer puts where (\"It puts `<file>`... in `%<VARIABLE>%\\...` (or the folder you pick)\")")
  endif()
  set(listed "${CMAKE_MATCH_1}")
  set(folder "${CMAKE_MATCH_2}")
  set(variable "${CMAKE_MATCH_3}")
  set(below "${CMAKE_MATCH_4}")
  string(REGEX MATCHALL "`[^`]+`" listed "${listed}")
  list(TRANSFORM listed REPLACE "`" "")
  string(REPLACE "/" "\\" installed "${FILES}")
  list(SORT listed)
  list(SORT installed)
  if(NOT listed STREQUAL installed)
    message(FATAL_ERROR "${README} says that the installer puts [${listed}] in its folder, not [${installed}]")
  endif()
  string(REGEX MATCHALL "%${variable}%[^ `\"]*" mentions "${text}")
  set(named "${folder}")
  foreach(file IN LISTS FILES)
    string(REPLACE "/" "\\" file "${file}")
    list(APPEND named "${folder}\\${file}")
  endforeach()
  foreach(mention IN LISTS mentions)
    if(NOT mention IN_LIST named)
      message(FATAL_ERROR "${README} names ${mention}, which is neither ${folder} nor a file of the install there")
    endif()
  endforeach()
  wine(cmd /c echo "%${variable}%" RESULT_VARIABLE result OUTPUT_HEX value ERROR_VARIABLE err)
  hex_text(value "${value}")
  string(REGEX REPLACE ";$" "" value "${value}")
  if(NOT result STREQUAL "0" OR NOT value MATCHES "^C:\\\\[^%;]*$")
    message(FATAL_ERROR "cmd has no %${variable}%: [${value}] ${result} [${err}]")
  endif()
  set("${out}" "${value}${below}" PARENT_SCOPE)
endfunction()

set(runtime ${FILES})
set(development ${FILES} ${DEVELOPMENT_FILES})
if(CASE STREQUAL "default")
  # Where the README says.
  readme_folder(folder)
  wine("${INSTALLER}" /S)
  expect_installed("${folder}" "" ${runtime})
  uninstall("${folder}" "")
elseif(CASE STREQUAL "signed")
  # The installer as a release signs it (here with windows.authenticode's
  # throwaway certificate): it installs and uninstalls as the tree's own
  # does, and what it writes is signed too, the uninstaller that NSIS packed
  # in and the program.
  wine("${INSTALLER}" /S)
  expect_installed("${default_folder}" "" ${runtime})
  foreach(file IN ITEMS "${UNINSTALLER}" "${program}")
    unix_path(path "${default_folder}\\${file}")
    data_verify_authenticode("${OSSLSIGNCODE}" "${CERTIFICATE}" "${path}" "the installed ${file}")
  endforeach()
  uninstall("${default_folder}" "")
elseif(CASE STREQUAL "development")
  wine("${INSTALLER}" /S "${OPTION}")
  expect_installed("${default_folder}" "" ${development})
elseif(CASE STREQUAL "folder-with-space")
  # /D= comes last, as it is; Wine would quote it as one argument with a
  # space, so it goes as two. A last backslash is no part of the name.
  seed_path(before REG_EXPAND_SZ "%USERPROFILE%\\Tools")
  wine("${INSTALLER}" /S "/D=C:\\Tools\\data" "report\\")
  expect_installed("C:\\Tools\\data report" "${before}" ${runtime})
  uninstall("C:\\Tools\\data report" "${before}")
elseif(CASE STREQUAL "reinstall-uninstall")
  # Installed with the development files; again silently, which keeps
  # them, over a key of an installer that recorded no PathEntry, whose
  # entry it takes for its own; again without them; then uninstalled.
  seed_path(before REG_SZ "C:\\Tools;")
  wine("${INSTALLER}" /S "${OPTION}")
  # As an installer that recorded no PathEntry left its key.
  file(READ "${prefix}/user.reg" text)
  string(REGEX REPLACE "\n\"PathEntry\"=\"added\"" "" older "${text}")
  if(older STREQUAL text)
    message(FATAL_ERROR "no PathEntry \"added\" in user.reg")
  endif()
  file(WRITE "${prefix}/user.reg" "${older}")
  wine("${INSTALLER}" /S)
  expect_installed("${default_folder}" "${before}" ${development})
  string(REGEX REPLACE "^/" "/NO" drop "${OPTION}")
  wine("${INSTALLER}" /S "${drop}")
  expect_installed("${default_folder}" "${before}" ${runtime})
  uninstall("${default_folder}" "${before}")
elseif(CASE STREQUAL "move")
  # Installed, then into another folder: one install is left, there, and
  # one PATH entry; the folders the first made go with it; its uninstall
  # leaves nothing.
  seed_path(before REG_SZ "C:\\Tools")
  wine("${INSTALLER}" /S "${OPTION}")
  wine("${INSTALLER}" /S "/D=C:\\Tools\\data")
  created_from(first "${default_folder}")
  expect_folder("${first}")
  expect_installed("C:\\Tools\\data" "${before}" ${development})
  uninstall("C:\\Tools\\data" "${before}")
elseif(CASE STREQUAL "unwritable-folder")
  # No folder can be made in /proc, whoever runs the test. Nothing of the
  # failed install is read back by the next one, which goes where it
  # should.
  seed_path(before REG_SZ "C:\\Tools")
  expect_failure(UNWRITABLE_FOLDER "${before}" /S "/D=Z:\\proc\\${FOLDER}")
  wine("${INSTALLER}" /S)
  expect_installed("${default_folder}" "${before}" ${runtime})
elseif(CASE STREQUAL "folder-is-file")
  file(WRITE "${prefix}/drive_c/Tools/data" "a file of the user's\n")
  expect_failure(INVALID_FOLDER "" /S "/D=C:\\Tools\\data")
  file(READ "${prefix}/drive_c/Tools/data" left)
  if(NOT left STREQUAL "a file of the user's\n")
    message(FATAL_ERROR "The failed install changed C:\\Tools\\data: [${left}]")
  endif()
  expect_folder("${default_folder}")
elseif(CASE STREQUAL "drive-root")
  # A drive's root, however spelled, is refused: its bin and LICENSE
  # are no install's.
  file(GLOB before RELATIVE "${prefix}/drive_c" "${prefix}/drive_c/*")
  foreach(root IN ITEMS "C:\\" "C:" "C:/" "C:\\Tools\\..")
    expect_failure(INVALID_FOLDER "" /S "/D=${root}")
  endforeach()
  file(GLOB after RELATIVE "${prefix}/drive_c" "${prefix}/drive_c/*")
  data_expect_same_files("C:\\" after before)
elseif(CASE STREQUAL "partial-copy")
  # The user's folder holds a file where the development files' folder
  # would go: nothing is copied, and the user's file stays.
  file(WRITE "${prefix}/drive_c/Tools/data/include" "a file of the user's\n")
  expect_failure(FILES_IN_THE_WAY "" /S "${OPTION}" "/D=C:\\Tools\\data")
  expect_folder("C:\\Tools\\data" include)
  file(READ "${prefix}/drive_c/Tools/data/include" left)
  if(NOT left STREQUAL "a file of the user's\n")
    message(FATAL_ERROR "The failed install changed C:\\Tools\\data\\include: [${left}]")
  endif()
elseif(CASE STREQUAL "user-files")
  # A folder of the user's own, holding files under the installer's names:
  # refused, each file as it was. Then an install beside the user's other
  # files, whose uninstall leaves them, and the development files' names
  # that a plain install never put there.
  foreach(name IN ITEMS README.txt LICENSE)
    file(WRITE "${prefix}/drive_c/Tools/${name}" "the user's own ${name}\n")
    expect_failure(FILES_IN_THE_WAY "" /S "/D=C:\\Tools")
    expect_folder("C:\\Tools" ${name})
    file(READ "${prefix}/drive_c/Tools/${name}" left)
    if(NOT left STREQUAL "the user's own ${name}\n")
      message(FATAL_ERROR "The failed install changed C:\\Tools\\${name}: [${left}]")
    endif()
    file(REMOVE "${prefix}/drive_c/Tools/${name}")
  endforeach()
  set(folder "C:\\Tools\\data")
  wine("${INSTALLER}" /S "/D=${folder}")
  set(own notes.txt bin/mine.cmd ${DEVELOPMENT_FILES})
  foreach(file IN LISTS own)
    file(WRITE "${prefix}/drive_c/Tools/data/${file}" "the user's own\n")
  endforeach()
  # An upgrade in place leaves them too; one that would install the
  # development files over them is refused.
  wine("${INSTALLER}" /S)
  status(in_the_way FILES_IN_THE_WAY)
  snapshot(installed "${folder}")
  wine("${INSTALLER}" /S "${OPTION}" RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
  snapshot(after "${folder}")
  if(NOT result STREQUAL in_the_way OR NOT after STREQUAL installed)
    message(FATAL_ERROR "The upgrade with the development files over the user's exited ${result}, not ${in_the_way}, or changed the install")
  endif()
  foreach(file IN LISTS own)
    file(READ "${prefix}/drive_c/Tools/data/${file}" left)
    if(NOT left STREQUAL "the user's own\n")
      message(FATAL_ERROR "The upgrade changed the user's ${folder}\\${file}: [${left}]")
    endif()
  endforeach()
  run_uninstaller("${folder}")
  file(GLOB_RECURSE left RELATIVE "${prefix}/drive_c/Tools/data" "${prefix}/drive_c/Tools/data/*")
  data_expect_same_files("${folder}" left own)
elseif(CASE STREQUAL "held-open-upgrade")
  # An upgrade while another program holds data-report.exe open: nothing
  # changes, and the install there was still works.
  wine("${INSTALLER}" /S "${OPTION}")
  set(held "${default_folder}\\${program}")
  string(REPLACE "/" "\\" installer "Z:${INSTALLER}")
  expect_refused(FILE_IN_USE "The upgrade with ${held} held open" "${HOLD_OPEN}" "${held}" "${installer}" /S)
  expect_installed("${default_folder}" "" ${development})
elseif(CASE STREQUAL "running-uninstall")
  # An uninstall while data-report.exe runs: it stops, and the install is
  # whole, so that it can be run again once the program has ended; the
  # same where the file in use is one that can be written.
  seed_path(before REG_SZ "C:\\Tools")
  wine("${INSTALLER}" /S)
  expect_refused(
      FILE_IN_USE "The uninstall while ${program} runs"
      UNINSTALL "${HOLD_OPEN}" --running "${default_folder}\\${program}"
  )
  # Nor while a file is open that can be written, not deleted: an
  # uninstall that removed the rest would report a half-done one.
  expect_refused(
      FILE_IN_USE "The uninstall with README.txt held"
      UNINSTALL "${HOLD_OPEN}" --no-delete "${default_folder}\\README.txt"
  )
  # A move that cannot uninstall the old install leaves it, and takes
  # itself back.
  string(REPLACE "/" "\\" installer "Z:${INSTALLER}")
  expect_refused(
      FILE_IN_USE "The move with the old README.txt held"
      "${HOLD_OPEN}" --no-delete "${default_folder}\\README.txt" "${installer}" /S "/D=C:\\Tools\\data"
  )
  expect_folder("C:\\Tools\\data")
  uninstall("${default_folder}" "${before}")
elseif(CASE MATCHES "^long-path(-expandable)?$")
  # PATH on both sides of NSIS's 1,023 characters, and far beyond them, of
  # either type (a case each, side by side): the whole folder added, and
  # every character given back.
  set(type REG_SZ)
  if(CASE STREQUAL "long-path-expandable")
    set(type REG_EXPAND_SZ)
  endif()
  foreach(length IN ITEMS 1000 1023 1024 30000)
    long_path(value ${length})
    round_trip(${type} "${value}")
  endforeach()
  # Installed with a short PATH that then grows past 1,023 characters: the
  # uninstall takes out the entry, and keeps all the rest.
  if(type STREQUAL "REG_SZ")
    seed_path(before REG_SZ "C:\\Tools")
    wine("${INSTALLER}" /S)
    long_path(later 2000)
    seed_path(grown REG_SZ "C:\\Tools;${default_folder}\\bin;${later}")
    reg_string(after "C:\\Tools;${later}")
    uninstall("${default_folder}" "\"Path\"=${after}")
  endif()
elseif(CASE STREQUAL "path-too-long")
  # A Path that is no string, or one character short of room for the
  # folder: refused, and nothing is installed; one more character of room,
  # and it fits.
  seed_path(before REG_DWORD 00000001)
  expect_failure(PATH_UNCHANGED "${before}" /S)
  expect_folder("${default_folder}")
  string(LENGTH ";${default_folder}\\bin" entry)
  math(EXPR length "32766 - ${entry} + 1")
  long_path(value ${length})
  seed_path(before REG_EXPAND_SZ "${value}")
  expect_failure(PATH_UNCHANGED "${before}" /S)
  expect_folder("${default_folder}")
  math(EXPR length "${length} - 1")
  long_path(value ${length})
  seed_path(before REG_EXPAND_SZ "${value}")
  wine("${INSTALLER}" /S)
  expect_installed("${default_folder}" "${before}" ${runtime})
  # Nor does the uninstall remove anything where it cannot take the entry
  # off PATH.
  seed_path(changed REG_DWORD 00000001)
  expect_refused(PATH_UNCHANGED "The uninstall with a Path that is no string" UNINSTALL)
elseif(CASE STREQUAL "own-path-entry")
  # The bin folder on PATH already, in the user's own spelling: the
  # install leaves it, and so does the uninstall.
  string(TOUPPER "${default_folder}\\bin\\" own)
  round_trip(REG_SZ "C:\\Tools;${own};D:\\")
elseif(CASE STREQUAL "empty-path")
  # An empty Path, of either type, is empty again after the uninstall.
  foreach(type IN ITEMS REG_SZ REG_EXPAND_SZ)
    round_trip(${type} "")
  endforeach()
elseif(CASE STREQUAL "same-folder")
  # Installed again into the same folder, however spelled: an upgrade in
  # place, one install and one PATH entry, never a move that empties it.
  set(folder "C:\\Tools\\data-report-folder")
  wine("${INSTALLER}" /S "/D=${folder}")
  # The folder's short name, as Windows gives it.
  wine(winepath -s "${folder}" RESULT_VARIABLE result OUTPUT_HEX short ERROR_VARIABLE err)
  hex_text(short "${short}")
  string(REGEX REPLACE ";$" "" short "${short}")
  if(NOT result STREQUAL "0" OR NOT short MATCHES "^C:\\\\Tools\\\\[^\\\\]*~[^\\\\]*$")
    message(FATAL_ERROR "no short name for ${folder}: [${short}] ${result} [${err}]")
  endif()
  foreach(spelling IN ITEMS
      "C:\\Tools\\.\\data-report-folder" "C:\\Tools\\..\\Tools\\data-report-folder"
      "C:\\Tools\\\\data-report-folder" "c:\\tools\\DATA-REPORT-FOLDER" "C:/Tools/data-report-folder"
      "${short}")
    wine("${INSTALLER}" /S "/D=${spelling}")
    expect_installed("${folder}" "" ${runtime})
  endforeach()
  uninstall("${folder}" "")
elseif(CASE STREQUAL "forward-slashes")
  wine("${INSTALLER}" /S "/D=C:/Tools/data/")
  expect_installed("C:\\Tools\\data" "" ${runtime})
  uninstall("C:\\Tools\\data" "")
elseif(CASE STREQUAL "in-progress")
  # Another install holds the mutex: this one stops at once, and an
  # uninstall too, with the install there is left whole.
  string(REPLACE "/" "\\" installer "Z:${INSTALLER}")
  expect_refused(IN_PROGRESS "The install beside another" "${HOLD_OPEN}" --mutex "${MUTEX}" "${installer}" /S)
  expect_folder("${default_folder}")
  wine("${INSTALLER}" /S)
  expect_refused(IN_PROGRESS "The uninstall beside an install" UNINSTALL "${HOLD_OPEN}" --mutex "${MUTEX}")
elseif(CASE STREQUAL "together")
  # Two installs started at once, again and again: each succeeds or says
  # that the other is running, never fails, and one install is whole.
  status(in_progress IN_PROGRESS)
  string(REPLACE "/" "\\" installer "Z:${INSTALLER}")
  foreach(round RANGE 1 8)
    wine("${TOGETHER}" "${installer}" /S RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
    hex_text(statuses "${out}")
    if(NOT result STREQUAL "0" OR NOT statuses MATCHES "^(0;0;|0;${in_progress};|${in_progress};0;)$")
      message(FATAL_ERROR "Two installs at once, round ${round}, exited [${out}] (hex), ${result} [${err}]")
    endif()
    expect_installed("${default_folder}" "" ${runtime})
  endforeach()
elseif(CASE STREQUAL "downgrade")
  # Over a newer version: refused under /S, nothing changed; installed
  # with /ALLOWDOWNGRADE.
  wine("${INSTALLER}" /S)
  file(READ "${prefix}/user.reg" text)
  reg_string(version "${VERSION}")
  string(REPLACE "\"DisplayVersion\"=${version}" "\"DisplayVersion\"=\"99.0.0\"" newer "${text}")
  if(newer STREQUAL text)
    message(FATAL_ERROR "no DisplayVersion ${version} in user.reg")
  endif()
  file(WRITE "${prefix}/user.reg" "${newer}")
  expect_refused(DOWNGRADE "The install over 99.0.0" "${INSTALLER}" /S)
  status(downgrade DOWNGRADE)
  string(REPLACE "/" "\\" installer "Z:${INSTALLER}")
  # The same status as a script reads it, from start /wait in a .bat.
  file(WRITE "${prefix}/drive_c/install.bat" "@start \"\" /wait \"${installer}\" /S\r\n@exit /b %ERRORLEVEL%\r\n")
  wine(cmd /c "C:\\install.bat" RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
  if(NOT result STREQUAL downgrade)
    message(FATAL_ERROR "The install over 99.0.0, from a .bat, exited ${result}, not ${downgrade} [${err}]")
  endif()
  wine("${INSTALLER}" /S /ALLOWDOWNGRADE)
  expect_installed("${default_folder}" "" ${runtime})
elseif(CASE STREQUAL "cancelled")
  # The wizard, cancelled as a user would, on a display of its own: its
  # status, and nothing installed.
  status(cancelled CANCELLED)
  string(REPLACE "/" "\\" installer "Z:${INSTALLER}")
  wine("${CANCEL}" "${installer}" THROUGH "${XVFB_RUN}" -a -s "-nolisten tcp"
       RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
  if(NOT result STREQUAL cancelled)
    message(FATAL_ERROR "The cancelled install exited ${result}, not ${cancelled} [${err}]")
  endif()
  created_from(created "${default_folder}")
  expect_folder("${created}")
  expect_unknown(user "${uninstall_key}")
elseif(CASE STREQUAL "winget")
  include("${CMAKE_CURRENT_LIST_DIR}/installer-winget.cmake")
else()
  message(FATAL_ERROR "unknown CASE: ${CASE}")
endif()
data_wine_end_server(WINESERVER "${WINESERVER}" PREFIX "${prefix}")
data_wine_expect_home_untouched(PREFIX "${prefix}")
# A file the case changed in place that is still linked to the template
# has changed the template under every later case.
data_run_checked(find "${prefix}" -type f -links +1 -newer "${prefix}.start" OUTPUT_VARIABLE shared)
if(NOT shared STREQUAL "")
  message(FATAL_ERROR "The case wrote into files that it shares with the template ${template}:\n${shared}")
endif()
file(REMOVE_RECURSE "${prefix}" "${prefix}.home" "${prefix}.start")
