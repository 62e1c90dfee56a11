# Cross-build for Debian's mipsel, tested under qemu (see linux-cross.cmake).
set(data_DEBIAN_ARCH mipsel)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
