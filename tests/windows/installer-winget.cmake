# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# CASE winget of installer.cmake, which includes this file, with its
# functions and variables: the winget manifest that cpack wrote beside the
# installer (WINGET_DIR, from cmake/pack/winget.cmake), read by a strict
# reader of the YAML it is written in, held to winget's schema 1.28.0 (its
# required fields, names, forms and enumerations, written out below from
# winget-cli's schemas/JSON/manifests/v1.28.0) and, field by field, to what
# the installer is and does under Wine: its hash and architecture, the
# Uninstall key it writes in HKCU and nothing in HKLM, the folder it
# installs into when given the manifest's switches, the commands a new
# console finds on the PATH it writes, the files it installs, its exit
# status for a folder it refuses, and the statuses that STATUSES and the
# README's table give.

# The schema's enumerations that the manifest's values come from.
set(
    return_responses
    packageInUse packageInUseByApplication installInProgress fileInUse missingDependency diskFull
    insufficientMemory invalidParameter noNetwork contactSupport rebootRequiredToFinish
    rebootRequiredForInstall rebootInitiated cancelledByUser alreadyInstalled downgrade blockedByPolicy
    systemNotSupported custom
)
set(install_modes interactive silent silentWithProgress)
# A PE file's machine for each of winget's architectures (PE format,
# IMAGE_FILE_MACHINE_*), as the header's two bytes read.
set(machines "x86|4c01" "x64|6486" "arm|c401" "arm64|64aa")

# ---- A reader of the YAML that the manifests are written in ----

# yaml_scalar(<out> <text> <where>): a value as JSON: a single-quoted
# string ('' for a quote) or a decimal integer, and nothing else.
function(yaml_scalar out text where)
  if(text MATCHES "^'(([^']|'')*)'$")
    string(REPLACE "''" "'" value "${CMAKE_MATCH_1}")
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    set(json "\"${value}\"")
  elseif(text MATCHES "^-?(0|[1-9][0-9]*)$")
    set(json "${text}")
  else()
    message(FATAL_ERROR "${where}: [${text}] is neither a single-quoted string nor an integer")
  endif()
  set("${out}" "${json}" PARENT_SCOPE)
endfunction()

# yaml_new(<json> <where> <member>...): fails unless the object at
# <member>... of <json> has no such member yet.
function(yaml_new json where)
  string(JSON type ERROR_VARIABLE error TYPE "${json}" ${ARGN})
  if(error STREQUAL "NOTFOUND")
    list(JOIN ARGN "." name)
    message(FATAL_ERROR "${where}: ${name} again")
  endif()
endfunction()

# yaml_read(<json-out> <schema-out> <file>): the manifest <file> as a JSON
# object, and the address its first line gives its schema. The file is
# LF-ended lines without tabs: that line, blank ones, and at the left
# "<Field>: <value>" or "<Field>:" with a block of "  <Field>: <value>"
# (an object), of "- <value>" (a list), or of "- <Field>: <value>" each
# followed by "  <Field>: <value>" (a list of objects). Anything else
# stops the test, saying where.
function(yaml_read json_out schema_out file)
  cmake_path(GET file FILENAME name)
  # Its bytes, as file(READ) would drop a CR.
  file(READ "${file}" hex HEX)
  string(REGEX MATCHALL ".." bytes "${hex}")
  list(FIND bytes 0d cr)
  list(FIND bytes 09 tab)
  file(READ "${file}" text)
  if(NOT cr EQUAL -1 OR NOT tab EQUAL -1 OR NOT text MATCHES "\n$")
    message(FATAL_ERROR "${name}: not lines ended by LF alone, or holds a tab")
  endif()
  set(json "{}")
  set(field "")
  # What the block after "<field>:" is so far: open (nothing yet), object,
  # list or objects.
  set(block "")
  set(number 0)
  set(schema "")
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    string(SUBSTRING "${text}" 0 ${end} line)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
    math(EXPR number "${number} + 1")
    set(where "${name}:${number}")
    if(number EQUAL 1)
      if(NOT line MATCHES "^# yaml-language-server: \\$schema=([^ ]+)$")
        message(FATAL_ERROR "${where}: [${line}] is not the schema's line")
      endif()
      set(schema "${CMAKE_MATCH_1}")
    elseif(line STREQUAL "")
      continue()
    elseif(block STREQUAL "open" AND line MATCHES "^[^ -]")
      message(FATAL_ERROR "${where}: ${field}, above, has no value")
    elseif(line MATCHES "^([A-Za-z0-9]+): (.+)$")
      set(value "${CMAKE_MATCH_2}")
      set(field "${CMAKE_MATCH_1}")
      yaml_new("${json}" "${where}" "${field}")
      yaml_scalar(value "${value}" "${where}")
      string(JSON json SET "${json}" "${field}" "${value}")
      set(block "")
    elseif(line MATCHES "^([A-Za-z0-9]+):$")
      set(field "${CMAKE_MATCH_1}")
      yaml_new("${json}" "${where}" "${field}")
      set(block open)
    elseif(line MATCHES "^  ([A-Za-z0-9]+): (.+)$")
      set(member "${CMAKE_MATCH_1}")
      set(value "${CMAKE_MATCH_2}")
      if(NOT block MATCHES "^(open|object|objects)$")
        message(FATAL_ERROR "${where}: [${line}] belongs to no object")
      endif()
      yaml_scalar(value "${value}" "${where}")
      set(at "${field}")
      if(block STREQUAL "open")
        string(JSON json SET "${json}" "${field}" "{}")
        set(block object)
      elseif(block STREQUAL "objects")
        string(JSON count LENGTH "${json}" "${field}")
        math(EXPR last "${count} - 1")
        set(at "${field};${last}")
      endif()
      yaml_new("${json}" "${where}" ${at} "${member}")
      string(JSON json SET "${json}" ${at} "${member}" "${value}")
    elseif(line MATCHES "^- ([A-Za-z0-9]+): (.+)$")
      set(member "${CMAKE_MATCH_1}")
      set(value "${CMAKE_MATCH_2}")
      if(NOT block MATCHES "^(open|objects)$")
        message(FATAL_ERROR "${where}: [${line}] starts an object in no list of objects")
      endif()
      yaml_scalar(value "${value}" "${where}")
      if(block STREQUAL "open")
        string(JSON json SET "${json}" "${field}" "[]")
        set(block objects)
      endif()
      string(JSON count LENGTH "${json}" "${field}")
      string(JSON json SET "${json}" "${field}" ${count} "{\"${member}\": ${value}}")
    elseif(line MATCHES "^- (.+)$")
      set(value "${CMAKE_MATCH_1}")
      if(NOT block MATCHES "^(open|list)$")
        message(FATAL_ERROR "${where}: [${line}] is an item of no list")
      endif()
      yaml_scalar(value "${value}" "${where}")
      if(block STREQUAL "open")
        string(JSON json SET "${json}" "${field}" "[]")
        set(block list)
      endif()
      string(JSON count LENGTH "${json}" "${field}")
      string(JSON json SET "${json}" "${field}" ${count} "${value}")
    else()
      message(FATAL_ERROR "${where}: [${line}] is not of the YAML that the manifests are written in")
    endif()
  endwhile()
  if(block STREQUAL "open")
    message(FATAL_ERROR "${name}: its last field, ${field}, has no value")
  endif()
  set("${json_out}" "${json}" PARENT_SCOPE)
  set("${schema_out}" "${schema}" PARENT_SCOPE)
endfunction()

# ---- Fields ----

# field(<out> <json> <what> <member>...): the value at <member>... of
# <json>, which must be there; <what> names the manifest.
function(field out json what)
  string(JSON value ERROR_VARIABLE error GET "${json}" ${ARGN})
  if(NOT error STREQUAL "NOTFOUND")
    list(JOIN ARGN "." name)
    message(FATAL_ERROR "${what} has no ${name}")
  endif()
  set("${out}" "${value}" PARENT_SCOPE)
endfunction()

# expect_fields(<json> <what> REQUIRED <name>... CHECKED <name>...
#               [AT <member>...]): the object at <member>... has every
# field the schema requires, and none but those this test holds to
# something (each a field of the schema: a new one needs its check here).
function(expect_fields json what)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "REQUIRED;CHECKED;AT")
  string(JSON count LENGTH "${json}" ${arg_AT})
  set(names "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      string(JSON name MEMBER "${json}" ${arg_AT} ${index})
      list(APPEND names "${name}")
    endforeach()
  endif()
  list(JOIN arg_AT "." at)
  foreach(name IN LISTS arg_REQUIRED)
    if(NOT name IN_LIST names)
      message(FATAL_ERROR "${what} ${at} lacks ${name}, which the schema requires")
    endif()
  endforeach()
  foreach(name IN LISTS names)
    if(NOT name IN_LIST arg_CHECKED)
      message(FATAL_ERROR "${what} ${at} has ${name}, which this test does not check")
    endif()
  endforeach()
endfunction()

# expect_matches(<what> <value> <regex>): <value> matches <regex>.
function(expect_matches what value regex)
  if(NOT value MATCHES "${regex}")
    message(FATAL_ERROR "${what} is [${value}], which does not match ${regex}")
  endif()
endfunction()

# expect_equal(<what> <value> <expected> <whose>): <value> is <expected>,
# which is <whose>.
function(expect_equal what value expected whose)
  if(NOT value STREQUAL expected)
    message(FATAL_ERROR "${what} is [${value}], not [${expected}], ${whose}")
  endif()
endfunction()

# strings(<out> <json> <what> <member>...): the strings of the list at
# <member>..., none twice.
function(strings out json what)
  field(list_json "${json}" "${what}" ${ARGN})
  string(JSON count LENGTH "${list_json}")
  set(values "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(index RANGE ${last})
      string(JSON value GET "${list_json}" ${index})
      if(value IN_LIST values)
        list(JOIN ARGN "." name)
        message(FATAL_ERROR "${what} lists ${value} twice in ${name}")
      endif()
      list(APPEND values "${value}")
    endforeach()
  endif()
  set("${out}" "${values}" PARENT_SCOPE)
endfunction()

# ---- The three files ----

file(GLOB found LIST_DIRECTORIES TRUE RELATIVE "${WINGET_DIR}" "${WINGET_DIR}/*")
set(kinds version installer defaultLocale)
foreach(kind IN LISTS kinds)
  set("${kind}_json" "")
endforeach()
foreach(file IN LISTS found)
  yaml_read(json schema "${WINGET_DIR}/${file}")
  field(type "${json}" "${file}" ManifestType)
  if(NOT type IN_LIST kinds OR NOT "${${type}_json}" STREQUAL "")
    message(FATAL_ERROR "${file} is a manifest of type ${type}: not one of [${kinds}], or not the first of its type")
  endif()
  set("${type}_json" "${json}")
  set("${type}_schema" "${schema}")
  set("${type}_file" "${file}")
endforeach()
foreach(kind IN LISTS kinds)
  if("${${kind}_json}" STREQUAL "")
    message(FATAL_ERROR "${WINGET_DIR} holds no ${kind} manifest, but [${found}]")
  endif()
endforeach()

# What the schema requires of each, and the fields this test checks.
set(identity PackageIdentifier PackageVersion ManifestType ManifestVersion)
expect_fields("${version_json}" "${version_file}" REQUIRED ${identity} DefaultLocale CHECKED ${identity} DefaultLocale)
expect_fields(
    "${defaultLocale_json}" "${defaultLocale_file}"
    REQUIRED ${identity} PackageLocale Publisher PackageName License ShortDescription
    CHECKED ${identity} PackageLocale Publisher PackageName PackageUrl License Copyright ShortDescription
)
expect_fields(
    "${installer_json}" "${installer_file}"
    REQUIRED ${identity} Installers
    CHECKED ${identity} Installers InstallerType Scope InstallModes InstallerSwitches ExpectedReturnCodes
    UpgradeBehavior Commands ProductCode AppsAndFeaturesEntries
)

# One schema version, the one this test is written from, in each file and
# in the address of its schema; one package and version in all three,
# whose names they carry.
field(manifest_version "${version_json}" "${version_file}" ManifestVersion)
expect_equal("${version_file}'s ManifestVersion" "${manifest_version}" 1.28.0 "the schema this test checks against")
field(identifier "${version_json}" "${version_file}" PackageIdentifier)
field(package_version "${version_json}" "${version_file}" PackageVersion)
field(locale "${version_json}" "${version_file}" DefaultLocale)
foreach(kind IN LISTS kinds)
  set(file "${${kind}_file}")
  field(value "${${kind}_json}" "${file}" ManifestVersion)
  expect_equal("${file}'s ManifestVersion" "${value}" "${manifest_version}" "${version_file}'s")
  expect_equal(
      "${file}'s schema" "${${kind}_schema}"
      "https://aka.ms/winget-manifest.${kind}.${manifest_version}.schema.json" "its ManifestType's and ManifestVersion's"
  )
  field(value "${${kind}_json}" "${file}" PackageIdentifier)
  expect_equal("${file}'s PackageIdentifier" "${value}" "${identifier}" "${version_file}'s")
  field(value "${${kind}_json}" "${file}" PackageVersion)
  expect_equal("${file}'s PackageVersion" "${value}" "${package_version}" "${version_file}'s")
endforeach()
# The schema's forms: Publisher.Package (up to eight parts of up to 32
# characters, no space, dot or character that a file name cannot hold), a
# version with none of those characters, a locale tag.
expect_matches("PackageIdentifier" "${identifier}" "^[^. \\\\/:*?\"<>|]+(\\.[^. \\\\/:*?\"<>|]+)+$")
string(REPLACE "." ";" parts "${identifier}")
list(LENGTH parts count)
string(LENGTH "${identifier}" length)
set(longest 0)
foreach(part IN LISTS parts)
  string(LENGTH "${part}" part_length)
  if(part_length GREATER longest)
    set(longest ${part_length})
  endif()
endforeach()
if(count GREATER 8 OR length GREATER 128 OR longest GREATER 32)
  message(FATAL_ERROR "PackageIdentifier [${identifier}] is longer than the schema allows")
endif()
expect_matches("PackageVersion" "${package_version}" "^[^\\\\/:*?\"<>|]+$")
expect_matches("DefaultLocale" "${locale}" "^[a-zA-Z][a-zA-Z][a-zA-Z]?(-[a-zA-Z]+)*$")
field(value "${defaultLocale_json}" "${defaultLocale_file}" PackageLocale)
expect_equal("${defaultLocale_file}'s PackageLocale" "${value}" "${locale}" "the DefaultLocale")
set(names "${identifier}.yaml" "${identifier}.installer.yaml" "${identifier}.locale.${locale}.yaml")
set(named "${version_file}" "${installer_file}" "${defaultLocale_file}")
expect_equal("The manifest's list of files" "${named}" "${names}" "as winget names them for the package")

# ---- The installer's file ----

field(installers "${installer_json}" "${installer_file}" Installers)
string(JSON count LENGTH "${installers}")
expect_equal("The number of Installers" "${count}" 1 "the one installer that the release holds")
set(required Architecture InstallerUrl InstallerSha256)
expect_fields("${installer_json}" "${installer_file}" AT Installers 0 REQUIRED ${required} CHECKED ${required})
field(sha256 "${installer_json}" "${installer_file}" Installers 0 InstallerSha256)
file(SHA256 "${INSTALLER}" expected)
string(TOUPPER "${expected}" expected)
expect_equal("InstallerSha256" "${sha256}" "${expected}" "the SHA-256 of ${INSTALLER}, in capitals")
cmake_path(GET INSTALLER FILENAME installer_name)
field(url "${installer_json}" "${installer_file}" Installers 0 InstallerUrl)
string(REPLACE "." "\\." escaped "${installer_name}")
expect_matches("InstallerUrl" "${url}" "^https://[^ ]+/${escaped}$")
string(LENGTH "${url}" length)
if(length GREATER 2048)
  message(FATAL_ERROR "InstallerUrl is longer than the schema's 2048 characters")
endif()
# The architecture of the installer's own PE header: its offset at 0x3C,
# then "PE\0\0" and the machine.
field(architecture "${installer_json}" "${installer_file}" Installers 0 Architecture)
set(machine "")
foreach(entry IN LISTS machines)
  if(entry MATCHES "^${architecture}[|](.*)$")
    set(machine "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(machine STREQUAL "")
  message(FATAL_ERROR "Architecture ${architecture} is none of the schema's that a PE file can be")
endif()
file(READ "${INSTALLER}" offset OFFSET 60 LIMIT 4 HEX)
string(REGEX REPLACE "^(..)(..)(..)(..)$" "0x\\4\\3\\2\\1" offset "${offset}")
math(EXPR offset "${offset}")
file(READ "${INSTALLER}" header OFFSET ${offset} LIMIT 6 HEX)
expect_equal("The installer's PE header" "${header}" "50450000${machine}" "that of an ${architecture} program")
# Every installer that makensis makes carries NSIS's signature.
field(installer_type "${installer_json}" "${installer_file}" InstallerType)
expect_equal("InstallerType" "${installer_type}" nullsoft "as ${INSTALLER} is an NSIS installer")
file(STRINGS "${INSTALLER}" signature REGEX "NullsoftInst" LIMIT_COUNT 1)
if(signature STREQUAL "")
  message(FATAL_ERROR "${INSTALLER} has no NSIS signature (NullsoftInst), but InstallerType is nullsoft")
endif()

# ---- The switches and the install ----

field(scope "${installer_json}" "${installer_file}" Scope)
expect_equal("Scope" "${scope}" user "as the installer is for the user who runs it")
strings(modes "${installer_json}" "${installer_file}" InstallModes)
foreach(mode IN LISTS modes)
  if(NOT mode IN_LIST install_modes)
    message(FATAL_ERROR "InstallModes lists ${mode}, none of the schema's [${install_modes}]")
  endif()
endforeach()
foreach(name IN ITEMS Silent SilentWithProgress)
  string(REGEX REPLACE "^S" "s" mode "${name}")
  if(NOT mode IN_LIST modes)
    message(FATAL_ERROR "InstallModes lacks ${mode}, which the switch ${name} is for")
  endif()
endforeach()
set(switches Silent SilentWithProgress InstallLocation)
expect_fields("${installer_json}" "${installer_file}" AT InstallerSwitches CHECKED ${switches})
# Each of them, which the cases below run.
foreach(name IN LISTS switches)
  field(value "${installer_json}" "${installer_file}" InstallerSwitches ${name})
  separate_arguments("switch_${name}" WINDOWS_COMMAND "${value}")
endforeach()
string(REGEX MATCHALL "<INSTALLPATH>" tokens "${switch_InstallLocation}")
list(LENGTH tokens count)
expect_equal("The number of <INSTALLPATH> in InstallLocation" "${count}" 1 "where winget puts the folder")

# location_switch(<out> <folder>): InstallLocation with <folder> for
# <INSTALLPATH>, as winget passes it.
function(location_switch out folder)
  set(arguments "")
  foreach(argument IN LISTS switch_InstallLocation)
    string(REPLACE "<INSTALLPATH>" "${folder}" argument "${argument}")
    list(APPEND arguments "${argument}")
  endforeach()
  set("${out}" "${arguments}" PARENT_SCOPE)
endfunction()

field(product_code "${installer_json}" "${installer_file}" ProductCode)
set(product_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${product_code}")

# winget's install --location, with a drive's root, which the installer
# refuses: the status is one that the manifest says is invalidParameter,
# and nothing is installed.
location_switch(location "C:\\")
wine("${INSTALLER}" ${switch_Silent} ${location} RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
field(codes "${installer_json}" "${installer_file}" ExpectedReturnCodes)
string(JSON count LENGTH "${codes}")
set(response "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON code GET "${codes}" ${index} InstallerReturnCode)
    if(code STREQUAL result)
      string(JSON response GET "${codes}" ${index} ReturnResponse)
    endif()
  endforeach()
endif()
expect_equal(
    "The response for the installer's status ${result} at a drive's root" "${response}" invalidParameter
    "for the folder winget was given"
)
foreach(hive IN ITEMS user system)
  expect_unknown("${hive}" "${product_key}")
endforeach()

# winget's silent install, into a folder of the user's.
set(folder "C:\\Tools\\winget")
location_switch(location "${folder}")
wine("${INSTALLER}" ${switch_Silent} ${location})
expect_installed("${folder}" "" ${FILES})

# ProductCode and AppsAndFeaturesEntries: the Uninstall key that the
# install wrote, its name and its values; Scope user: in HKCU, and nothing
# of it in HKLM.
reg_values(values user "${product_key}")
if(values STREQUAL "")
  message(FATAL_ERROR "user.reg has no key HKCU\\${product_key}, which ProductCode names")
endif()
expect_unknown(system "${product_key}" "${folder}")
string(REPLACE "\n" ";" values "${values}")
field(entries "${installer_json}" "${installer_file}" AppsAndFeaturesEntries)
string(JSON count LENGTH "${entries}")
expect_equal("The number of AppsAndFeaturesEntries" "${count}" 1 "the one key that the installer writes")
set(entry_fields DisplayName Publisher DisplayVersion ProductCode InstallerType)
expect_fields("${installer_json}" "${installer_file}" AT AppsAndFeaturesEntries 0 CHECKED ${entry_fields})
foreach(name IN ITEMS DisplayName Publisher DisplayVersion)
  field(value "${installer_json}" "${installer_file}" AppsAndFeaturesEntries 0 ${name})
  reg_string(quoted "${value}")
  if(NOT "\"${name}\"=${quoted}" IN_LIST values)
    message(FATAL_ERROR "AppsAndFeaturesEntries' ${name} is [${value}], but HKCU\\${product_key} holds [${values}]")
  endif()
  set("entry_${name}" "${value}")
endforeach()
field(value "${installer_json}" "${installer_file}" AppsAndFeaturesEntries 0 ProductCode)
expect_equal("AppsAndFeaturesEntries' ProductCode" "${value}" "${product_code}" "the ProductCode")
field(value "${installer_json}" "${installer_file}" AppsAndFeaturesEntries 0 InstallerType)
expect_equal("AppsAndFeaturesEntries' InstallerType" "${value}" "${installer_type}" "the InstallerType")

# The package as "Installed apps" and the installer's properties show it.
field(value "${defaultLocale_json}" "${defaultLocale_file}" PackageName)
expect_equal("PackageName" "${value}" "${entry_DisplayName}" "the key's DisplayName")
field(publisher "${defaultLocale_json}" "${defaultLocale_file}" Publisher)
expect_equal("Publisher" "${publisher}" "${entry_Publisher}" "the key's Publisher")
expect_equal("PackageVersion" "${package_version}" "${entry_DisplayVersion}" "the key's DisplayVersion")
version_resource(resource "${INSTALLER}")
foreach(entry IN ITEMS "ProductVersion=${package_version}" "CompanyName=${publisher}")
  if(NOT entry IN_LIST resource)
    message(FATAL_ERROR "The installer's version resource [${resource}] lacks ${entry}, from the manifest")
  endif()
endforeach()

# License, Copyright and ShortDescription: what LICENSE and README.txt,
# installed, say.
unix_path(dir "${folder}")
file(READ "${dir}/LICENSE" licence)
file(READ "${dir}/README.txt" readme)
string(REPLACE "\r\n" "\n" licence "\n${licence}")
string(REPLACE "\r\n" "\n" readme "\n${readme}")
field(value "${defaultLocale_json}" "${defaultLocale_file}" License)
string(FIND "${licence}" "\n${value} License\n" at)
if(NOT at EQUAL 0)
  message(FATAL_ERROR "License is [${value}], but the installed LICENSE does not start with \"${value} License\"")
endif()
field(value "${defaultLocale_json}" "${defaultLocale_file}" Copyright)
string(FIND "${licence}" "\n${value}\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "Copyright is [${value}], no line of the installed LICENSE")
endif()
field(value "${defaultLocale_json}" "${defaultLocale_file}" ShortDescription)
string(FIND "${readme}" "\n${value}.\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "ShortDescription is [${value}], which the installed README.txt does not say")
endif()
string(LENGTH "${value}" length)
if(length LESS 3 OR length GREATER 256)
  message(FATAL_ERROR "ShortDescription is not of 3 to 256 characters, as the schema wants")
endif()
string(JSON value ERROR_VARIABLE error GET "${defaultLocale_json}" PackageUrl)
if(error STREQUAL "NOTFOUND")
  expect_matches("PackageUrl" "${value}" "^https?://[^ ]+$")
endif()

# Commands: each runs by name in a new console, on the PATH that the
# install wrote, with the exact report.
strings(commands "${installer_json}" "${installer_file}" Commands)
if(commands STREQUAL "")
  message(FATAL_ERROR "Commands lists none")
endif()
file(READ "${REPORT}" report HEX)
string(REPLACE "0a" "0d0a" report "${report}")
foreach(command IN LISTS commands)
  string(LENGTH "${command}" length)
  if(length GREATER 40 OR command MATCHES " ")
    message(FATAL_ERROR "The command [${command}] is longer than the schema's 40 characters, or holds a space")
  endif()
  wine(cmd /c "${command}" RESULT_VARIABLE result OUTPUT_HEX out ERROR_VARIABLE err)
  if(NOT result STREQUAL "0" OR NOT out STREQUAL report OR NOT err STREQUAL "")
    message(FATAL_ERROR "The command ${command} from cmd exited ${result}, printed [${out}] (hex, not [${report}]) and on standard error [${err}]")
  endif()
endforeach()

# UpgradeBehavior install: the installer run over the install there is,
# with the other silent switch and no folder, as winget's upgrade runs it,
# leaves it where it is, whole.
field(value "${installer_json}" "${installer_file}" UpgradeBehavior)
expect_equal("UpgradeBehavior" "${value}" install "as the installer upgrades in place")
wine("${INSTALLER}" ${switch_SilentWithProgress})
expect_installed("${folder}" "" ${FILES})
uninstall("${folder}" "")

# ---- The statuses ----

# ExpectedReturnCodes: each cause's status, from STATUSES (which each case
# above holds to what the installer does), once, with the response that
# winget's schema means for that cause, as this test states it, not as the
# table that wrote the manifest does; none other, and never 0. A new cause
# needs its response here.
set(
    meanings
    "CANCELLED=cancelledByUser" "FAILED=contactSupport" "FILE_IN_USE=fileInUse"
    "IN_PROGRESS=installInProgress" "DOWNGRADE=downgrade" "INVALID_FOLDER=invalidParameter"
    "UNWRITABLE_FOLDER=custom" "FILES_IN_THE_WAY=custom" "PATH_UNCHANGED=custom"
)
set(expected "")
status_field(numbers status)
status_field(names name)
foreach(status name IN ZIP_LISTS numbers names)
  set(meaning ${meanings})
  list(FILTER meaning INCLUDE REGEX "^${name}=")
  if(NOT meaning MATCHES "^[A-Z_]+=([A-Za-z]+)$")
    message(FATAL_ERROR "No winget response is stated here for the cause ${name}")
  endif()
  list(APPEND expected "${status}=${CMAKE_MATCH_1}")
endforeach()
set(listed "")
set(numbers "")
string(JSON count LENGTH "${codes}")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  set(required InstallerReturnCode ReturnResponse)
  expect_fields(
      "${installer_json}" "${installer_file}" AT ExpectedReturnCodes ${index} REQUIRED ${required} CHECKED ${required}
  )
  string(JSON code GET "${codes}" ${index} InstallerReturnCode)
  string(JSON code_type TYPE "${codes}" ${index} InstallerReturnCode)
  string(JSON response GET "${codes}" ${index} ReturnResponse)
  if(NOT code_type STREQUAL "NUMBER" OR code STREQUAL "0" OR code IN_LIST numbers)
    message(FATAL_ERROR "ExpectedReturnCodes lists ${code}, which is no number but 0, or twice")
  endif()
  if(NOT response IN_LIST return_responses)
    message(FATAL_ERROR "ExpectedReturnCodes gives ${code} the response ${response}, none of the schema's")
  endif()
  list(APPEND numbers "${code}")
  list(APPEND listed "${code}=${response}")
endforeach()
list(SORT expected COMPARE NATURAL)
list(SORT listed COMPARE NATURAL)
expect_equal("ExpectedReturnCodes" "${listed}" "${expected}" "the installer's statuses")

# And the statuses that the README's table documents, "| <status> | ...",
# but 0: each that the manifest lists, none other.
file(READ "${CMAKE_CURRENT_LIST_DIR}/../../README.md" readme)
string(REGEX MATCHALL "\n\\| *[0-9]+ *\\|" rows "${readme}")
set(documented "")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "[^0-9]" "" status "${row}")
  if(NOT status STREQUAL "0")
    list(APPEND documented "${status}")
  endif()
endforeach()
if(documented STREQUAL "")
  message(FATAL_ERROR "README.md has no table of the installer's exit statuses (rows \"| <status> | ... |\") to hold ExpectedReturnCodes to")
endif()
set(statuses ${numbers})
list(SORT documented COMPARE NATURAL)
list(SORT statuses COMPARE NATURAL)
expect_equal("The statuses of ExpectedReturnCodes" "${statuses}" "${documented}" "the README's table's")
