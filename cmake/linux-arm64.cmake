# Cross-build for Debian's arm64, tested under qemu (see linux-cross.cmake).
set(data_DEBIAN_ARCH arm64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
