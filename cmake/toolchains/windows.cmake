# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Cross-build for 64-bit Windows with Debian's MinGW-w64 (posix threads).
# This file only looks; a developer tree as root installs what is missing
# before it is read (cmake/tools.cmake).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(target_triple x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${target_triple}-g++-posix ${target_triple}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${target_triple}-windres REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${target_triple})
include("${CMAKE_CURRENT_LIST_DIR}/find-in-root.cmake")
