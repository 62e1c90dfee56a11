# cmake -D HOW=<find_package|pkg-config|add_subdirectory>
#       -D SOURCE_DIR=<src> -D BUILD_DIR=<tree> -D CONSUMER_DIR=<src>
#       -D WORK_DIR=<dir> -D CONFIG=<cfg> -D GENERATOR=<gen> -D CXX=<compiler>
#       -D EXPECTED=<path;...> [-D CXX_FLAGS=<flags>] [-D LINKER_FLAGS=<flags>]
#       [-D PKG_CONFIG=<pkg-config>] [-D STATIC_RUNTIME=<ON|OFF>]
#       [-D TOOLCHAIN_ARGS=<-D...;...>] [-D CROSSCOMPILING=<ON|OFF>]
#       [-D EXECUTABLE_SUFFIX=<.wasm>]
#       [-D RUN_ON_TARGET=<emulator;arg...>]
#       [-D SHARED=<ON|OFF> -D READELF=<readelf>]
#       -P consumer.cmake
#
# Builds and runs a separate program that uses Data the way HOW says:
# find_package or pkg-config against a fresh install of BUILD_DIR (which
# must hold exactly the EXPECTED files), or add_subdirectory of the sources.
# With READELF, the program must need libdata's shared library exactly when
# SHARED is on: every way links the kind of library the tree built.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/run-checked.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/same-files.cmake")

# A space in the prefix, as in a user's "Program Files" or home folder.
set(prefix "${WORK_DIR}/install prefix")
set(consumer_build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")

set(config_args "")
if(NOT CONFIG STREQUAL "")
  set(config_args --config "${CONFIG}")
endif()

if(NOT HOW STREQUAL "add_subdirectory")
  data_run_checked("${CMAKE_COMMAND}" --install "${BUILD_DIR}" ${config_args} --prefix "${prefix}")
  file(GLOB_RECURSE installed LIST_DIRECTORIES FALSE RELATIVE "${prefix}" "${prefix}/*")
  data_expect_same_files("the install" installed EXPECTED)
endif()

if(HOW STREQUAL "pkg-config")
  # A build without CMake, as a Makefile would write it: the shell splits
  # pkg-config's output into words, undoing its escapes.
  file(GLOB_RECURSE pc_file "${prefix}/*/data.pc")
  cmake_path(GET pc_file PARENT_PATH pc_dir)
  file(MAKE_DIRECTORY "${consumer_build}")
  data_run_checked(
      "${CMAKE_COMMAND}" -E env "PKG_CONFIG_PATH=${pc_dir}"
      "${PKG_CONFIG}" --cflags --libs data
      OUTPUT_VARIABLE pkg_config_flags
  )
  separate_arguments(pkg_config_flags UNIX_COMMAND "${pkg_config_flags}")
  # Without CMake's RPATH, the loader is told where the install is.
  data_run_checked(
      "${CMAKE_COMMAND}" -E env "PKG_CONFIG_PATH=${pc_dir}"
      "${PKG_CONFIG}" --variable=libdir data
      OUTPUT_VARIABLE libdir
  )
  separate_arguments(libdir UNIX_COMMAND "${libdir}")
  set(ENV{LD_LIBRARY_PATH} "${libdir}")
  separate_arguments(cxx_flags UNIX_COMMAND "${CXX_FLAGS}")
  separate_arguments(linker_flags UNIX_COMMAND "${LINKER_FLAGS}")
  data_run_checked(
      "${CXX}" ${cxx_flags} main.cpp ${pkg_config_flags} ${linker_flags} -o "${consumer_build}/data-consumer"
      WORKING_DIRECTORY "${CONSUMER_DIR}"
  )
  set(consumer "${consumer_build}/data-consumer")
else()
  # The consumer may find only what HOW gives it, never this source tree.
  set(source_args "-DCMAKE_PREFIX_PATH=${prefix}")
  file(GLOB_RECURSE config "${prefix}/*/dataConfig.cmake")
  # A cross toolchain confines package searches to the target's root, and
  # Debian's CMake searches no lib64, where an RPM distribution's libdir
  # (Fedora's build of the tarball) puts the package.
  if(CROSSCOMPILING OR config MATCHES "/lib64/")
    cmake_path(GET config PARENT_PATH config_dir)
    set(source_args "-Ddata_DIR=${config_dir}")
  endif()
  if(HOW STREQUAL "add_subdirectory")
    # Linked as the calling tree links it: a sanitizer build cannot be static.
    set(
        source_args
        "-DDATA_SOURCE_DIR=${SOURCE_DIR}" "-Ddata_STATIC_RUNTIME=${STATIC_RUNTIME}" "-DBUILD_SHARED_LIBS=${SHARED}"
    )
  endif()
  data_run_checked(
      "${CMAKE_COMMAND}"
      -S "${CONSUMER_DIR}"
      -B "${consumer_build}"
      -G "${GENERATOR}"
      "-DCMAKE_BUILD_TYPE=${CONFIG}"
      ${TOOLCHAIN_ARGS}
      "-DCMAKE_CXX_COMPILER=${CXX}"
      "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
      "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
      ${source_args}
      -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
  )
  data_run_checked("${CMAKE_COMMAND}" --build "${consumer_build}")
  set(consumer "${consumer_build}/data-consumer${EXECUTABLE_SUFFIX}")
endif()
if(READELF)
  data_run_checked("${READELF}" -dW "${consumer}" OUTPUT_VARIABLE dynamic)
  set(needs_library OFF)
  if(dynamic MATCHES "\\(NEEDED\\)[^\n]*\\[libdata\\.so")
    set(needs_library ON)
  endif()
  if(NOT needs_library STREQUAL SHARED)
    message(FATAL_ERROR "The consumer needs libdata's shared library: ${needs_library}; the tree built it: ${SHARED}")
  endif()
endif()
data_run_checked(${RUN_ON_TARGET} "${consumer}")
