# Lint gates as targets (for a contributor) and as tests (so the test suite,
# and with it CI, keeps them clean). Both run cmake/lint.cmake.

if(NOT data_TEST_LINT)
  return()
endif()

data_find_tool(CLANG_FORMAT NAMES clang-format-14 clang-format FOR lint TESTS lint.clang-format)
data_find_tool(CLANG_TIDY NAMES clang-tidy-14 clang-tidy FOR lint TESTS lint.clang-tidy)
data_find_tool(CPPCHECK NAMES cppcheck FOR lint TESTS lint.cppcheck)

function(data_lint_command out action tool)
  set(
      "${out}"
      "${CMAKE_COMMAND}"
      -D "ACTION=${action}"
      -D "TOOL=${tool}"
      -D "SOURCE_DIR=${PROJECT_SOURCE_DIR}"
      -D "BUILD_DIR=${PROJECT_BINARY_DIR}"
      ${ARGN}
      -P "${PROJECT_SOURCE_DIR}/cmake/lint.cmake"
      PARENT_SCOPE
  )
endfunction()

if(CLANG_FORMAT)
  data_lint_command(check format-check "${CLANG_FORMAT}")
  data_lint_command(fix format-fix "${CLANG_FORMAT}")
  add_custom_target(format-check COMMAND ${check} VERBATIM)
  add_custom_target(format-fix COMMAND ${fix} VERBATIM)
  add_test(NAME lint.clang-format COMMAND ${check})
endif()

if(CLANG_TIDY)
  # clang-tidy reads this build tree's compile database (the presets turn
  # on CMAKE_EXPORT_COMPILE_COMMANDS).
  data_lint_command(tidy tidy "${CLANG_TIDY}")
  add_custom_target(tidy COMMAND ${tidy} VERBATIM)
  # One test per file, so that CTest runs them side by side.
  file(
      GLOB_RECURSE tidy_files
      LIST_DIRECTORIES FALSE
      RELATIVE "${PROJECT_SOURCE_DIR}"
      CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/main.cpp"
      "${PROJECT_SOURCE_DIR}/src/*.cpp"
      "${PROJECT_SOURCE_DIR}/tests/*.cpp"
  )
  list(FILTER tidy_files EXCLUDE REGEX "^tests/consumer/")
  foreach(file IN LISTS tidy_files)
    data_lint_command(tidy_file tidy "${CLANG_TIDY}" -D "FILES=${file}")
    add_test(NAME "lint.clang-tidy:${file}" COMMAND ${tidy_file})
  endforeach()
endif()

if(CPPCHECK)
  data_lint_command(cppcheck cppcheck "${CPPCHECK}")
  add_custom_target(cppcheck COMMAND ${cppcheck} VERBATIM)
  add_test(NAME lint.cppcheck COMMAND ${cppcheck})
endif()
