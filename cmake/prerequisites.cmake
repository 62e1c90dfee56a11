# What the developer build and its gates need beyond CMake and a compiler,
# as Debian packages, by the part of the suite that needs them. This is the
# only list: the configure step (cmake/provision.cmake) installs from it what
# a tree's tests lack, and CI installs all of it the same way.

set(data_FEATURES build valgrind lint windows locales package sanitize bench)

set(data_PACKAGES_build ninja-build g++ libgtest-dev)
set(data_PURPOSE_build "the build and its unit and end-to-end tests")
set(data_PACKAGES_valgrind valgrind)
set(data_PURPOSE_valgrind "the Valgrind tests")
set(data_PACKAGES_lint clang-format clang-tidy cppcheck)
set(data_PURPOSE_lint "the lint tests")
set(data_PACKAGES_windows g++-mingw-w64-x86-64-posix wine wine64)
set(data_PURPOSE_windows "the Windows build and its tests under Wine")
set(data_PACKAGES_locales locales)
set(data_PURPOSE_locales "the end-to-end tests in other locales")
set(data_PACKAGES_package lintian dpkg binutils pkg-config groff-base)
set(data_PURPOSE_package "the package checks and the consumer tests")
set(data_PACKAGES_sanitize clang libclang-rt-14-dev)
set(data_PURPOSE_sanitize "the sanitizer build")
set(data_PACKAGES_bench strace time)
set(data_PURPOSE_bench "the benchmark")

# The end-to-end suite runs the program under these, to show that it keeps
# the classic locale whatever the user's is.
set(data_LOCALES pl_PL.UTF-8 de_DE.UTF-8)
