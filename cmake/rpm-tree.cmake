# RPM distributions keep libraries in /usr/lib64 on 64-bit systems and in
# /usr/lib on 32-bit ones, where their pkg-config and CMake look for them,
# not in Debian's multiarch folder. The CMake package and data.pc find their
# prefix by their depth below it, so the RPMs cannot be made by moving the
# files: they are made from a second tree of the same sources, configured
# as this one with that libdir, and built with it.
#
# Sets data_RPM_LIBDIR and data_RPM_TREE (the second tree's folder).
include(ExternalProject)

if(data_ELF_CLASS STREQUAL "ELF64")
  set(data_RPM_LIBDIR lib64)
else()
  set(data_RPM_LIBDIR lib)
endif()
set(data_RPM_TREE "${PROJECT_BINARY_DIR}/rpm-tree")

ExternalProject_Add(
    data_rpm_tree
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${data_RPM_TREE}"
    CMAKE_ARGS
    ${data_TOOLCHAIN_ARGS}
    "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}"
    "-DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}"
    "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${CMAKE_EXE_LINKER_FLAGS}"
    "-DCMAKE_INSTALL_PREFIX=${CMAKE_INSTALL_PREFIX}"
    # Typed: a cache entry of type PATH given untyped is made absolute.
    "-DCMAKE_INSTALL_LIBDIR:PATH=${data_RPM_LIBDIR}"
    "-Ddata_STATIC_RUNTIME=${data_STATIC_RUNTIME}"
    -Ddata_RPM_TREE=ON
    -DBUILD_TESTING=OFF
    INSTALL_COMMAND ""
    # Its sources are this tree's: rebuild whenever they may have changed.
    BUILD_ALWAYS ON
)
