# Lint gates as targets (for a contributor) and as tests (so the test suite,
# and with it CI, keeps them clean). Both run cmake/lint.cmake, on the file
# lists worked out once here.

if(NOT data_TEST_LINT)
  return()
endif()

data_find_tool(CLANG_FORMAT CLANG_TIDY CPPCHECK SHELLCHECK)

# The files of ours, relative to the source tree: those that git tracks
# where there is a git tree, so that no build tree (build/, out/ or any
# other) is ever linted; otherwise the source tree without its hidden
# folders and this build tree.
find_package(Git QUIET)
set(tracked_files "")
if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  execute_process(
      COMMAND "${GIT_EXECUTABLE}" -c core.quotePath=false ls-files
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE tracked_files
      OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE result
      ERROR_QUIET
  )
  if(result EQUAL 0)
    string(REPLACE "\n" ";" tracked_files "${tracked_files}")
  else()
    set(tracked_files "")
  endif()
  # A file added to git later must reach the lists.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/.git/index")
endif()
if(tracked_files STREQUAL "")
  # Every build tree holds a CMakeCache.txt: leave out those folders.
  file(GLOB_RECURSE all_files LIST_DIRECTORIES FALSE RELATIVE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/*")
  list(FILTER all_files EXCLUDE REGEX "(^|/)\\.")
  set(build_trees ${all_files})
  list(FILTER build_trees INCLUDE REGEX "(^|/)CMakeCache\\.txt$")
  list(TRANSFORM build_trees REPLACE "CMakeCache\\.txt$" "")
  # This one's cache is written only when configuring ends.
  cmake_path(RELATIVE_PATH PROJECT_BINARY_DIR BASE_DIRECTORY "${PROJECT_SOURCE_DIR}" OUTPUT_VARIABLE this_tree)
  list(APPEND build_trees "${this_tree}/")
  foreach(file IN LISTS all_files)
    set(in_build_tree FALSE)
    foreach(tree IN LISTS build_trees)
      string(FIND "${file}" "${tree}" at)
      if(at EQUAL 0)
        set(in_build_tree TRUE)
        break()
      endif()
    endforeach()
    if(NOT in_build_tree)
      list(APPEND tracked_files "${file}")
    endif()
  endforeach()
endif()

# For clang-format: every C and C++ file.
set(format_files ${tracked_files})
list(FILTER format_files INCLUDE REGEX "\\.(h|hpp|c|cc|cpp)$")
list(SORT format_files)

# For shellcheck: every shell script, by its first line.
set(shell_files "")
foreach(file IN LISTS tracked_files)
  if(NOT IS_SYMLINK "${PROJECT_SOURCE_DIR}/${file}")
    file(STRINGS "${PROJECT_SOURCE_DIR}/${file}" first_line LIMIT_COUNT 1 LIMIT_INPUT 64)
    if(first_line MATCHES "^#!.*[/ ](ba)?sh$")
      list(APPEND shell_files "${file}")
    endif()
  endif()
endforeach()
list(SORT shell_files)

# The C++ files of a target, relative to the source tree.
function(data_sources_of out target)
  get_target_property(sources "${target}" SOURCES)
  get_target_property(directory "${target}" SOURCE_DIR)
  set(files "")
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${directory}")
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${PROJECT_SOURCE_DIR}")
    if(source MATCHES "\\.cpp$")
      list(APPEND files "${source}")
    endif()
  endforeach()
  set("${out}" "${files}" PARENT_SCOPE)
endfunction()

# For clang-tidy, what the build compiles (and so the compile database
# knows): the sources of every target in this project's own directories,
# not those that it adds from elsewhere (GoogleTest's).
set(tidy_files "")
set(directories "${PROJECT_SOURCE_DIR}")
while(directories)
  list(POP_FRONT directories directory)
  get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
  list(FILTER subdirectories INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/")
  list(APPEND directories ${subdirectories})
  get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type "${target}" TYPE)
    if(NOT type STREQUAL "UTILITY")
      data_sources_of(sources "${target}")
      list(APPEND tidy_files ${sources})
    endif()
  endforeach()
endwhile()
list(REMOVE_DUPLICATES tidy_files)
list(SORT tidy_files)

# For cppcheck, the product alone: the library and the program.
data_sources_of(library_sources data_data)
data_sources_of(program_sources data-report)
set(cppcheck_files ${library_sources} ${program_sources})

set(lint_files "${PROJECT_BINARY_DIR}/lint-files.cmake")
file(
    CONFIGURE OUTPUT "${lint_files}" @ONLY
    CONTENT "set(format-check_files \"@format_files@\")
set(format-fix_files \"@format_files@\")
set(tidy_files \"@tidy_files@\")
set(cppcheck_files \"@cppcheck_files@\")
set(shellcheck_files \"@shell_files@\")
"
)

function(data_lint_command out action tool)
  set(
      "${out}"
      "${CMAKE_COMMAND}"
      -D "ACTION=${action}"
      -D "TOOL=${tool}"
      -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      -D "BUILD_DIR=${PROJECT_BINARY_DIR}"
      -D "FILE_LISTS=${lint_files}"
      ${ARGN}
      -P "${PROJECT_SOURCE_DIR}/cmake/lint.cmake"
      PARENT_SCOPE
  )
endfunction()

data_lint_command(check format-check "${CLANG_FORMAT}")
data_lint_command(fix format-fix "${CLANG_FORMAT}")
data_add_test(lint.clang-format NEEDS CLANG_FORMAT COMMAND ${check})

# clang-tidy reads this build tree's compile database (developer mode turns
# on CMAKE_EXPORT_COMPILE_COMMANDS); one test per file, so that CTest runs
# them side by side.
data_lint_command(tidy tidy "${CLANG_TIDY}")
foreach(file IN LISTS tidy_files)
  data_lint_command(tidy_file tidy "${CLANG_TIDY}" -D "FILES=${file}")
  data_add_test("lint.clang-tidy:${file}" NEEDS CLANG_TIDY COMMAND ${tidy_file})
endforeach()

data_lint_command(shellcheck shellcheck "${SHELLCHECK}")
data_add_test(lint.shellcheck NEEDS SHELLCHECK COMMAND ${shellcheck})

data_lint_command(cppcheck cppcheck "${CPPCHECK}")
data_add_test(lint.cppcheck NEEDS CPPCHECK COMMAND ${cppcheck})

# The same gates as targets, for a contributor, where the tool is here.
if(CLANG_FORMAT)
  add_custom_target(format-check COMMAND ${check} VERBATIM)
  add_custom_target(format-fix COMMAND ${fix} VERBATIM)
endif()
if(CLANG_TIDY)
  add_custom_target(tidy COMMAND ${tidy} VERBATIM)
endif()
if(SHELLCHECK)
  add_custom_target(shellcheck COMMAND ${shellcheck} VERBATIM)
endif()
if(CPPCHECK)
  add_custom_target(cppcheck COMMAND ${cppcheck} VERBATIM)
endif()
