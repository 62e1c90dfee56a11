# The source release: `cmake --build <tree> --target dist` (the dist
# workflow) writes into <tree>/release data-report-<version>.tar.gz, exactly
# the files git tracks at HEAD below data-report-<version>/, copies beside it
# the packages that the trees of data_RELEASE_TREES hold, and SHA256SUMS
# of them all. With data_TEST_DIST, the tests of tests/dist build the
# tarball as distributions do.

# data_dist([NAME <out>] [DIR <out>] [TARBALL <out>]): the tarball's name
# (and its folder's), the release folder, and the tarball's path.
function(data_dist)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;DIR;TARBALL" "")
  set(name "${PROJECT_NAME}-${PROJECT_VERSION}")
  set(dir "${PROJECT_BINARY_DIR}/release")
  set(tarball "${dir}/${name}.tar.gz")
  data_set_outputs(NAME name DIR dir TARBALL tarball)
endfunction()
data_dist(NAME dist_name DIR release_dir)
set(
    data_RELEASE_TREES
    "${PROJECT_SOURCE_DIR}/build/package;${PROJECT_SOURCE_DIR}/build/windows;${PROJECT_SOURCE_DIR}/build/wasi"
    CACHE STRING "Build trees whose packages the dist target puts beside the tarball, where they exist"
)
find_package(Git QUIET)
add_custom_target(
    dist
    COMMAND "${CMAKE_COMMAND}"
    -D "GIT=${GIT_EXECUTABLE}"
    -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    -D "NAME=${dist_name}"
    -D "OUTPUT_DIR=${release_dir}"
    "-DRELEASE_TREES=${data_RELEASE_TREES}"
    -P "${PROJECT_SOURCE_DIR}/cmake/make-release.cmake"
    VERBATIM
)

if(data_TEST_DIST)
  enable_testing()
  add_subdirectory(tests/dist)
endif()
