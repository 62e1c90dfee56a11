# cmake -D GIT=<git> -D SOURCE_DIR=<src> -D NAME=<name-version>
#       -D OUTPUT_DIR=<dir> -D RELEASE_TREES=<dir;...> -P make-release.cmake
#
# Makes OUTPUT_DIR afresh, holding the release: <NAME>.tar.gz, git's
# archive of HEAD below <NAME>/ (the time stamps are the commit's, so two
# runs on one commit give the same bytes), a copy of each package (.tar.gz,
# .deb, .rpm, .zip, the Windows installer) at the top of each of
# RELEASE_TREES that exists, and SHA256SUMS of them all, for
# `sha256sum -c SHA256SUMS`.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/run-checked.cmake")

if(NOT GIT OR NOT EXISTS "${SOURCE_DIR}/.git")
  message(FATAL_ERROR "The source release is made from a git checkout, and ${SOURCE_DIR} is none")
endif()
data_run_checked("${GIT}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no OUTPUT_VARIABLE changes)
if(NOT changes STREQUAL "")
  message(WARNING "The tarball holds the last commit, without these uncommitted changes:\n${changes}")
endif()

set(release_files "*.tar.gz" "*.deb" "*.rpm" "*.zip" "*-win64.exe")
file(REMOVE_RECURSE "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")

data_run_checked(
    "${GIT}" -C "${SOURCE_DIR}" archive --format=tar.gz "--prefix=${NAME}/"
    -o "${OUTPUT_DIR}/${NAME}.tar.gz" HEAD
)
foreach(tree IN LISTS RELEASE_TREES)
  list(TRANSFORM release_files PREPEND "${tree}/" OUTPUT_VARIABLE patterns)
  file(GLOB packages LIST_DIRECTORIES FALSE ${patterns})
  if(packages)
    file(COPY ${packages} DESTINATION "${OUTPUT_DIR}")
  endif()
endforeach()

file(GLOB files LIST_DIRECTORIES FALSE RELATIVE "${OUTPUT_DIR}" "${OUTPUT_DIR}/*")
list(SORT files)
set(sums "")
foreach(file IN LISTS files)
  file(SHA256 "${OUTPUT_DIR}/${file}" sum)
  string(APPEND sums "${sum}  ${file}\n")
endforeach()
file(WRITE "${OUTPUT_DIR}/SHA256SUMS" "${sums}")
list(JOIN files "\n  " listing)
message(STATUS "The release, in ${OUTPUT_DIR}, with SHA256SUMS:\n  ${listing}")
