# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D GIT=<git> -D SCRIPT=<cmake/make-release.cmake> -D GPG=<gpg>
#       -D NODE=<node> -D MODULES=<the npm set dist's node_modules>
#       -D WORK_DIR=<dir> -P check-signing.cmake
#
# What the release does with the signing settings, for each case below, on
# a git repository of its own and a GnuPG home folder of its own, which
# holds one key, expired:
# without a key it is made, unsigned, and says so; asked to sign
# (SIGNING_REQUIRED) without a key, or given a key that cannot sign, it is
# refused before anything is written, and no release is left, not even the
# earlier one that the folder held.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

set(unknown 0123456789ABCDEF0123456789ABCDEF01234567)
# <case>|<key>|<SIGNING_REQUIRED>|whether it makes a release|what it says
set(
    cases
    "no key|||yes|UNSIGNED: no OpenPGP key was given"
    "no key, asked to sign||ON|no|data_SIGNING_REQUIRED is on, but data_SIGNING_OPENPGP_KEY names no key"
    "a key that is not there|${unknown}||no|GnuPG holds no secret key ${unknown}"
    "a key that is not there, asked to sign|${unknown}|ON|no|GnuPG holds no secret key ${unknown}"
    "an expired key|expired@example.org|ON|no|the key expired@example.org cannot sign"
)

file(REMOVE_RECURSE "${WORK_DIR}")
set(source "${WORK_DIR}/source")
file(WRITE "${source}/CHANGELOG.md" "# Changelog\n\n## 1.1.0 — 2027-01-05\n\n- A fix.\n")
data_run_checked("${GIT}" init -q "${source}")
data_run_checked("${GIT}" -C "${source}" add CHANGELOG.md)
data_run_checked(
    "${GIT}" -C "${source}" -c user.name=Tester -c user.email=tester@example.org -c commit.gpgsign=false
    commit -q -m "A release"
)
set(home "${WORK_DIR}/gnupg")
file(MAKE_DIRECTORY "${home}")
file(CHMOD "${home}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
# A key of a day, in 2001.
data_run_checked(
    "${GPG}" --batch --no-tty --homedir "${home}" --passphrase "" --pinentry-mode loopback
    --faked-system-time 1000000000! --quick-generate-key "Expired <expired@example.org>" ed25519 sign 1d
)
set(problems "")
foreach(row IN LISTS cases)
  string(REPLACE "|" ";" row "${row}")
  list(POP_FRONT row case key required made says)
  string(MAKE_C_IDENTIFIER "${case}" folder)
  set(release "${WORK_DIR}/${folder}")
  # An earlier release, which a refusal must not leave behind.
  file(WRITE "${release}/data-report-1.0.0.tar.gz" "")
  execute_process(
      COMMAND "${CMAKE_COMMAND}" "-DGIT=${GIT}" "-DSOURCE_DIR=${source}" -DNAME=data-report-1.1.0
      "-DOUTPUT_DIR=${release}" -DRELEASE_PARTS= "-DSBOM=${release}/data-report-1.1.0.cdx.json"
      -DVERSION=1.1.0 -DLICENCE=MIT "-DHOLDER=The data-report authors" "-DMAINTAINER=Tester <tester@example.org>"
      -DEPOCH=1799150400 "-DNODE=${NODE}" "-DMODULES=${MODULES}" "-DGPG=${GPG}" "-DGNUPGHOME=${home}"
      "-DSIGNING_KEY=${key}" "-DSIGNING_REQUIRED=${required}" -P "${SCRIPT}"
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
      RESULT_VARIABLE result
  )
  # CMake wraps a message's lines at blanks.
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  string(FIND "${output}" "${says}" said)
  file(GLOB signatures "${release}/*.asc")
  if(made AND (NOT result EQUAL 0 OR NOT EXISTS "${release}/SHA256SUMS" OR signatures))
    list(APPEND problems "${case}: no unsigned release (${result}; signatures: ${signatures}): ${output}")
  elseif(NOT made AND (result EQUAL 0 OR EXISTS "${release}"))
    list(APPEND problems "${case}: not refused, or a release left in ${release} (${result}): ${output}")
  elseif(said EQUAL -1)
    list(APPEND problems "${case}: it does not say \"${says}\": ${output}")
  endif()
endforeach()
execute_process(COMMAND gpgconf --homedir "${home}" --kill all)
if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "The release's signing settings:\n  ${problems}")
endif()
