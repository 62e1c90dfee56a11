include(cmake/optional-tools.cmake)

enable_testing()
add_subdirectory(tests)

# The cross build only makes and checks the Windows program; the host build
# runs everything else, the Windows end-to-end tests included.
if(CMAKE_CROSSCOMPILING)
  return()
endif()

include(cmake/standards-check.cmake)
include(cmake/lint-targets.cmake)
