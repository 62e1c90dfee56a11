# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D TARBALL=<file> -D NAME=<top folder> -D JOBS=<n> -D BLHC=<blhc>
#       -D AUTOPKGTEST=<autopkgtest> -D TESTBED=<testbed tarball>
#       -D FIXTURE=<debian/ of the test>
#       -D CHANGELOG=<debian changelog> -D MAINTAINER=<name <address>>
#       -D WORK_DIR=<dir> -P debian.cmake
#
# The tarball as Debian builds it: a minimal debian/ (this test's fixture,
# not shipped packaging) beside the unpacked sources, with the autopkgtest
# that the tarball ships in packaging/debian/tests as its debian/tests, then
# dpkg-buildpackage -b -us -uc. The build's commands must hold Debian's
# hardening only (build-commands.cmake), dh_auto_test must run the project's
# tests and pass them, blhc must accept the build log, and the package's
# program must print the report. Then autopkgtest installs the packages
# built in a clean testbed, a chroot that has only what the autopkgtest's
# Depends bring, and runs that autopkgtest against them there
# (autopkgtest.cmake, which needs root).
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../packages/unpack.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/../expect-report.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/build-commands.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/autopkgtest.cmake")

set(source "${WORK_DIR}/${NAME}")
set(log "${WORK_DIR}/build.log")
file(REMOVE_RECURSE "${WORK_DIR}")
data_unpack("${TARBALL}" "${WORK_DIR}")

file(COPY "${FIXTURE}/" DESTINATION "${source}/debian" PATTERN "control.in" EXCLUDE)
configure_file("${FIXTURE}/control.in" "${source}/debian/control" @ONLY)
# The release's own entry: the same version and date as the tarball's.
configure_file("${CHANGELOG}" "${source}/debian/changelog" COPYONLY)
# The autopkgtest as the tarball ships it, which is what a packager gets.
set(shipped_tests "${source}/packaging/debian/tests")
if(NOT EXISTS "${shipped_tests}/control")
  message(FATAL_ERROR "The tarball holds no packaging/debian/tests/control, the autopkgtest that it ships")
endif()
file(COPY "${shipped_tests}/" DESTINATION "${source}/debian/tests")

set(ENV{GIT_CEILING_DIRECTORIES} "${WORK_DIR}")
set(ENV{DEB_BUILD_OPTIONS} "parallel=${JOBS}")
execute_process(
    COMMAND dpkg-buildpackage -b -us -uc
    WORKING_DIRECTORY "${source}"
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    RESULT_VARIABLE result
)
file(WRITE "${log}" "${output}")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-buildpackage failed (${result}); its log, ${log}:\n${output}")
endif()
if(NOT output MATCHES "\n[ \t]*dh_auto_test[^\n]*\n"
   OR NOT output MATCHES "\n100% tests passed, 0 tests failed out of [1-9][0-9]*\n")
  message(FATAL_ERROR "dh_auto_test ran no tests of the project's; the log: ${log}")
endif()

# The builder's flags, as debhelper gets them for the fixture's rules.
file(STRINGS "${source}/debian/rules" maint_options REGEX "^export DEB_BUILD_MAINT_OPTIONS *=")
string(REGEX REPLACE "^[^=]*= *" "" maint_options "${maint_options}")
set(builder_flags "")
foreach(variable IN ITEMS CXXFLAGS CPPFLAGS LDFLAGS)
  data_run_checked(
      "${CMAKE_COMMAND}" -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}" dpkg-buildflags --get "${variable}"
      WORKING_DIRECTORY "${source}"
      OUTPUT_VARIABLE flags
  )
  string(STRIP "${flags}" flags)
  string(APPEND builder_flags " ${flags}")
endforeach()
data_check_build_commands("${output}" "${builder_flags}")

execute_process(
    # Every hardening flag, but PIE, which Debian's compiler gives unasked.
    COMMAND "${BLHC}" --all --debian "${log}"
    OUTPUT_VARIABLE blhc_output
    ERROR_VARIABLE blhc_output
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "blhc finds fault with the build log ${log} (${result}):\n${blhc_output}")
endif()

execute_process(COMMAND dpkg-architecture -qDEB_HOST_ARCH OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ "${source}/debian/changelog" entry LIMIT 200)
string(REGEX MATCH "^[^ ]+ \\(([^)]+)\\)" _ "${entry}")
set(deb "${WORK_DIR}/data-report_${CMAKE_MATCH_1}_${arch}.deb")
data_unpack("${deb}" "${WORK_DIR}/root")
data_expect_report("${WORK_DIR}/root/usr/bin/data-report")
message(STATUS "debhelper built ${NAME} and passed its tests; blhc is clean; the program prints the report")

# Every package that dpkg-buildpackage made (the -dbgsym ones too, which no
# test installs), as a packager runs autopkgtest on a build.
file(GLOB debs "${WORK_DIR}/*.deb")
data_autopkgtest(
    AUTOPKGTEST "${AUTOPKGTEST}"
    TESTBED "${TESTBED}"
    SOURCE "${source}"
    DEBS ${debs}
    OUTPUT_DIR "${WORK_DIR}/autopkgtest"
    LOG "${WORK_DIR}/autopkgtest.log"
)
