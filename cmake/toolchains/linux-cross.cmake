# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Cross-build for one Debian architecture of the table in
# cmake/tools.cmake, named by data_LINUX_ARCH (the linux-cross
# presets take it from the environment variable DATA_LINUX_ARCH): Debian's
# g++-<triple> cross compiler, and qemu-user to run what it builds. This
# file only looks; a developer tree as root installs what is missing before
# it is read (cmake/tools.cmake).
include("${CMAKE_CURRENT_LIST_DIR}/../tools.cmake")

# try_compile reads this file again, in a project of its own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES data_LINUX_ARCH)
data_linux_arches(arches)
if(NOT data_LINUX_ARCH IN_LIST arches)
  list(JOIN arches ", " arches)
  message(FATAL_ERROR "The architecture \"${data_LINUX_ARCH}\" is not one of ${arches}: name one with DATA_LINUX_ARCH=<arch> (for a preset) or -Ddata_LINUX_ARCH=<arch>")
endif()

data_arch_fact(triple "${data_LINUX_ARCH}" TRIPLE)
data_arch_fact(multiarch "${data_LINUX_ARCH}" MULTIARCH)
data_arch_fact(qemu_arch "${data_LINUX_ARCH}" QEMU_ARCH)
data_arch_fact(processor "${data_LINUX_ARCH}" PROCESSOR)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${processor}")

data_install_hint(hint "linux-${data_LINUX_ARCH}")
find_program(CMAKE_CXX_COMPILER NAMES "${triple}-g++")
# posix_spawn does not search PATH, so the end-to-end runner needs the
# emulator's full path; -L points it at the target's libraries.
find_program(data_QEMU NAMES "qemu-${qemu_arch}-static")
if(NOT CMAKE_CXX_COMPILER OR NOT data_QEMU)
  message(FATAL_ERROR "The ${data_LINUX_ARCH} build needs ${triple}-g++ and qemu-${qemu_arch}-static: ${hint}")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${data_QEMU};-L;/usr/${triple}")
# GNUInstallDirs picks Debian's multiarch libdir for the host only.
set(CMAKE_INSTALL_LIBDIR "lib/${multiarch}" CACHE PATH "Object code libraries (lib)")

set(CMAKE_FIND_ROOT_PATH "/usr/${triple}")
include("${CMAKE_CURRENT_LIST_DIR}/find-in-root.cmake")
