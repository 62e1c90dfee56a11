# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D GIT=<git> -D SOURCE_DIR=<src> -D NAME=<name-version>
#       -D OUTPUT_DIR=<dir> -D RELEASE_TREES=<dir;...>
#       -D RELEASE_PARTS=<release.txt;...> -D SBOM=<file> -D VERSION=<version>
#       -D LICENCE=<SPDX id> -D EPOCH=<release time> -P make-release.cmake
#
# Makes OUTPUT_DIR afresh, holding the release: <NAME>.tar.gz, git's
# archive of HEAD below <NAME>/ (the time stamps are the commit's, so two
# runs on one commit give the same bytes), a copy of each package (.tar.gz,
# .deb, .rpm, .zip, the Windows installer) at the top of each of
# RELEASE_TREES that exists, and of the files of the installer's winget
# manifest, in its winget/, SBOM: a CycloneDX document of them all, each
# with what it embeds as RELEASE_PARTS (cmake/embedded.cmake) say, and
# SHA256SUMS of them all, for `sha256sum -c SHA256SUMS`. Where the
# tarball's CHANGELOG.md has notes under "## Unreleased", it says so: they
# are of changes that the release's version does not name.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/changelog.cmake")

if(NOT GIT OR NOT EXISTS "${SOURCE_DIR}/.git")
  message(FATAL_ERROR "The source release is made from a git checkout, and ${SOURCE_DIR} is none")
endif()
data_run_checked("${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no OUTPUT_VARIABLE changes)
if(NOT changes STREQUAL "")
  message(WARNING "The tarball holds the last commit, without these uncommitted changes:\n${changes}")
endif()

set(release_files "*.tar.gz" "*.deb" "*.rpm" "*.zip" "*-win64.exe" "winget/*.yaml")
file(REMOVE_RECURSE "${OUTPUT_DIR}")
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
foreach(tree IN LISTS RELEASE_TREES)
  list(TRANSFORM release_files PREPEND "${tree}/" OUTPUT_VARIABLE patterns)
  file(GLOB packages LIST_DIRECTORIES FALSE ${patterns})
  if(packages)
    file(COPY ${packages} DESTINATION "${OUTPUT_DIR}")
  endif()
endforeach()

# ---- The SBOM: CycloneDX 1.5, each file of the release with what it embeds ----

# data_json_string(<out> <text>): <text> as a JSON string.
function(data_json_string out text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set("${out}" "\"${text}\"" PARENT_SCOPE)
endfunction()

# data_append(<array> <json>): <json> appended to the JSON array <array>.
macro(data_append array json)
  string(JSON length LENGTH "${${array}}")
  string(JSON ${array} SET "${${array}}" ${length} "${json}")
endmacro()

# The parts of each package that holds the program (cmake/embedded.cmake).
set(parts "")
foreach(file IN LISTS RELEASE_PARTS)
  if(EXISTS "${file}")
    file(STRINGS "${file}" lines)
    list(APPEND parts ${lines})
  endif()
endforeach()

file(GLOB files LIST_DIRECTORIES FALSE RELATIVE "${OUTPUT_DIR}" "${OUTPUT_DIR}/*")
list(SORT files)
set(sums "")
set(components "[]")
foreach(file IN LISTS files)
  file(SHA256 "${OUTPUT_DIR}/${file}" sum)
  list(APPEND sums "${sum}")
  data_json_string(name "${file}")
  set(component "{\"type\": \"file\", \"bom-ref\": ${name}, \"name\": ${name}, \"version\": \"${VERSION}\"}")
  string(JSON component SET "${component}" hashes "[{\"alg\": \"SHA-256\", \"content\": \"${sum}\"}]")
  set(embedded "[]")
  foreach(part IN LISTS parts)
    string(REPLACE "|" ";" fields "${part}")
    list(POP_FRONT fields package kind)
    if(NOT package STREQUAL file)
      continue()
    endif()
    set(libraries "")
    if(kind STREQUAL "link")
      list(GET fields 0 components_file)
      if(NOT EXISTS "${components_file}")
        message(FATAL_ERROR "${components_file} is missing: build the tree of ${file} before the release")
      endif()
      file(READ "${components_file}" linked)
      string(JSON count LENGTH "${linked}")
      set(at 0)
      while(at LESS count)
        string(JSON library GET "${linked}" ${at} name)
        string(JSON version GET "${linked}" ${at} version)
        string(JSON source GET "${linked}" ${at} source)
        string(JSON source_version GET "${linked}" ${at} sourceVersion)
        string(JSON licence GET "${linked}" ${at} licence)
        # purl's percent-encoding of a Debian version: its "+" and ":".
        string(REPLACE "+" "%2B" encoded "${source_version}")
        string(REPLACE ":" "%3A" encoded "${encoded}")
        list(APPEND libraries "${library}|${version}|pkg:deb/debian/${source}@${encoded}?arch=source|${licence}")
        math(EXPR at "${at} + 1")
      endwhile()
    else()
      list(POP_FRONT fields library version licence)
      string(REPLACE "@" "%40" encoded "${library}")
      list(APPEND libraries "${library}|${version}|pkg:npm/${encoded}@${version}|${licence}")
    endif()
    foreach(library IN LISTS libraries)
      string(REPLACE "|" ";" library "${library}")
      list(POP_FRONT library library_name version purl licence)
      data_json_string(ref "${file}#${library_name}")
      data_json_string(library_name "${library_name}")
      data_json_string(version "${version}")
      data_json_string(purl "${purl}")
      data_json_string(licence "${licence}")
      data_append(
          embedded
          "{\"type\": \"library\", \"bom-ref\": ${ref}, \"name\": ${library_name}, \"version\": ${version}, \"purl\": ${purl}, \"licenses\": [{\"expression\": ${licence}}]}"
      )
    endforeach()
  endforeach()
  string(JSON count LENGTH "${embedded}")
  if(count GREATER 0)
    string(JSON component SET "${component}" components "${embedded}")
  endif()
  data_append(components "${component}")
endforeach()

# Nothing from the clock or chance: the time is the release's, and the
# serial number is derived from what the SBOM describes.
set(ENV{SOURCE_DATE_EPOCH} "${EPOCH}")
string(REGEX REPLACE "-${VERSION}$" "" project "${NAME}")
string(TIMESTAMP timestamp "%Y-%m-%dT%H:%M:%SZ" UTC)
string(UUID serial NAMESPACE 6ba7b811-9dad-11d1-80b4-00c04fd430c8 NAME "${NAME} ${components}" TYPE SHA1)
set(
    sbom
    "{\"bomFormat\": \"CycloneDX\", \"specVersion\": \"1.5\", \"serialNumber\": \"urn:uuid:${serial}\", \"version\": 1}"
)
string(
    JSON sbom SET "${sbom}" metadata
    "{\"timestamp\": \"${timestamp}\", \"component\": {\"type\": \"application\", \"bom-ref\": \"${project}\", \"name\": \"${project}\", \"version\": \"${VERSION}\", \"licenses\": [{\"license\": {\"id\": \"${LICENCE}\"}}]}}"
)
string(JSON sbom SET "${sbom}" components "${components}")
file(WRITE "${SBOM}" "${sbom}\n")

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
message(STATUS "The release, in ${OUTPUT_DIR}, with SHA256SUMS:\n  ${listing}")
