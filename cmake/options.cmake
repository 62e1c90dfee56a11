# The project's options, each declared once, here: CMakeLists.txt reads this
# before project(), because provisioning (cmake/provision.cmake) must know
# what the tree will test before the toolchain looks for its compiler.
# Defines only options; BUILDING.md's table describes them.

option(data_STATIC_RUNTIME "Link data-report statically, C++ and C runtimes included" ON)

# The rest is for this project's own trees, not for a consumer that adds it
# as a subdirectory.
if(NOT CMAKE_SOURCE_DIR STREQUAL CMAKE_CURRENT_SOURCE_DIR)
  return()
endif()

# Developer mode adds the tests, lint and the standards check; a consumer who
# only wants the library never pays for them.
option(data_DEVELOPER_MODE "Enable developer mode" OFF)
option(data_TEST_PACKAGES "Test the packages that cpack makes (the package and platform workflows)" OFF)
option(data_TEST_DIST "Test the source release: distcheck, and Debian's and Fedora's builds of it (the dist workflow)" OFF)
option(
    data_PROVISION
    "In a developer, package or dist tree: install what its tests need (apt-get as root, npm into the tree)"
    ON
)

# Parts of the developer suite.
option(data_TEST_VALGRIND "Run the program and the unit tests under Valgrind" ON)
option(data_TEST_WINDOWS "Cross-build the Windows program and test it under Wine" ON)
option(data_TEST_LINT "Run clang-format, clang-tidy, cppcheck and shellcheck as tests" ON)
option(
    data_TEST_MISSING_TOOLS
    "Test that a tree without the optional tools and locales configures, skips and passes"
    ON
)
