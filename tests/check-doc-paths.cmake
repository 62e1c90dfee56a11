# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D SOURCE_DIR=<src> -D DOCS=<file;...> -P check-doc-paths.cmake
#
# Every file or folder of the sources that the docs name, in backticks, is
# there: a module moved or renamed takes its mentions with it. A name with
# a * must match something; one with <...> is a pattern of the reader's.
cmake_minimum_required(VERSION 3.25)

# The source folders whose names cannot be an install's (include/ and lib/
# can, and the docs name installed files too).
set(folders "\\.ci|\\.reuse|LICENSES|bench|cmake|doc|packaging|src|tests")
set(missing "")
foreach(doc IN LISTS DOCS)
  file(READ "${doc}" text)
  string(REGEX MATCHALL "`(${folders})/[^` ]*`" names "${text}")
  list(REMOVE_DUPLICATES names)
  foreach(name IN LISTS names)
    string(REPLACE "`" "" name "${name}")
    if(name MATCHES "<")
      continue()
    endif()
    set(found FALSE)
    if(name MATCHES "[*]")
      file(GLOB found "${SOURCE_DIR}/${name}")
    elseif(EXISTS "${SOURCE_DIR}/${name}")
      set(found TRUE)
    endif()
    if(NOT found)
      cmake_path(GET doc FILENAME doc_name)
      list(APPEND missing "${doc_name}: ${name}")
    endif()
  endforeach()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "The docs name files that the sources do not hold:\n  ${missing}")
endif()
