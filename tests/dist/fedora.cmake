# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# cmake -D TARBALL=<file> -D NAME=<top folder> -D JOBS=<n> -D WORK_DIR=<dir>
#       -P fedora.cmake
#
# The tarball as Fedora's %cmake, %cmake_build, %ctest and %cmake_install
# build it: their cache variables, and the optimisation and hardening flags
# of Fedora's x86_64 builds (less the -specs files of redhat-rpm-config,
# which Debian has not), with the shared runtimes a packager asks for. The
# build's commands must hold Fedora's hardening only (build-commands.cmake),
# the tests must run and pass, and the install must hold libdata.so.1 in
# lib64 and no static library.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../packages/unpack.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/build-commands.cmake")

set(source "${WORK_DIR}/${NAME}")
set(tree "${WORK_DIR}/redhat-linux-build")
set(buildroot "${WORK_DIR}/buildroot")
file(REMOVE_RECURSE "${WORK_DIR}")
data_unpack("${TARBALL}" "${WORK_DIR}")

set(optflags
    "-O2 -flto=auto -ffat-lto-objects -fexceptions -g -grecord-gcc-switches -pipe -Wall"
    "-Werror=format-security -Wp,-U_FORTIFY_SOURCE,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS"
    "-fstack-protector-strong -m64 -mtune=generic -fasynchronous-unwind-tables"
    "-fstack-clash-protection -fcf-protection -fno-omit-frame-pointer -mno-omit-leaf-frame-pointer"
)
list(JOIN optflags " " optflags)
set(ENV{CFLAGS} "${optflags}")
set(ENV{CXXFLAGS} "${optflags}")
set(ENV{LDFLAGS} "-Wl,-z,relro -Wl,--as-needed -Wl,-z,pack-relative-relocs -Wl,-z,now -flto=auto -ffat-lto-objects -Wl,--build-id=sha1")
set(ENV{GIT_CEILING_DIRECTORIES} "${WORK_DIR}")

data_run_checked(
    "${CMAKE_COMMAND}" -S "${source}" -B "${tree}"
    "-DCMAKE_C_FLAGS_RELEASE:STRING=-DNDEBUG"
    "-DCMAKE_CXX_FLAGS_RELEASE:STRING=-DNDEBUG"
    "-DCMAKE_Fortran_FLAGS_RELEASE:STRING=-DNDEBUG"
    -DCMAKE_VERBOSE_MAKEFILE:BOOL=ON
    -DCMAKE_INSTALL_DO_STRIP:BOOL=OFF
    -DCMAKE_INSTALL_PREFIX:PATH=/usr
    -DINCLUDE_INSTALL_DIR:PATH=/usr/include
    -DLIB_INSTALL_DIR:PATH=/usr/lib64
    -DSYSCONF_INSTALL_DIR:PATH=/etc
    -DSHARE_INSTALL_PREFIX:PATH=/usr/share
    -DLIB_SUFFIX=64
    -DBUILD_SHARED_LIBS:BOOL=ON
    # GNUInstallDirs picks lib64 by itself on Fedora; on Debian it would
    # pick the multiarch folder.
    -DCMAKE_INSTALL_LIBDIR:PATH=lib64
    -Ddata_STATIC_RUNTIME=OFF
)
data_run_checked("${CMAKE_COMMAND}" --build "${tree}" "-j${JOBS}" --verbose OUTPUT_VARIABLE build_log)
data_check_build_commands("${build_log}" "$ENV{CXXFLAGS} $ENV{LDFLAGS}")
execute_process(
    COMMAND "${CMAKE_CTEST_COMMAND}" --test-dir "${tree}" --output-on-failure --force-new-ctest-process "-j${JOBS}"
    INPUT_FILE /dev/null
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    RESULT_VARIABLE result
)
if(NOT result EQUAL 0 OR NOT output MATCHES "\n100% tests passed, 0 tests failed out of [1-9][0-9]*\n")
  message(FATAL_ERROR "%ctest did not run and pass the tests (${result}):\n${output}")
endif()
data_run_checked("${CMAKE_COMMAND}" -E env "DESTDIR=${buildroot}" "${CMAKE_COMMAND}" --install "${tree}")

set(problems "")
foreach(file IN ITEMS usr/lib64/libdata.so.1 usr/lib64/libdata.so usr/lib64/pkgconfig/data.pc usr/lib64/cmake/data/dataConfig.cmake)
  if(NOT EXISTS "${buildroot}/${file}")
    list(APPEND problems "no ${file}")
  endif()
endforeach()
file(GLOB_RECURSE static_libraries "${buildroot}/*.a")
if(static_libraries)
  list(APPEND problems "a static library unasked for: ${static_libraries}")
endif()
if(problems)
  file(GLOB_RECURSE installed RELATIVE "${buildroot}" "${buildroot}/*")
  list(JOIN problems "\n  " problems)
  list(JOIN installed "\n  " installed)
  message(FATAL_ERROR "The install:\n  ${problems}\nholds:\n  ${installed}")
endif()
message(STATUS "Fedora's settings built ${NAME}, passed its tests and installed libdata.so.1 in lib64")
