# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The source release: `cmake --build <tree> --target dist` (the dist
# workflow) runs cmake/make-release.cmake, which writes into <tree>/release
# data-report-<version>.tar.gz, exactly the files git tracks at HEAD below
# data-report-<version>/, copies beside it the packages that each tree of
# data_RELEASE_TREES names (data_package_parts()) and the Debian source
# packages that what they embed asks for (cmake/debian-sources.cmake), has
# cmake/make-sbom.mjs write a CycloneDX SBOM of them all, and writes
# SHA256SUMS of them all.
# With data_TEST_DIST, the tests of tests/dist build the tarball as
# distributions do.
#
# Reads cmake/facts.cmake, data_package_parts() (cmake/pack/packages.cmake:
# what each tree's packages are made of), data_embedded() (what each
# embeds), cmake/debian-sources.cmake (the release trees, the dist tree's apt
# configuration and source packages), the npm set dist (cmake/npm.cmake),
# whose CycloneDX library the SBOM is made with, and node's row of
# cmake/tools.cmake. Defines data_dist() and the target dist.

# data_dist([NAME <out>] [DIR <out>] [TARBALL <out>] [SBOM <out>]): the
# tarball's name (and its folder's), the release folder, the tarball's path,
# and the path of the release's CycloneDX SBOM.
function(data_dist)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;DIR;TARBALL;SBOM" "")
  data_source_release(NAME name TARBALL tarball)
  set(dir "${PROJECT_BINARY_DIR}/release")
  set(tarball "${dir}/${tarball}")
  set(sbom "${dir}/${name}.cdx.json")
  data_set_outputs(NAME name DIR dir TARBALL tarball SBOM sbom)
endfunction()
data_dist(NAME dist_name DIR release_dir SBOM sbom)
data_release(EPOCH release_epoch)
include("${PROJECT_SOURCE_DIR}/cmake/debian-sources.cmake")
data_release_trees(release_trees)
# What each tree's packages are made of (cmake/pack/packages.cmake), for
# the SBOM (a tree without install rules packs nothing, and has none), and
# what each embeds (cmake/embedded.cmake), which the release holds to the
# archive.
set(release_parts "")
set(release_components "")
foreach(tree IN LISTS release_trees)
  if(COMMAND data_package_parts)
    data_package_parts(parts TREE "${tree}")
    list(APPEND release_parts "${parts}")
  endif()
  data_embedded(TREE "${tree}" COMPONENTS components)
  list(APPEND release_components "${components}")
endforeach()
data_apt_config(release_apt_config)
data_source_dir(release_sources)
data_copyright(LICENSE licence HOLDER holder)
# The SBOM is made with the npm set dist, which only a dist tree installs:
# elsewhere the release says why it cannot be made, and makes none.
include("${CMAKE_CURRENT_LIST_DIR}/npm.cmake")
data_npm_modules(sbom_modules sbom_missing dist)
data_find_tool(NODE)
find_package(Git QUIET)
add_custom_target(
    dist
    COMMAND "${CMAKE_COMMAND}"
    -D "GIT=${GIT_EXECUTABLE}"
    -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    -D "NAME=${dist_name}"
    -D "OUTPUT_DIR=${release_dir}"
    "-DRELEASE_PARTS=${release_parts}"
    "-DCOMPONENTS=${release_components}"
    -D "APT_CONFIG=${release_apt_config}"
    -D "SOURCES=${release_sources}"
    -D "SBOM=${sbom}"
    -D "VERSION=${PROJECT_VERSION}"
    -D "LICENCE=${licence}"
    -D "HOLDER=${holder}"
    -D "MAINTAINER=${data_PACKAGE_MAINTAINER}"
    -D "EPOCH=${release_epoch}"
    -D "NODE=${NODE}"
    -D "MODULES=${sbom_modules}"
    -D "MODULES_MISSING=${sbom_missing}"
    -P "${PROJECT_SOURCE_DIR}/cmake/make-release.cmake"
    VERBATIM
)

if(data_TEST_DIST)
  enable_testing()
  add_subdirectory(tests/dist)
endif()
