# Cross-build for Debian's riscv64, tested under qemu (see linux-cross.cmake).
set(data_DEBIAN_ARCH riscv64)
include("${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake")
