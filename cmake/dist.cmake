# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The source release: `cmake --build <tree> --target dist` (the dist
# workflow) runs cmake/make-release.cmake, which writes into <tree>/release
# data-report-<version>.tar.gz, exactly the files git tracks at HEAD below
# data-report-<version>/, copies beside it the packages that each tree of
# data_RELEASE_TREES names (data_package_parts()) and the Debian source
# packages that what they embed asks for (cmake/debian-sources.cmake), has
# cmake/make-sbom.mjs write a CycloneDX SBOM of them all, and writes
# SHA256SUMS of them all; given the releaser's OpenPGP key
# (data_SIGNING_OPENPGP_KEY), cmake/sign-release.cmake signs them.
# With data_TEST_DIST, the tests of tests/dist build the tarball as
# distributions do.
#
# Reads cmake/facts.cmake, data_package_parts() (cmake/pack/packages.cmake:
# what each tree's packages are made of), data_embedded() (what each
# embeds), cmake/debian-sources.cmake (the release trees, the dist tree's apt
# configuration and source packages), the npm set dist (cmake/npm.cmake),
# whose CycloneDX library the SBOM is made with, and the rows of node, gpg
# and rpmsign in cmake/tools.cmake. Defines the signing settings
# data_SIGNING_OPENPGP_KEY and data_SIGNING_GNUPGHOME,
# data_dist(), data_release_arguments() and the target dist; reads
# data_SIGNING_REQUIRED (cmake/options.cmake).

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
# The releaser's OpenPGP key, which signs the release (cmake/sign-release.cmake):
# never in the sources, but in a keyring of the releaser's.
set(data_SIGNING_OPENPGP_KEY "" CACHE STRING "The OpenPGP key that signs the release's SHA256SUMS, tarball and RPMs: its fingerprint, in data_SIGNING_GNUPGHOME's keyring; none (unsigned) where empty")
set(data_SIGNING_GNUPGHOME "" CACHE PATH "The GnuPG home folder that holds data_SIGNING_OPENPGP_KEY; GnuPG's own (GNUPGHOME, else ~/.gnupg) where empty")

# data_release_arguments(<out> [OUTPUT_DIR <dir>] [SBOM <file>]): the -D
# arguments of cmake/make-release.cmake for the release of the trees of
# data_RELEASE_TREES into <dir> (by default data_dist's), with the signing
# settings above; a list within a value has $<SEMICOLON> for its
# separators, for add_custom_target() and add_test() alike.
function(data_release_arguments out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "OUTPUT_DIR;SBOM" "")
  data_dist(NAME name DIR dir SBOM sbom)
  if(DEFINED arg_OUTPUT_DIR)
    set(dir "${arg_OUTPUT_DIR}")
    cmake_path(GET sbom FILENAME sbom_name)
    set(sbom "${dir}/${sbom_name}")
  endif()
  data_release(EPOCH epoch)
  data_release_trees(trees)
  # What each tree's packages are made of (cmake/pack/packages.cmake), for
  # the SBOM (a tree without install rules packs nothing, and has none), and
  # what each embeds (cmake/embedded.cmake), which the release holds to the
  # archive.
  set(parts "")
  set(components "")
  foreach(tree IN LISTS trees)
    if(COMMAND data_package_parts)
      data_package_parts(tree_parts TREE "${tree}")
      list(APPEND parts "${tree_parts}")
    endif()
    data_embedded(TREE "${tree}" COMPONENTS tree_components)
    list(APPEND components "${tree_components}")
  endforeach()
  string(REPLACE ";" "$<SEMICOLON>" parts "${parts}")
  string(REPLACE ";" "$<SEMICOLON>" components "${components}")
  data_apt_config(apt_config)
  data_source_dir(sources)
  data_copyright(LICENSE licence HOLDER holder)
  # The SBOM is made with the npm set dist, which only a dist tree installs:
  # elsewhere the release says why it cannot be made, and makes none.
  data_npm_modules(modules missing dist)
  data_find_tool(NODE GPG RPMSIGN)
  find_package(Git QUIET)
  set(
      arguments
      "-DGIT=${GIT_EXECUTABLE}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DNAME=${name}" "-DOUTPUT_DIR=${dir}"
      "-DRELEASE_PARTS=${parts}" "-DCOMPONENTS=${components}" "-DAPT_CONFIG=${apt_config}" "-DSOURCES=${sources}"
      "-DSBOM=${sbom}" "-DVERSION=${PROJECT_VERSION}" "-DLICENCE=${licence}" "-DHOLDER=${holder}"
      "-DMAINTAINER=${data_PACKAGE_MAINTAINER}" "-DEPOCH=${epoch}" "-DNODE=${NODE}" "-DMODULES=${modules}"
      "-DMODULES_MISSING=${missing}" "-DGPG=${GPG}" "-DRPMSIGN=${RPMSIGN}"
      "-DSIGNING_KEY=${data_SIGNING_OPENPGP_KEY}" "-DGNUPGHOME=${data_SIGNING_GNUPGHOME}"
      "-DSIGNING_REQUIRED=${data_SIGNING_REQUIRED}"
  )
  set("${out}" "${arguments}" PARENT_SCOPE)
endfunction()

include("${PROJECT_SOURCE_DIR}/cmake/debian-sources.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/npm.cmake")
data_release_arguments(release_arguments)
add_custom_target(
    dist
    COMMAND "${CMAKE_COMMAND}" ${release_arguments} -P "${PROJECT_SOURCE_DIR}/cmake/make-release.cmake"
    VERBATIM
)

if(data_TEST_DIST)
  enable_testing()
  add_subdirectory(tests/dist)
endif()
