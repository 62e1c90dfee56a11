# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The project's facts, each stated once, for the other modules and tests/.
# Reads the options (cmake/options.cmake), the toolchain's, LICENSE, the
# release's entries (packaging/debian/changelog, CHANGELOG.md) and the
# expected files of tests/.
#
# Variables: data_GCC_LIKE, data_WASI, data_SHARED, data_COMPONENTS,
# data_CMAKE_PACKAGE, data_RUN_ON_TARGET, data_TOOLCHAIN_ARGS,
# data_REPORT_FILE, data_DIAGNOSTIC_FILE, and warning_guard (with a
# subproject's option data_INCLUDES_WITH_SYSTEM).
# Functions, with named outputs (data_set_outputs()): data_copyright(),
# data_report_text(), data_report_indented(), data_version_quad(),
# data_source_release() and data_release() (which also holds the
# release's three statements to each other).
# Includes cmake/tools.cmake, whose tables and data_report_missing() the
# modules that read these facts use too, and cmake/changelog.cmake.

include("${CMAKE_CURRENT_LIST_DIR}/tools.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/changelog.cmake")

# data_set_outputs(<NAME> <variable>...): in a function that parsed its
# arguments into arg_*, hands the value of each <variable> back into the
# variable that its caller named after <NAME>, where the caller asked for
# it. Names, not values, pass through the macro, so that a value is handed
# back as it is: empty, or holding a ";" or a "\".
macro(data_set_outputs)
  set(data_outputs ${ARGN})
  while(data_outputs)
    list(POP_FRONT data_outputs data_output_name data_output_variable)
    if(DEFINED "arg_${data_output_name}")
      set("${arg_${data_output_name}}" "${${data_output_variable}}" PARENT_SCOPE)
    endif()
  endwhile()
endmacro()

# ---- The platform and the library ----

# GCC and Clang take the same command-line flags, and every flag this
# project adds is one of theirs; other compilers get none of them.
set(data_GCC_LIKE FALSE)
if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  set(data_GCC_LIKE TRUE)
endif()

# CMake 3.25 has no WASI platform: the wasi toolchain's Generic system on
# wasm32 is one. There are no shared libraries, no threads and no ELF
# loader there.
set(data_WASI OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Generic" AND CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  set(data_WASI ON)
endif()

# Whether libdata is a shared library: BUILD_SHARED_LIBS, where the
# platform has them (WASI has not).
get_property(shared_supported GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS)
set(data_SHARED OFF)
if(BUILD_SHARED_LIBS AND shared_supported)
  set(data_SHARED ON)
endif()

# The name other code finds the library's packages by: find_package(data)
# and pkg-config data; the header's folder is named after them. The
# library's own name (libdata.a, -ldata) is its target's OUTPUT_NAME
# (CMakeLists.txt), and the .debs are named after that.
set(data_CMAKE_PACKAGE data)

# The install's components: data_Runtime (the program and its man page),
# data_Library (a shared build's libdata.so.1) and data_Development (what
# other code builds against). The packages add components of their own.
set(data_COMPONENTS Runtime Development)
if(data_SHARED)
  set(data_COMPONENTS Runtime Library Development)
endif()

# What runs the target's programs on this machine: a cross tree's emulator,
# or nothing in a native tree, which has none.
set(data_RUN_ON_TARGET "")
if(DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(data_RUN_ON_TARGET "${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()

# What configures another tree (the RPM tree, a consumer) for this tree's
# target: its toolchain file, and the architecture the cross one takes.
# A native tree passes an empty one, which keeps a CMAKE_TOOLCHAIN_FILE in
# the environment out of the other tree.
set(data_TOOLCHAIN_ARGS "-DCMAKE_TOOLCHAIN_FILE=")
if(DEFINED CMAKE_TOOLCHAIN_FILE)
  set(data_TOOLCHAIN_ARGS "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}")
endif()
if(DEFINED data_LINUX_ARCH)
  list(APPEND data_TOOLCHAIN_ARGS "-Ddata_LINUX_ARCH=${data_LINUX_ARCH}")
endif()

# Consumers who add this project as a subdirectory see its headers as system
# headers, so our include paths never raise warnings in their builds.
set(warning_guard "")
if(NOT PROJECT_IS_TOP_LEVEL)
  option(
      data_INCLUDES_WITH_SYSTEM
      "Use SYSTEM modifier for data's includes, disabling warnings"
      ON
  )
  mark_as_advanced(data_INCLUDES_WITH_SYSTEM)
  if(data_INCLUDES_WITH_SYSTEM)
    set(warning_guard SYSTEM)
  endif()
endif()

# ---- Copyright ----

# data_copyright([LINE <out>] [COPYRIGHT <out>] [HOLDER <out>] [LEGAL <out>]
#                [LICENSE <out>]): LICENSE's copyright line ("Copyright (c)
# <years> <holder>"), its "<years> <holder>", its holder, the line with the
# licence's title as the Windows version resources say it ("... MIT
# License."), and the licence's short name ("MIT").
function(data_copyright)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "LINE;COPYRIGHT;HOLDER;LEGAL;LICENSE" "")
  set(licence "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../LICENSE")
  file(STRINGS "${licence}" line REGEX "^Copyright ")
  file(STRINGS "${licence}" title LIMIT_COUNT 1)
  string(REGEX REPLACE "^Copyright \\(c\\) " "" copyright "${line}")
  string(REGEX REPLACE "^[0-9, -]+ " "" holder "${copyright}")
  string(REGEX REPLACE " License$" "" name "${title}")
  set(legal "${line}. ${title}.")
  data_set_outputs(LINE line COPYRIGHT copyright HOLDER holder LEGAL legal LICENSE name)
endfunction()

# ---- The report ----

# What the program prints, and the line it writes to standard error when it
# cannot print that, as the docs show them: from the files that state them
# for the tests too. Found from this module, so that tests/ configured on
# its own reads them too.
cmake_path(SET data_REPORT_FILE NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../tests/expected-report.txt")
cmake_path(SET data_DIAGNOSTIC_FILE NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../tests/expected-diagnostic.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${data_REPORT_FILE}" "${data_DIAGNOSTIC_FILE}")

# data_report_text([REPORT <out>] [DIAGNOSTIC <out>] [LAST_LABEL <out>]
#                  [LAST_VALUE <out>]): the report and the diagnostic
# without their last line end, and the report's last line split after its
# last ": ".
function(data_report_text)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "REPORT;DIAGNOSTIC;LAST_LABEL;LAST_VALUE" "")
  file(READ "${data_REPORT_FILE}" report)
  file(READ "${data_DIAGNOSTIC_FILE}" diagnostic)
  string(REGEX REPLACE "\n$" "" report "${report}")
  string(REGEX REPLACE "\n$" "" diagnostic "${diagnostic}")
  if(NOT report MATCHES "([^\n]*: )([^\n]*)$")
    message(FATAL_ERROR "${data_REPORT_FILE}: its last line must read \"<label>: <value>\"")
  endif()
  set(label "${CMAKE_MATCH_1}")
  set(value "${CMAKE_MATCH_2}")
  data_set_outputs(REPORT report DIAGNOSTIC diagnostic LAST_LABEL label LAST_VALUE value)
endfunction()

# data_report_indented(<out> <indent>): the report with <indent> before
# each line.
function(data_report_indented out indent)
  data_report_text(REPORT report)
  string(REPLACE "\n" "\n${indent}" text "${indent}${report}")
  set("${out}" "${text}" PARENT_SCOPE)
endfunction()

# ---- The release ----

# data_source_release([NAME <out>] [TARBALL <out>]): the source release's
# name, which its folder takes too, and its tarball's file name.
function(data_source_release)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;TARBALL" "")
  set(name "${PROJECT_NAME}-${PROJECT_VERSION}")
  set(tarball "${name}.tar.gz")
  data_set_outputs(NAME name TARBALL tarball)
endfunction()

# data_version_quad([DOTS <out>] [COMMAS <out>]): the version as the Windows
# version resources number a file, four numbers: "1.2.3.0", as the
# installer's script gives it, and "1,2,3,0", as a resource script does.
function(data_version_quad)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "DOTS;COMMAS" "")
  set(dots "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
  string(REPLACE "." "," commas "${dots}")
  data_set_outputs(DOTS dots COMMAS commas)
endfunction()

# The release is stated in three places, which must agree: the version in
# project(VERSION) in CMakeLists.txt; the first entry of
# packaging/debian/changelog, which reads "<name> (<version>) ..." and ends
# with the trailer " -- <maintainer>  <day>, <dd> <Mon> <yyyy> <hh:mm:ss> <+zzzz>",
# whose date is the release date; and CHANGELOG.md's newest release
# heading, "## <version> — <yyyy-mm-dd>", which only an "## Unreleased"
# section may stand above (cmake/changelog.cmake).
#
# data_release([CHANGELOG <out>] [DATE <out>] [RPM_DATE <out>] [EPOCH <out>]):
# refuses to configure, saying which file to change to what, where they
# disagree. Hands back the Debian changelog's path, the release date
# (yyyy-mm-dd, for the man page), as an RPM %changelog entry dates it
# ("Tue Dec 22 2026"), and, with EPOCH, the trailer's time in seconds since
# 1970 (the packages' time stamps outside git), which GNU date reads.
function(data_release)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "CHANGELOG;DATE;RPM_DATE;EPOCH" "")
  cmake_path(SET changelog NORMALIZE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../packaging/debian/changelog")
  cmake_path(SET news NORMALIZE "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../CHANGELOG.md")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${changelog}" "${news}")

  file(STRINGS "${changelog}" entry LIMIT_COUNT 1)
  file(STRINGS "${changelog}" trailer REGEX "^ -- " LIMIT_COUNT 1)
  if(NOT entry MATCHES "^${PROJECT_NAME} \\(([^)]+)\\) ")
    message(FATAL_ERROR "packaging/debian/changelog must start with an entry \"${PROJECT_NAME} (<version>) ...\"")
  endif()
  set(version "${CMAKE_MATCH_1}")
  if(version VERSION_GREATER PROJECT_VERSION)
    message(
      FATAL_ERROR
      "packaging/debian/changelog's first entry is for version ${version}, but CMakeLists.txt says "
      "project(VERSION ${PROJECT_VERSION}): for a release of ${version}, change CMakeLists.txt's "
      "project() to VERSION ${version}"
    )
  elseif(NOT version VERSION_EQUAL PROJECT_VERSION)
    message(
      FATAL_ERROR
      "CMakeLists.txt says project(VERSION ${PROJECT_VERSION}), but packaging/debian/changelog's first entry "
      "is for version ${version}: for a release of ${PROJECT_VERSION}, add an entry "
      "\"${PROJECT_NAME} (${PROJECT_VERSION}) ...\" at the top of packaging/debian/changelog (dch -v ${PROJECT_VERSION})"
    )
  endif()
  set(time "(([A-Z][a-z][a-z]), ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) [0-9][0-9]:[0-9][0-9]:[0-9][0-9] [-+][0-9][0-9][0-9][0-9])$")
  if(NOT trailer MATCHES "  ${time}")
    message(FATAL_ERROR "packaging/debian/changelog's first entry must end with its trailer: \" -- <maintainer>  <day>, <dd> <Mon> <yyyy> <hh:mm:ss> <+zzzz>\"")
  endif()
  set(stamp "${CMAKE_MATCH_1}")
  set(day "${CMAKE_MATCH_3}")
  set(year "${CMAKE_MATCH_5}")
  set(rpm_date "${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${day} ${year}")
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND months "${CMAKE_MATCH_4}" month)
  math(EXPR month "${month} + 1")
  string(REGEX REPLACE "^([0-9])$" "0\\1" month "${month}")
  set(date "${year}-${month}-${day}")

  file(READ "${news}" text)
  data_changelog("${text}" UNRELEASED unreleased RELEASE heading)
  set(wanted "## ${PROJECT_VERSION} — ${date}")
  set(why "the version of project() in CMakeLists.txt and the date of packaging/debian/changelog's first entry")
  # A heading of an older release, or none, is one to add; any other, one
  # to change.
  set(older FALSE)
  if(heading MATCHES "^## ([^ ]+) — [0-9]+-[0-9]+-[0-9]+$")
    if(CMAKE_MATCH_1 VERSION_LESS PROJECT_VERSION)
      set(older TRUE)
    endif()
  endif()
  if((heading STREQUAL "" OR older) AND unreleased)
    message(
      FATAL_ERROR
      "CHANGELOG.md has no heading for release ${PROJECT_VERSION}: add \"${wanted}\" over the notes that "
      "${PROJECT_VERSION} releases, in place of \"## Unreleased\" or below it, for ${why}"
    )
  elseif(heading STREQUAL "" OR older)
    message(FATAL_ERROR "CHANGELOG.md has no heading for release ${PROJECT_VERSION}: add \"${wanted}\" at the top, for ${why}")
  elseif(NOT heading STREQUAL wanted)
    set(hint "")
    if(NOT heading MATCHES "^## [^ ]+ — ")
      set(hint " (notes of work that no release holds yet go under \"## Unreleased\", above it)")
    endif()
    message(
      FATAL_ERROR
      "CHANGELOG.md's newest release heading is \"${heading}\": change it to \"${wanted}\", ${why}${hint}"
    )
  endif()

  set(epoch "")
  if(DEFINED arg_EPOCH)
    execute_process(
        COMMAND date -u -d "${stamp}" +%s
        OUTPUT_VARIABLE epoch
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE result
        ERROR_QUIET
    )
    if(NOT result EQUAL 0 OR NOT epoch MATCHES "^[0-9]+$")
      message(FATAL_ERROR "GNU date could not read the release's time, \"${stamp}\": set SOURCE_DATE_EPOCH to it in seconds")
    endif()
  endif()
  data_set_outputs(CHANGELOG changelog DATE date RPM_DATE rpm_date EPOCH epoch)
endfunction()
