# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D GIT=<git> -D SOURCE_DIR=<src> -D NAME=<name-version>
#       -D OUTPUT_DIR=<dir> -D RELEASE_PARTS=<release-parts.json;...>
#       -D SBOM=<file>
#       -D VERSION=<version> -D LICENCE=<SPDX id> -D HOLDER=<name>
#       -D MAINTAINER=<name <address>> -D EPOCH=<release time>
#       -D NODE=<node> -D MODULES=<node_modules> [-D MODULES_MISSING=<why>]
#       [-D COMPONENTS=<components.json;...> -D APT_CONFIG=<file>
#        -D SOURCES=<dir>]
#       [-D GPG=<gpg> -D RPMSIGN=<rpmsign> -D SIGNING_KEY=<OpenPGP key>
#        -D GNUPGHOME=<dir>] [-D SIGNING_REQUIRED=ON] -P make-release.cmake
#
# Run by the target dist (cmake/dist.cmake). Makes OUTPUT_DIR afresh,
# holding the release: <NAME>.tar.gz, git's archive of HEAD below <NAME>/
# (the time stamps are the commit's, so two runs on one commit give the
# same bytes), a copy of each package (.tar.gz, .deb, .rpm, .zip, the
# Windows installer) and file of the installer's winget manifest that
# RELEASE_PARTS name, where their trees have made them; SBOM, a
# CycloneDX document of them all, which cmake/make-sbom.mjs writes under
# NODE with the npm set dist (MODULES: cmake/npm.cmake), from what
# RELEASE_PARTS (cmake/pack/packages.cmake's, of each tree) say each
# package holds; and SHA256SUMS of them all, for `sha256sum -c SHA256SUMS`.
# Without node or that set it makes no release at all, saying why
# (MODULES_MISSING), and a release whose SBOM fails is removed: no folder
# is left without its SBOM and sums. Where the tarball's CHANGELOG.md has
# notes under "## Unreleased", it says so: they are of changes that the
# release's version does not name.
#
# With SIGNING_KEY (a secret key of GNUPGHOME's keyring, or of GnuPG's own
# where that is empty), cmake/sign-release.cmake signs the release: the
# RPMs' copies, before the SBOM and SHA256SUMS take their sums; <NAME>.tar.gz.asc
# and SHA256SUMS.asc, armored detached signatures; and signing-key.asc, the
# public key. All but SHA256SUMS.asc, made last, are in the SBOM and in
# SHA256SUMS. Without a key the release is unsigned, and says so; where the
# key cannot sign, or none is given and SIGNING_REQUIRED is on, it is
# refused as below, before anything is written.
#
# What the trees embed (COMPONENTS, cmake/embedded.cmake) must be the
# archive's current version (apt's candidate, under APT_CONFIG), and the
# source package of each part whose licence asks for it must be in SOURCES
# (cmake/debian-sources.cmake): the release holds them. Else it refuses
# before it writes anything, and removes an earlier release, which is not
# of these trees.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/changelog.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/json.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/debian-sources.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/sign-release.cmake")

if(NOT GIT OR NOT EXISTS "${SOURCE_DIR}/.git")
  message(FATAL_ERROR "The source release is made from a git checkout, and ${SOURCE_DIR} is none")
endif()
data_run_checked("${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no OUTPUT_VARIABLE changes)
if(NOT changes STREQUAL "")
  message(WARNING "The tarball holds the last commit, without these uncommitted changes:\n${changes}")
endif()

# ---- Current runtimes, and the source that goes with them ----

data_release_runtimes(
    COMPONENTS ${COMPONENTS} APT_CONFIG "${APT_CONFIG}" SOURCES "${SOURCES}"
    PROBLEMS refusals FILES source_files
)

# ---- The key, before anything is written ----

# The RPMs that the release copies, which are signed there.
set(rpms "")
foreach(parts IN LISTS RELEASE_PARTS)
  if(EXISTS "${parts}")
    file(READ "${parts}" json)
    data_json_field(names "${json}" file)
    data_json_field(paths "${json}" path)
    foreach(name path IN ZIP_LISTS names paths)
      if(name MATCHES "[.]rpm$" AND EXISTS "${path}")
        list(APPEND rpms "${OUTPUT_DIR}/${name}")
      endif()
    endforeach()
  endif()
endforeach()
set(signing GPG "${GPG}" HOME "${GNUPGHOME}")
data_signing_key(
    ${signing} KEY "${SIGNING_KEY}" REQUIRED "${SIGNING_REQUIRED}" EPOCH "${EPOCH}"
    RPMS "${rpms}" RPMSIGN "${RPMSIGN}"
    FINGERPRINT fingerprint TIME signing_time PROBLEM signing_problem
)
if(NOT signing_problem STREQUAL "")
  list(APPEND refusals "${signing_problem}")
endif()
list(APPEND signing FINGERPRINT "${fingerprint}" TIME "${signing_time}")
if(refusals)
  file(REMOVE_RECURSE "${OUTPUT_DIR}")
  list(JOIN refusals "\n  " refusals)
  message(FATAL_ERROR "No release, and none left in ${OUTPUT_DIR}:\n  ${refusals}")
endif()

file(REMOVE_RECURSE "${OUTPUT_DIR}")
if(NOT MODULES OR NOT NODE)
  if(NOT MODULES_MISSING)
    set(MODULES_MISSING "node is not found (install it: cmake/tools.cmake's feature dist)")
  endif()
  message(FATAL_ERROR "No release: its SBOM is made with the CycloneDX library under Node.js, and ${MODULES_MISSING}. Make the release in a dist tree (cmake --workflow --preset dist).")
endif()
file(MAKE_DIRECTORY "${OUTPUT_DIR}")

data_run_checked(
    "${GIT}" -C "${SOURCE_DIR}" archive --format=tar.gz "--prefix=${NAME}/"
    -o "${OUTPUT_DIR}/${NAME}.tar.gz" HEAD
)
# Made all the same, as every commit's release is, work in progress too.
data_run_checked("${GIT}" -C "${SOURCE_DIR}" show HEAD:CHANGELOG.md OUTPUT_VARIABLE news)
data_changelog("${news}" NOTES unreleased)
if(NOT unreleased STREQUAL "")
  message(
    WARNING
    "${NAME}.tar.gz ships, in its CHANGELOG.md under \"## Unreleased\", notes of changes that no release "
    "holds yet, although it is named for ${VERSION}:\n${unreleased}\n"
    "For a release of them, give them a version of their own (BUILDING.md, \"A new release\")."
  )
endif()
# What the trees name, not whatever else lies in them (an older version's
# packages).
foreach(parts IN LISTS RELEASE_PARTS)
  if(NOT EXISTS "${parts}")
    continue()
  endif()
  file(READ "${parts}" json)
  data_json_field(names "${json}" file)
  data_json_field(paths "${json}" path)
  foreach(name path IN ZIP_LISTS names paths)
    if(EXISTS "${path}")
      file(COPY_FILE "${path}" "${OUTPUT_DIR}/${name}")
    endif()
  endforeach()
endforeach()
# Debian's files as they are, the .dsc and its tarballs.
if(source_files)
  file(COPY ${source_files} DESTINATION "${OUTPUT_DIR}")
endif()

# ---- The signatures of what the SBOM lists ----

set(signing_problems "")
if(fingerprint)
  data_sign_rpms(${signing} RPMSIGN "${RPMSIGN}" FILES ${rpms} PROBLEM problem)
  list(APPEND signing_problems "${problem}")
  data_export_key(${signing} FILE "${OUTPUT_DIR}/signing-key.asc" PROBLEM problem)
  list(APPEND signing_problems "${problem}")
  data_sign_detached(${signing} FILE "${OUTPUT_DIR}/${NAME}.tar.gz" PROBLEM problem)
  list(APPEND signing_problems "${problem}")
  list(REMOVE_ITEM signing_problems "")
endif()
if(signing_problems)
  file(REMOVE_RECURSE "${OUTPUT_DIR}")
  list(JOIN signing_problems "\n  " signing_problems)
  message(FATAL_ERROR "No release, and none left in ${OUTPUT_DIR}:\n  ${signing_problems}")
endif()

# ---- The SBOM: cmake/make-sbom.mjs ----

file(GLOB files LIST_DIRECTORIES FALSE RELATIVE "${OUTPUT_DIR}" "${OUTPUT_DIR}/*")
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  file(SHA256 "${OUTPUT_DIR}/${file}" sum)
  list(APPEND sums "${sum}")
endforeach()
set(parts "")
foreach(file IN LISTS RELEASE_PARTS)
  list(APPEND parts "--parts=${file}")
endforeach()
execute_process(
    COMMAND "${NODE}" "${CMAKE_CURRENT_LIST_DIR}/make-sbom.mjs"
    "--release=${OUTPUT_DIR}" "--sbom=${SBOM}" "--modules=${MODULES}" "--name=${NAME}"
    "--version=${VERSION}" "--licence=${LICENCE}" "--holder=${HOLDER}" "--maintainer=${MAINTAINER}"
    "--epoch=${EPOCH}" ${parts}
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE "${OUTPUT_DIR}")
  message(FATAL_ERROR "No release: cmake/make-sbom.mjs could not write its SBOM (${result}), as it says above")
endif()

# SHA256SUMS: the files' sums as the SBOM took them, and the SBOM's.
file(SHA256 "${SBOM}" sum)
cmake_path(GET SBOM FILENAME sbom_name)
list(APPEND files "${sbom_name}")
list(APPEND sums "${sum}")
set(listed ${files})
list(SORT listed)
set(sha256sums "")
foreach(file IN LISTS listed)
  list(FIND files "${file}" at)
  list(GET sums ${at} sum)
  string(APPEND sha256sums "${sum}  ${file}\n")
endforeach()
file(WRITE "${OUTPUT_DIR}/SHA256SUMS" "${sha256sums}")
list(JOIN listed "\n  " listing)
if(fingerprint)
  data_sign_detached(${signing} FILE "${OUTPUT_DIR}/SHA256SUMS" PROBLEM problem)
  if(NOT problem STREQUAL "")
    file(REMOVE_RECURSE "${OUTPUT_DIR}")
    message(FATAL_ERROR "No release, and none left in ${OUTPUT_DIR}:\n  ${problem}")
  endif()
  message(
      STATUS
      "The release, in ${OUTPUT_DIR}, signed with the OpenPGP key ${fingerprint} (SHA256SUMS.asc, "
      "${NAME}.tar.gz.asc and the RPMs; the public key: signing-key.asc), with SHA256SUMS:\n  ${listing}"
  )
else()
  message(
      STATUS
      "The release, in ${OUTPUT_DIR}, UNSIGNED: no OpenPGP key was given (data_SIGNING_OPENPGP_KEY, "
      "BUILDING.md), so it holds no SHA256SUMS.asc; with SHA256SUMS:\n  ${listing}"
  )
endif()
