include(cmake/optional-tools.cmake)
cmake_language(DEFER CALL data_tests_in_c_locale)

option(
    data_PROVISION
    "When run as root with apt-get, install the Debian packages and locales that the tests need"
    ON
)
option(data_TEST_VALGRIND "Run the program and the unit tests under Valgrind" ON)
option(data_TEST_WINDOWS "Cross-build the Windows program and test it under Wine" ON)
option(data_TEST_LINT "Run clang-format, clang-tidy, cppcheck and shellcheck as tests" ON)
option(
    data_TEST_MISSING_TOOLS
    "Test that a tree without the optional tools and locales configures, skips and passes"
    ON
)

# What the host tree's tests need. A cross tree's toolchain was provided
# for before project(), and its package checks by the top-level list.
if(NOT CMAKE_CROSSCOMPILING)
  set(features ${data_SUITE_FEATURES})
  foreach(feature IN ITEMS valgrind windows lint)
    string(TOUPPER "${feature}" option)
    if(NOT data_TEST_${option})
      list(REMOVE_ITEM features "${feature}")
    endif()
  endforeach()
  if(data_SHARED)
    list(APPEND features abi)
  endif()
  data_provision(${features})
  data_check_locales()
elseif(data_WASI)
  # The WASI module's page is tested in a browser, in the wasi tree alone.
  data_provision(browser)
endif()

if(BUILD_TESTING)
  add_subdirectory(tests)
endif()

if(NOT CMAKE_CROSSCOMPILING)
  # The standards check and lint read the sources, which every tree
  # shares: the host tree runs them.
  include(cmake/standards-check.cmake)
  include(cmake/lint-targets.cmake)
endif()

data_add_skipped_tests()
