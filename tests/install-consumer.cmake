# cmake -D BUILD_DIR=<tree> -D CONSUMER_DIR=<src> -D WORK_DIR=<dir>
#       -D CONFIG=<cfg> -D GENERATOR=<gen> -D CXX=<compiler>
#       [-D CXX_FLAGS=<flags>] [-D LINKER_FLAGS=<flags>] -P install-consumer.cmake
#
# Installs the build into a fresh prefix, then configures, builds and runs a
# separate consumer project against that prefix alone.
cmake_minimum_required(VERSION 3.25)

set(prefix "${WORK_DIR}/prefix")
set(consumer_build "${WORK_DIR}/build")
file(REMOVE_RECURSE "${WORK_DIR}")

include("${CMAKE_CURRENT_LIST_DIR}/../cmake/run-checked.cmake")

set(config_args "")
if(NOT CONFIG STREQUAL "")
  set(config_args --config "${CONFIG}")
endif()
data_run_checked("${CMAKE_COMMAND}" --install "${BUILD_DIR}" ${config_args} --prefix "${prefix}")

# The package config is proven by find_package below.
foreach(installed IN ITEMS bin/data-report include/data/Data.h)
  if(NOT EXISTS "${prefix}/${installed}")
    message(FATAL_ERROR "${installed} was not installed")
  endif()
endforeach()

# The consumer may find only the installed package, never this source tree.
data_run_checked(
    "${CMAKE_COMMAND}"
    -S "${CONSUMER_DIR}"
    -B "${consumer_build}"
    -G "${GENERATOR}"
    "-DCMAKE_BUILD_TYPE=${CONFIG}"
    "-DCMAKE_CXX_COMPILER=${CXX}"
    "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}"
    "-DCMAKE_PREFIX_PATH=${prefix}"
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
)
data_run_checked("${CMAKE_COMMAND}" --build "${consumer_build}")
data_run_checked("${consumer_build}/data-consumer")
