# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The clean testbed that dist.debian runs the release's autopkgtest in
# (tests/dist/debian.cmake): a Debian 12 chroot made by mmdebstrap, minbase
# and apt-utils (whose apt-ftparchive autopkgtest runs in the testbed to
# publish the packages under test), as a tarball in <tree>/testbed. Its
# apt has one source, a file: repository inside it (/var/local/debs) that
# holds the .debs of the autopkgtest's Depends (the Depends fields of
# packaging/debian/tests/control, but for autopkgtest's own @ names) and
# of all they pull in, downloaded when the tarball is made: apt installs
# them without the network, and none is installed until a test asks.
#
# data_testbed_make(): makes the tarball where this tree wants it (a dist
# tree, as root) and it is missing or was made for other Depends; called by
# provisioning (cmake/tools.cmake's data_provision_tree()) before
# project(), with mmdebstrap installed. Only it reaches Debian's archive.
#
# data_testbed(<tarball_out> <missing_out>): the tarball, or nothing, with
# why there is none and what makes it in <missing_out>.
#
# Beside them it defines data_testbed_depends(), data_testbed_command(),
# data_testbed_current() and data_testbed_wanted(), which they use.

set(data_TESTBED_DIR "${CMAKE_BINARY_DIR}/testbed")
set(data_TESTBED_TARBALL "${data_TESTBED_DIR}/bookworm.tar")
# What the tarball was made with: remade when this changes.
set(data_TESTBED_STAMP "${data_TESTBED_DIR}/made-with.txt")
set(data_TESTBED_CONTROL "${CMAKE_CURRENT_LIST_DIR}/../packaging/debian/tests/control")

# data_testbed_depends(<out>): the packages that control's Depends name,
# sorted; each alternative of an "a | b", without versions or architectures.
function(data_testbed_depends out)
  file(READ "${data_TESTBED_CONTROL}" control)
  string(REGEX REPLACE "(^|\n)#[^\n]*" "" control "${control}")
  # A field goes on over the lines that start with a blank.
  string(REGEX REPLACE "\n[ \t]+" " " control "${control}")
  string(REGEX MATCHALL "(^|\n)Depends:[^\n]*" fields "${control}")
  set(packages "")
  foreach(field IN LISTS fields)
    string(REGEX REPLACE "^\n?Depends:" "" field "${field}")
    string(REGEX REPLACE "\\([^)]*\\)|\\[[^]]*\\]|<[^>]*>" "" field "${field}")
    string(REGEX REPLACE "[,|]" ";" field "${field}")
    foreach(name IN LISTS field)
      string(STRIP "${name}" name)
      if(name MATCHES "^@")
        continue()
      elseif(NOT name MATCHES "^[a-z0-9][a-z0-9.+-]+$")
        message(FATAL_ERROR "${data_TESTBED_CONTROL}: not a package name in Depends: ${name}")
      endif()
      list(APPEND packages "${name}")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES packages)
  list(SORT packages)
  set("${out}" "${packages}" PARENT_SCOPE)
endfunction()

# data_testbed_command(<out>): mmdebstrap's command line for the tarball.
function(data_testbed_command out tarball)
  data_testbed_depends(packages)
  list(JOIN packages " " packages)
  set(repository /var/local/debs)
  set(
      command
      mmdebstrap --variant=minbase --include=apt-utils
      # Without its lists the testbed's apt would know no package.
      --skip=cleanup/apt/lists
      # What autopkgtest would install, as it installs it.
      "--customize-hook=rm -f \"$1\"/var/cache/apt/archives/*.deb"
      "--customize-hook=chroot \"$1\" apt-get install --download-only --yes --quiet -o APT::Install-Recommends=false ${packages}"
      "--customize-hook=mkdir \"$1${repository}\" && mv \"$1\"/var/cache/apt/archives/*.deb \"$1${repository}/\""
      "--customize-hook=chroot \"$1\" sh -c 'cd ${repository} && apt-ftparchive packages . > Packages && apt-ftparchive release . > Release'"
      "--customize-hook=rm -f \"$1\"/etc/apt/sources.list.d/* && echo 'deb [trusted=yes] file:${repository} ./' > \"$1/etc/apt/sources.list\""
      "--customize-hook=chroot \"$1\" apt-get update --quiet"
      # Debian 12 from deb.debian.org, with its updates and security suites.
      bookworm "${tarball}"
  )
  set("${out}" "${command}" PARENT_SCOPE)
endfunction()

# data_testbed_current(<out> <made_with_out>): whether the tarball is there,
# made with the command that would make it now, which <made_with_out> gets.
function(data_testbed_current out made_with_out)
  data_testbed_command(command "${data_TESTBED_TARBALL}")
  list(JOIN command "\n" made_with)
  set(current FALSE)
  if(EXISTS "${data_TESTBED_STAMP}" AND EXISTS "${data_TESTBED_TARBALL}")
    file(READ "${data_TESTBED_STAMP}" made)
    string(COMPARE EQUAL "${made}" "${made_with}" current)
  endif()
  set("${out}" "${current}" PARENT_SCOPE)
  set("${made_with_out}" "${made_with}" PARENT_SCOPE)
endfunction()

function(data_testbed_wanted out)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(wanted FALSE)
  if(data_TEST_DIST AND uid STREQUAL "0")
    set(wanted TRUE)
  endif()
  set("${out}" "${wanted}" PARENT_SCOPE)
endfunction()

function(data_testbed_make)
  data_testbed_wanted(wanted)
  if(NOT wanted)
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${data_TESTBED_CONTROL}")
  data_testbed_current(current made_with)
  if(current)
    return()
  endif()
  data_find_tool(MMDEBSTRAP)
  if(NOT MMDEBSTRAP)
    message(WARNING "No autopkgtest testbed: mmdebstrap is not found")
    return()
  endif()
  data_testbed_depends(packages)
  list(JOIN packages " " packages)
  message(STATUS "Making the autopkgtest's testbed, Debian 12 with ${packages} to install, in ${data_TESTBED_TARBALL}")
  # Made aside, so that a run cut short leaves no tarball.
  set(partial "${data_TESTBED_DIR}/making.tar")
  data_testbed_command(command "${partial}")
  list(POP_FRONT command)
  file(REMOVE "${data_TESTBED_STAMP}" "${data_TESTBED_TARBALL}" "${partial}")
  file(MAKE_DIRECTORY "${data_TESTBED_DIR}")
  execute_process(
      COMMAND "${MMDEBSTRAP}" ${command}
      INPUT_FILE /dev/null
      OUTPUT_VARIABLE output
      ERROR_VARIABLE output
      RESULT_VARIABLE result
  )
  if(NOT result EQUAL 0)
    file(REMOVE "${partial}")
    message(WARNING "mmdebstrap failed (${result}); no autopkgtest testbed:\n${output}")
    return()
  endif()
  file(RENAME "${partial}" "${data_TESTBED_TARBALL}")
  file(WRITE "${data_TESTBED_STAMP}" "${made_with}")
endfunction()

function(data_testbed tarball_out missing_out)
  data_testbed_current(current made_with)
  set(tarball "")
  set(missing "")
  if(current)
    set(tarball "${data_TESTBED_TARBALL}")
  else()
    set(missing "no testbed for its autopkgtest, made for packaging/debian/tests/control as it is, in ${data_TESTBED_DIR}: provisioning makes it, as root with mmdebstrap, when this tree is configured")
  endif()
  set("${tarball_out}" "${tarball}" PARENT_SCOPE)
  set("${missing_out}" "${missing}" PARENT_SCOPE)
endfunction()
