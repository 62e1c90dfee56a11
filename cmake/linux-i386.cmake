# Cross-build for Debian's i386, tested under qemu (see linux-cross.cmake).
set(data_DEBIAN_ARCH i386)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
