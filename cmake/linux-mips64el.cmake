# Cross-build for Debian's mips64el, tested under qemu (see linux-cross.cmake).
set(data_DEBIAN_ARCH mips64el)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
