# The suite configured on its own, against an installed package:
#
#   cmake -S tests -B <dir> -DCMAKE_PREFIX_PATH=<prefix> [-Ddata_DIR=<dir>]
#   cmake --build <dir> && ctest --test-dir <dir>
#
# The unit tests link the package's data::data (find_package), and the
# end-to-end cases run <prefix>/bin/data-report, with the facts the main
# build reads: the expected report and diagnostic, the locales, the install
# hints. Included by tests/CMakeLists.txt before its own tests.

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/variables.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../cmake/warnings.cmake")

find_package(data CONFIG REQUIRED)
# From the prefix, never from PATH: it is the package under test.
find_program(DATA_REPORT NAMES data-report NO_SYSTEM_ENVIRONMENT_PATH REQUIRED)
message(STATUS "Testing ${DATA_REPORT} and the library of ${data_DIR}")
add_executable(data-report IMPORTED)
set_target_properties(data-report PROPERTIES IMPORTED_LOCATION "${DATA_REPORT}")

enable_testing()
