# The end-to-end runner, data_report_e2e: native Linux code that runs the
# report program as a child process. tests/CMakeLists.txt includes it; for a
# target that cannot run it (WASI), tests/e2e/CMakeLists.txt builds it alone
# with the host's compiler.
add_executable(
    data_report_e2e
    "${CMAKE_CURRENT_LIST_DIR}/report_test.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/child_process.cpp"
)
target_link_libraries(data_report_e2e PRIVATE GTest::gtest)
set_target_properties(data_report_e2e PROPERTIES ${data_TEST_PROPERTIES})
# pipe2, mkostemp and environ are GNU extensions.
target_compile_definitions(data_report_e2e PRIVATE _GNU_SOURCE)
data_enable_warnings(data_report_e2e)
