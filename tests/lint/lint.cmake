# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D ACTION=<format-check|format-fix|tidy|cppcheck|shellcheck|reuse> -D TOOL=<program>
#       -D SOURCE_DIR=<dir> -D BUILD_DIR=<dir> -D FILE_LISTS=<file>
#       [-D FILES=<file;...>] [-D GIT=<git>] -P lint.cmake
#
# One entry point for each lint gate, shared by the CMake targets and the
# tests so that a contributor runs exactly what CI runs. FILE_LISTS holds the
# files of each action, worked out by the configure step; FILES narrows an
# action to some of them, so that the tests can run clang-tidy on each file
# in parallel. reuse lists its files itself, when it runs (below).
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/sources.cmake")

foreach(required IN ITEMS ACTION TOOL SOURCE_DIR BUILD_DIR FILE_LISTS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "${required} is not set")
  endif()
endforeach()

include("${FILE_LISTS}")
set(files "${${ACTION}_files}")
if(DEFINED FILES)
  set(files "${FILES}")
endif()

if(ACTION STREQUAL "format-check")
  set(command "${TOOL}" --dry-run --Werror ${files})
elseif(ACTION STREQUAL "format-fix")
  set(command "${TOOL}" -i ${files})
elseif(ACTION STREQUAL "tidy")
  set(command "${TOOL}" -p "${BUILD_DIR}" --quiet ${files})
elseif(ACTION STREQUAL "cppcheck")
  set(
      command "${TOOL}"
      --enable=warning,style,performance,portability
      --error-exitcode=1 --inline-suppr --quiet
      --std=c++98 --language=c++
      -I include
      ${files}
  )
elseif(ACTION STREQUAL "shellcheck")
  set(command "${TOOL}" ${files})
elseif(ACTION STREQUAL "reuse")
  # reuse reads every file below its root, and so would read a build tree
  # inside the sources that git does not ignore, or any at all outside git
  # (an unpacked tarball's build/ of the presets). So it reads a copy of the
  # sources without their build trees, listed as reuse would list them, and
  # now, since a new file needs its licence before git tracks it: every file
  # that git does not ignore, or outside git every file.
  data_source_files(sources "${SOURCE_DIR}" GIT "${GIT}" UNTRACKED HIDDEN)
  set(copy "${BUILD_DIR}/reuse-sources")
  file(REMOVE_RECURSE "${copy}")
  foreach(file IN LISTS sources)
    # git lists a tracked file that has just been deleted.
    if(EXISTS "${SOURCE_DIR}/${file}" OR IS_SYMLINK "${SOURCE_DIR}/${file}")
      cmake_path(GET file PARENT_PATH folder)
      file(COPY "${SOURCE_DIR}/${file}" DESTINATION "${copy}/${folder}")
    endif()
  endforeach()
  # The copy sits in this build tree, which may sit in a git checkout: git
  # must not find that checkout, whose rules would then decide what reuse
  # reads of the copy.
  set(command "${CMAKE_COMMAND}" -E env "GIT_CEILING_DIRECTORIES=${BUILD_DIR}" "${TOOL}" --root . lint)
  set(directory "${copy}")
else()
  message(FATAL_ERROR "unknown ACTION: ${ACTION}")
endif()

if(NOT DEFINED directory)
  set(directory "${SOURCE_DIR}")
endif()
data_run_checked(${command} WORKING_DIRECTORY "${directory}")
