# Cross-build for Debian's armhf, tested under qemu (see linux-cross.cmake).
set(data_DEBIAN_ARCH armhf)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
