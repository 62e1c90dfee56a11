# Archives of the installed tree: .tar.gz and .deb on Linux, .zip on Windows.
set(
    data_PACKAGE_MAINTAINER "data-report maintainers <data-report@localhost>"
    CACHE STRING "Maintainer named in the packages"
)

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VENDOR "data-report")
set(CPACK_PACKAGE_CONTACT "${data_PACKAGE_MAINTAINER}")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
else()
  set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${data_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A static program needs nothing at run time; a shared one names its libraries.
if(NOT data_STATIC_RUNTIME)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

include(CPack)
