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
#                    "version" and "architecture", as dpkg gives them, and
#                    the file names of those "archives"
#   THIRD-PARTY-NOTICES.txt  each component with its version and licence;
#                    for each whose source is required, where that source
#                    is and how to relink the program with a modified
#                    library; then its packages' copyright files and the
#                    common licences they name, as they are on this
#                    machine
#   copyright        in a tree that makes .debs, the program's: the
#                    project's own (data_deb_copyright(), deb.cmake's) with
#                    a Comment that names the components and holds their
#                    copyright files
#
# Nothing is listed by hand but the licences of each toolchain source
# package (data_LICENCE_TABLE), by the members they cover: a new
# architecture or compiler release needs no entry. A shared-runtime build
# embeds none, and its packages carry no notices.
#
# Reads cmake/facts.cmake, data_STATIC_RUNTIME, dpkg-query's row of
# cmake/tools.cmake (data_find_tool()) and, where deb.cmake is included,
# data_deb_copyright(). Defines data_embedded() (whether
# the program embeds its runtimes is its EMBEDS, stated there alone),
# data_static_runtime(), data_name_embedded() and the target
# data_embedded.
#
# As a script: cmake -D MAPS=<map;...> -D DIR=<dir> -D CRLF=<bool>
#   -D DPKG_QUERY=<dpkg-query> -D SOURCE_RELEASE=<the source release's
#   file name> [-D DEB_COPYRIGHT=<copyright>] -P embedded.cmake
# (CRLF: the notices end their lines as Windows does.)
cmake_minimum_required(VERSION 3.25)

# The licences of what a binary may embed, by Debian source package:
# <pattern of the source's name>|<component>|<pattern of a member the link
# took, as "<archive's file name>(<member>)", or nothing for every
# link>|<SPDX expression>|<whether that licence asks for its source to go
# with the program: true or false>. A component's licence is every
# expression of its rows that the link matched, joined by AND; its source
# is required where one of them asks for it. glibc's LGPL does; the
# others ask nothing of a program that embeds them.
#
# Each row is read from the package's own copyright file
# (/usr/share/doc/<package>/copyright), by one rule of two:
# - Machine-readable (DEP-5: mingw-w64, wasi-libc, llvm-toolchain-14):
#   the Files: stanzas that cover the sources of the members linked, each
#   License: short name as SPDX's id. "Files: *" counts for every link
#   (wasi-libc's dlmalloc.o: CC0-1.0). A stanza that names files counts
#   where the link took a member built from one (mingw-w64's
#   mingw_pformat.o: Lucent and Keith-Marshall; strtodnrp.o: David-Gay).
#   One that covers a folder, whose members the copyright file cannot
#   name, counts where the link took a member that the folder builds, one
#   such member standing for it in the row (mingw-w64-crt/crt/*:
#   libmingw32.a; mingw-w64-crt/gdtoa/*: gdtoa.o, which strtodg.o and
#   gmisc.o need; winpthreads/*: libpthread.a, and its header pthread.h's
#   BSD-3-clause-Lockless with it; wasi-libc's cloudlibc/*: read.o, and
#   musl/*: vfprintf.o, with musl's public-domain headers). Debian's
#   names that SPDX lacks are LicenseRef-<name> (public-domain,
#   Keith-Marshall); its Lucent and David-Gay texts are SPDX's SMLNJ, but
#   for the holder's name.
# - Prose (glibc, gcc-12, gcc-mingw-w64): the licence the file gives the
#   libraries as a whole, and that of each part it, or the part's own
#   source, names by file where the link took that file's member. glibc's
#   other portions (the resolver, Sun RPC, libidn, libm...) are in no
#   member that the program links; libstdc++'s cp-demangle.o is
#   libiberty's, under the GPL 2 with the linking exception.
# LLVM's runtimes: Debian's copyright gives only LLVM's current licence;
# libc++'s, libc++abi's and compiler-rt's own LICENSE.TXT keep the legacy
# licence, NCSA or MIT, for their code from before the relicensing.
set(
    data_LICENCE_TABLE
    "^glibc$|glibc||LGPL-2.1-or-later|true"
    "^cross-toolchain-base|glibc||LGPL-2.1-or-later|true"
    "^gcc-[0-9]+(-cross(-[a-z]+)?)?$|gcc||GPL-3.0-or-later WITH GCC-exception-3.1|false"
    "^gcc-[0-9]+(-cross(-[a-z]+)?)?$|gcc|^libstdc[+][+][.]a[(]cp-demangle[.]o[)]$|GPL-2.0-or-later WITH GCC-exception-2.0|false"
    "^gcc-mingw-w64$|gcc||GPL-3.0-or-later WITH GCC-exception-3.1|false"
    "^gcc-mingw-w64$|gcc|^libstdc[+][+][.]a[(]cp-demangle[.]o[)]$|GPL-2.0-or-later WITH GCC-exception-2.0|false"
    "^mingw-w64$|mingw-w64||ZPL-2.1|false"
    "^mingw-w64$|mingw-w64|^libmingw32[.]a[(]|LicenseRef-public-domain|false"
    "^mingw-w64$|mingw-w64|^libmingwex[.]a[(].*gdtoa[.]o[)]$|SMLNJ|false"
    "^mingw-w64$|mingw-w64|^libmingwex[.]a[(].*mingw_pformat[.]o[)]$|SMLNJ|false"
    "^mingw-w64$|mingw-w64|^libmingwex[.]a[(].*strtodnrp[.]o[)]$|SMLNJ|false"
    "^mingw-w64$|mingw-w64|^libmingwex[.]a[(].*mingw_pformat[.]o[)]$|LicenseRef-Keith-Marshall|false"
    "^mingw-w64$|mingw-w64|^lib(win)?pthread[.]a[(]|MIT|false"
    "^mingw-w64$|mingw-w64|^lib(win)?pthread[.]a[(]|BSD-3-Clause|false"
    "^wasi-libc$|wasi-libc||CC0-1.0|false"
    "^wasi-libc$|wasi-libc|^libc[.]a[(]read[.]o[)]$|BSD-2-Clause|false"
    "^wasi-libc$|wasi-libc|^libc[.]a[(]vfprintf[.]o[)]$|MIT|false"
    "^wasi-libc$|wasi-libc|^libc[.]a[(]vfprintf[.]o[)]$|LicenseRef-public-domain|false"
    "^llvm-toolchain-[0-9]+$|llvm||Apache-2.0 WITH LLVM-exception|false"
    "^llvm-toolchain-[0-9]+$|llvm|^libc[+][+](abi)?[.]a[(]|NCSA OR MIT|false"
    "^llvm-toolchain-[0-9]+$|llvm|^libclang_rt[.]|NCSA OR MIT|false"
)

if(NOT CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  # data_static_runtime(<out>): whether the program's link (and on
  # Windows the DLL's) asks for the static C and C++ runtimes: where it
  # embeds them (data_embedded(EMBEDS)) and is no WASI module, which has
  # no other kind.
  function(data_static_runtime out)
    data_embedded(EMBEDS embeds)
    if(embeds AND NOT data_WASI)
      set("${out}" TRUE PARENT_SCOPE)
    else()
      set("${out}" FALSE PARENT_SCOPE)
    endif()
  endfunction()

  data_find_tool(DPKG_QUERY)

  # data_embedded([TREE <dir>] [EMBEDS <out>] [TARGETS <out>] [NAMED <out>]
  #               [COMPONENTS <out>] [NOTICES <out>] [DEB_COPYRIGHT <out>]):
  # whether the program embeds its runtimes; the targets whose links embed
  # them; whether this tree can name them (with dpkg: a
  # Debian host); and the files above, of this tree or of the tree <dir>
  # configured alike.
  function(data_embedded)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "TREE;EMBEDS;TARGETS;NAMED;COMPONENTS;NOTICES;DEB_COPYRIGHT" "")
    # The one statement of whether the program embeds its runtimes: a
    # GCC-like toolchain links them statically when data_STATIC_RUNTIME
    # asks; a WASI module always holds them.
    set(embeds FALSE)
    if((data_STATIC_RUNTIME AND data_GCC_LIKE) OR data_WASI)
      set(embeds TRUE)
    endif()
    # The targets whose links embed them: the program, and a Windows DLL
    # linked statically too (CMakeLists.txt).
    set(targets "")
    if(embeds)
      set(targets data-report)
      if(WIN32 AND data_SHARED)
        list(APPEND targets data_data)
      endif()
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
    data_set_outputs(
        EMBEDS embeds TARGETS targets NAMED named COMPONENTS components NOTICES notices
        DEB_COPYRIGHT deb_copyright
    )
  endfunction()

  # data_name_embedded(<target>...): each target's link writes its map,
  # and the target data_embedded, built with all, names what they embed
  # from those maps, for a tree that makes .debs into their copyright too.
  function(data_name_embedded)
    data_embedded(COMPONENTS components NOTICES notices DEB_COPYRIGHT deb_copyright)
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
    # A tree that makes .debs (cmake/pack/deb.cmake) gives the project's
    # own copyright, which the program's extends.
    set(deb_base "")
    if(COMMAND data_deb_copyright)
      data_deb_copyright(deb_base)
      list(APPEND outputs "${deb_copyright}")
    endif()
    data_source_release(TARBALL source_release)
    set(crlf OFF)
    if(WIN32)
      set(crlf ON)
    endif()
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND "${CMAKE_COMMAND}" "-DMAPS=${maps}" "-DDIR=${dir}" "-DCRLF=${crlf}"
        "-DSOURCE_RELEASE=${source_release}"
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

# Every archive that the linker took a member from, and the members: GNU
# ld's map and wasm-ld's both name a member as <archive>(<member>), the
# archive's path at the start of a line or after a blank, and it may hold
# blanks itself. The project's own libdata.a is in the build tree.
cmake_path(GET DIR PARENT_PATH tree)
set(archives "")
# <archive>|<archive's file name>(<member>), for the licence table's rows.
set(members "")
foreach(map IN LISTS MAPS)
  # Read whole: a map's lines hold brackets, which would split a CMake list.
  file(READ "${map}" text)
  string(REGEX MATCHALL "[ \t\n]/[^\n(]*\\.a\\([^\n()]*\\)" found "${text}")
  foreach(entry IN LISTS found)
    string(REGEX REPLACE "^[ \t\n](.*)\\(([^()]*)\\)$" "\\1" archive "${entry}")
    string(REGEX REPLACE "^[ \t\n](.*)\\(([^()]*)\\)$" "\\2" member "${entry}")
    cmake_path(NORMAL_PATH archive)
    cmake_path(IS_PREFIX tree "${archive}" NORMALIZE own)
    if(NOT own)
      list(APPEND archives "${archive}")
      cmake_path(GET archive FILENAME file_name)
      list(APPEND members "${archive}|${file_name}(${member})")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES archives)
list(SORT archives)
list(REMOVE_DUPLICATES members)

# The package of each archive, and what the link took from it:
# <package>|<archive's file name>(<member>).
set(packages "")
set(taken "")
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
  set(package "${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  list(APPEND packages "${package}")
  foreach(entry IN LISTS members)
    string(FIND "${entry}" "${archive}|" at)
    if(at EQUAL 0)
      string(REGEX REPLACE "^[^|]*[|]" "${package}|" entry "${entry}")
      list(APPEND taken "${entry}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES packages)

# Each package's fields, as dpkg gives them: <package>|<source>|<source
# version>|<version>|<binary name>|<architecture>; and its copyright file.
set(infos "")
set(sources "")
set(copyrights "")
foreach(package IN LISTS packages)
  execute_process(
      COMMAND "${DPKG_QUERY}" -W "-f=\${source:Package}|\${source:Version}|\${Version}|\${Package}|\${Architecture}" "${package}"
      OUTPUT_VARIABLE fields
      RESULT_VARIABLE result
  )
  string(REPLACE "|" ";" checked "${fields}")
  list(LENGTH checked count)
  if(NOT result EQUAL 0 OR NOT count EQUAL 5)
    message(FATAL_ERROR "dpkg-query knows no package ${package} (${result})")
  endif()
  list(APPEND infos "${package}|${fields}")
  list(GET checked 0 source)
  list(APPEND sources "${source}")
  string(REGEX REPLACE ":.*$" "" doc_name "${package}")
  file(REAL_PATH "/usr/share/doc/${doc_name}/copyright" copyright)
  if(NOT EXISTS "${copyright}")
    message(FATAL_ERROR "${package} has no copyright file, /usr/share/doc/${doc_name}/copyright")
  endif()
  list(APPEND copyrights "${copyright}")
endforeach()
list(REMOVE_DUPLICATES sources)

# One record a component, of one source package and version: the binary
# packages of one source (libgcc-12-dev, libstdc++-12-dev) are one
# component, which lists them, and its licence covers what the link took
# from any of them.
set(lines "")
foreach(source IN LISTS sources)
  set(listed "")
  set(source_members "")
  foreach(info IN LISTS infos)
    string(REPLACE "|" ";" info "${info}")
    list(POP_FRONT info package info_source info_source_version info_version binary architecture)
    if(NOT info_source STREQUAL source)
      continue()
    endif()
    set(source_version "${info_source_version}")
    set(version "${info_version}")
    set(package_archives "")
    foreach(entry IN LISTS taken)
      string(FIND "${entry}" "${package}|" at)
      if(at EQUAL 0)
        string(REGEX REPLACE "^[^|]*[|]" "" entry "${entry}")
        list(APPEND source_members "${entry}")
        string(REGEX REPLACE "[(].*$" "" entry "${entry}")
        list(APPEND package_archives "\"${entry}\"")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES package_archives)
    list(SORT package_archives)
    list(JOIN package_archives ", " package_archives)
    list(APPEND listed "{\"name\": \"${binary}\", \"version\": \"${version}\", \"architecture\": \"${architecture}\", \"archives\": [${package_archives}]}")
  endforeach()
  set(name "")
  set(licences "")
  set(source_required false)
  foreach(row IN LISTS data_LICENCE_TABLE)
    string(REPLACE "|" ";" row "${row}")
    list(POP_FRONT row pattern component member_pattern expression required)
    if(NOT source MATCHES "${pattern}")
      continue()
    endif()
    set(name "${component}")
    set(matched FALSE)
    if(member_pattern STREQUAL "")
      set(matched TRUE)
    else()
      foreach(member IN LISTS source_members)
        if(member MATCHES "${member_pattern}")
          set(matched TRUE)
          break()
        endif()
      endforeach()
    endif()
    if(matched)
      if(expression MATCHES " OR ")
        set(expression "(${expression})")
      endif()
      list(APPEND licences "${expression}")
      if(required)
        set(source_required true)
      endif()
    endif()
  endforeach()
  if(name STREQUAL "")
    message(FATAL_ERROR "The program embeds archives of the source package ${source}, whose licence cmake/embedded.cmake does not know (data_LICENCE_TABLE).")
  endif()
  list(REMOVE_DUPLICATES licences)
  list(JOIN licences " AND " licence)
  # The upstream version: the package's, without epoch or Debian revision
  # (a cross toolchain's source, cross-toolchain-base 66, has its own).
  string(REGEX REPLACE "^[0-9]+:" "" upstream "${version}")
  string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
  list(SORT listed)
  list(JOIN listed ", " listed)
  # Debian's names and versions, and the table's licences, hold no quote
  # or backslash to escape. With the name first, the records sort by it.
  list(APPEND lines "{\"name\": \"${name}\", \"version\": \"${upstream}\", \"source\": \"${source}\", \"sourceVersion\": \"${source_version}\", \"licence\": \"${licence}\", \"sourceRequired\": ${source_required}, \"packages\": [${listed}]}")
endforeach()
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

# Where a licence asks for the source to go with the program (glibc's LGPL,
# section 6), where that source is and how to relink the program with a
# modified library. The release carries the source package beside the
# packages (cmake/make-release.cmake).
foreach(line IN LISTS lines)
  string(JSON required GET "${line}" sourceRequired)
  if(NOT required)
    continue()
  endif()
  string(JSON name GET "${line}" name)
  string(JSON source GET "${line}" source)
  string(JSON source_version GET "${line}" sourceVersion)
  string(REGEX REPLACE "^[0-9]+:" "" file_version "${source_version}")
  string(REPLACE "+" "%2B" url_version "${source_version}")
  string(REPLACE ":" "%3A" url_version "${url_version}")
  string(
      APPEND intro "\n${name}'s source, as its licence asks, is Debian's source package\n"
      "${source}_${file_version}.dsc with the tarballs it names: beside these\n"
      "packages in the project's release folder (listed in its SHA256SUMS), in\n"
      "Debian's archive, and at\nhttps://snapshot.debian.org/package/${source}/${url_version}/.\n"
      "To relink the program with a modified ${name}: build the project's source\n"
      "release, ${SOURCE_RELEASE}, against it (with -Ddata_STATIC_RUNTIME=OFF\n"
      "for a dynamically linked program), or link the installed static library\n"
      "libdata.a and main's object, compiled from main.cpp of that release,\n"
      "with it.\n"
  )
endforeach()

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
