# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D BLHC=<blhc> -D NINJA=<ninja> -D BINARY_DIR=<tree> -D ARCH=<debian arch>
#       -D TARGETS=<target;...> -D LOG=<file> -D STACK_PROTECTOR=<bool>
#       -P check-build-flags.cmake
#
# Debian's blhc over every command that builds the shipped binaries: the
# stack protector, _FORTIFY_SOURCE, -Werror=format-security and
# -z relro -z now must reach each compile and link line. The commands come
# from Ninja itself, as a verbose build would print them. A target without
# a stack protector (STACK_PROTECTOR off: cmake/flags.cmake asked its
# compiler) must not be given the flag, which its compiler would ignore.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

if(NOT ARCH)
  message(FATAL_ERROR "No architecture given, whose hardening flags blhc would expect")
endif()
data_run_checked("${NINJA}" -C "${BINARY_DIR}" -t commands ${TARGETS} OUTPUT_VARIABLE commands)
# blhc reads a log from the line after dpkg-buildpackage's first, and
# expects the hardening flags of the architecture that --arch names (it
# would miss the name on that first line).
file(WRITE "${LOG}" "dpkg-buildpackage: info: host architecture ${ARCH}\n${commands}")
message(STATUS "${commands}")

# --ignore-flag -fPIE -pie: the static program is not PIE on purpose (see
# the README's Security section), and the program with shared runtimes,
# which is, has hardening-check.
# --ignore-flag -g: the packages ship stripped binaries and no debug symbols
# package, so -g is no claim of ours.
data_run_checked(
    "${BLHC}" --arch "${ARCH}" --bindnow --ignore-flag -fPIE --ignore-flag -pie --ignore-flag -g "${LOG}"
)
if(NOT STACK_PROTECTOR AND commands MATCHES "[^\n]*-fstack-protector[^\n]*")
  message(FATAL_ERROR "The stack protector, which the target has not, is asked for:\n${CMAKE_MATCH_0}")
endif()
