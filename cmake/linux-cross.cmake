# Shared part of the Linux cross toolchains (cmake/linux-<arch>.cmake, which
# set data_DEBIAN_ARCH): Debian's g++-<triple> cross compiler, and qemu-user
# to run what it builds. The facts of each architecture are in
# prerequisites.cmake; as root, what is missing is installed first.
include("${CMAKE_CURRENT_LIST_DIR}/provision.cmake")
data_provision("linux-${data_DEBIAN_ARCH}")

data_arch_facts("${data_DEBIAN_ARCH}")
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${data_PROCESSOR}")

data_install_hint(hint "linux-${data_DEBIAN_ARCH}")
find_program(CMAKE_CXX_COMPILER NAMES "${data_TRIPLE}-g++")
# posix_spawn does not search PATH, so the end-to-end runner needs the
# emulator's full path; -L points it at the target's libraries.
find_program(data_QEMU NAMES "qemu-${data_QEMU_ARCH}-static")
if(NOT CMAKE_CXX_COMPILER OR NOT data_QEMU)
  message(FATAL_ERROR "The ${data_DEBIAN_ARCH} build needs ${data_TRIPLE}-g++ and qemu-${data_QEMU_ARCH}-static: ${hint}")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "${data_QEMU};-L;/usr/${data_TRIPLE}")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${data_DEBIAN_ARCH}")
# GNUInstallDirs picks Debian's multiarch libdir for the host only.
set(CMAKE_INSTALL_LIBDIR "lib/${data_MULTIARCH}" CACHE PATH "Object code libraries (lib)")

set(CMAKE_FIND_ROOT_PATH "/usr/${data_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
