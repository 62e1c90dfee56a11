# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake <cmake/make-release.cmake's -D arguments> -D GPG=<gpg>
#       -D SCRIPT=<cmake/make-release.cmake> -D KEY_HOME=<dir>
#       -P signed-release.cmake
#
# The release of the same trees as the dist target's, signed with a
# throwaway key: an Ed25519 key without a passphrase, made in KEY_HOME, a
# GnuPG home folder of its own, dated at the release's time (its
# fingerprint goes to KEY_HOME/fingerprint). SCRIPT writes it into
# OUTPUT_DIR, which the tests of tests/dist that check signatures read; the
# dist target's own release stays as its tree is configured.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

if(SIGNED_RUN)
  # The second run, below: the release, as the dist target makes it.
  include("${SCRIPT}")
  return()
endif()

file(REMOVE_RECURSE "${KEY_HOME}" "${OUTPUT_DIR}")
file(MAKE_DIRECTORY "${KEY_HOME}")
file(CHMOD "${KEY_HOME}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(gpg "${GPG}" --batch --no-tty --homedir "${KEY_HOME}")
data_run_checked(
    ${gpg} --passphrase "" --pinentry-mode loopback --faked-system-time "${EPOCH}!"
    --quick-generate-key "Throwaway release key <release-key@example.org>" ed25519 sign never
)
data_run_checked(${gpg} --with-colons --list-secret-keys OUTPUT_VARIABLE listing)
string(REGEX MATCH "\nfpr:+([0-9A-F]+):" _ "${listing}")
set(fingerprint "${CMAKE_MATCH_1}")
file(WRITE "${KEY_HOME}/fingerprint" "${fingerprint}")
# This script again, with this run's own arguments, which keep the lists
# within them, and the key; then the agent that GnuPG started for the key
# is ended, however the release went.
set(arguments "")
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE 1 ${last})
  if(CMAKE_ARGV${index} STREQUAL "-P")
    break()
  endif()
  string(REPLACE ";" "\\;" argument "${CMAKE_ARGV${index}}")
  list(APPEND arguments "${argument}")
endforeach()
execute_process(
    COMMAND "${CMAKE_COMMAND}" ${arguments} "-DSIGNING_KEY=${fingerprint}" "-DGNUPGHOME=${KEY_HOME}"
    -DSIGNING_REQUIRED=ON -DSIGNED_RUN=ON -P "${CMAKE_CURRENT_LIST_FILE}"
    INPUT_FILE /dev/null
    RESULT_VARIABLE result
)
execute_process(COMMAND gpgconf --homedir "${KEY_HOME}" --kill all)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The signed release failed (${result}), as it says above")
endif()
