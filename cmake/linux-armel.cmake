# Cross-build for Debian's armel, tested under qemu (see linux-cross.cmake).
set(data_DEBIAN_ARCH armel)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
