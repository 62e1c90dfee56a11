# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# For check-current.cmake and check-source.cmake: cmake/make-release.cmake
# run where it must refuse, over an earlier release, which it must remove.
#
# data_refused_release(SCRIPT <make-release.cmake> GIT <git>
#                      WORK_DIR <dir> COMPONENTS <components.json;...>
#                      APT_CONFIG <file> SOURCES <dir> WHY <what the case is>
#                      ERRORS <out> PROBLEMS <out>): the run's standard error,
# on one line, and what was wrong: a release made, or a folder left.
function(data_refused_release)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "SCRIPT;GIT;WORK_DIR;APT_CONFIG;SOURCES;WHY;ERRORS;PROBLEMS" "COMPONENTS")
  set(release "${arg_WORK_DIR}/release")
  file(WRITE "${release}/data-report-0.tar.gz" "an earlier release")
  execute_process(
      COMMAND "${CMAKE_COMMAND}" "-DGIT=${arg_GIT}" "-DSOURCE_DIR=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../.."
      -DNAME=data-report-1.0.0 "-DOUTPUT_DIR=${release}" -DRELEASE_PARTS=
      "-DSBOM=${release}/data-report-1.0.0.cdx.json" -DVERSION=1.0.0 -DLICENCE=MIT -DEPOCH=0
      "-DCOMPONENTS=${arg_COMPONENTS}" "-DAPT_CONFIG=${arg_APT_CONFIG}" "-DSOURCES=${arg_SOURCES}"
      -P "${arg_SCRIPT}"
      INPUT_FILE /dev/null
      OUTPUT_QUIET
      ERROR_VARIABLE errors
      RESULT_VARIABLE result
  )
  string(REGEX REPLACE "[ \n]+" " " errors "${errors}")
  set(problems "")
  if(result EQUAL 0)
    list(APPEND problems "make-release made a release ${arg_WHY}")
  endif()
  if(EXISTS "${release}")
    list(APPEND problems "make-release left ${release} behind")
  endif()
  set("${arg_ERRORS}" "${errors}" PARENT_SCOPE)
  set("${arg_PROBLEMS}" "${problems}" PARENT_SCOPE)
endfunction()
