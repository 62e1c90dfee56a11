# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Developer mode: the whole test suite (tests/), lint (tests/lint) and the
# standards check (tests/standards), for the host tree; a cross tree runs
# its own part of tests/. Reads the options; tests/add-test.cmake finds
# the tools.

include(tests/add-test.cmake)

# What the host tree's tests need was installed before project()
# (cmake/tools.cmake); the locales are only reported here.
if(NOT CMAKE_CROSSCOMPILING)
  data_check_locales()
endif()

if(BUILD_TESTING)
  add_subdirectory(tests)
endif()

if(NOT CMAKE_CROSSCOMPILING)
  # The standards check and lint read the sources, which every tree
  # shares: the host tree runs them.
  add_subdirectory(tests/standards)
  add_subdirectory(tests/lint)
endif()
