# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# data_check_build_commands(<log> <builder's flags>): every compile and link
# command that a verbose build printed to <log> holds the builder's flags,
# and beside them nothing of a kind of hardening that they set (given again,
# or at another level: cmake/flags.cmake leaves those to the builder),
# and none of the project's warning flags, which are developer mode's; and
# each that fortifies optimises.
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/flags.cmake")

# data_check_fortify_optimised(<command>...): each command that defines
# _FORTIFY_SOURCE optimises too (data_flags_optimise()): without the
# optimiser glibc's checks do nothing, and a claim of fortify would be false.
function(data_check_fortify_optimised)
  set(problems "")
  foreach(command IN LISTS ARGN)
    if(command MATCHES "-D_FORTIFY_SOURCE=[1-9]")
      data_flags_optimise(optimise "${command}")
      if(NOT optimise)
        list(APPEND problems "${command}")
      endif()
    endif()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " problems)
    message(FATAL_ERROR "_FORTIFY_SOURCE without the optimiser, which it needs, in:\n  ${problems}")
  endif()
endfunction()

function(data_check_build_commands log flags)
  separate_arguments(builder_flags UNIX_COMMAND "${flags}")
  set(builder_kinds "")
  data_hardening_kinds(kinds)
  foreach(kind IN LISTS kinds)
    data_hardening_pattern(pattern "${kind}")
    if(flags MATCHES "${pattern}")
      list(APPEND builder_kinds "${kind}")
    endif()
  endforeach()

  data_warning_flags(warning_flags)
  string(REGEX MATCHALL "[^\n]*/c\\+\\+ [^\n]* -o [^\n]*" commands "${log}")
  if(NOT commands)
    message(FATAL_ERROR "The build printed no compile or link commands")
  endif()
  set(problems "")
  foreach(command IN LISTS commands)
    # What is left once the builder's flags are taken out, once each.
    separate_arguments(arguments UNIX_COMMAND "${command}")
    foreach(flag IN LISTS builder_flags)
      list(FIND arguments "${flag}" at)
      if(NOT at EQUAL -1)
        list(REMOVE_AT arguments ${at})
      endif()
    endforeach()
    foreach(flag IN LISTS warning_flags)
      if(flag IN_LIST arguments)
        list(APPEND problems "the warning flag ${flag} in: ${command}")
      endif()
    endforeach()
    list(JOIN arguments " " rest)
    foreach(kind IN LISTS builder_kinds)
      data_hardening_pattern(pattern "${kind}")
      if(rest MATCHES "${pattern}")
        list(APPEND problems "${kind}, which the builder's flags set, again in: ${command}")
      endif()
    endforeach()
  endforeach()
  if(problems)
    list(JOIN problems "\n  " problems)
    message(FATAL_ERROR "The build's commands:\n  ${problems}")
  endif()
  data_check_fortify_optimised(${commands})
  list(LENGTH commands count)
  message(STATUS "${count} compile and link commands hold the builder's hardening only, and no warning flags of the project's")
endfunction()
