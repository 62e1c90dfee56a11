# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The end-to-end runner, data_report_e2e: native Linux code that runs the
# report program as a child process. tests/CMakeLists.txt includes it; for a
# target that cannot run it (WASI), tests/wasi/host-runner/ builds it alone
# with the host's compiler. suite.cmake registers its cases. A tree given
# data_TEST_TOOLS_DIR (tests/CMakeLists.txt) runs that tree's.
if(data_TEST_TOOLS_DIR)
  include("${data_TEST_TOOLS_DIR}/e2e-runner-targets.cmake")
  return()
endif()
add_executable(
    data_report_e2e
    "${CMAKE_CURRENT_LIST_DIR}/report_test.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/child_process.cpp"
)
target_link_libraries(data_report_e2e PRIVATE GTest::gtest)

# The locales to run the program in, from cmake/tools.cmake. Built
# in, not passed on the command line: GoogleTest lists the cases, whose names
# they give, without the command line's other arguments.
data_locales(locales)
list(JOIN locales "\", \"" quoted_locales)
set(quoted_locales "\"${quoted_locales}\"")
file(
    CONFIGURE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/e2e/locales.h"
    CONTENT "// Written by tests/e2e/runner.cmake from data_locales().\n#define DATA_E2E_LOCALES @quoted_locales@\n"
    @ONLY
)
target_include_directories(data_report_e2e PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/e2e")
set_target_properties(data_report_e2e PROPERTIES ${data_TEST_PROPERTIES})
# pipe2, mkostemp and environ are GNU extensions.
target_compile_definitions(data_report_e2e PRIVATE _GNU_SOURCE)
data_enable_warnings(data_report_e2e)
export(TARGETS data_report_e2e FILE "${PROJECT_BINARY_DIR}/e2e-runner-targets.cmake")
