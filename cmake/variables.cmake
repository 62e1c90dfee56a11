# The project's facts, which the other modules and tests/ read: data_WASI,
# data_RUN_ON_TARGET, warning_guard (with a subproject's option
# data_INCLUDES_WITH_SYSTEM), data_TOOLCHAIN_ARGS, the copyright
# (data_COPYRIGHT, data_COPYRIGHT_HOLDER, data_LEGAL_COPYRIGHT), and the
# report and diagnostic as the docs show them (data_REPORT_FILE,
# data_REPORT, data_REPORT_LAST_LABEL and _VALUE, data_DIAGNOSTIC_FILE,
# data_DIAGNOSTIC, data_read_expected(), data_report_indented()). Reads the
# options (cmake/options.cmake), LICENSE and the expected files of tests/.

# ---- Developer mode ----

# clang-tidy reads how each file is compiled; a preset or not, the same.
if(data_DEVELOPER_MODE)
  set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
endif()

# ---- The platform ----

# CMake 3.25 has no WASI platform: the wasi toolchain's Generic system on
# wasm32 is one. There are no shared libraries, no threads and no ELF
# loader there.
set(data_WASI OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Generic" AND CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  set(data_WASI ON)
endif()

# What runs the target's programs on this machine: a cross tree's emulator,
# or nothing in a native tree, which has none.
set(data_RUN_ON_TARGET "")
if(DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  set(data_RUN_ON_TARGET "${CMAKE_CROSSCOMPILING_EMULATOR}")
endif()

# ---- Warning guard ----

# Consumers who add this project as a subdirectory see its headers as system
# headers, so our include paths never raise warnings in their builds.
set(warning_guard "")
if(NOT PROJECT_IS_TOP_LEVEL)
  option(
      data_INCLUDES_WITH_SYSTEM
      "Use SYSTEM modifier for data's includes, disabling warnings"
      ON
  )
  mark_as_advanced(data_INCLUDES_WITH_SYSTEM)
  if(data_INCLUDES_WITH_SYSTEM)
    set(warning_guard SYSTEM)
  endif()
endif()

# ---- Another tree for the same target ----

# What configures another tree (the RPM tree, a consumer) for this tree's
# target: its toolchain file, and the architecture the cross one takes.
# A native tree passes an empty one, which keeps a CMAKE_TOOLCHAIN_FILE in
# the environment out of the other tree.
set(data_TOOLCHAIN_ARGS "-DCMAKE_TOOLCHAIN_FILE=")
if(DEFINED CMAKE_TOOLCHAIN_FILE)
  set(data_TOOLCHAIN_ARGS "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}")
endif()
if(DEFINED data_LINUX_ARCH)
  list(APPEND data_TOOLCHAIN_ARGS "-Ddata_LINUX_ARCH=${data_LINUX_ARCH}")
endif()

# ---- Copyright ----

# The copyright line of LICENSE, for the packages and the Windows version
# resource: "Copyright (c) <years> <holder>".
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../LICENSE" data_COPYRIGHT_LINE REGEX "^Copyright ")
string(REGEX REPLACE "^Copyright \\(c\\) " "" data_COPYRIGHT "${data_COPYRIGHT_LINE}")
string(REGEX REPLACE "^[0-9, -]+ " "" data_COPYRIGHT_HOLDER "${data_COPYRIGHT}")
# And with the licence's name, the first line of LICENSE ("MIT License"),
# as the Windows version resources of the program and the installer say it.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/../LICENSE" data_LICENSE_TITLE LIMIT_COUNT 1)
set(data_LEGAL_COPYRIGHT "${data_COPYRIGHT_LINE}. ${data_LICENSE_TITLE}.")

# ---- The report ----

# What the program prints, and the line it writes to standard error when it
# cannot print that, as the docs show them: from the files that state them
# for the tests too, without the last line end.
function(data_read_expected var file)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  file(READ "${file}" text)
  string(REGEX REPLACE "\n$" "" text "${text}")
  set("${var}" "${text}" PARENT_SCOPE)
endfunction()
# Found from this module, so that tests/ configured on its own reads them too.
cmake_path(SET data_REPORT_FILE NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../tests/expected-report.txt")
cmake_path(SET data_DIAGNOSTIC_FILE NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../tests/expected-diagnostic.txt")
data_read_expected(data_REPORT "${data_REPORT_FILE}")
data_read_expected(data_DIAGNOSTIC "${data_DIAGNOSTIC_FILE}")

# data_REPORT_LAST_LABEL and data_REPORT_LAST_VALUE split the report's last
# line after its last ": ".
if(NOT data_REPORT MATCHES "([^\n]*: )([^\n]*)$")
  message(FATAL_ERROR "${data_REPORT_FILE}: its last line must read \"<label>: <value>\"")
endif()
set(data_REPORT_LAST_LABEL "${CMAKE_MATCH_1}")
set(data_REPORT_LAST_VALUE "${CMAKE_MATCH_2}")

# data_report_indented(<out> <indent>): the report with <indent> before
# each line.
function(data_report_indented out indent)
  string(REPLACE "\n" "\n${indent}" text "${indent}${data_REPORT}")
  set("${out}" "${text}" PARENT_SCOPE)
endfunction()
