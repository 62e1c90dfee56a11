# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# data_source_files(<out> <source_dir> [GIT <git>] [UNTRACKED] [HIDDEN]
#                   [BUILD_TREE <dir>]): the project's files, relative to
# <source_dir>, for the lint gates. In a git checkout, those that git
# tracks (UNTRACKED: and those it does not ignore); otherwise every file
# but hidden ones (HIDDEN: but .git's). Never one inside a build tree: a
# folder that holds a CMakeCache.txt, or BUILD_TREE (relative to
# <source_dir>), whose cache a configure still running has not written.
# Read by tests/lint/CMakeLists.txt when it configures and by lint.cmake
# when reuse runs.
function(data_source_files out source_dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "UNTRACKED;HIDDEN" "GIT;BUILD_TREE" "")
  set(files "")
  if(arg_GIT AND EXISTS "${source_dir}/.git")
    set(untracked "")
    if(arg_UNTRACKED)
      set(untracked --others --exclude-standard)
    endif()
    execute_process(
        COMMAND "${arg_GIT}" -c core.quotePath=false ls-files --cached ${untracked}
        WORKING_DIRECTORY "${source_dir}"
        OUTPUT_VARIABLE files
        OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE result
        ERROR_QUIET
    )
    if(result EQUAL 0)
      string(REPLACE "\n" ";" files "${files}")
    else()
      set(files "")
    endif()
  endif()
  if(files STREQUAL "")
    file(GLOB_RECURSE files LIST_DIRECTORIES FALSE RELATIVE "${source_dir}" "${source_dir}/*")
    if(arg_HIDDEN)
      list(FILTER files EXCLUDE REGEX "^\\.git(/|$)")
    else()
      list(FILTER files EXCLUDE REGEX "(^|/)\\.")
    endif()
  endif()

  set(build_trees ${files})
  list(FILTER build_trees INCLUDE REGEX "(^|/)CMakeCache\\.txt$")
  list(TRANSFORM build_trees REPLACE "CMakeCache\\.txt$" "")
  if(DEFINED arg_BUILD_TREE)
    list(APPEND build_trees "${arg_BUILD_TREE}/")
  endif()
  set(sources "")
  foreach(file IN LISTS files)
    set(in_build_tree FALSE)
    foreach(tree IN LISTS build_trees)
      string(FIND "${file}" "${tree}" at)
      if(at EQUAL 0)
        set(in_build_tree TRUE)
        break()
      endif()
    endforeach()
    if(NOT in_build_tree)
      list(APPEND sources "${file}")
    endif()
  endforeach()
  set("${out}" "${sources}" PARENT_SCOPE)
endfunction()
