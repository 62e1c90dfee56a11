# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D RELEASE_DIR=<dir> -D TREES=<dir;...> -D DPKG_DEB=<dpkg-deb>
#       -D RPM=<rpm> -P check-package-names.cmake
#
# One name, one file: of the files of the release folder and the packages
# at the top of each of TREES that exists (the package trees, those whose
# packages the release leaves out too), no two different files share a
# name, and no two different .debs or RPMs share a package name, version
# and architecture, as dpkg-deb and rpm read them from the packages: apt
# and dnf would take them for one package. A signed RPM is the same file as
# the unsigned one it was copied from: an RPM's own header, which holds its
# payload's digest, is what is compared, not its signatures.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")

file(GLOB_RECURSE files LIST_DIRECTORIES FALSE "${RELEASE_DIR}/*")
set(read "")
foreach(tree IN LISTS TREES)
  if(IS_DIRECTORY "${tree}")
    list(APPEND read "${tree}")
    set(patterns "*.deb" "*.rpm" "*.tar.gz" "*.zip" "*.exe" "winget/*.yaml")
    list(TRANSFORM patterns PREPEND "${tree}/")
    file(GLOB packages LIST_DIRECTORIES FALSE ${patterns})
    list(APPEND files ${packages})
  endif()
endforeach()

# Each key, a file's name or a package's name, version and architecture,
# with the first file of that key and its SHA-256.
set(seen "{}")
set(problems "")
foreach(file IN LISTS files)
  file(SHA256 "${file}" hash)
  cmake_path(GET file FILENAME name)
  set(file_keys "file ${name}")
  if(name MATCHES "[.]deb$")
    data_run_checked("${DPKG_DEB}" --field "${file}" Package Version Architecture OUTPUT_VARIABLE fields)
    string(REGEX REPLACE "\n$" "" fields "${fields}")
    string(REGEX REPLACE "(^|\n)[A-Za-z]+: " "\\1" fields "${fields}")
    string(REPLACE "\n" " " fields "${fields}")
    list(APPEND file_keys "deb ${fields}")
  elseif(name MATCHES "[.]rpm$")
    data_run_checked(
        "${RPM}" -qp --nosignature --queryformat "%{NAME} %{VERSION}-%{RELEASE} %{ARCH}|%{SHA256HEADER}" "${file}"
        OUTPUT_VARIABLE fields
    )
    string(REPLACE "|" ";" fields "${fields}")
    list(POP_BACK fields hash)
    set(hash "header ${hash}")
    list(APPEND file_keys "rpm ${fields}")
  endif()
  foreach(key IN LISTS file_keys)
    string(JSON first ERROR_VARIABLE unseen GET "${seen}" "${key}")
    if(unseen)
      string(REPLACE "\\" "\\\\" path "${file}")
      string(REPLACE "\"" "\\\"" path "${path}")
      string(JSON seen SET "${seen}" "${key}" "{\"hash\": \"${hash}\", \"file\": \"${path}\"}")
      continue()
    endif()
    string(JSON first_hash GET "${first}" hash)
    string(JSON first_file GET "${first}" file)
    if(NOT first_hash STREQUAL hash)
      list(APPEND problems "${key}: ${first_file} and ${file} differ")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
list(JOIN read ", " read)
if(problems)
  list(JOIN problems "\n  " problems)
  message(
      FATAL_ERROR
      "Two different files, one name (of ${count}, in ${RELEASE_DIR} and ${read}):\n  ${problems}\n"
      "A package that an older build left in a tree counts too: where one is no longer made, remove it; "
      "and where a tree made its packages again after the release was made, make the release again (the dist target)."
  )
endif()
string(JSON length LENGTH "${seen}")
math(EXPR last "${length} - 1")
set(keys "")
foreach(index RANGE ${last})
  string(JSON key MEMBER "${seen}" ${index})
  if(key MATCHES "^(deb|rpm) ")
    list(APPEND keys "${key}")
  endif()
endforeach()
list(SORT keys)
list(JOIN keys "\n  " keys)
message(STATUS "${count} files, in ${RELEASE_DIR} and ${read}: one file for each name, and for each package:\n  ${keys}")
