# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Cross-build for WebAssembly with WASI (preview1): Debian's clang with its
# wasi-libc and libc++, and Node.js, through tests/wasi/run.mjs, to run
# what it builds. This file only looks; a developer tree as root installs
# what is missing before it is read (cmake/tools.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/../tools.cmake")

# CMake 3.25 has no WASI platform: a Generic system on wasm32 is one
# (cmake/facts.cmake).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(data_WASI_TRIPLE wasm32-wasi)

data_install_hint(hint wasi)
data_llvm_version(v)
find_program(CMAKE_C_COMPILER NAMES "clang-${v}" clang)
find_program(CMAKE_CXX_COMPILER NAMES "clang++-${v}" clang++)
find_program(CMAKE_AR NAMES "llvm-ar-${v}" llvm-ar)
find_program(CMAKE_RANLIB NAMES "llvm-ranlib-${v}" llvm-ranlib)
find_program(CMAKE_STRIP NAMES "llvm-strip-${v}" llvm-strip)
find_program(data_NODE NAMES node nodejs)
set(sysroot_include "/usr/include/${data_WASI_TRIPLE}")
if(NOT CMAKE_CXX_COMPILER OR NOT data_NODE OR NOT EXISTS "${sysroot_include}/c++/v1/iostream"
   OR NOT EXISTS "/usr/lib/${data_WASI_TRIPLE}/libc++.a")
  message(FATAL_ERROR "The wasi build needs clang++, wasi-libc, libc++ for wasm32 and Node.js: ${hint}")
endif()

# Only the target's headers: clang would search the host's /usr/include
# too. In the flags, so that they reach every compile, a consumer's
# included. Debian's libc++abi for wasm32 cannot throw, and nothing here
# throws.
# libc++'s wrappers of the C headers come before the C headers themselves.
set(target_flags "--target=${data_WASI_TRIPLE} -nostdlibinc")
set(CMAKE_C_FLAGS_INIT "${target_flags} -isystem ${sysroot_include}")
set(CMAKE_CXX_FLAGS_INIT "${target_flags} -isystem ${sysroot_include}/c++/v1 -isystem ${sysroot_include} -fno-exceptions")
# CMake's Generic platform resets CMAKE_EXECUTABLE_SUFFIX after this file;
# the per-language suffix stays.
set(CMAKE_EXECUTABLE_SUFFIX_C .wasm)
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)
# The compile flags above reach the link, where they mean nothing.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wno-unused-command-line-argument)
# A module cannot run at configure time, and there are no shared libraries.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

cmake_path(SET runner NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../../tests/wasi/run.mjs")
set(CMAKE_CROSSCOMPILING_EMULATOR "${data_NODE};--no-warnings;${runner}")

set(CMAKE_FIND_ROOT_PATH "/usr/lib/${data_WASI_TRIPLE}")
include("${CMAKE_CURRENT_LIST_DIR}/find-in-root.cmake")
