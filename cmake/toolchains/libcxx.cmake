# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The host, built with clang++ against LLVM's libc++ instead of libstdc++:
# the other standard library that users of Data link against. This file
# only looks; a developer tree as root installs what is missing before it
# is read (cmake/tools.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/../tools.cmake")

data_llvm_version(v)

find_program(CMAKE_CXX_COMPILER NAMES clang++-${v} clang++)
if(NOT CMAKE_CXX_COMPILER OR NOT EXISTS "/usr/lib/llvm-${v}/include/c++/v1/iostream")
  data_install_hint(hint libcxx)
  message(FATAL_ERROR "The libc++ build needs clang++ and libc++: ${hint}")
endif()
# In the compile flags only: clang++ passes them to the link too, and a C
# compiler check (GoogleTest's project enables C) never sees them.
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
# GNU strip: llvm-strip cannot rewrite a static glibc program.
find_program(CMAKE_STRIP NAMES strip)
