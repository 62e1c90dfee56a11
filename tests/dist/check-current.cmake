# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D RELEASE_DIR=<release folder> -D SBOM=<sbom> -D APT_CONFIG=<file>
#       -D WORK_DIR=<dir> -D MODE=release|provision [-D SCRIPT=<make-release>
#       -D COMPONENTS=<components.json;...> -D SOURCES=<dir> -D GIT=<git>]
#       [-D TOOLS=<cmake/tools.cmake> -D FEATURES=<feature;...>]
#       -P check-current.cmake
#
# What the release embeds, as the release itself says (the SBOM's deb
# purls, read qualifier by qualifier, and the Built-Using and
# Static-Built-Using of its .debs), held to Debian's archive: each binary
# package to its candidate (apt-cache policy), each source package to the
# newest version apt knows of it (apt-cache showsrc), under APT_CONFIG, the
# dist tree's own view of the archive.
#
# Then against an archive of the test's own, a local repository that offers
# a newer version of each of them (the installed package's own stanza,
# from dpkg, at <version>+1), so that nothing on the machine changes:
#   release    the same check must find each one stale, and make-release
#              (SCRIPT, on the trees' COMPONENTS) must refuse, naming the
#              packages and both versions, and leave no release folder;
#   provision  provisioning (TOOLS, as root, with apt simulating) must
#              upgrade a package of each, to that newer version.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/refused-release.cmake")

# purl's percent-encoding undone.
function(decode out text)
  string(REGEX MATCHALL "%[0-9A-Fa-f][0-9A-Fa-f]" escapes "${text}")
  list(REMOVE_DUPLICATES escapes)
  foreach(escape IN LISTS escapes)
    string(SUBSTRING "${escape}" 1 2 hex)
    math(EXPR code "0x${hex}")
    string(ASCII ${code} char)
    string(REPLACE "${escape}" "${char}" text "${text}")
  endforeach()
  set("${out}" "${text}" PARENT_SCOPE)
endfunction()

# apt's answer under a configuration.
function(apt out config)
  data_run_checked("${CMAKE_COMMAND}" -E env "APT_CONFIG=${config}" ${ARGN} OUTPUT_VARIABLE output)
  set("${out}" "${output}" PARENT_SCOPE)
endfunction()

# ---- What the release says it embeds ----

# Binary packages as "<name>:<arch>|<version>", sources as "<name>|<version>".
set(binaries "")
set(sources "")
file(READ "${SBOM}" sbom)
string(REGEX MATCHALL "\"purl\" *: *\"[^\"]*\"" purls "${sbom}")
foreach(purl IN LISTS purls)
  string(REGEX REPLACE "^\"purl\" *: *\"(.*)\"$" "\\1" purl "${purl}")
  if(NOT purl MATCHES "^pkg:deb/[^?#]*/([^/@?#]+)@([^?#]+)(\\?([^#]*))?")
    continue()
  endif()
  decode(name "${CMAKE_MATCH_1}")
  decode(version "${CMAKE_MATCH_2}")
  string(REPLACE "&" ";" qualifiers "${CMAKE_MATCH_4}")
  set(arch "")
  foreach(qualifier IN LISTS qualifiers)
    if(qualifier MATCHES "^arch=(.*)$")
      decode(arch "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(arch STREQUAL "source")
    list(APPEND sources "${name}|${version}")
  elseif(NOT arch STREQUAL "")
    list(APPEND binaries "${name}:${arch}|${version}")
  else()
    message(FATAL_ERROR "${SBOM}: the deb purl ${purl} names no architecture")
  endif()
endforeach()
file(GLOB debs "${RELEASE_DIR}/*.deb")
foreach(deb IN LISTS debs)
  data_run_checked(dpkg-deb -f "${deb}" Built-Using Static-Built-Using OUTPUT_VARIABLE fields)
  string(REGEX MATCHALL "[a-z0-9][a-z0-9.+-]* \\(= [^)]+\\)" entries "${fields}")
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "^([^ ]+) \\(= ([^)]+)\\)" _ "${entry}")
    list(APPEND sources "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES binaries)
list(REMOVE_DUPLICATES sources)
if(NOT binaries AND NOT sources)
  message(FATAL_ERROR "Neither ${SBOM} nor the .debs of ${RELEASE_DIR} name a Debian package that the release embeds")
endif()

# stale(<out> <config>): each of them that the archive under <config> has a
# newer version of, as "<package> <embedded> < <archive's>".
function(stale out config)
  set(found "")
  foreach(entry IN LISTS binaries sources)
    string(REPLACE "|" ";" entry "${entry}")
    list(POP_FRONT entry package version)
    if(package MATCHES ":")
      apt(policy "${config}" apt-cache policy "${package}")
      string(REGEX MATCH "\n  Candidate: ([^\n]+)" _ "${policy}")
      set(newest "${CMAKE_MATCH_1}")
    else()
      apt(showsrc "${config}" apt-cache showsrc --only-source "${package}")
      string(REGEX MATCHALL "(^|\n)Version: [^\n]+" known "${showsrc}")
      set(newest "")
      foreach(other IN LISTS known)
        string(REGEX REPLACE "^\n?Version: " "" other "${other}")
        if(newest STREQUAL "")
          set(newest "${other}")
        else()
          execute_process(COMMAND dpkg --compare-versions "${other}" gt "${newest}" RESULT_VARIABLE newer)
          if(newer EQUAL 0)
            set(newest "${other}")
          endif()
        endif()
      endforeach()
    endif()
    if(newest STREQUAL "" OR newest STREQUAL "(none)")
      message(FATAL_ERROR "apt, under ${config}, knows no version of ${package}, which the release embeds")
    endif()
    execute_process(COMMAND dpkg --compare-versions "${version}" lt "${newest}" RESULT_VARIABLE older)
    if(older EQUAL 0)
      list(APPEND found "${package} ${version} < ${newest}")
    endif()
  endforeach()
  set("${out}" "${found}" PARENT_SCOPE)
endfunction()

set(problems "")
if(MODE STREQUAL "release")
  stale(found "${APT_CONFIG}")
  foreach(entry IN LISTS found)
    list(APPEND problems "the release embeds ${entry}, the archive's version")
  endforeach()
endif()

# ---- An archive with a newer version of each ----

file(REMOVE_RECURSE "${WORK_DIR}")
set(repo "${WORK_DIR}/repo")
file(MAKE_DIRECTORY "${repo}" "${WORK_DIR}/lists/partial" "${WORK_DIR}/cache/archives/partial" "${WORK_DIR}/parts")
# Each embedded binary package, and the installed binaries of each
# embedded source at its version, as dpkg holds them.
data_run_checked(
    dpkg-query -W "-f=\${Package}:\${Architecture}|\${Version}|\${source:Package}|\${source:Version}\n"
    OUTPUT_VARIABLE installed
)
string(REPLACE "\n" ";" installed "${installed}")
set(offered "")
foreach(line IN LISTS installed)
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 4)
    continue()
  endif()
  list(POP_FRONT fields package version source source_version)
  if("${package}|${version}" IN_LIST binaries OR "${source}|${source_version}" IN_LIST sources)
    list(APPEND offered "${package}|${version}|${source}")
  endif()
endforeach()
set(packages_index "")
set(expected "")
foreach(entry IN LISTS offered)
  string(REPLACE "|" ";" entry "${entry}")
  list(POP_FRONT entry package version source)
  data_run_checked(dpkg-query -s "${package}" OUTPUT_VARIABLE stanza)
  string(REGEX REPLACE "(^|\n)Status: [^\n]*" "" stanza "${stanza}")
  string(REGEX REPLACE "(^|\n)Version: [^\n]*" "\\1Version: ${version}+1" stanza "${stanza}")
  # What it needs at its exact version, of those offered newer, at theirs.
  foreach(other IN LISTS offered)
    string(REPLACE "|" ";" other "${other}")
    list(POP_FRONT other other_package other_version)
    string(REGEX REPLACE ":.*$" "" other_name "${other_package}")
    string(REPLACE " ${other_name} (= ${other_version})" " ${other_name} (= ${other_version}+1)" stanza "${stanza}")
    string(REPLACE " ${other_name}:any (= ${other_version})" " ${other_name}:any (= ${other_version}+1)" stanza "${stanza}")
  endforeach()
  string(STRIP "${stanza}" stanza)
  string(REGEX REPLACE ":.*$" "" name "${package}")
  string(APPEND packages_index "${stanza}\nFilename: ./${name}.deb\nSize: 1\n\n")
  list(APPEND expected "${package}|${version}|${source}")
endforeach()
set(sources_index "")
foreach(entry IN LISTS sources)
  string(REPLACE "|" ";" entry "${entry}")
  list(POP_FRONT entry source version)
  string(APPEND sources_index "Package: ${source}\nBinary: ${source}\nVersion: ${version}+1\nArchitecture: any\nFormat: 3.0 (quilt)\nDirectory: .\nFiles:\n d41d8cd98f00b204e9800998ecf8427e 0 ${source}.dsc\n\n")
endforeach()
file(WRITE "${repo}/Packages" "${packages_index}")
file(WRITE "${repo}/Sources" "${sources_index}")
file(WRITE "${WORK_DIR}/sources.list" "deb [trusted=yes] file:${repo} ./\ndeb-src [trusted=yes] file:${repo} ./\n")
set(fixture "${WORK_DIR}/apt.conf")
file(
    WRITE "${fixture}"
    "Dir::Etc::SourceList \"${WORK_DIR}/sources.list\";\n"
    "Dir::Etc::SourceParts \"${WORK_DIR}/parts\";\n"
    "Dir::State::Lists \"${WORK_DIR}/lists\";\n"
    "Dir::Cache \"${WORK_DIR}/cache\";\n"
    "APT::Sandbox::User \"root\";\n"
    "APT::Get::Simulate \"true\";\n"
    "#clear APT::Update::Post-Invoke;\n"
    "#clear APT::Update::Post-Invoke-Success;\n"
)
apt(updated "${fixture}" apt-get update -qq)

if(MODE STREQUAL "release")
  stale(found "${fixture}")
  foreach(entry IN LISTS binaries sources)
    string(REPLACE "|" ";" entry "${entry}")
    list(POP_FRONT entry package version)
    if(NOT "${package} ${version} < ${version}+1" IN_LIST found)
      list(APPEND problems "an archive with ${package} ${version}+1: the check does not find ${version} stale (${found})")
    endif()
  endforeach()

  data_refused_release(
      SCRIPT "${SCRIPT}" GIT "${GIT}" WORK_DIR "${WORK_DIR}" COMPONENTS ${COMPONENTS}
      APT_CONFIG "${fixture}" SOURCES "${SOURCES}" WHY "of runtimes older than the archive's"
      ERRORS errors PROBLEMS refused
  )
  list(APPEND problems ${refused})
  # Each embedded source, by one of its binaries at least; each binary.
  foreach(entry IN LISTS binaries sources)
    string(REPLACE "|" ";" entry "${entry}")
    list(POP_FRONT entry package version)
    set(named FALSE)
    foreach(candidate IN LISTS expected)
      string(REPLACE "|" ";" candidate "${candidate}")
      list(POP_FRONT candidate binary binary_version source)
      string(FIND "${errors}" "${binary} ${binary_version}" at_old)
      string(FIND "${errors}" "${binary_version}+1" at_new)
      if((package STREQUAL binary OR package STREQUAL source) AND at_old GREATER -1 AND at_new GREATER -1)
        set(named TRUE)
      endif()
    endforeach()
    if(NOT named)
      list(APPEND problems "make-release, with ${package} ${version}+1 in the archive, does not name it and both versions: ${errors}")
    endif()
  endforeach()
else()
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env "APT_CONFIG=${fixture}" "${CMAKE_COMMAND}" "-DFEATURES=${FEATURES}" -P "${TOOLS}"
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
      RESULT_VARIABLE result
  )
  if(NOT result EQUAL 0)
    list(APPEND problems "provisioning, against an archive with newer runtimes, failed (${result}):\n${output}")
  endif()
  foreach(entry IN LISTS binaries sources)
    string(REPLACE "|" ";" entry "${entry}")
    list(POP_FRONT entry package version)
    set(upgraded FALSE)
    foreach(candidate IN LISTS expected)
      string(REPLACE "|" ";" candidate "${candidate}")
      list(POP_FRONT candidate binary binary_version source)
      string(REGEX REPLACE ":.*$" "" name "${binary}")
      string(FIND "${output}" "Inst ${name} [${binary_version}] (${binary_version}+1 " at)
      if((package STREQUAL binary OR package STREQUAL source) AND at GREATER -1)
        set(upgraded TRUE)
      endif()
    endforeach()
    if(NOT upgraded)
      list(APPEND problems "provisioning, with ${package} ${version}+1 in the archive, does not upgrade it:\n${output}")
    endif()
  endforeach()
endif()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "What the release embeds, held to Debian's archive:\n  ${problems}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
