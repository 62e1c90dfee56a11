# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Debian's archive as the release sees it, and the source packages that go
# with the release, for what it embeds under a licence that asks for its
# source (glibc's LGPL).
#
# The dist tree keeps an apt configuration of its own, which needs no root
# and changes nothing in /etc/apt: the deb entries this machine is
# configured with, each with its deb-src twin, and its own lists and cache.
# Provisioning (data_provision_tree() of cmake/tools.cmake, at the dist
# tree's configure) brings its lists up to the archive, and downloads with
# `apt-get source --download-only` the source package, of exactly the
# embedded version, of every component that the release trees'
# components.json (cmake/embedded.cmake) marks "sourceRequired"; apt checks
# each file against the archive's signed index. Nothing is downloaded later.
#
# Reads the machine's apt sources (apt-config) and the release trees'
# components.json (data_embedded() names them); writes <dist tree>/apt/ (apt.conf, sources.list,
# sources.list.d/, lists/, cache/) and <dist tree>/sources/ (the .dsc files
# and the tarballs they name). Defines data_release_trees(),
# data_apt_config(), data_source_dir(), data_provision_sources() and, for
# cmake/make-release.cmake, data_release_runtimes(), with the helpers they
# share: data_apt(), data_source_components(), data_dsc_name() and
# data_write_sources().
include_guard(GLOBAL)

# data_release_trees(<out>): the build trees whose packages the release
# holds (data_RELEASE_TREES, a cache entry).
function(data_release_trees out)
  set(
      data_RELEASE_TREES
      "${CMAKE_SOURCE_DIR}/build/package;${CMAKE_SOURCE_DIR}/build/windows;${CMAKE_SOURCE_DIR}/build/wasi"
      CACHE STRING "Build trees whose packages the dist target puts beside the tarball, where they exist"
  )
  set("${out}" "${data_RELEASE_TREES}" PARENT_SCOPE)
endfunction()

# data_apt_config(<out>): the dist tree's apt configuration file, for
# APT_CONFIG; data_source_dir(<out>): its folder of source packages.
function(data_apt_config out)
  set("${out}" "${CMAKE_BINARY_DIR}/apt/apt.conf" PARENT_SCOPE)
endfunction()
function(data_source_dir out)
  set("${out}" "${CMAKE_BINARY_DIR}/sources" PARENT_SCOPE)
endfunction()

# data_apt(RESULT <out> OUTPUT <out> [CONFIG <apt config>] COMMAND <arg>...):
# runs an apt command in the C locale, under that configuration where one
# is given, else the machine's; its status, and what it printed.
function(data_apt)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "RESULT;OUTPUT;CONFIG" "COMMAND")
  set(env LC_ALL=C --unset=LANGUAGE)
  if(arg_CONFIG)
    list(APPEND env "APT_CONFIG=${arg_CONFIG}")
  endif()
  execute_process(
      COMMAND "${CMAKE_COMMAND}" -E env ${env} ${arg_COMMAND}
      RESULT_VARIABLE result
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
  )
  set("${arg_RESULT}" "${result}" PARENT_SCOPE)
  set("${arg_OUTPUT}" "${output}" PARENT_SCOPE)
endfunction()

# data_source_components(<out> <components.json>...): each component that
# asks for its source, as "<source>|<version>", of the files that exist.
function(data_source_components out)
  include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/json.cmake")
  set(wanted "")
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${file}")
      continue()
    endif()
    file(READ "${file}" components)
    data_json_field(required "${components}" sourceRequired)
    data_json_field(sources "${components}" source)
    data_json_field(versions "${components}" sourceVersion)
    foreach(flag source version IN ZIP_LISTS required sources versions)
      if(flag)
        list(APPEND wanted "${source}|${version}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES wanted)
  set("${out}" "${wanted}" PARENT_SCOPE)
endfunction()

# data_dsc_name(<out> <source> <version>): the .dsc's file name, as Debian
# names it: the version without its epoch.
function(data_dsc_name out source version)
  string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
  set("${out}" "${source}_${version}.dsc" PARENT_SCOPE)
endfunction()

# data_write_sources(<dir>): <dir>/sources.list and <dir>/sources.list.d/,
# the machine's deb entries, each beside its deb-src twin, in the format
# it is written in (one-line or deb822), options and keys kept.
function(data_write_sources dir)
  find_program(data_APT_CONFIG_TOOL apt-config)
  mark_as_advanced(data_APT_CONFIG_TOOL)
  data_apt(
      RESULT result OUTPUT shell
      COMMAND "${data_APT_CONFIG_TOOL}" shell LIST Dir::Etc::sourcelist/f PARTS Dir::Etc::sourceparts/d
  )
  string(REGEX MATCH "LIST='([^']*)'" _ "${shell}")
  set(list_file "${CMAKE_MATCH_1}")
  string(REGEX MATCH "PARTS='([^']*)'" _ "${shell}")
  set(parts "${CMAKE_MATCH_1}")
  set(one_line "")
  if(EXISTS "${list_file}")
    list(APPEND one_line "${list_file}")
  endif()
  set(deb822 "")
  if(IS_DIRECTORY "${parts}")
    file(GLOB listed "${parts}/*.list")
    file(GLOB deb822 "${parts}/*.sources")
    list(APPEND one_line ${listed})
  endif()
  file(REMOVE_RECURSE "${dir}/sources.list.d")
  file(MAKE_DIRECTORY "${dir}/sources.list.d")
  set(entries "")
  foreach(file IN LISTS one_line)
    file(STRINGS "${file}" lines REGEX "^[ \t]*deb[ \t]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*deb" "deb-src" twin "${line}")
      string(APPEND entries "${line}\n${twin}\n")
    endforeach()
  endforeach()
  file(WRITE "${dir}/sources.list" "${entries}")
  foreach(file IN LISTS deb822)
    file(READ "${file}" text)
    # "Types: deb" and "Types: deb deb-src" alike end as the latter.
    string(REGEX REPLACE "(^|\n)([Tt]ypes:[ \t]*)deb([ \t]*)(\n|$)" "\\1\\2deb deb-src\\4" text "${text}")
    cmake_path(GET file FILENAME name)
    file(WRITE "${dir}/sources.list.d/${name}" "${text}")
  endforeach()
endfunction()

# data_provision_sources(): the dist tree's apt configuration, its lists
# brought up to the archive, and the source packages of the release trees
# that are built. A tree built later configures the dist tree again, as
# its components.json is a dependency of the configure step.
function(data_provision_sources)
  find_program(data_APT_GET apt-get)
  mark_as_advanced(data_APT_GET)
  if(NOT data_APT_GET)
    return()
  endif()
  data_apt_config(config)
  data_source_dir(sources)
  cmake_path(GET config PARENT_PATH dir)
  file(MAKE_DIRECTORY "${dir}/lists/partial" "${dir}/cache/archives/partial" "${sources}")
  data_write_sources("${dir}")
  # The machine's own hooks of an update (a cache refresh) are not run for
  # lists that are not the machine's; as root, apt's _apt user could not
  # write into the tree.
  file(
      WRITE "${config}"
      "Dir::Etc::SourceList \"${dir}/sources.list\";\n"
      "Dir::Etc::SourceParts \"${dir}/sources.list.d\";\n"
      "Dir::State::Lists \"${dir}/lists\";\n"
      "Dir::Cache \"${dir}/cache\";\n"
      "APT::Sandbox::User \"root\";\n"
      "#clear APT::Update::Post-Invoke;\n"
      "#clear APT::Update::Post-Invoke-Success;\n"
  )
  data_release_trees(trees)
  set(files "")
  foreach(tree IN LISTS trees)
    data_embedded(TREE "${tree}" COMPONENTS file)
    if(EXISTS "${file}")
      list(APPEND files "${file}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    endif()
  endforeach()

  data_apt(RESULT result OUTPUT output CONFIG "${config}" COMMAND "${data_APT_GET}" update -qq)
  if(NOT result EQUAL 0)
    message(WARNING "apt-get update of the dist tree's own lists failed (${result}), so the release cannot be held to the archive, nor its source downloaded: configure again once Debian's archive can be reached.\n${output}")
    return()
  endif()
  data_source_components(wanted ${files})
  foreach(component IN LISTS wanted)
    string(REPLACE "|" ";" component "${component}")
    list(POP_FRONT component source version)
    data_dsc_name(dsc "${source}" "${version}")
    if(EXISTS "${sources}/${dsc}")
      continue()
    endif()
    message(STATUS "Downloading Debian's source package ${source} ${version} into ${sources}: the release embeds it, under a licence that asks for its source to go with it")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C --unset=LANGUAGE "APT_CONFIG=${config}"
        "${data_APT_GET}" source -qq --download-only "${source}=${version}"
        WORKING_DIRECTORY "${sources}"
        RESULT_VARIABLE result
        OUTPUT_QUIET
        ERROR_VARIABLE errors
    )
    if(NOT result EQUAL 0)
      message(WARNING "apt-get source --download-only ${source}=${version} failed (${result}), so no release can be made:\n${errors}")
    endif()
  endforeach()
endfunction()

# data_release_runtimes(PROBLEMS <out> FILES <out> COMPONENTS <json;...>
#                       [APT_CONFIG <file>] SOURCES <dir>): for the release
# of the trees whose components.json are COMPONENTS: each embedded package
# that apt (under APT_CONFIG where it exists, else the machine's) has a
# newer candidate of, and each source package that should go with it and
# is not in SOURCES, as PROBLEMS; the files of the source packages, their
# .dsc first, as FILES, each checked against its .dsc's SHA-256.
function(data_release_runtimes)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "PROBLEMS;FILES;APT_CONFIG;SOURCES" "COMPONENTS")
  include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/json.cmake")
  find_program(data_APT_CACHE apt-cache)
  find_program(data_DPKG dpkg)
  set(config "")
  if(arg_APT_CONFIG AND EXISTS "${arg_APT_CONFIG}")
    set(config "${arg_APT_CONFIG}")
  endif()
  set(problems "")
  foreach(file IN LISTS arg_COMPONENTS)
    if(NOT EXISTS "${file}")
      continue()
    endif()
    file(READ "${file}" components)
    string(JSON count LENGTH "${components}")
    foreach(at RANGE ${count})
      if(at EQUAL count)
        break()
      endif()
      string(JSON packages GET "${components}" ${at} packages)
      data_json_field(names "${packages}" name)
      data_json_field(versions "${packages}" version)
      data_json_field(arches "${packages}" architecture)
      foreach(name version arch IN ZIP_LISTS names versions arches)
        data_apt(RESULT result OUTPUT policy CONFIG "${config}" COMMAND "${data_APT_CACHE}" policy "${name}:${arch}")
        if(NOT policy MATCHES "\n  Candidate: ([^\n]+)")
          list(APPEND problems "apt-cache policy ${name}:${arch} names no candidate (${result}): ${policy}")
          continue()
        endif()
        set(candidate "${CMAKE_MATCH_1}")
        if(candidate STREQUAL "(none)")
          continue()
        endif()
        execute_process(COMMAND "${data_DPKG}" --compare-versions "${version}" lt "${candidate}" RESULT_VARIABLE older)
        if(older EQUAL 0)
          cmake_path(GET file PARENT_PATH tree)
          cmake_path(GET tree PARENT_PATH tree)
          list(
              APPEND problems
              "${tree} embeds ${name}:${arch} ${version}, and the archive's candidate is ${candidate}: bring it up to date (sudo cmake -P cmake/tools.cmake), then build that tree again"
          )
        endif()
      endforeach()
    endforeach()
  endforeach()

  data_source_components(wanted ${arg_COMPONENTS})
  set(files "")
  foreach(component IN LISTS wanted)
    string(REPLACE "|" ";" component "${component}")
    list(POP_FRONT component source version)
    data_dsc_name(dsc "${source}" "${version}")
    set(missing "")
    if(NOT EXISTS "${arg_SOURCES}/${dsc}")
      set(missing "${dsc}")
    else()
      list(APPEND files "${arg_SOURCES}/${dsc}")
      # The .dsc's Checksums-Sha256 lines: " <sum> <size> <file>".
      file(STRINGS "${arg_SOURCES}/${dsc}" lines REGEX "^ [0-9a-f]+ [0-9]+ [^ ]+$")
      foreach(line IN LISTS lines)
        string(REGEX MATCH "^ ([0-9a-f]+) [0-9]+ ([^ ]+)$" _ "${line}")
        set(sum "${CMAKE_MATCH_1}")
        set(name "${CMAKE_MATCH_2}")
        string(LENGTH "${sum}" length)
        if(NOT length EQUAL 64)
          continue()
        endif()
        set(actual "")
        if(EXISTS "${arg_SOURCES}/${name}")
          file(SHA256 "${arg_SOURCES}/${name}" actual)
        endif()
        if(actual STREQUAL sum)
          list(APPEND files "${arg_SOURCES}/${name}")
        else()
          list(APPEND missing "${name}")
        endif()
      endforeach()
    endif()
    if(missing)
      list(JOIN missing ", " missing)
      list(
          APPEND problems
          "the release embeds ${source} ${version}, whose licence asks for its source to go with it, and ${arg_SOURCES} lacks ${missing} of its source package (or holds it altered): configure the dist tree again (cmake --preset dist), with data_PROVISION on and Debian's archive in reach, which downloads it"
      )
    endif()
  endforeach()
  set("${arg_PROBLEMS}" "${problems}" PARENT_SCOPE)
  set("${arg_FILES}" "${files}" PARENT_SCOPE)
endfunction()
