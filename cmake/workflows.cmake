# cmake -P cmake/workflows.cmake
#
# Prints the name of every workflow preset in CMakePresets.json, one a line,
# in the file's order: what .ci/run runs.
cmake_minimum_required(VERSION 3.25)

file(READ "${CMAKE_CURRENT_LIST_DIR}/../CMakePresets.json" presets)
string(JSON count LENGTH "${presets}" workflowPresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" workflowPresets ${index} name)
  # message() writes to standard error; this is for a shell to read.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${name}")
endforeach()
