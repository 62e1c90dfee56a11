# What every package says of the project, stated once.
#
# Reads the project's facts (cmake/variables.cmake, cmake/release.cmake).
# Defines data_PACKAGE_MAINTAINER and data_HOMEPAGE (cache settings),
# data_DEB_ARCH, data_RPM_ARCH, data_RPM_LIBDIR and CPack's CPACK_PACKAGE_*.
set(
    data_PACKAGE_MAINTAINER "The data-report authors <data-report@example.org>"
    CACHE STRING "Maintainer named in the packages"
)
# The project's web page, named by every package; none has one where this
# is empty, rather than a placeholder address.
set(data_HOMEPAGE "" CACHE STRING "The project's web page, named in the packages (none where empty)")

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VENDOR "${data_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_CONTACT "${data_PACKAGE_MAINTAINER}")
# The .deb's Homepage and the .rpm's URL: CPack writes neither where empty.
set(CPACK_PACKAGE_HOMEPAGE_URL "${data_HOMEPAGE}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")

# The architecture by Debian's name that the Linux packages are made for
# (cmake/prerequisites.cmake has its row): the cross tree's data_LINUX_ARCH,
# or else the host's. By RPM's name, - or nothing where no RPM distribution
# ships it; and the RPM distributions' libdir, below the prefix: lib64 on
# 64-bit systems, lib on 32-bit ones.
include("${CMAKE_CURRENT_LIST_DIR}/prerequisites.cmake")
set(data_DEB_ARCH "")
if(DEFINED data_LINUX_ARCH)
  set(data_DEB_ARCH "${data_LINUX_ARCH}")
elseif(NOT WIN32)
  execute_process(
      COMMAND dpkg --print-architecture
      OUTPUT_VARIABLE data_DEB_ARCH
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET
  )
endif()
data_arch_fact(data_RPM_ARCH "${data_DEB_ARCH}" RPM_ARCH)
data_arch_fact(data_RPM_LIBDIR "${data_DEB_ARCH}" ELF_CLASS)
string(REGEX REPLACE "^ELF64$" "lib64" data_RPM_LIBDIR "${data_RPM_LIBDIR}")
string(REGEX REPLACE "^ELF32$" "lib" data_RPM_LIBDIR "${data_RPM_LIBDIR}")
