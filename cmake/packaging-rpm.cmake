# .rpm: data-report and data-report-devel (cmake/rpm-files.cmake), made
# from the RPM tree (cmake/rpm-tree.cmake) with the facts the .debs use.
# Included by cmake/packaging.cmake where RPM distributions ship the
# architecture and rpmbuild is there.
include(cmake/rpm-tree.cmake)

set(CPACK_RPM_COMPONENT_INSTALL ON)
set(CPACK_DATA_RPM_COMPONENTS data_Runtime data_RuntimeRpm data_Development data_DevelopmentRpm)
set(CPACK_DATA_RPM_TREE "${data_RPM_TREE}")
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_ARCHITECTURE "${data_RPM_ARCH}")
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE "${data_LICENSE_NAME}")
set(CPACK_RPM_PACKAGE_URL "${data_HOMEPAGE}")
set(CPACK_RPM_PACKAGE_VENDOR "${data_COPYRIGHT_HOLDER}")
# RPM's groups are only a hint these days, but rpmlint wants a real one.
set(CPACK_RPM_RUNTIME_PACKAGE_GROUP "Applications/Text")
set(CPACK_RPM_DEVELOPMENT_PACKAGE_GROUP "Development/Libraries")
set(CPACK_RPM_DEVELOPMENT_PACKAGE_PROVIDES "${data_RPM_RUNTIME_PACKAGE}-static = ${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}")

foreach(component IN ITEMS RUNTIME DEVELOPMENT)
  set(CPACK_COMPONENT_DATA_${component}RPM_GROUP "${component}")
  set(CPACK_RPM_${component}_PACKAGE_NAME "${data_RPM_${component}_PACKAGE}")
  # Debian's description, as RPM writes one: a capitalised summary, and
  # empty lines for Debian's ".".
  string(REPLACE "@DEVELOPMENT@" "${data_RPM_DEVELOPMENT_PACKAGE}" description "${data_${component}_DESCRIPTION}")
  string(REPLACE "@LIBRARIES@" "${data_LIBRARIES_TEXT}" description "${description}")
  string(FIND "${description}" "\n" end_of_summary)
  string(SUBSTRING "${description}" 0 1 initial)
  string(TOUPPER "${initial}" initial)
  math(EXPR summary_rest "${end_of_summary} - 1")
  string(SUBSTRING "${description}" 1 ${summary_rest} rest)
  set(CPACK_RPM_${component}_PACKAGE_SUMMARY "${initial}${rest}")
  math(EXPR text_start "${end_of_summary} + 1")
  string(SUBSTRING "${description}" ${text_start} -1 description)
  string(REPLACE "\n.\n" "\n\n" CPACK_RPM_${component}_PACKAGE_DESCRIPTION "${description}")
  set(CPACK_RPM_${component}_USER_FILELIST "%license ${CMAKE_INSTALL_PREFIX}/${data_RPM_${component}_LICENCE}")
endforeach()

# Folders that the distribution's own packages own.
set(
    CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    "${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/licenses"
    "${CMAKE_INSTALL_FULL_MANDIR}"
    "${CMAKE_INSTALL_FULL_MANDIR}/man1"
    "${CMAKE_INSTALL_PREFIX}/${data_RPM_LIBDIR}/cmake"
    "${CMAKE_INSTALL_PREFIX}/${data_RPM_LIBDIR}/pkgconfig"
)
set(CPACK_RPM_DEFAULT_USER root)
set(CPACK_RPM_DEFAULT_GROUP root)
set(
    CPACK_RPM_DEFAULT_DIR_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
)

configure_file(packaging/rpm/rpmlint.toml.in rpm/rpmlint.toml @ONLY)

# The release's entry, from packaging/debian/changelog (cmake/release.cmake).
file(STRINGS "${data_DEBIAN_CHANGELOG}" changes REGEX "^  [* ] ")
list(TRANSFORM changes REPLACE "^  \\* " "- ")
list(TRANSFORM changes REPLACE "^    " "  ")
list(JOIN changes "\n" changes)
file(
    WRITE "${PROJECT_BINARY_DIR}/rpm/changelog"
    "* ${data_RELEASE_RPM_DATE} ${data_PACKAGE_MAINTAINER} - ${PROJECT_VERSION}-${CPACK_RPM_PACKAGE_RELEASE}\n${changes}\n"
)
set(CPACK_RPM_CHANGELOG_FILE "${PROJECT_BINARY_DIR}/rpm/changelog")

# Two builds of one commit give the same RPMs: the host's name and the build
# time stay out, file times are clamped to SOURCE_DATE_EPOCH, and the
# payload is compressed alike whatever the number of cores. cpack has
# stripped the binaries and compressed the man page already, so rpm's own
# post-install scripts are left out (Debian's brp-compress also fails under
# dash), and so are the build-id links, which only a debuginfo package uses.
string(
    JOIN "\n" CPACK_RPM_SPEC_MORE_DEFINE
    "%define _buildhost reproducible"
    "%define use_source_date_epoch_as_buildtime 1"
    "%define clamp_mtime_to_source_date_epoch 1"
    "%define _binary_payload w9.gzdio"
    "%define __os_install_post %{nil}"
    "%define _build_id_links none"
    "%define debug_package %{nil}"
    "%define packager ${data_PACKAGE_MAINTAINER}"
)
