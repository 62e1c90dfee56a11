# Cross-build for Debian's s390x, tested under qemu (see linux-cross.cmake).
set(data_DEBIAN_ARCH s390x)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
