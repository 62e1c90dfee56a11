# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D RELEASE_DIR=<signed release> -D KEY_HOME=<its key's GnuPG home>
#       -D NAME=<name-version> -D DOCS=<README.md;BUILDING.md>
#       -D GPG=<gpg> -D GPGV=<gpgv> -D SQV=<sqv> -D RPM=<rpm>
#       -D EPOCH=<release time> -D WORK_DIR=<dir> -P check-signatures.cmake
#
# The release that tests/dist/signed-release.cmake signed with its
# throwaway key, checked as its users check it: the docs' commands for a
# download (each sh block of DOCS that names SHA256SUMS.asc), which
# must pass and print the key's fingerprint, and the tarball's signature,
# with Sequoia's sqv and with GnuPG's gpgv; then the same on copies of the
# folder broken on purpose, where each must fail as the case says. Each
# RPM must pass `rpm -K` once the key is imported into an rpmdb of the
# test's own, and not before. The tarball's signature, made again with the
# key and the time, must be the same bytes.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/sign-release.cmake")

file(READ "${KEY_HOME}/fingerprint" fingerprint)
set(tarball "${NAME}.tar.gz")
# The commands a user runs: the docs' blocks, as they are, then each tool on
# the tarball's signature.
set(commands "")
foreach(doc IN LISTS DOCS)
  file(READ "${doc}" text)
  string(REGEX MATCHALL "```sh\n[^`]*```" blocks "${text}")
  foreach(block IN LISTS blocks)
    if(block MATCHES "SHA256SUMS[.]asc")
      string(REGEX REPLACE "^```sh\n|```$" "" block "${block}")
      list(APPEND commands "docs|${block}")
    endif()
  endforeach()
endforeach()
if(commands STREQUAL "")
  message(FATAL_ERROR "No block of ${DOCS} says how to check a download with SHA256SUMS.asc")
endif()
list(
    APPEND commands
    "tarball|'${SQV}' --keyring signing-key.asc ${tarball}.asc ${tarball}"
    "tarball|'${GPG}' --batch --yes --output tarball-key.gpg --dearmor signing-key.asc && '${GPGV}' --keyring ./tarball-key.gpg ${tarball}.asc ${tarball}"
)

# <case>|<what is broken>|whether the docs' blocks pass|whether the tarball's
# signature does.
set(
    cases
    "as released||yes|yes"
    "one byte of the tarball changed after signing|tarball|no|no"
    "the signature of SHA256SUMS missing|sums-signature|no|yes"
)
set(problems "")
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" row "${row}")
  list(POP_FRONT row case broken docs_pass tarball_pass)
  string(MAKE_C_IDENTIFIER "${case}" folder)
  set(copy "${WORK_DIR}/${folder}")
  file(REMOVE_RECURSE "${copy}")
  file(COPY "${RELEASE_DIR}/" DESTINATION "${copy}")
  if(broken STREQUAL "tarball")
    # The byte in the middle, its lowest bit flipped.
    file(SIZE "${copy}/${tarball}" size)
    math(EXPR middle "${size} / 2")
    data_run_checked(
        sh -c "byte=$(od -An -tu1 -j ${middle} -N1 \"$1\") && printf \"\\\\$(printf %03o $((byte ^ 1)))\" | dd of=\"$1\" bs=1 seek=${middle} conv=notrunc status=none"
        sh "${copy}/${tarball}"
    )
  elseif(broken STREQUAL "sums-signature")
    file(REMOVE "${copy}/SHA256SUMS.asc")
  endif()
  file(MAKE_DIRECTORY "${copy}.gnupg")
  file(CHMOD "${copy}.gnupg" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  foreach(entry IN LISTS commands)
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} kind)
    math(EXPR bar "${bar} + 1")
    string(SUBSTRING "${entry}" ${bar} -1 command)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env "GNUPGHOME=${copy}.gnupg" sh -e -c "${command}"
        WORKING_DIRECTORY "${copy}"
        INPUT_FILE /dev/null
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output
        RESULT_VARIABLE result
    )
    set(expected "${docs_pass}")
    if(kind STREQUAL "tarball")
      set(expected "${tarball_pass}")
    endif()
    string(FIND "${output}" "${fingerprint}" named)
    if(expected AND (NOT result EQUAL 0 OR (kind STREQUAL "docs" AND named EQUAL -1)))
      list(APPEND problems "${case}: ${command}\n    fails (${result}), or names no key ${fingerprint}:\n${output}")
    elseif(NOT expected AND result EQUAL 0)
      list(APPEND problems "${case}: ${command}\n    passes:\n${output}")
    endif()
  endforeach()
  execute_process(COMMAND gpgconf --homedir "${copy}.gnupg" --kill all)
  file(REMOVE_RECURSE "${copy}" "${copy}.gnupg")
endforeach()

# rpm -K, in an rpmdb of the test's own: each RPM's signature is the key's.
file(GLOB rpms "${RELEASE_DIR}/*.rpm")
if(rpms STREQUAL "")
  list(APPEND problems "the release holds no RPMs (the package tree's workflow makes them)")
endif()
set(rpmdb "${WORK_DIR}/rpmdb")
file(REMOVE_RECURSE "${rpmdb}")
file(MAKE_DIRECTORY "${rpmdb}")
foreach(step IN ITEMS before after)
  if(step STREQUAL "after")
    data_run_checked("${RPM}" --dbpath "${rpmdb}" --import "${RELEASE_DIR}/signing-key.asc")
  endif()
  foreach(rpm IN LISTS rpms)
    execute_process(
        COMMAND "${RPM}" --dbpath "${rpmdb}" --checksig "${rpm}"
        INPUT_FILE /dev/null
        OUTPUT_VARIABLE output
        ERROR_VARIABLE errors
        RESULT_VARIABLE result
    )
    cmake_path(GET rpm FILENAME name)
    if(step STREQUAL "after" AND NOT (result EQUAL 0 AND output MATCHES ": digests signatures OK\n"))
      list(APPEND problems "rpm -K ${name}, the key imported (${result}): ${output}${errors}")
    elseif(step STREQUAL "before" AND NOT (result EQUAL 1 AND output MATCHES ": digests SIGNATURES NOT OK\n"))
      list(APPEND problems "rpm -K ${name}, with no key: not a signature of an unknown key (${result}): ${output}${errors}")
    endif()
  endforeach()
endforeach()

# One key, one time, one file: the same signature.
file(REMOVE_RECURSE "${WORK_DIR}/again")
file(MAKE_DIRECTORY "${WORK_DIR}/again")
file(COPY_FILE "${RELEASE_DIR}/${tarball}" "${WORK_DIR}/again/${tarball}")
data_signing_key(
    GPG "${GPG}" KEY "${fingerprint}" HOME "${KEY_HOME}" REQUIRED ON EPOCH "${EPOCH}"
    FINGERPRINT signer TIME time PROBLEM problem
)
if(problem STREQUAL "")
  data_sign_detached(
      GPG "${GPG}" HOME "${KEY_HOME}" FINGERPRINT "${signer}" TIME "${time}" FILE "${WORK_DIR}/again/${tarball}"
      PROBLEM problem
  )
endif()
execute_process(COMMAND gpgconf --homedir "${KEY_HOME}" --kill all)
if(NOT problem STREQUAL "")
  list(APPEND problems "${problem}")
else()
  file(SHA256 "${RELEASE_DIR}/${tarball}.asc" released)
  file(SHA256 "${WORK_DIR}/again/${tarball}.asc" again)
  if(NOT released STREQUAL again)
    list(APPEND problems "${tarball}.asc, made again with the same key at the same time, differs")
  endif()
endif()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "The signed release:\n  ${problems}")
endif()
message(STATUS "The release's signatures, by ${fingerprint}: ${RELEASE_DIR}")
