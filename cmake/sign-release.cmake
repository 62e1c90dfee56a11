# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The release's OpenPGP signatures, for cmake/make-release.cmake: GnuPG
# signs with the releaser's key (any name of it that GnuPG takes, its
# fingerprint best, in the keyring of a GnuPG home folder, or GnuPG's own
# where none is given). Each signature's time is the release's, or the
# key's creation where that is later (no verifier takes a signature older
# than its key), and Ed25519 and ECDSA, as GnuPG makes them, are
# deterministic: one key signs one release with the same bytes, on any
# builder.
#
# Reads nothing but its arguments. Defines data_signing_key(),
# data_sign_detached(), data_sign_rpms() and data_export_key().
include_guard(GLOBAL)

# The GnuPG command line, with the home folder where one is given; without
# the user's gpg.conf, whose options (emit-version, comment) would change
# the signatures' bytes.
function(data_gpg out gpg home)
  set(command "${gpg}" --batch --no-tty --no-options)
  if(NOT "${home}" STREQUAL "")
    list(APPEND command --homedir "${home}")
  endif()
  set("${out}" "${command}" PARENT_SCOPE)
endfunction()

# data_signing_key(GPG <gpg> KEY <name> HOME <dir> REQUIRED <bool>
#                  EPOCH <release time> [RPMS <bool> RPMSIGN <rpmsign>]
#                  FINGERPRINT <out> TIME <out> PROBLEM <out>): whether the
# release can be signed, before anything is written. With no KEY, it is
# unsigned (FINGERPRINT empty), which is a PROBLEM where REQUIRED; a KEY
# named must be one secret key that can sign here and now (a trial
# signature, which asks for its passphrase where it has one), and rpmsign
# must be found where the release holds RPMs. TIME is the signatures' time.
function(data_signing_key)
  cmake_parse_arguments(
      PARSE_ARGV 0 arg "" "GPG;KEY;HOME;REQUIRED;EPOCH;RPMS;RPMSIGN;FINGERPRINT;TIME;PROBLEM" ""
  )
  set(fingerprint "")
  set(time "${arg_EPOCH}")
  set(problem "")
  if("${arg_KEY}" STREQUAL "")
    if(arg_REQUIRED)
      set(problem "data_SIGNING_REQUIRED is on, but data_SIGNING_OPENPGP_KEY names no key")
    endif()
  elseif(NOT arg_GPG)
    set(problem "gpg, which signs with the key ${arg_KEY}, is not found (install gpg: cmake/tools.cmake's feature dist)")
  elseif(arg_RPMS AND NOT arg_RPMSIGN)
    set(problem "rpmsign, which signs the RPMs, is not found (install rpm: cmake/tools.cmake's feature dist)")
  else()
    data_gpg(gpg "${arg_GPG}" "${arg_HOME}")
    execute_process(
        COMMAND ${gpg} --with-colons --fixed-list-mode --list-secret-keys -- "${arg_KEY}"
        INPUT_FILE /dev/null
        OUTPUT_VARIABLE listing
        ERROR_VARIABLE errors
        RESULT_VARIABLE result
    )
    string(REGEX MATCHALL "(^|\n)sec:[^\n]*" primaries "${listing}")
    list(LENGTH primaries keys)
    if(NOT result EQUAL 0 OR keys EQUAL 0)
      set(problem "GnuPG holds no secret key ${arg_KEY}, in ${arg_HOME} (data_SIGNING_GNUPGHOME; empty: GnuPG's own): ${errors}")
    elseif(keys GREATER 1)
      set(problem "data_SIGNING_OPENPGP_KEY ${arg_KEY} names ${keys} secret keys: give its fingerprint")
    else()
      # The primary key's fingerprint; the key's signing parts' newest
      # creation, colon field 6, of those whose capabilities (field 12) sign.
      string(REGEX MATCH "(^|\n)fpr:+([0-9A-F]+):" _ "${listing}")
      set(fingerprint "${CMAKE_MATCH_2}")
      string(REGEX MATCHALL "(^|\n)(sec|ssb):[^\n]*" parts "${listing}")
      foreach(part IN LISTS parts)
        string(STRIP "${part}" part)
        string(REPLACE ":" ";" fields "${part}")
        list(GET fields 5 created)
        list(GET fields 11 capabilities)
        if(capabilities MATCHES "s" AND created GREATER time)
          set(time "${created}")
        endif()
      endforeach()
      # A key that cannot sign now (expired, revoked, a wrong passphrase)
      # fails here.
      execute_process(
          COMMAND ${gpg} --local-user "${fingerprint}" --detach-sign --output -
          INPUT_FILE "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
          OUTPUT_QUIET
          ERROR_VARIABLE errors
          RESULT_VARIABLE result
      )
      if(fingerprint STREQUAL "" OR NOT result EQUAL 0)
        set(problem "the key ${arg_KEY} cannot sign (${result}): ${errors}")
      endif()
    endif()
  endif()
  if(NOT "${problem}" STREQUAL "")
    set(fingerprint "")
  endif()
  set("${arg_FINGERPRINT}" "${fingerprint}" PARENT_SCOPE)
  set("${arg_TIME}" "${time}" PARENT_SCOPE)
  set("${arg_PROBLEM}" "${problem}" PARENT_SCOPE)
endfunction()

# data_sign_detached(GPG <gpg> HOME <dir> FINGERPRINT <fpr> TIME <time>
#                    FILE <file> [PROBLEM <out>]): <file>.asc, an armored
# detached signature of <file>; PROBLEM says why there is none.
function(data_sign_detached)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "GPG;HOME;FINGERPRINT;TIME;FILE;PROBLEM" "")
  data_gpg(gpg "${arg_GPG}" "${arg_HOME}")
  execute_process(
      COMMAND ${gpg} --local-user "${arg_FINGERPRINT}" --faked-system-time "${arg_TIME}!" --armor
      --detach-sign --yes --output "${arg_FILE}.asc" -- "${arg_FILE}"
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
      RESULT_VARIABLE result
  )
  set(problem "")
  if(NOT result EQUAL 0)
    set(problem "gpg could not sign ${arg_FILE} (${result}): ${output}")
  endif()
  set("${arg_PROBLEM}" "${problem}" PARENT_SCOPE)
endfunction()

# data_sign_rpms(GPG <gpg> RPMSIGN <rpmsign> HOME <dir> FINGERPRINT <fpr>
#                TIME <time> FILES <rpm>... [PROBLEM <out>]): signs each RPM
# in place, as rpm -K checks it once the key is imported.
function(data_sign_rpms)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "GPG;RPMSIGN;HOME;FINGERPRINT;TIME;PROBLEM" "FILES")
  set(problem "")
  if(arg_FILES)
    set(home "")
    if(NOT "${arg_HOME}" STREQUAL "")
      set(home --define "_gpg_path ${arg_HOME}")
    endif()
    # rpm's own gpg command, given this gpg, the key and the time.
    execute_process(
        COMMAND "${arg_RPMSIGN}" --define "__gpg ${arg_GPG}" ${home} --define "_gpg_name ${arg_FINGERPRINT}"
        --define "_gpg_sign_cmd_extra_args --batch --no-tty --no-options --faked-system-time ${arg_TIME}!"
        --addsign ${arg_FILES}
        INPUT_FILE /dev/null
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output
        RESULT_VARIABLE result
    )
    if(NOT result EQUAL 0)
      set(problem "rpmsign could not sign the RPMs (${result}): ${output}")
    endif()
  endif()
  set("${arg_PROBLEM}" "${problem}" PARENT_SCOPE)
endfunction()

# data_export_key(GPG <gpg> HOME <dir> FINGERPRINT <fpr> FILE <file>
#                 [PROBLEM <out>]): the public key, armored, with only the
# signatures it makes itself.
function(data_export_key)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "GPG;HOME;FINGERPRINT;FILE;PROBLEM" "")
  data_gpg(gpg "${arg_GPG}" "${arg_HOME}")
  execute_process(
      COMMAND ${gpg} --armor --export-options export-minimal --yes --output "${arg_FILE}" --export "${arg_FINGERPRINT}"
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
      RESULT_VARIABLE result
  )
  set(problem "")
  if(NOT result EQUAL 0 OR NOT EXISTS "${arg_FILE}")
    set(problem "gpg could not export the key ${arg_FINGERPRINT} (${result}): ${output}")
  endif()
  set("${arg_PROBLEM}" "${problem}" PARENT_SCOPE)
endfunction()
