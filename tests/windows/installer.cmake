# cmake -D CASE=<case> -D INSTALLER=<.exe> -D WINE=<wine64> -D WINESERVER=<wineserver>
#       -D WORK_DIR=<dir> -D REPORT=<expected-report.txt> -D FILES=<path;...>
#       -D DEVELOPMENT_FILES=<path;...> -D NAME=<name> -D VERSION=<version>
#       -D PUBLISHER=<publisher> -D OPTION=</OPTION> -D UNINSTALLER=<name.exe>
#       -P installer.cmake
#
# The Windows installer under Wine, one case of installer-tests.cmake. CASE
# prefix makes WORK_DIR/prefix, a Wine prefix as wineboot leaves it; every
# other case that runs Wine works in a copy of it of its own. Wine's
# installer and uninstaller exit with 0 even when they did nothing, so
# nothing here trusts a status but the program's: the files, and the
# registry as the server writes it to user.reg and system.reg, are read.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../same-files.cmake")

# No debug output, no Mono or Gecko dialogs, and no menu entries written
# into the Unix user's home.
set(ENV{WINEDEBUG} -all)
set(ENV{WINEDLLOVERRIDES} "mscoree,mshtml=;winemenubuilder.exe=d")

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
  data_run_checked("${WINE}" wineboot --init)
  data_run_checked("${WINESERVER}" --wait)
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
set(default_folder "C:\\users\\${user}\\AppData\\Local\\Programs\\${NAME}")
set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${NAME}")

# wine(<arg>... [WAIT] [RESULT_VARIABLE <var> OUTPUT_HEX <var>
#      ERROR_VARIABLE <var>]): runs a Windows command in C:\, then stops the
# server, which writes the registry out; with WAIT, waits for it to end by
# itself instead, after every program it ran (an uninstaller hands over to
# a copy of itself in %TEMP% and returns). Under load, Wine very rarely
# starts no program (status 1, nothing printed): that alone runs again.
# Without RESULT_VARIABLE the command must exit with 0. Standard output
# goes through a file, as execute_process drops the carriage returns of
# what it captures; OUTPUT_HEX hands it back byte for byte.
function(wine)
  cmake_parse_arguments(PARSE_ARGV 0 arg WAIT "RESULT_VARIABLE;OUTPUT_HEX;ERROR_VARIABLE" "")
  foreach(attempt IN ITEMS 1 2)
    execute_process(
        COMMAND "${WINE}" ${arg_UNPARSED_ARGUMENTS}
        WORKING_DIRECTORY "${prefix}/drive_c"
        INPUT_FILE /dev/null
        OUTPUT_FILE "${prefix}.out"
        ERROR_VARIABLE err
        RESULT_VARIABLE result
    )
    file(READ "${prefix}.out" out HEX)
    if(NOT result STREQUAL "1" OR NOT out STREQUAL "" OR NOT err STREQUAL "")
      break()
    endif()
  endforeach()
  file(REMOVE "${prefix}.out")
  if(arg_WAIT)
    data_run_checked("${WINESERVER}" --wait)
  else()
    # Fails only when no server is left, which is what stopping wants anyway.
    execute_process(COMMAND "${WINESERVER}" --kill OUTPUT_QUIET ERROR_QUIET)
  endif()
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
      "DisplayName|${NAME}" "DisplayVersion|${VERSION}" "Publisher|${PUBLISHER}"
      "InstallLocation|${folder}"
      "UninstallString|\"${uninstaller}\"" "QuietUninstallString|\"${uninstaller}\" /S")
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
  expect_unknown(system "${NAME}" "${folder}")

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
  # space, so it goes as two.
  seed_path(before REG_EXPAND_SZ "%USERPROFILE%\\Tools")
  wine("${INSTALLER}" /S "/D=C:\\Tools\\data" "report")
  expect_installed("C:\\Tools\\data report" "${before}" ${runtime})
elseif(CASE STREQUAL "reinstall-uninstall")
  # Installed with the development files, then again without them, then
  # uninstalled with the key's QuietUninstallString.
  seed_path(before REG_SZ "C:\\Tools;")
  wine("${INSTALLER}" /S "${OPTION}")
  wine("${INSTALLER}" /S)
  expect_installed("${default_folder}" "${before}" ${runtime})
  wine("${default_folder}\\${UNINSTALLER}" /S WAIT)
  unix_path(dir "${default_folder}")
  if(EXISTS "${dir}")
    file(GLOB_RECURSE left RELATIVE "${dir}" "${dir}/*")
    message(FATAL_ERROR "The uninstall left ${default_folder}, holding [${left}]")
  endif()
  reg_path(after)
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "The uninstall left the user's Path as [${after}], not [${before}]")
  endif()
  foreach(hive IN ITEMS user system)
    expect_unknown("${hive}" "${NAME}")
  endforeach()
else()
  message(FATAL_ERROR "unknown CASE: ${CASE}")
endif()
file(REMOVE_RECURSE "${prefix}")
