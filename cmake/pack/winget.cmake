# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The installer's winget manifest: the version, installer and default
# locale files of a multi-file manifest, which a winget-pkgs maintainer
# sends as they are. Each of its fields is one of the installer's facts;
# only the installer's SHA-256 waits for cpack, which
# winget-manifest.cmake puts in once the installer is made.
#
# Schema 1.28.0 (https://aka.ms/winget-manifest.<type>.1.28.0.schema.json),
# the newest that winget-cli has frozen: its latest/ is the next one, still
# changing.
#
# Included by packages.cmake where the installer is made (nsis.cmake adds
# NSIS64). Reads data_installer_facts(), data_installer_status_field() and
# data_installer_file() (nsis.cmake), data_copyright(), data_HOMEPAGE
# (packages.cmake) and the target data-report. Defines data_winget_facts(),
# data_winget_quoted(),
# the cache setting data_RELEASE_URL and the CPACK_DATA_WINGET_* settings,
# adds winget-manifest.cmake to CPACK_POST_BUILD_SCRIPTS, and writes, at
# generate time, <tree>/winget-unhashed/: the manifest, waiting for the
# installer's hash.

# data_winget_facts([IDENTIFIER <out>] [MANIFEST_VERSION <out>]
#                   [LOCALE <out>] [DIR <out>] [FILES <out>]): the
# PackageIdentifier,
# Publisher.Package in the schema's form, each part the words of the
# publisher and of the installer's display name run together as winget-pkgs
# names packages ("The data-report authors" is TheDataReportAuthors); the
# schema's version; the locale of the package's texts; the folder of the
# tree that cpack writes the manifest into; and the manifest's files, the
# version's, the installer's and the locale's, by name.
function(data_winget_facts)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "IDENTIFIER;MANIFEST_VERSION;LOCALE;DIR;FILES" "")
  data_installer_facts(PUBLISHER publisher DISPLAY_NAME display_name)
  set(parts "")
  foreach(name IN ITEMS "${publisher}" "${display_name}")
    string(REGEX MATCHALL "[A-Za-z0-9]+" words "${name}")
    set(part "")
    foreach(word IN LISTS words)
      string(SUBSTRING "${word}" 0 1 first)
      string(SUBSTRING "${word}" 1 -1 rest)
      string(TOUPPER "${first}" first)
      string(APPEND part "${first}${rest}")
    endforeach()
    string(LENGTH "${part}" length)
    if(length EQUAL 0 OR length GREATER 32)
      message(FATAL_ERROR "\"${name}\" makes no part of a winget PackageIdentifier (1 to 32 letters and digits): [${part}]")
    endif()
    list(APPEND parts "${part}")
  endforeach()
  list(JOIN parts "." identifier)
  set(manifest_version 1.28.0)
  set(locale en-US)
  set(dir "${PROJECT_BINARY_DIR}/winget")
  set(files "${identifier}.yaml" "${identifier}.installer.yaml" "${identifier}.locale.${locale}.yaml")
  data_set_outputs(IDENTIFIER identifier MANIFEST_VERSION manifest_version LOCALE locale DIR dir FILES files)
endfunction()

# The folder the release is downloaded from: the InstallerUrl is
# <this>/<the installer's file name>. The project has no download site, so
# the default is a placeholder on example.org, the domain kept for examples
# (RFC 2606), as the maintainer's address is. winget-pkgs downloads the
# installer from there and holds it to the manifest's hash, so a manifest
# sent there needs this set to where the release really is.
set(
    data_RELEASE_URL "https://example.org/${PROJECT_NAME}/releases"
    CACHE STRING "Where the release's files are downloaded from, which the winget manifest names"
)
if(NOT data_RELEASE_URL MATCHES "^https://[^ ]+[^/ ]$")
  message(FATAL_ERROR "data_RELEASE_URL must be an https:// address without a last /: [${data_RELEASE_URL}]")
endif()

# data_winget_quoted(<out> <text>): <text> as a YAML single-quoted scalar,
# which holds anything on one line as it is, but a ' written twice.
function(data_winget_quoted out text)
  if(text MATCHES "[\n\r\t]")
    message(FATAL_ERROR "no winget field can be more than one line: [${text}]")
  endif()
  string(REPLACE "'" "''" text "${text}")
  set("${out}" "'${text}'" PARENT_SCOPE)
endfunction()

block(PROPAGATE CPACK_DATA_WINGET_UNHASHED CPACK_DATA_WINGET_DIR CPACK_DATA_WINGET_INSTALLER CPACK_POST_BUILD_SCRIPTS)
data_winget_facts(IDENTIFIER identifier MANIFEST_VERSION manifest_version LOCALE locale DIR winget_dir)
data_installer_facts(KEY key DISPLAY_NAME display_name PUBLISHER publisher)
data_copyright(LINE copyright LICENSE licence)
data_installer_file(installer)
cmake_path(GET installer FILENAME installer_name)

# The installer's architecture, by winget's name: its script's Target is
# amd64-unicode, for the program of the toolchain's processor.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  message(FATAL_ERROR "The winget manifest knows only the x64 installer, not one for ${CMAKE_SYSTEM_PROCESSOR}")
endif()

# The responses that the schema allows an ExpectedReturnCode; a status
# whose response is none of them is left out, and winget reports it as an
# installer's unknown failure.
set(
    responses
    packageInUse packageInUseByApplication installInProgress fileInUse missingDependency diskFull
    insufficientMemory invalidParameter noNetwork contactSupport rebootRequiredToFinish
    rebootRequiredForInstall rebootInitiated cancelledByUser alreadyInstalled downgrade blockedByPolicy
    systemNotSupported custom
)
set(codes "")
set(seen "")
data_installer_status_field(numbers status)
data_installer_status_field(winget_responses winget)
foreach(status response IN ZIP_LISTS numbers winget_responses)
  if(NOT status MATCHES "^[1-9][0-9]*$" OR status IN_LIST seen)
    message(FATAL_ERROR "data_installer_statuses() gives ${status} twice, or a status that is no number above 0")
  endif()
  list(APPEND seen "${status}")
  if(response IN_LIST responses)
    list(APPEND codes "${status}|${response}")
  endif()
endforeach()
list(SORT codes COMPARE NATURAL)

# One document per file, each "<Field>: <value>" or a block of them, in
# the schema's order.
set(schema "# yaml-language-server: $schema=https://aka.ms/winget-manifest")
set(ids "PackageIdentifier: '${identifier}'\nPackageVersion: '${PROJECT_VERSION}'\n")
set(end "ManifestVersion: '${manifest_version}'\n")

set(version_text "${schema}.version.${manifest_version}.schema.json\n\n${ids}")
string(APPEND version_text "DefaultLocale: '${locale}'\nManifestType: 'version'\n${end}")

foreach(name IN ITEMS publisher display_name copyright licence PROJECT_DESCRIPTION data_HOMEPAGE key)
  data_winget_quoted("quoted_${name}" "${${name}}")
endforeach()
set(locale_text "${schema}.defaultLocale.${manifest_version}.schema.json\n\n${ids}")
string(APPEND locale_text "PackageLocale: '${locale}'\nPublisher: ${quoted_publisher}\n")
string(APPEND locale_text "PackageName: ${quoted_display_name}\n")
if(NOT data_HOMEPAGE STREQUAL "")
  string(APPEND locale_text "PackageUrl: ${quoted_data_HOMEPAGE}\n")
endif()
string(APPEND locale_text "License: ${quoted_licence}\nCopyright: ${quoted_copyright}\n")
string(APPEND locale_text "ShortDescription: ${quoted_PROJECT_DESCRIPTION}\nManifestType: 'defaultLocale'\n${end}")

# Per user, with NSIS's own switches: /S, and /D=, which must come last
# and unquoted, as winget puts InstallLocation after the others.
set(installer_text "${schema}.installer.${manifest_version}.schema.json\n\n${ids}")
string(APPEND installer_text "InstallerType: 'nullsoft'\nScope: 'user'\n")
string(APPEND installer_text "InstallModes:\n- 'interactive'\n- 'silent'\n- 'silentWithProgress'\n")
string(APPEND installer_text "InstallerSwitches:\n  Silent: '/S'\n  SilentWithProgress: '/S'\n  InstallLocation: '/D=<INSTALLPATH>'\n")
if(codes)
  string(APPEND installer_text "ExpectedReturnCodes:\n")
endif()
foreach(code IN LISTS codes)
  string(REPLACE "|" ";" code "${code}")
  list(GET code 0 status)
  list(GET code 1 response)
  string(APPEND installer_text "- InstallerReturnCode: ${status}\n  ReturnResponse: '${response}'\n")
endforeach()
# A newer version installs over the install there is (nsis.cmake's one
# Uninstall key, whatever the version).
string(APPEND installer_text "UpgradeBehavior: 'install'\nCommands:\n- '$<TARGET_FILE_BASE_NAME:data-report>'\n")
string(APPEND installer_text "ProductCode: ${quoted_key}\nAppsAndFeaturesEntries:\n")
string(APPEND installer_text "- DisplayName: ${quoted_display_name}\n  Publisher: ${quoted_publisher}\n")
string(APPEND installer_text "  DisplayVersion: '${PROJECT_VERSION}'\n  ProductCode: ${quoted_key}\n  InstallerType: 'nullsoft'\n")
data_winget_quoted(url "${data_RELEASE_URL}/${installer_name}")
string(APPEND installer_text "Installers:\n- Architecture: 'x64'\n  InstallerUrl: ${url}\n")
string(APPEND installer_text "  InstallerSha256: '<INSTALLER_SHA256>'\nManifestType: 'installer'\n${end}")

set(kinds version installer locale)
data_winget_facts(FILES files)
set(CPACK_DATA_WINGET_UNHASHED "")
foreach(kind file IN ZIP_LISTS kinds files)
  set(path "${PROJECT_BINARY_DIR}/winget-unhashed/${file}")
  file(GENERATE OUTPUT "${path}" CONTENT "${${kind}_text}")
  list(APPEND CPACK_DATA_WINGET_UNHASHED "${path}")
endforeach()
set(CPACK_DATA_WINGET_DIR "${winget_dir}")
set(CPACK_DATA_WINGET_INSTALLER "${installer_name}")
list(APPEND CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/winget-manifest.cmake")
endblock()
