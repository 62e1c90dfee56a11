# What every package says of the project, stated once.
#
# Reads the project's facts (cmake/variables.cmake, cmake/release.cmake).
# Defines data_PACKAGE_MAINTAINER and data_HOMEPAGE (cache settings),
# data_deb_arch() and CPack's CPACK_PACKAGE_*.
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
# or else the host's.
include("${CMAKE_CURRENT_LIST_DIR}/prerequisites.cmake")
function(data_deb_arch out)
  if(DEFINED data_LINUX_ARCH)
    set(arch "${data_LINUX_ARCH}")
  else()
    execute_process(
        COMMAND dpkg --print-architecture
        OUTPUT_VARIABLE arch
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET
    )
  endif()
  set("${out}" "${arch}" PARENT_SCOPE)
endfunction()
