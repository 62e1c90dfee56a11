# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The end-to-end suite against the WASI module, under Node. The runner is
# native code (posix_spawn, pipes, sockets), so this tree builds it with the
# host's compiler, as a project of its own (host-runner/), and runs it here;
# it launches the module through tests/wasi/run.mjs, as the Windows suite
# launches Wine.
# Included by tests/CMakeLists.txt.

include(ExternalProject)

find_program(data_HOST_CXX NAMES c++ g++ REQUIRED)
mark_as_advanced(data_HOST_CXX)
set(native_dir "${CMAKE_CURRENT_BINARY_DIR}/host-runner")
set(native_runner "${native_dir}/data_report_e2e")
set(native_args "-DCMAKE_CXX_COMPILER=${data_HOST_CXX}" -DCMAKE_BUILD_TYPE=RelWithDebInfo)
# Warnings are errors in the runner's build only where this tree says so.
if(DEFINED CMAKE_COMPILE_WARNING_AS_ERROR)
  list(APPEND native_args "-DCMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}")
endif()
ExternalProject_Add(
    data_native_e2e
    SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/host-runner"
    BINARY_DIR "${native_dir}"
    CMAKE_ARGS
    ${native_args}
    "-Ddata_DEVELOPER_MODE=${data_DEVELOPER_MODE}"
    INSTALL_COMMAND ""
    # Its sources are this tree's: rebuild whenever they may have changed.
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS "${native_runner}"
)

add_executable(data_report_e2e IMPORTED)
# A host program: not run through the module's emulator.
set_target_properties(data_report_e2e PROPERTIES IMPORTED_LOCATION "${native_runner}" CROSSCOMPILING_EMULATOR "")

# What Node.js, which both runtimes run in, does to the module's streams:
# it ignores SIGPIPE, so a write without a reader fails like any other, and
# reopens a closed standard output before the module starts.
set(
    wasi_args
    --eol=lf --broken-pipe=error
    "--no-closed-output=Node reopens a closed standard output on /dev/null before the module starts, so the module cannot be given one"
)

data_add_e2e_suite(wasi PROGRAM data-report LAUNCHER ${CMAKE_CROSSCOMPILING_EMULATOR} ARGS ${wasi_args})

# The same suite under wasmer-js, a second runtime, in Node.js. It keeps the
# module's output in memory, so the cases that watch the module's own writes
# are skipped, with that reason.
data_npm_modules(npm_modules npm_missing)
if(npm_modules)
  data_add_e2e_suite(
      wasmer
      PROGRAM data-report
      LAUNCHER "${data_NODE}" --no-warnings "${CMAKE_CURRENT_LIST_DIR}/run-wasmer.mjs" "${npm_modules}"
      ARGS
      ${wasi_args}
      "--output-in-memory=wasmer-js keeps the module's standard output in memory and writes it out once the module has ended, so no write of the module's can fail, and its flushes cannot be seen"
  )
elseif(data_DEVELOPER_MODE)
  # Without the runtime its cases cannot be listed: one skipped test stands
  # for them.
  data_add_test(wasmer.e2e LACKING "${npm_missing}" COMMAND "")
endif()
