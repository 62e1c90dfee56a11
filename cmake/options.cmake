# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The options that decide what a tree builds, tests and installs, read
# before project(): provisioning (cmake/tools.cmake) must know what the
# tree will test before the toolchain looks for its compiler. An option of
# one module's own is declared there: data_INSTALL_STATIC_LIBRARY and
# data_RPM_TREE (cmake/install-rules.cmake), data_PACKAGE_RPMS
# (cmake/pack/rpm.cmake), data_GTEST_FROM_SOURCE (tests/), and a
# subproject's data_INCLUDES_WITH_SYSTEM (cmake/facts.cmake). BUILDING.md
# describes them all.

option(data_STATIC_RUNTIME "Link data-report statically, C++ and C runtimes included" ON)

# The rest is for this project's own trees, not for a consumer that adds it
# as a subdirectory.
if(NOT CMAKE_SOURCE_DIR STREQUAL CMAKE_CURRENT_SOURCE_DIR)
  return()
endif()

# Developer mode adds the tests, lint and the standards check; a consumer who
# only wants the library never pays for them.
option(data_DEVELOPER_MODE "Enable developer mode" OFF)
# clang-tidy reads how each file is compiled; a preset or not, the same.
if(data_DEVELOPER_MODE)
  set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
endif()
option(data_TEST_PACKAGES "Test the packages that cpack makes (the package and platform workflows)" OFF)
option(data_TEST_DIST "Test the source release: distcheck, and Debian's and Fedora's builds of it (the dist workflow)" OFF)
option(
    data_PROVISION
    "In a developer, package or dist tree: install what its tests need (apt-get as root, npm into the tree)"
    ON
)
# Whatever a tree signs, with a key that the releaser names (the release:
# data_SIGNING_OPENPGP_KEY, cmake/dist.cmake), is unsigned without one, and
# says so; asked to sign, a build that cannot fails before it writes anything.
option(data_SIGNING_REQUIRED "Fail, before anything is written, where what the tree signs cannot be signed: no key given, or one that cannot sign" OFF)

# Parts of the developer suite, which exist in developer mode only: a plain
# or a distribution's tree never runs Valgrind, Wine or lint.
include(CMakeDependentOption)
cmake_dependent_option(data_TEST_VALGRIND "Run the program and the unit tests under Valgrind" ON data_DEVELOPER_MODE OFF)
cmake_dependent_option(data_TEST_WINDOWS "Cross-build the Windows program and test it under Wine" ON data_DEVELOPER_MODE OFF)
cmake_dependent_option(data_TEST_LINT "Run clang-format, clang-tidy, cppcheck and shellcheck as tests" ON data_DEVELOPER_MODE OFF)
cmake_dependent_option(
    data_TEST_MISSING_TOOLS
    "Test that a tree without the optional tools and locales configures, skips and passes"
    ON data_DEVELOPER_MODE OFF
)
