# cmake -D BLHC=<blhc> -D NINJA=<ninja> -D BINARY_DIR=<tree> -D ARCH=<debian arch>
#       -D TARGETS=<target;...> -D LOG=<file> -P check-build-flags.cmake
#
# Debian's blhc over every command that builds the shipped binaries: the
# stack protector, _FORTIFY_SOURCE, -Werror=format-security and
# -z relro -z now must reach each compile and link line. The commands come
# from Ninja itself, as a verbose build would print them.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

data_run_checked("${NINJA}" -C "${BINARY_DIR}" -t commands ${TARGETS} OUTPUT_VARIABLE commands)
# blhc reads a log from the line where dpkg-buildpackage names the
# architecture, whose hardening flags it then expects.
file(WRITE "${LOG}" "dpkg-buildpackage: info: host architecture ${ARCH}\n${commands}")
message(STATUS "${commands}")

# --debian: Debian's compiler makes PIE by itself, and the static program is
# not PIE on purpose (see the README's Security section).
# --ignore-flag -g: the packages ship stripped binaries and no debug symbols
# package, so -g is no claim of ours.
data_run_checked("${BLHC}" --debian --bindnow --ignore-flag -g "${LOG}")
