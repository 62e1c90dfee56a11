# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D NINJA=<ninja> -D TREE=<tree> -D TARGETS=<target;...>
#       -D COMPONENTS=<components.json> -D NOTICES=<THIRD-PARTY-NOTICES.txt>
#       -D ARCHIVE=<.tar.gz or .zip> -D DPKG_QUERY=<dpkg-query>
#       [-D DPKG_DEB=<dpkg-deb> -D DEB=<.deb> -D DEB_COPYRIGHT=<copyright>]
#       [-D RPM_TOOL=<rpm> -D RPM=<.rpm> -D RPM_TREE=<its tree>
#        -D RPM_COMPONENTS=<its tree's components.json> -D RPM_NOTICES=<its
#        tree's notices> -D LICENCE=<the project's>]
#       -D WORK_DIR=<dir> -P check-embedded.cmake
#
# The packages of a program that embeds its runtimes say what it embeds, as
# the linker itself names it: each target is linked again, as its tree's
# Ninja build links it, with the linker's --trace, which names every
# archive member it loads; dpkg-query names each archive's package and its
# source, and this test's own table (below) each source's licence. Against
# that: components.json (which the SBOM reads) has exactly those parts; the
# notices name every part, say where the source is that a part's licence
# asks for (Debian's .dsc of the embedded version), hold word for word a
# copyright file of each part's Debian source and each common licence those
# name, and ship in the archive, at its top; the .deb's copyright holds the
# same, its Built-Using names the sources to be kept and Static-Built-Using
# the rest; the RPM carries the notices with its licence, provides
# bundled() of each part, and its License covers them.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/unpack.cmake")

set(ENV{LC_ALL} C)
unset(ENV{LANGUAGE})
set(problems "")

# This test's own statement of each toolchain source's licences, read from
# its packages' copyright files (cmake/embedded.cmake says by which rule),
# kept apart from the build's: <pattern of the source>|<part>|<pattern of
# a member the link took, "<archive's file name>(<member>)", or nothing
# for any link>|<SPDX licence>|<whether it asks for its source to be kept>.
set(
    licence_table
    "^glibc$|glibc||LGPL-2.1-or-later|true"
    "^cross-toolchain-base|glibc||LGPL-2.1-or-later|true"
    "^gcc-[0-9]+(-cross(-[a-z]+)?)?$|gcc||GPL-3.0-or-later WITH GCC-exception-3.1|false"
    "^gcc-mingw-w64$|gcc||GPL-3.0-or-later WITH GCC-exception-3.1|false"
    "^gcc-|gcc|^libstdc[+][+][.]a[(]cp-demangle[.]o[)]$|GPL-2.0-or-later WITH GCC-exception-2.0|false"
    "^mingw-w64$|mingw-w64||ZPL-2.1|false"
    "^mingw-w64$|mingw-w64|^libmingw32[.]a[(]|LicenseRef-public-domain|false"
    "^mingw-w64$|mingw-w64|^libmingwex[.]a[(].*-gdtoa[.]o[)]$|SMLNJ|false"
    "^mingw-w64$|mingw-w64|^libmingwex[.]a[(].*-mingw_pformat[.]o[)]$|LicenseRef-Keith-Marshall|false"
    "^mingw-w64$|mingw-w64|^libpthread[.]a[(]libwinpthread|MIT|false"
    "^mingw-w64$|mingw-w64|^libpthread[.]a[(]libwinpthread|BSD-3-Clause|false"
    "^wasi-libc$|wasi-libc||CC0-1.0|false"
    "^wasi-libc$|wasi-libc|^libc[.]a[(]read[.]o[)]$|BSD-2-Clause|false"
    "^wasi-libc$|wasi-libc|^libc[.]a[(]vfprintf[.]o[)]$|MIT|false"
    "^wasi-libc$|wasi-libc|^libc[.]a[(]vfprintf[.]o[)]$|LicenseRef-public-domain|false"
    "^llvm-toolchain-[0-9]+$|llvm||Apache-2.0 WITH LLVM-exception|false"
    "^llvm-toolchain-[0-9]+$|llvm|^libc[+][+]|NCSA OR MIT|false"
    "^llvm-toolchain-[0-9]+$|llvm|^libclang_rt|NCSA OR MIT|false"
)
# The Files: * licence of a machine-readable copyright file, by Debian's
# name, as SPDX writes it: each part's licence must hold it.
set(
    debian_names
    "CC0-1.0|CC0-1.0"
    "ZPL-2.1|ZPL-2.1"
    "APACHE-2-LLVM-EXCEPTIONS|Apache-2.0 WITH LLVM-exception"
)

# data_linked(<out> <tree> <target>...): what linking each target again in
# <tree> takes from archives outside it, one "<archive>|<archive's file
# name>(<member>)" each. GNU ld's --trace, given twice, prints a member
# as "(<archive>)<member>"; wasm-ld's as "<archive>(<member>)".
function(data_linked out tree)
  set(linked "")
  foreach(target IN LISTS ARGN)
    data_run_checked("${NINJA}" -C "${tree}" -t commands "${target}" OUTPUT_VARIABLE commands)
    string(STRIP "${commands}" commands)
    string(REGEX REPLACE "^.*\n" "" command "${commands}")
    string(REGEX REPLACE "^: && " "" command "${command}")
    string(REGEX REPLACE " && :$" "" command "${command}")
    separate_arguments(arguments UNIX_COMMAND "${command}")
    # The same link, but for its outputs: the map, the import library,
    # and the file, which go to the work folder or nowhere.
    set(relink "")
    set(skip "")
    foreach(argument IN LISTS arguments)
      if(skip STREQUAL "output")
        cmake_path(GET argument EXTENSION LAST_ONLY extension)
        list(APPEND relink "${WORK_DIR}/relinked-${target}${extension}")
      elseif(skip STREQUAL "option")
      elseif(argument STREQUAL "-Xlinker")
        set(skip "linker")
        continue()
      elseif(skip STREQUAL "linker" AND argument MATCHES "^--Map=")
      elseif(skip STREQUAL "linker")
        list(APPEND relink -Xlinker "${argument}")
      elseif(argument MATCHES "^-Wl,--out-implib,")
      elseif(argument STREQUAL "-o")
        list(APPEND relink -o)
        set(skip "output")
        continue()
      else()
        list(APPEND relink "${argument}")
      endif()
      set(skip "")
    endforeach()
    execute_process(
        COMMAND ${relink} -Xlinker --trace -Xlinker --trace
        WORKING_DIRECTORY "${tree}"
        OUTPUT_VARIABLE trace
        ERROR_VARIABLE errors
        RESULT_VARIABLE result
    )
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "Linking ${target} again with --trace failed (${result}): ${relink}\n${errors}")
    endif()
    string(REPLACE "\n" ";" lines "${trace}")
    foreach(line IN LISTS lines)
      # (A failed match clears the other's groups: one at a time.)
      set(archive "")
      if(line MATCHES "^[(](.*[.]a)[)]([^()]+)$")
        set(archive "${CMAKE_MATCH_1}")
        set(member "${CMAKE_MATCH_2}")
      elseif(line MATCHES "^(.*[.]a)[(]([^()]+)[)]$")
        set(archive "${CMAKE_MATCH_1}")
        set(member "${CMAKE_MATCH_2}")
      endif()
      if(NOT archive STREQUAL "")
        cmake_path(ABSOLUTE_PATH archive BASE_DIRECTORY "${tree}" NORMALIZE)
        cmake_path(IS_PREFIX tree "${archive}" NORMALIZE own)
        if(NOT own)
          cmake_path(GET archive FILENAME name)
          list(APPEND linked "${archive}|${name}(${member})")
        endif()
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES linked)
  if(linked STREQUAL "")
    message(FATAL_ERROR "Linked again, ${ARGN} take no member of any archive outside ${tree}: the program embeds nothing")
  endif()
  set("${out}" "${linked}" PARENT_SCOPE)
endfunction()

# data_oracle(<out> <tree> <target>...): the parts that the targets'
# link embeds, each a JSON object of the fields components.json has, in
# the order of their names: dpkg-query's packages and sources of the
# archives, and this test's licences.
function(data_oracle out tree)
  data_linked(linked "${tree}" ${ARGN})
  set(archives "${linked}")
  list(TRANSFORM archives REPLACE "[|].*$" "")
  list(REMOVE_DUPLICATES archives)
  # <source>|<source version>|<version>|<package>|<architecture>|<member>
  set(taken "")
  foreach(archive IN LISTS archives)
    file(REAL_PATH "${archive}" real)
    execute_process(COMMAND "${DPKG_QUERY}" -S "${archive}" OUTPUT_VARIABLE owner RESULT_VARIABLE result ERROR_QUIET)
    if(NOT result EQUAL 0)
      execute_process(COMMAND "${DPKG_QUERY}" -S "${real}" OUTPUT_VARIABLE owner RESULT_VARIABLE result ERROR_QUIET)
    endif()
    if(NOT result EQUAL 0 OR NOT owner MATCHES "^([^:, ]+(:[^:, ]+)?): ")
      message(FATAL_ERROR "dpkg-query -S knows no package of ${archive}")
    endif()
    data_run_checked(
        "${DPKG_QUERY}" -W "-f=\${source:Package}|\${source:Version}|\${Version}|\${Package}|\${Architecture}"
        "${CMAKE_MATCH_1}" OUTPUT_VARIABLE fields
    )
    foreach(entry IN LISTS linked)
      string(FIND "${entry}" "${archive}|" at)
      if(at EQUAL 0)
        string(REGEX REPLACE "^[^|]*[|]" "" member "${entry}")
        list(APPEND taken "${fields}|${member}")
      endif()
    endforeach()
  endforeach()
  set(sources "${taken}")
  list(TRANSFORM sources REPLACE "[|].*$" "")
  list(REMOVE_DUPLICATES sources)
  set(parts "")
  foreach(source IN LISTS sources)
    set(name "")
    set(terms "")
    set(kept false)
    set(packages "")
    set(members "")
    set(package_archives "")
    foreach(entry IN LISTS taken)
      string(REPLACE "|" ";" fields "${entry}")
      list(POP_FRONT fields entry_source source_version version package architecture member)
      if(entry_source STREQUAL source)
        list(APPEND packages "${package}|${version}|${architecture}")
        list(APPEND members "${member}")
        string(REGEX REPLACE "[(].*$" "" archive "${member}")
        list(APPEND package_archives "${package}|\"${archive}\"")
        set(part_version "${version}")
        set(part_source_version "${source_version}")
      endif()
    endforeach()
    foreach(row IN LISTS licence_table)
      string(REPLACE "|" ";" row "${row}")
      list(POP_FRONT row pattern part member_pattern licence keep)
      if(NOT source MATCHES "${pattern}")
        continue()
      endif()
      set(name "${part}")
      set(matched FALSE)
      if(member_pattern STREQUAL "")
        set(matched TRUE)
      endif()
      foreach(member IN LISTS members)
        if(member MATCHES "${member_pattern}")
          set(matched TRUE)
        endif()
      endforeach()
      if(matched)
        if(licence MATCHES " OR ")
          set(licence "(${licence})")
        endif()
        list(APPEND terms "${licence}")
        if(keep)
          set(kept true)
        endif()
      endif()
    endforeach()
    if(name STREQUAL "")
      message(FATAL_ERROR "The link embeds the source package ${source}, whose licence this test does not know")
    endif()
    list(REMOVE_DUPLICATES terms)
    list(JOIN terms " AND " licence)
    # Each package with the archives the link took from it.
    list(REMOVE_DUPLICATES packages)
    list(SORT packages)
    set(objects "")
    foreach(entry IN LISTS packages)
      string(REPLACE "|" ";" fields "${entry}")
      list(POP_FRONT fields package version architecture)
      set(files "")
      foreach(file IN LISTS package_archives)
        string(FIND "${file}" "${package}|" at)
        if(at EQUAL 0)
          string(REGEX REPLACE "^[^|]*[|]" "" file "${file}")
          list(APPEND files "${file}")
        endif()
      endforeach()
      list(REMOVE_DUPLICATES files)
      list(SORT files)
      list(JOIN files ", " files)
      list(APPEND objects "{\"name\": \"${package}\", \"version\": \"${version}\", \"architecture\": \"${architecture}\", \"archives\": [${files}]}")
    endforeach()
    list(JOIN objects ", " packages)
    string(REGEX REPLACE "^[0-9]+:" "" upstream "${part_version}")
    string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
    list(APPEND parts "{\"name\": \"${name}\", \"version\": \"${upstream}\", \"source\": \"${source}\", \"sourceVersion\": \"${part_source_version}\", \"licence\": \"${licence}\", \"sourceRequired\": ${kept}, \"packages\": [${packages}]}")
  endforeach()
  list(SORT parts)
  set("${out}" "${parts}" PARENT_SCOPE)
endfunction()

# <file>, the build's components.json, names exactly <parts>.
function(data_expect_components file parts)
  file(READ "${file}" json)
  string(JSON count LENGTH "${json}")
  list(LENGTH parts want)
  set(got "")
  set(at 0)
  while(at LESS count)
    string(JSON part GET "${json}" ${at})
    list(APPEND got "${part}")
    math(EXPR at "${at} + 1")
  endwhile()
  set(same TRUE)
  if(NOT count EQUAL want)
    set(same FALSE)
  else()
    foreach(mine theirs IN ZIP_LISTS parts got)
      string(JSON equal EQUAL "${mine}" "${theirs}")
      if(NOT equal)
        set(same FALSE)
      endif()
    endforeach()
  endif()
  if(NOT same)
    list(JOIN got "\n    " got)
    list(JOIN parts "\n    " parts)
    list(APPEND problems "${file} names\n    ${got}\n  where the link embeds\n    ${parts}")
  endif()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# What <parts> call for: each part's line of the notices' summary; the
# .dsc files of the sources to be kept; the Built-Using and
# Static-Built-Using fields; the RPM's Provides and the licences its
# License adds to the project's.
function(data_expected_lines parts)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SUMMARY;DSC;BUILT_USING;STATIC_BUILT_USING;PROVIDES;LICENCE" "")
  set(summary "")
  set(dsc "")
  set(built_using "")
  set(static_built_using "")
  set(provides "")
  set(licence "")
  foreach(part IN LISTS parts)
    string(JSON name GET "${part}" name)
    string(JSON version GET "${part}" version)
    string(JSON source GET "${part}" source)
    string(JSON source_version GET "${part}" sourceVersion)
    string(JSON expression GET "${part}" licence)
    string(JSON keep GET "${part}" sourceRequired)
    list(APPEND summary "  ${name} ${version} (Debian's ${source} ${source_version}): ${expression}")
    if(keep)
      list(APPEND built_using "${source} (= ${source_version})")
      string(REGEX REPLACE "^[0-9]+:" "" file_version "${source_version}")
      list(APPEND dsc "${source}_${file_version}.dsc")
    else()
      list(APPEND static_built_using "${source} (= ${source_version})")
    endif()
    list(APPEND provides "bundled(${name}) = ${version}")
    if(expression MATCHES " OR ")
      set(expression "(${expression})")
    endif()
    string(APPEND licence " AND ${expression}")
  endforeach()
  list(JOIN built_using ", " built_using)
  list(JOIN static_built_using ", " static_built_using)
  foreach(field IN ITEMS SUMMARY DSC BUILT_USING STATIC_BUILT_USING PROVIDES LICENCE)
    if(DEFINED arg_${field})
      string(TOLOWER "${field}" variable)
      set("${arg_${field}}" "${${variable}}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# <text> holds each of <lines>, each with <indent> before it.
function(data_expect_lines text what indent)
  foreach(line IN LISTS ARGN)
    string(FIND "${text}" "\n${indent}${line}\n" at)
    if(at EQUAL -1)
      list(APPEND problems "${what} does not name [${line}]")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# <text> names each .dsc of <dsc> where it says where the source is.
function(data_expect_sources text what)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  foreach(file IN LISTS ARGN)
    string(FIND "${text}" "source package ${file} with the tarballs it names" at)
    if(at EQUAL -1)
      list(APPEND problems "${what} does not say where the source is: no ${file}")
    endif()
  endforeach()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

# <file> of <package> is <expected>, byte for byte.
function(data_expect_same package file expected)
  if(NOT EXISTS "${file}" OR IS_DIRECTORY "${file}")
    list(APPEND problems "${package} holds no ${file}")
  else()
    file(SHA256 "${file}" got)
    file(SHA256 "${expected}" want)
    if(NOT got STREQUAL want)
      list(APPEND problems "${file} of ${package} is not ${expected}")
    endif()
  endif()
  set(problems "${problems}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
data_oracle(parts "${TREE}" ${TARGETS})
data_expect_components("${COMPONENTS}" "${parts}")
data_expected_lines("${parts}" SUMMARY summary DSC dsc BUILT_USING built_using STATIC_BUILT_USING static_built_using)
file(READ "${NOTICES}" notices)
string(REPLACE "\r\n" "\n" notices "${notices}")
data_expect_lines("${notices}" "${NOTICES}" "" ${summary})
data_expect_sources("${notices}" "${NOTICES}" ${dsc})

# Whether <notices> hold <text>, the text of <file>, under its own heading.
function(data_holds out notices file text)
  string(FIND "${notices}" "\n==== ${file}\n\n${text}" at)
  if(at EQUAL -1)
    set("${out}" FALSE PARENT_SCOPE)
  else()
    set("${out}" TRUE PARENT_SCOPE)
  endif()
endfunction()

# Each part's source: one of its installed packages' copyright files; and
# each licence of this system that those name by its whole path (a full
# stop after it ends a sentence). A machine-readable copyright file's
# Files: * licence is in the part's.
data_run_checked("${DPKG_QUERY}" -W "-f=\${source:Package}|\${Package}\n" OUTPUT_VARIABLE installed)
string(REPLACE "\n" ";" installed "${installed}")
file(GLOB common LIST_DIRECTORIES FALSE /usr/share/common-licenses/*)
set(licences "")
foreach(part IN LISTS parts)
  string(JSON source GET "${part}" source)
  string(JSON expression GET "${part}" licence)
  set(held FALSE)
  set(candidates "")
  foreach(entry IN LISTS installed)
    string(FIND "${entry}" "${source}|" at)
    if(NOT at EQUAL 0)
      continue()
    endif()
    string(REGEX REPLACE "^[^|]*[|]([^:]*).*" "\\1" package "${entry}")
    set(copyright "/usr/share/doc/${package}/copyright")
    if(NOT EXISTS "${copyright}")
      continue()
    endif()
    file(REAL_PATH "${copyright}" copyright)
    list(APPEND candidates "${copyright}")
    file(READ "${copyright}" text)
    data_holds(found "${notices}" "${copyright}" "${text}")
    if(NOT found)
      continue()
    endif()
    set(held TRUE)
    foreach(licence IN LISTS common)
      string(REGEX REPLACE "[.+]" "[\\0]" pattern "${licence}")
      if(text MATCHES "${pattern}([^A-Za-z0-9.+_-]|[.]([^A-Za-z0-9+_-]|$)|$)")
        file(REAL_PATH "${licence}" licence)
        list(APPEND licences "${licence}")
      endif()
    endforeach()
    if(text MATCHES "^Format: [^\n]*copyright-format" AND text MATCHES "\nFiles: [*]\n(Copyright:[^\n]*\n([ \t][^\n]*\n)*)?License: ([^\n]+)")
      set(debian_name "${CMAKE_MATCH_3}")
      set(spdx "")
      foreach(row IN LISTS debian_names)
        if(row MATCHES "^([^|]*)[|](.*)$" AND CMAKE_MATCH_1 STREQUAL debian_name)
          set(spdx "${CMAKE_MATCH_2}")
        endif()
      endforeach()
      if(spdx STREQUAL "")
        list(APPEND problems "${copyright} licenses Files: * as ${debian_name}, which this test cannot write in SPDX")
      else()
        string(FIND " ${expression} " " ${spdx} " at)
        if(at EQUAL -1)
          list(APPEND problems "${source}'s licence, [${expression}], lacks ${spdx}, which ${copyright} gives all its files")
        endif()
      endif()
    endif()
  endforeach()
  if(NOT held)
    list(REMOVE_DUPLICATES candidates)
    list(APPEND problems "${NOTICES} holds no copyright file of ${source}, word for word (one of [${candidates}])")
  endif()
endforeach()
list(REMOVE_DUPLICATES licences)
foreach(licence IN LISTS licences)
  file(READ "${licence}" text)
  data_holds(found "${notices}" "${licence}" "${text}")
  if(NOT found)
    list(APPEND problems "${NOTICES} does not hold ${licence}, which its copyright files name")
  endif()
endforeach()

data_unpack("${ARCHIVE}" "${WORK_DIR}/archive")
cmake_path(GET NOTICES FILENAME name)
file(GLOB top "${WORK_DIR}/archive/*")
data_expect_same("${ARCHIVE}" "${top}/${name}" "${NOTICES}")

if(DEB)
  data_run_checked("${DPKG_DEB}" --field "${DEB}" Package Built-Using Static-Built-Using OUTPUT_VARIABLE fields)
  string(REGEX MATCH "Package: ([^\n]*)" _ "${fields}")
  set(package "${CMAKE_MATCH_1}")
  set(names Built-Using Static-Built-Using)
  set(values "${built_using}" "${static_built_using}")
  foreach(field expected IN ZIP_LISTS names values)
    set(got "")
    if(fields MATCHES "(^|\n)${field}: ([^\n]*)")
      set(got "${CMAKE_MATCH_2}")
    endif()
    if(NOT got STREQUAL expected)
      list(APPEND problems "${DEB}'s ${field} is [${got}], not [${expected}]")
    endif()
  endforeach()
  data_unpack("${DEB}" "${WORK_DIR}/deb")
  set(copyright "${WORK_DIR}/deb/usr/share/doc/${package}/copyright")
  data_expect_same("${DEB}" "${copyright}" "${DEB_COPYRIGHT}")
  file(READ "${DEB_COPYRIGHT}" text)
  data_expect_lines("${text}" "${DEB_COPYRIGHT}" " " ${summary})
  data_expect_sources("${text}" "${DEB_COPYRIGHT}" ${dsc})
endif()

if(RPM)
  data_oracle(rpm_parts "${RPM_TREE}" data-report)
  data_expect_components("${RPM_COMPONENTS}" "${rpm_parts}")
  data_expected_lines("${rpm_parts}" DSC rpm_dsc PROVIDES provides LICENCE licence)
  data_run_checked(
      "${RPM_TOOL}" -qp --queryformat "%{NAME}\n%{LICENSE}\n" "${RPM}"
      OUTPUT_VARIABLE tags
  )
  string(REGEX MATCH "^([^\n]*)\n([^\n]*)\n" _ "${tags}")
  set(package "${CMAKE_MATCH_1}")
  if(NOT CMAKE_MATCH_2 STREQUAL "${LICENCE}${licence}")
    list(APPEND problems "${RPM}'s License is [${CMAKE_MATCH_2}], not [${LICENCE}${licence}]")
  endif()
  data_run_checked("${RPM_TOOL}" -qp --provides "${RPM}" OUTPUT_VARIABLE got)
  data_expect_lines("\n${got}" "${RPM}'s Provides" "" ${provides})
  data_unpack("${RPM}" "${WORK_DIR}/rpm")
  file(GLOB_RECURSE packed "${WORK_DIR}/rpm/*")
  list(FILTER packed INCLUDE REGEX "/licenses/${package}/${name}$")
  data_expect_same("${RPM}" "${packed}" "${RPM_NOTICES}")
  file(READ "${RPM_NOTICES}" text)
  data_expect_sources("${text}" "${RPM_NOTICES}" ${rpm_dsc})
endif()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "What the program embeds is not declared as it should be:\n  ${problems}")
endif()
