# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The program on Linux, native or under the cross tree's emulator: the
# end-to-end suite against the program as shipped and against the same
# program linked against the shared runtimes, that build's hardening, and
# both under Valgrind. Included by tests/CMakeLists.txt.

set(linux_args --eol=lf --broken-pipe=signal)

# The host's locale archive is in the host's byte order, which a big-endian
# target cannot read: a cross tree compiles the locales for its target, and
# its end-to-end tests find them through LOCPATH.
set(linux_properties "")
if(CMAKE_CROSSCOMPILING)
  set(target_locales "${CMAKE_CURRENT_BINARY_DIR}/locales")
  string(TOLOWER "--${CMAKE_CXX_BYTE_ORDER}" byte_order)
  string(REPLACE "_" "-" byte_order "${byte_order}")
  file(MAKE_DIRECTORY "${target_locales}")
  data_locales(locales)
  foreach(locale IN LISTS locales)
    string(REGEX MATCH "^[^.]+" language "${locale}")
    string(REGEX REPLACE "^[^.]+\\." "" charset "${locale}")
    if(NOT EXISTS "${target_locales}/${locale}/LC_NUMERIC")
      execute_process(
          COMMAND localedef -i "${language}" -f "${charset}" "${byte_order}" "${target_locales}/${locale}"
          RESULT_VARIABLE result
          OUTPUT_QUIET
          ERROR_QUIET
      )
      if(NOT result EQUAL 0)
        data_install_hint(locale_hint locales)
        data_report_missing("localedef could not build ${locale} for the target; install it with: ${locale_hint}")
      endif()
    endif()
  endforeach()
  set(linux_properties ENVIRONMENT "LOCPATH=${target_locales}")
endif()

data_add_e2e_suite(
    linux
    PROGRAM data-report
    LAUNCHER ${data_RUN_ON_TARGET}
    ARGS ${linux_args}
    PROPERTIES ${linux_properties}
)

# The same program linked against the shared C and C++ runtimes, as a
# packager who turns the static option off ships it. Only this build can show
# the user's locale leaking into the output, and only through this build can
# Valgrind see the program's memory.
set(dynamic_program data-report)
# (An installed suite, configured on its own, tests the program installed.)
set(static_runtime FALSE)
if(COMMAND data_static_runtime)
  data_static_runtime(static_runtime)
endif()
if(static_runtime)
  set(dynamic_program data-report-dynamic)
  data_add_report_program(data-report-dynamic data::data)
  data_add_e2e_suite(
      linux-dynamic
      PROGRAM data-report-dynamic
      LAUNCHER ${data_RUN_ON_TARGET}
      ARGS ${linux_args}
      PROPERTIES ${linux_properties}
  )
endif()

# ---- The dynamic program, as Debian's hardening-check sees it ----

# PIE, the stack protector (where the target has one: cmake/flags.cmake),
# _FORTIFY_SOURCE, RELRO and immediate binding, as the README's Security
# section says of a g++ build with shared runtimes. With clang++ (the
# sanitizer and libc++ trees) the optimiser's own memset calls are not
# fortified, so the claim is made, and checked, for g++ only.
if(data_DEVELOPER_MODE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  data_find_tool(HARDENING_CHECK)
  # Told what the target cannot have, it reports that property as
  # "(ignored)". Control-flow protection (-fcf-protection) is no claim of ours.
  set(options --nocfprotection)
  data_has_stack_protector(protector)
  if(NOT protector)
    list(APPEND options --nostackprotector)
  endif()
  data_add_test(
      linux-dynamic.hardening-check
      NEEDS HARDENING_CHECK
      COMMAND "${HARDENING_CHECK}" ${options} "$<TARGET_FILE:${dynamic_program}>"
  )
endif()

# ---- Memory errors and leaks ----

if(data_TEST_VALGRIND AND NOT CMAKE_CROSSCOMPILING)
  data_find_tool(VALGRIND)
  set(valgrind "${VALGRIND}" --error-exitcode=1 --leak-check=full)
  data_add_test(valgrind.data-report NEEDS VALGRIND COMMAND ${valgrind} "$<TARGET_FILE:${dynamic_program}>")
  data_add_test(valgrind.unit NEEDS VALGRIND COMMAND ${valgrind} "$<TARGET_FILE:data_unit_test>")
endif()
