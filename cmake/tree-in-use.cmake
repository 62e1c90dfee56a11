# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Two runs in one build tree break each other's files, Wine prefixes and
# fixtures, with messages that point elsewhere; so the second is refused.
# Reads /proc (Linux). Defines:
#
# data_refuse_tree_in_use(<tree>): stops, naming the other run's process
#   and command, where another run builds or tests in the tree <tree>.
# data_guard_tree(): calls it for this tree now, as it configures, and
#   has the tree's ctest call it as it starts, before any test (ctest
#   reads TEST_INCLUDE_FILES first); writes <tree>/tree-in-use.cmake for
#   that.
#
# A run is in the tree where one of its cmake, ctest, cpack or build tool
# processes works in the tree's top folder: CMake's configure, ctest and
# Ninja all do, and a nested tree of a test does in its own. This
# process and those it was started by are this run.
include_guard(GLOBAL)

function(data_refuse_tree_in_use tree)
  file(REAL_PATH "${tree}" tree)
  set(
      scan
      [[tree=$1
      ours=" "
      pid=$$
      while [ "$pid" -gt 1 ]; do
          ours="$ours$pid "
          pid=$(sed 's/.*) //' "/proc/$pid/stat" | cut -d ' ' -f 2)
      done
      for dir in /proc/[0-9]*; do
          pid=${dir#/proc/}
          case "$ours" in *" $pid "*) continue ;; esac
          case "$(cat "$dir/comm" 2>/dev/null)" in
              cmake | ctest | cpack | ninja | make | gmake) ;;
              *) continue ;;
          esac
          [ "$(readlink "$dir/cwd" 2>/dev/null)" = "$tree" ] || continue
          printf 'PID %s: %s\n' "$pid" "$(tr '\0' ' ' <"$dir/cmdline")"
      done]]
  )
  execute_process(
      COMMAND sh -c "${scan}" tree-in-use "${tree}"
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE others
      RESULT_VARIABLE result
  )
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not look for other runs in ${tree} (${result})")
  endif()
  if(NOT others STREQUAL "")
    message(
        FATAL_ERROR
        "${tree} is in use by another run, which this one would break:\n${others}"
        "Wait for it to end, or build in a tree of your own (cmake --preset <preset> -B <dir>)."
    )
  endif()
endfunction()

function(data_guard_tree)
  if(NOT EXISTS /proc/self/stat)
    return()
  endif()
  data_refuse_tree_in_use("${CMAKE_BINARY_DIR}")
  file(
      CONFIGURE
      OUTPUT "${CMAKE_BINARY_DIR}/tree-in-use.cmake"
      CONTENT "include(\"${CMAKE_CURRENT_FUNCTION_LIST_FILE}\")\ndata_refuse_tree_in_use(\"${CMAKE_BINARY_DIR}\")\n"
  )
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_BINARY_DIR}/tree-in-use.cmake")
endfunction()
