# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D COMPONENTS=<components.json> -D NOTICES=<THIRD-PARTY-NOTICES.txt>
#       -D ARCHIVE=<.tar.gz or .zip> -D DPKG_QUERY=<dpkg-query>
#       [-D DPKG_DEB=<dpkg-deb> -D DEB=<.deb> -D DEB_COPYRIGHT=<copyright>]
#       [-D RPM_TOOL=<rpm> -D RPM=<.rpm> -D RPM_COMPONENTS=<its tree's
#        components.json> -D RPM_NOTICES=<its tree's notices>
#        -D LICENCE=<the project's>]
#       -D WORK_DIR=<dir> -P check-embedded.cmake
#
# The packages of a program that embeds its runtimes say what it embeds, as
# the link named it (cmake/embedded.cmake): the notices name every part,
# hold word for word a copyright file of each part's Debian source and each
# common licence those name, and ship in the archive, at its top; the
# .deb's copyright names them, and its Built-Using each part whose licence
# asks for the source to be kept; the RPM carries the notices with its
# licence, provides bundled() of each part, and its License covers them.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/unpack.cmake")

set(problems "")

# data_read_components(<out> <file>): each part that <file> names (a JSON
# array of objects), as a JSON object of its own.
function(data_read_components out file)
  file(READ "${file}" json)
  string(JSON count LENGTH "${json}")
  if(count EQUAL 0)
    message(FATAL_ERROR "${file} names nothing: the link took no archive of the toolchain's")
  endif()
  set(components "")
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON component GET "${json}" ${index})
    list(APPEND components "${component}")
  endforeach()
  set("${out}" "${components}" PARENT_SCOPE)
endfunction()

# Each part's line of the notices' summary, and the declarations expected.
function(data_expected_lines file summary_out built_using_out provides_out licence_out)
  data_read_components(components "${file}")
  set(summary "")
  set(built_using "")
  set(provides "")
  set(licence "")
  foreach(component IN LISTS components)
    string(JSON name GET "${component}" name)
    string(JSON version GET "${component}" version)
    string(JSON source GET "${component}" source)
    string(JSON source_version GET "${component}" sourceVersion)
    string(JSON expression GET "${component}" licence)
    string(JSON keep GET "${component}" sourceRequired)
    list(APPEND summary "  ${name} ${version} (Debian's ${source} ${source_version}): ${expression}")
    if(keep)
      list(APPEND built_using "${source} (= ${source_version})")
    endif()
    list(APPEND provides "bundled(${name}) = ${version}")
    if(expression MATCHES " OR ")
      set(expression "(${expression})")
    endif()
    string(APPEND licence " AND ${expression}")
  endforeach()
  list(JOIN built_using ", " built_using)
  set("${summary_out}" "${summary}" PARENT_SCOPE)
  set("${built_using_out}" "${built_using}" PARENT_SCOPE)
  set("${provides_out}" "${provides}" PARENT_SCOPE)
  set("${licence_out}" "${licence}" PARENT_SCOPE)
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

data_expected_lines("${COMPONENTS}" summary built_using provides licence)
file(READ "${NOTICES}" notices)
string(REPLACE "\r\n" "\n" notices "${notices}")
data_expect_lines("${notices}" "${NOTICES}" "" ${summary})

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
# stop after it ends a sentence).
set(ENV{LC_ALL} C)
unset(ENV{LANGUAGE})
data_run_checked("${DPKG_QUERY}" -W "-f=\${source:Package}|\${Package}\n" OUTPUT_VARIABLE installed)
string(REPLACE "\n" ";" installed "${installed}")
file(GLOB common LIST_DIRECTORIES FALSE /usr/share/common-licenses/*)
data_read_components(components "${COMPONENTS}")
set(licences "")
foreach(component IN LISTS components)
  string(JSON source GET "${component}" source)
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

file(REMOVE_RECURSE "${WORK_DIR}")
data_unpack("${ARCHIVE}" "${WORK_DIR}/archive")
cmake_path(GET NOTICES FILENAME name)
file(GLOB top "${WORK_DIR}/archive/*")
data_expect_same("${ARCHIVE}" "${top}/${name}" "${NOTICES}")

if(DEB)
  data_run_checked("${DPKG_DEB}" --field "${DEB}" Package Built-Using OUTPUT_VARIABLE fields)
  string(REGEX MATCH "Package: ([^\n]*)" _ "${fields}")
  set(package "${CMAKE_MATCH_1}")
  set(got "")
  if(fields MATCHES "Built-Using: ([^\n]*)")
    set(got "${CMAKE_MATCH_1}")
  endif()
  if(NOT got STREQUAL built_using)
    list(APPEND problems "${DEB}'s Built-Using is [${got}], not [${built_using}]")
  endif()
  data_unpack("${DEB}" "${WORK_DIR}/deb")
  set(copyright "${WORK_DIR}/deb/usr/share/doc/${package}/copyright")
  data_expect_same("${DEB}" "${copyright}" "${DEB_COPYRIGHT}")
  file(READ "${DEB_COPYRIGHT}" text)
  data_expect_lines("${text}" "${DEB_COPYRIGHT}" " " ${summary})
endif()

if(RPM)
  data_expected_lines("${RPM_COMPONENTS}" _ _ provides licence)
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
endif()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "What the program embeds is not declared as it should be:\n  ${problems}")
endif()
