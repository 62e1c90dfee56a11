# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Two runs in one build tree break each other's files, Wine prefixes and
# fixtures, with messages that point elsewhere; so the second is refused.
# Reads /proc (Linux). Defines:
#
# data_guard_tree(): refuses this tree, as it configures, where another
#   run configures, builds or tests it, and has the tree's ctest do the
#   same as it starts, before any test (ctest reads TEST_INCLUDE_FILES
#   first). Writes <tree>/tree-in-use.cmake for that, and beside it the
#   lock that a configure holds and the command that holds it.
# data_refuse_tree_in_use(<tree>): what that ctest calls.
#
# Another run is in the tree where it configures it (it holds the lock),
# or where one of its cmake, ctest, cpack or build tool processes works in
# the tree's top folder, as ctest and Ninja do. This run's own processes
# are those it was started by, and those that carry the environment
# variable that its first guard set, which a test of it inherits.
include_guard(GLOBAL)

# run_marker(<name-out> <value-out> <tree>): that variable for <tree>, and
# this run's value of it: the one inherited, else this process's PID.
function(run_marker name_out value_out tree)
  string(MD5 hash "${tree}")
  string(SUBSTRING "${hash}" 0 12 hash)
  set(name "DATA_TREE_RUN_${hash}")
  if(DEFINED "ENV{${name}}")
    set(value "$ENV{${name}}")
  else()
    # /proc/self is whoever reads it: this CMake or CTest.
    file(READ /proc/self/stat stat)
    string(REGEX MATCH "^[0-9]+" value "${stat}")
    set("ENV{${name}}" "${value}")
  endif()
  set("${name_out}" "${name}" PARENT_SCOPE)
  set("${value_out}" "${value}" PARENT_SCOPE)
endfunction()

# refuse(<tree> <what>): stops with <what>, another run's, in <tree>.
function(refuse tree what)
  message(
      FATAL_ERROR
      "${tree} is in use by another run, which this one would break:\n${what}"
      "Wait for it to end, or build in a tree of your own (cmake --preset <preset> -B <dir>)."
  )
endfunction()

# refuse_other_processes(<tree>): refuses <tree> where a process that is
# not this run's works in its top folder.
function(refuse_other_processes tree)
  file(REAL_PATH "${tree}" tree)
  run_marker(marker ours "${tree}")
  set(
      scan
      [[tree=$1 marker=$2=$3
      ancestors=" "
      pid=$$
      while [ "$pid" -gt 1 ]; do
          ancestors="$ancestors$pid "
          pid=$(sed 's/.*) //' "/proc/$pid/stat" | cut -d ' ' -f 2)
      done
      for dir in /proc/[0-9]*; do
          pid=${dir#/proc/}
          case "$ancestors" in *" $pid "*) continue ;; esac
          # A process may end while it is read: the braces take the
          # redirection's own error too.
          { read -r comm <"$dir/comm"; } 2>/dev/null || continue
          case "$comm" in
              cmake | ctest | cpack | ninja | ninja-build | samu | make | gmake) ;;
              *) continue ;;
          esac
          [ "$(readlink "$dir/cwd" 2>/dev/null)" = "$tree" ] || continue
          { tr '\0' '\n' <"$dir/environ"; } 2>/dev/null | grep -qxF "$marker" && continue
          command=$({ tr '\0' ' ' <"$dir/cmdline"; } 2>/dev/null)
          [ -d "$dir" ] || continue
          printf 'PID %s: %s\n' "$pid" "$command"
      done]]
  )
  execute_process(
      COMMAND sh -c "${scan}" tree-in-use "${tree}" "${marker}" "${ours}"
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE others
      RESULT_VARIABLE result
  )
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not look for other runs in ${tree} (${result})")
  endif()
  if(NOT others STREQUAL "")
    refuse("${tree}" "${others}")
  endif()
endfunction()

function(data_refuse_tree_in_use tree)
  # A configure of another run holds the lock to its end.
  file(LOCK "${tree}/tree-in-use.lock" GUARD FUNCTION TIMEOUT 0 RESULT_VARIABLE locked)
  if(NOT locked EQUAL 0)
    file(READ "${tree}/tree-in-use.run" run)
    refuse("${tree}" "${run}")
  endif()
  refuse_other_processes("${tree}")
endfunction()

function(data_guard_tree)
  if(NOT EXISTS /proc/self/stat)
    return()
  endif()
  set(tree "${CMAKE_BINARY_DIR}")
  file(MAKE_DIRECTORY "${tree}")
  # Held to the end of this configure.
  file(LOCK "${tree}/tree-in-use.lock" GUARD PROCESS TIMEOUT 0 RESULT_VARIABLE locked)
  if(NOT locked EQUAL 0)
    file(READ "${tree}/tree-in-use.run" run)
    refuse("${tree}" "${run}")
  endif()
  file(READ /proc/self/stat stat)
  string(REGEX MATCH "^[0-9]+" pid "${stat}")
  execute_process(COMMAND tr "\\0" " " INPUT_FILE "/proc/${pid}/cmdline" OUTPUT_VARIABLE command)
  file(WRITE "${tree}/tree-in-use.run" "PID ${pid}: ${command} (configuring)\n")
  refuse_other_processes("${tree}")
  file(
      CONFIGURE
      OUTPUT "${tree}/tree-in-use.cmake"
      CONTENT "include(\"${CMAKE_CURRENT_FUNCTION_LIST_FILE}\")\ndata_refuse_tree_in_use(\"${tree}\")\n"
  )
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY TEST_INCLUDE_FILES "${tree}/tree-in-use.cmake")
endfunction()
