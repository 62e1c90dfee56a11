# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# What the shipped binaries embed of their toolchain's runtimes, found from
# the link itself, and the notices that go with it.
#
# A binary linked against the static runtimes (and every WASI module) holds
# members of the toolchain's archives: libc.a, libstdc++.a, libgcc.a... Its
# link writes a map (data_name_embedded()); after the link this file, run as
# a script, reads the maps, asks dpkg which package holds each archive the
# linker took a member from, and writes into <tree>/embedded/:
#
#   components.json  a JSON array of one object a component: its "name",
#                    "version", Debian "source" package and its
#                    "sourceVersion", SPDX "licence", whether its licence
#                    asks for its source to go with the program
#                    ("sourceRequired", true or false: Debian's Built-Using
#                    names it), and the binary "packages" whose archives
#                    the link took from, each an object of its "name",
#                    "version" and "architecture", as dpkg gives them
#   THIRD-PARTY-NOTICES.txt  each component with its version and licence,
#                    then its packages' copyright files and the common
#                    licences they name, as they are on this machine
#   copyright        on Linux, the .deb's copyright (deb.cmake's) with a
#                    Comment that names the components and holds their
#                    copyright files
#
# Nothing is listed by hand but the licence of each toolchain source
# package (data_LICENCE_TABLE): a new architecture or compiler release
# needs no entry. A shared-runtime build embeds none, and its packages carry
# no notices.
#
# Reads cmake/facts.cmake, data_STATIC_RUNTIME and dpkg-query's row of
# cmake/tools.cmake (data_find_tool()). Defines
# data_static_runtime(), data_embedded(), data_licences(),
# data_name_embedded() and the target data_embedded.
#
# As a script: cmake -D MAPS=<map;...> -D DIR=<dir> -D CRLF=<bool>
#   -D DPKG_QUERY=<dpkg-query> [-D DEB_COPYRIGHT=<copyright>] -P embedded.cmake
# (CRLF: the notices end their lines as Windows does.)
cmake_minimum_required(VERSION 3.25)

# The licence of each Debian source package whose archives a binary may
# embed, by a pattern of its name: <pattern>|<component>|<SPDX
# expression>|<whether its licence asks for its source to go with the
# program: true or false>. glibc's LGPL does; GCC's and LLVM's runtimes are
# under exceptions that ask nothing of a program that embeds them.
set(
    data_LICENCE_TABLE
    "^glibc$|glibc|LGPL-2.1-or-later|true"
    "^cross-toolchain-base|glibc|LGPL-2.1-or-later|true"
    "^gcc-[0-9]+(-cross)?|gcc|GPL-3.0-or-later WITH GCC-exception-3.1|false"
    "^gcc-mingw-w64$|gcc|GPL-3.0-or-later WITH GCC-exception-3.1|false"
    "^mingw-w64$|mingw-w64|ZPL-2.1 AND MIT AND BSD-3-Clause|false"
    "^wasi-libc$|wasi-libc|MIT AND BSD-2-Clause AND (Apache-2.0 WITH LLVM-exception OR Apache-2.0 OR MIT)|false"
    "^llvm-toolchain-[0-9]+$|llvm|Apache-2.0 WITH LLVM-exception|false"
)

if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # data_static_runtime(<out>): whether the program (and on Windows the
  # DLL) links the C and C++ runtimes statically; a WASI module embeds them
  # whatever this says.
  function(data_static_runtime out)
    if(data_STATIC_RUNTIME AND data_GCC_LIKE AND NOT data_WASI)
      set("${out}" TRUE PARENT_SCOPE)
    else()
      set("${out}" FALSE PARENT_SCOPE)
    endif()
  endfunction()

  data_find_tool(DPKG_QUERY)

  # data_embedded([TREE <dir>] [EMBEDS <out>] [NAMED <out>]
  #               [COMPONENTS <out>] [NOTICES <out>] [DEB_COPYRIGHT <out>]
  #               [DEB_BASE <out>]): whether the program embeds its
  # runtimes; whether this tree can name them (with dpkg: a Debian host);
  # the files above, of this tree or of the tree <dir> configured alike;
  # and the .deb's copyright without them, which deb.cmake writes.
  function(data_embedded)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TREE;EMBEDS;NAMED;COMPONENTS;NOTICES;DEB_COPYRIGHT;DEB_BASE" "")
    data_static_runtime(embeds)
    if(data_WASI)
      set(embeds TRUE)
    endif()
    set(named FALSE)
    if(embeds AND DPKG_QUERY)
      set(named TRUE)
    endif()
    set(tree "${PROJECT_BINARY_DIR}")
    if(arg_TREE)
      set(tree "${arg_TREE}")
    endif()
    set(dir "${tree}/embedded")
    set(components "${dir}/components.json")
    set(notices "${dir}/THIRD-PARTY-NOTICES.txt")
    set(deb_copyright "${dir}/copyright")
    set(deb_base "${tree}/debian/copyright")
    data_set_outputs(
        EMBEDS embeds NAMED named COMPONENTS components NOTICES notices
        DEB_COPYRIGHT deb_copyright DEB_BASE deb_base
    )
  endfunction()

  # data_licences(<licences_out> <exceptions_out>): every SPDX licence and
  # exception that data_LICENCE_TABLE names, for a checker's list of
  # valid ones.
  function(data_licences licences_out exceptions_out)
    set(licences "")
    set(exceptions "")
    foreach(row IN LISTS data_LICENCE_TABLE)
      string(REPLACE "|" ";" row "${row}")
      list(GET row 2 expression)
      string(REGEX MATCHALL "WITH [^ )]+" with "${expression}")
      list(TRANSFORM with REPLACE "^WITH " "")
      list(APPEND exceptions ${with})
      string(REGEX REPLACE "WITH [^ )]+" "" expression "${expression}")
      string(REGEX MATCHALL "[^ ()]+" ids "${expression}")
      list(REMOVE_ITEM ids AND OR)
      list(APPEND licences ${ids})
    endforeach()
    list(REMOVE_DUPLICATES licences)
    list(REMOVE_DUPLICATES exceptions)
    set("${licences_out}" "${licences}" PARENT_SCOPE)
    set("${exceptions_out}" "${exceptions}" PARENT_SCOPE)
  endfunction()

  # data_name_embedded(<target>...): each target's link writes its map,
  # and the target data_embedded, built with all, names what they embed
  # from those maps, for a tree that makes .debs into their copyright too.
  function(data_name_embedded)
    data_embedded(COMPONENTS components NOTICES notices DEB_COPYRIGHT deb_copyright DEB_BASE deb_base)
    cmake_path(GET components PARENT_PATH dir)
    # The linker writes its map there, and makes no folder.
    file(MAKE_DIRECTORY "${dir}")
    set(maps "")
    foreach(target IN LISTS ARGN)
      set(map "${dir}/${target}.map")
      # -Xlinker, not -Wl: -Wl splits its argument at commas, which a path may hold.
      target_link_options("${target}" PRIVATE "SHELL:-Xlinker \"--Map=${map}\"")
      list(APPEND maps "${map}")
    endforeach()
    set(outputs "${components}" "${notices}")
    if(UNIX AND NOT data_WASI AND NOT data_RPM_TREE)
      list(APPEND outputs "${deb_copyright}")
    else()
      set(deb_base "")
    endif()
    set(crlf OFF)
    if(WIN32)
      set(crlf ON)
    endif()
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND "${CMAKE_COMMAND}" "-DMAPS=${maps}" "-DDIR=${dir}" "-DCRLF=${crlf}"
        "-DDEB_COPYRIGHT=${deb_base}" "-DDPKG_QUERY=${DPKG_QUERY}"
        -P "${CMAKE_CURRENT_FUNCTION_LIST_FILE}"
        DEPENDS ${ARGN} "${CMAKE_CURRENT_FUNCTION_LIST_FILE}" ${deb_base}
        COMMENT "Naming what the program embeds of its runtimes"
        VERBATIM
    )
    add_custom_target(data_embedded ALL DEPENDS ${outputs})
  endfunction()
  return()
endif()

# ---- As a script: read the maps, write the files ----

# A run that fails leaves no earlier run's files for cpack to take.
file(REMOVE "${DIR}/components.json" "${DIR}/THIRD-PARTY-NOTICES.txt" "${DIR}/copyright")

# dpkg's output, untranslated.
set(ENV{LC_ALL} C)
unset(ENV{LANGUAGE})
if(NOT DPKG_QUERY)
  message(FATAL_ERROR "cannot name what the program embeds: dpkg-query is not found")
endif()

# Every archive that the linker took a member from: GNU ld's map and
# wasm-ld's both name a member as <archive>(<member>), the archive's path
# at the start of a line or after a blank, and it may hold blanks itself.
# The project's own libdata.a is in the build tree.
cmake_path(GET DIR PARENT_PATH tree)
set(archives "")
foreach(map IN LISTS MAPS)
  # Read whole: a map's lines hold brackets, which would split a CMake list.
  file(READ "${map}" text)
  string(REGEX MATCHALL "[ \t\n]/[^\n(]*\\.a\\(" found "${text}")
  foreach(archive IN LISTS found)
    string(REGEX REPLACE "^[ \t\n](.*)\\($" "\\1" archive "${archive}")
    cmake_path(NORMAL_PATH archive)
    cmake_path(IS_PREFIX tree "${archive}" NORMALIZE own)
    if(NOT own)
      list(APPEND archives "${archive}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES archives)
list(SORT archives)

# The package of each archive, then its source and the licence table's row.
set(packages "")
foreach(archive IN LISTS archives)
  execute_process(
      COMMAND "${DPKG_QUERY}" -S "${archive}"
      OUTPUT_VARIABLE owner
      RESULT_VARIABLE result
      ERROR_QUIET
  )
  if(NOT result EQUAL 0)
    file(REAL_PATH "${archive}" real)
    execute_process(COMMAND "${DPKG_QUERY}" -S "${real}" OUTPUT_VARIABLE owner RESULT_VARIABLE result ERROR_QUIET)
  endif()
  if(NOT result EQUAL 0 OR NOT owner MATCHES "^([^:, ]+)(:[^:, ]+)?: ")
    message(FATAL_ERROR "The program embeds ${archive}, which is in no Debian package, so its licence cannot be named. Build with the distribution's toolchain, or with -Ddata_STATIC_RUNTIME=OFF.")
  endif()
  list(APPEND packages "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
endforeach()
list(REMOVE_DUPLICATES packages)

# One record a component, of one source package and version: the binary
# packages of one source (libgcc-12-dev, libstdc++-12-dev) are one
# component, which lists them.
set(heads "")
set(found "")
set(copyrights "")
foreach(package IN LISTS packages)
  execute_process(
      COMMAND "${DPKG_QUERY}" -W "-f=\${source:Package}|\${source:Version}|\${Version}|\${Package}|\${Architecture}" "${package}"
      OUTPUT_VARIABLE fields
      RESULT_VARIABLE result
  )
  string(REPLACE "|" ";" fields "${fields}")
  list(LENGTH fields count)
  if(NOT result EQUAL 0 OR NOT count EQUAL 5)
    message(FATAL_ERROR "dpkg-query knows no package ${package} (${result})")
  endif()
  list(POP_FRONT fields source source_version version binary architecture)
  set(row "")
  foreach(candidate IN LISTS data_LICENCE_TABLE)
    string(REPLACE "|" ";" candidate "${candidate}")
    list(GET candidate 0 pattern)
    if(source MATCHES "${pattern}")
      set(row "${candidate}")
    endif()
  endforeach()
  if(row STREQUAL "")
    message(FATAL_ERROR "The program embeds ${package}'s archives, of the source package ${source}, whose licence cmake/embedded.cmake does not know (data_LICENCE_TABLE).")
  endif()
  list(GET row 1 name)
  list(GET row 2 licence)
  list(GET row 3 source_required)
  # The upstream version: the package's, without epoch or Debian revision
  # (a cross toolchain's source, cross-toolchain-base 66, has its own).
  string(REGEX REPLACE "^[0-9]+:" "" upstream "${version}")
  string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
  # Debian's names and versions, and the table's licences, hold no quote
  # or backslash to escape.
  set(head "\"name\": \"${name}\", \"version\": \"${upstream}\", \"source\": \"${source}\", \"sourceVersion\": \"${source_version}\", \"licence\": \"${licence}\", \"sourceRequired\": ${source_required}")
  list(APPEND heads "${head}")
  list(APPEND found "${head}|{\"name\": \"${binary}\", \"version\": \"${version}\", \"architecture\": \"${architecture}\"}")
  string(REGEX REPLACE ":.*$" "" doc_name "${package}")
  file(REAL_PATH "/usr/share/doc/${doc_name}/copyright" copyright)
  if(NOT EXISTS "${copyright}")
    message(FATAL_ERROR "${package} has no copyright file, /usr/share/doc/${doc_name}/copyright")
  endif()
  list(APPEND copyrights "${copyright}")
endforeach()
# With the name first, the records sort by it.
list(REMOVE_DUPLICATES heads)
set(lines "")
foreach(head IN LISTS heads)
  set(listed "")
  foreach(entry IN LISTS found)
    string(FIND "${entry}" "${head}|" at)
    if(at EQUAL 0)
      string(LENGTH "${head}|" length)
      string(SUBSTRING "${entry}" ${length} -1 package)
      list(APPEND listed "${package}")
    endif()
  endforeach()
  list(SORT listed)
  list(JOIN listed ", " listed)
  list(APPEND lines "{${head}, \"packages\": [${listed}]}")
endforeach()
list(REMOVE_DUPLICATES lines)
list(SORT lines)
list(REMOVE_DUPLICATES copyrights)
list(SORT copyrights)

# The summary that heads the notices, one line a component.
set(summary "")
foreach(line IN LISTS lines)
  string(JSON name GET "${line}" name)
  string(JSON version GET "${line}" version)
  string(JSON source GET "${line}" source)
  string(JSON source_version GET "${line}" sourceVersion)
  string(JSON licence GET "${line}" licence)
  string(APPEND summary "  ${name} ${version} (Debian's ${source} ${source_version}): ${licence}\n")
endforeach()
set(intro "The program is linked with parts of these, as Debian's packages build them, each under its own licence:\n\n${summary}")

# The notices: the copyright files, and each common licence they name,
# which a system without /usr/share/common-licenses lacks; and the .deb's
# Comment (below): the same copyright files, stripped.
set(notices "${intro}\nTheir copyright files and the licences those name follow.\n")
set(comment "${intro}\nTheir copyright files follow.")
set(licences "")
foreach(copyright IN LISTS copyrights)
  file(READ "${copyright}" text)
  string(APPEND notices "\n\n==== ${copyright}\n\n${text}")
  string(STRIP "${text}" stripped)
  string(APPEND comment "\n\n==== ${copyright}\n\n${stripped}")
  string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9.+_-]*[A-Za-z0-9+_-]" named "${text}")
  foreach(licence IN LISTS named)
    if(EXISTS "${licence}" AND NOT IS_DIRECTORY "${licence}")
      file(REAL_PATH "${licence}" licence)
      list(APPEND licences "${licence}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES licences)
list(SORT licences)
foreach(licence IN LISTS licences)
  file(READ "${licence}" text)
  string(APPEND notices "\n\n==== ${licence}\n\n${text}")
endforeach()
if(CRLF)
  string(REPLACE "\n" "\r\n" notices "${notices}")
endif()

file(MAKE_DIRECTORY "${DIR}")
list(JOIN lines ",\n  " components)
file(WRITE "${DIR}/components.json" "[\n  ${components}\n]\n")
file(WRITE "${DIR}/THIRD-PARTY-NOTICES.txt" "${notices}")

# The .deb's copyright: its header paragraph's Comment names the
# components and holds their copyright files, which name the common
# licences that every Debian system has.
if(DEB_COPYRIGHT)
  # A field's continuation lines start with a blank; an empty one is ".".
  string(REPLACE "\n" "\n " comment "${comment}")
  string(REGEX REPLACE "\n [ \t]*\n" "\n .\n" comment "${comment}")
  string(REGEX REPLACE "\n [ \t]*\n" "\n .\n" comment "${comment}")
  string(REGEX REPLACE "\n [ \t]*$" "" comment "${comment}")
  file(READ "${DEB_COPYRIGHT}" copyright)
  string(FIND "${copyright}" "\n\n" end)
  string(SUBSTRING "${copyright}" 0 ${end} header)
  string(SUBSTRING "${copyright}" ${end} -1 rest)
  file(WRITE "${DIR}/copyright" "${header}\nComment: ${comment}${rest}")
endif()
