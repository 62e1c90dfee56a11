# Archives of the installed tree: .tar.gz, two .deb (three in a shared
# build) and, where RPM distributions ship the architecture, two .rpm on
# Linux; .zip on Windows; .tar.gz of the module for WASI.
# cmake/package-config.cmake picks each generator's components.
set(
    data_PACKAGE_MAINTAINER "The data-report authors <data-report@example.org>"
    CACHE STRING "Maintainer named in the packages"
)

set(CPACK_PACKAGE_NAME "${PROJECT_NAME}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VENDOR "${data_COPYRIGHT_HOLDER}")
set(CPACK_PACKAGE_CONTACT "${data_PACKAGE_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(data_HOMEPAGE "https://example.org/data-report")
# The licence's name, as the first line of LICENSE gives it ("MIT License").
file(STRINGS LICENSE data_LICENSE_NAME LIMIT_COUNT 1)
string(REGEX REPLACE " License$" "" data_LICENSE_NAME "${data_LICENSE_NAME}")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(data_ARCHIVE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-win64")
elseif(data_WASI)
  set(CPACK_GENERATOR TGZ)
  set(data_ARCHIVE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-${data_WASI_TRIPLE}")
else()
  set(CPACK_GENERATOR TGZ DEB)
  # A cross toolchain names the target's architecture; otherwise it is the host's.
  if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    execute_process(
        COMMAND dpkg --print-architecture
        OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET
    )
  endif()
  set(data_ARCHIVE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-linux-${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")

  # The architecture table, and the install hint for rpmbuild.
  include("${CMAKE_CURRENT_LIST_DIR}/prerequisites.cmake")
  set(data_RPM_ARCH -)
  if(DEFINED data_ARCH_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
    data_arch_facts("${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
  endif()
  # RPMs need a second build (cmake/rpm-tree.cmake): made where the
  # packages are tested, or on request.
  option(data_PACKAGE_RPMS "Make RPMs too, from a second tree with the RPM distributions' libdir" "${data_TEST_PACKAGES}")
  find_program(data_RPMBUILD rpmbuild)
  mark_as_advanced(data_RPMBUILD)
  set(data_MAKE_RPMS FALSE)
  set(data_NO_RPMS_IN_SPACES "rpmbuild cannot work below a path with spaces (CPack refuses it), and ${PROJECT_BINARY_DIR} has one")
  if(NOT data_PACKAGE_RPMS)
    message(STATUS "No RPMs: data_PACKAGE_RPMS is off")
  elseif(data_SHARED)
    message(STATUS "No RPMs: they hold the static build; a shared build makes the .debs")
  elseif(data_RPM_ARCH STREQUAL "-")
    message(STATUS "No RPMs: no RPM distribution ships ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}")
  elseif(PROJECT_BINARY_DIR MATCHES " ")
    message(STATUS "No RPMs: ${data_NO_RPMS_IN_SPACES}")
  elseif(NOT data_RPMBUILD)
    data_install_hint(hint package)
    message(STATUS "No RPMs: rpmbuild not found (install: ${hint})")
  else()
    set(data_MAKE_RPMS TRUE)
    list(APPEND CPACK_GENERATOR RPM)
  endif()
endif()
set(CPACK_PACKAGE_FILE_NAME "${data_ARCHIVE_NAME}")

# ---- Files of the packages alone ----

# Components that a plain install leaves out: data_Archive (LICENSE, and
# a README.txt on Windows and for WASI, at the top of the .tar.gz and .zip)
# and, for each Debian package, data_<component>Debian (copyright,
# changelog, lintian overrides).
install(
    FILES LICENSE
    DESTINATION .
    COMPONENT data_Archive
    EXCLUDE_FROM_ALL
)
set(data_ARCHIVE_ONLY_FILES LICENSE)
data_report_indented(data_REPORT_INDENTED "    ")
if(WIN32)
  set(
      data_WINDOWS_LIBRARY_TEXT
      "include\\data\\Data.h, lib\\libdata.a and lib\\cmake\\data are for MinGW-w64
programs that use the Data class (find_package(data) in CMake)."
  )
  if(data_SHARED AND data_STATIC_LIBRARY_INSTALLED)
    set(
        data_WINDOWS_LIBRARY_TEXT
        "bin\\data.dll holds the Data class for MinGW-w64 programs, which link it
through lib\\libdata.dll.a and find it beside them; include\\data\\Data.h,
lib\\libdata.a (the same code, to link statically) and lib\\cmake\\data
(find_package(data) in CMake) are for building them."
    )
  elseif(data_SHARED)
    set(
        data_WINDOWS_LIBRARY_TEXT
        "bin\\data.dll holds the Data class for MinGW-w64 programs, which link it
through lib\\libdata.dll.a and find it beside them; include\\data\\Data.h
and lib\\cmake\\data (find_package(data) in CMake) are for building them."
    )
  endif()
  # NEWLINE_STYLE converts the template's line ends, not those of a value.
  foreach(text IN ITEMS data_REPORT_INDENTED data_WINDOWS_LIBRARY_TEXT)
    string(REPLACE "\n" "\r\n" "${text}" "${${text}}")
  endforeach()
  configure_file(packaging/windows/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
elseif(data_WASI)
  include(cmake/wasi-page.cmake)
  list(APPEND data_ARCHIVE_ONLY_FILES ${data_WASI_PAGE_FILES})
  configure_file(packaging/wasi/README.txt.in README.txt @ONLY)
endif()
if(WIN32 OR data_WASI)
  install(
      FILES "${PROJECT_BINARY_DIR}/README.txt"
      DESTINATION .
      COMPONENT data_Archive
      EXCLUDE_FROM_ALL
  )
  list(APPEND data_ARCHIVE_ONLY_FILES README.txt)
endif()

if(UNIX)
  # debian/copyright's machine-readable form, with LICENSE's terms as the
  # Expat licence paragraph: one leading blank per line, "." for an empty one.
  file(READ LICENSE licence)
  string(REGEX REPLACE "^.*\n(Permission )" "\\1" licence "${licence}")
  string(STRIP "${licence}" licence)
  string(REPLACE "\n\n" "\n.\n" licence "${licence}")
  string(REPLACE "\n" "\n " data_LICENSE_PARAGRAPH " ${licence}")
  configure_file(packaging/debian/copyright.in debian/copyright @ONLY)
  data_gzip("${PROJECT_SOURCE_DIR}/packaging/debian/changelog" "${PROJECT_BINARY_DIR}/debian/changelog.gz")

  # Each Debian package: its name, its documents, and the list of its own
  # files (relative to the prefix) that the package checks expect.
  set(data_RUNTIME_PACKAGE "${PROJECT_NAME}")
  set(data_LIBRARY_PACKAGE "lib${data_CMAKE_PACKAGE}${data_SOVERSION}")
  set(data_DEVELOPMENT_PACKAGE "lib${data_CMAKE_PACKAGE}-dev")
  foreach(component IN LISTS data_COMPONENTS)
    string(TOUPPER "${component}" upper)
    set(doc_dir "${CMAKE_INSTALL_DATAROOTDIR}/doc/${data_${upper}_PACKAGE}")
    install(
        FILES "${PROJECT_BINARY_DIR}/debian/copyright" "${PROJECT_BINARY_DIR}/debian/changelog.gz"
        DESTINATION "${doc_dir}"
        COMPONENT "data_${component}Debian"
        EXCLUDE_FROM_ALL
    )
    set(data_${upper}DEBIAN_FILES "${doc_dir}/copyright" "${doc_dir}/changelog.gz")
  endforeach()
  # Each package's lintian overrides, where it has any.
  set(lintian_overrides_dir "${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides")
  set(overrides Runtime data-report)
  if(data_SHARED)
    list(APPEND overrides Library library)
  endif()
  while(overrides)
    list(POP_FRONT overrides component file)
    string(TOUPPER "${component}" upper)
    install(
        FILES "packaging/debian/${file}.lintian-overrides"
        DESTINATION "${lintian_overrides_dir}"
        RENAME "${data_${upper}_PACKAGE}"
        COMPONENT "data_${component}Debian"
        EXCLUDE_FROM_ALL
    )
    list(APPEND data_${upper}DEBIAN_FILES "${lintian_overrides_dir}/${data_${upper}_PACKAGE}")
  endwhile()
endif()

# Shipped binaries carry no symbol table. Owners, modes and time stamps are
# the project's, not the builder's: each package is made again from what
# CPack made, by cmake/package-normalize.cmake.
set(CPACK_STRIP_FILES ON)
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/package-normalize.cmake")
set(CPACK_DATA_PROGRAM_DIR "${CMAKE_INSTALL_BINDIR}")
if(WIN32)
  set(normalize_tools TOUCH touch ZIP zip)
else()
  set(normalize_tools TAR tar GZIP gzip DPKG_DEB dpkg-deb)
endif()
# Looked for here, needed only by cpack, which names what it lacks.
while(normalize_tools)
  list(POP_FRONT normalize_tools variable program)
  find_program("data_${variable}" "${program}")
  mark_as_advanced("data_${variable}")
  set("CPACK_DATA_${variable}" "${data_${variable}}")
endwhile()

# Every archive's time stamps are the last commit's, so that two builds of
# one commit give the same bytes (https://reproducible-builds.org/).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(data_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  execute_process(
      COMMAND git log -1 --format=%ct
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      OUTPUT_VARIABLE data_SOURCE_DATE_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE result
      ERROR_QUIET
  )
  if(NOT result EQUAL 0 OR NOT data_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    # Outside git: the time of this release (cmake/release.cmake).
    set(data_SOURCE_DATE_EPOCH "${data_RELEASE_EPOCH}")
  endif()
endif()
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_SOURCE_DIR}/cmake/package-config.cmake")
set(CPACK_DATA_SOURCE_DATE_EPOCH "${data_SOURCE_DATE_EPOCH}")

# ---- .tar.gz and .zip: one archive of every component ----

# A WASI archive is for running the module: the library stays out of it.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
if(data_WASI)
  set(CPACK_DATA_ARCHIVE_COMPONENTS data_Runtime data_Archive)
  set(data_ARCHIVE_FILES ${data_RUNTIME_FILES} ${data_ARCHIVE_ONLY_FILES})
else()
  list(TRANSFORM data_COMPONENTS PREPEND data_ OUTPUT_VARIABLE CPACK_DATA_ARCHIVE_COMPONENTS)
  list(APPEND CPACK_DATA_ARCHIVE_COMPONENTS data_Archive)
  set(data_ARCHIVE_FILES ${data_RUNTIME_FILES} ${data_LIBRARY_FILES} ${data_DEVELOPMENT_FILES} ${data_ARCHIVE_ONLY_FILES})
endif()

# ---- .deb: data-report, libdata1 and libdata-dev, split the Debian way ----

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DATA_DEB_COMPONENTS "")
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
foreach(component IN LISTS data_COMPONENTS)
  list(APPEND CPACK_DATA_DEB_COMPONENTS "data_${component}" "data_${component}Debian")
  string(TOUPPER "${component}" upper)
  set(CPACK_COMPONENT_DATA_${upper}_GROUP "${upper}")
  set(CPACK_COMPONENT_DATA_${upper}DEBIAN_GROUP "${upper}")
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME "${data_${upper}_PACKAGE}")
  set(CPACK_DEBIAN_${upper}_FILE_NAME DEB-DEFAULT)
endforeach()

# The .deb and .rpm install where the tree was configured to (/usr, by the
# package preset), so that the libdir and the package paths agree.
set(CPACK_DATA_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${data_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${data_HOMEPAGE}")

# Each package's description, in Debian's form: a synopsis, then the text,
# "." for an empty line; @DEVELOPMENT@ is the development package's name,
# @LIBRARIES@ what it holds to link with.
set(
    data_RUNTIME_DESCRIPTION
    "program that prints a fixed calendar date as three labelled lines
data-report builds one fixed calendar date from its day, month and year,
reads the three parts back and prints them, one line each, after a Polish
label. It reads no arguments, input, environment or clock, so every run
prints the same three lines.
.
It is the example program of the Data class, which @DEVELOPMENT@ provides."
)
set(
    data_CLASS_DESCRIPTION
    "The Data class holds one calendar date as three independent ints, the day,
the month and the year, behind getters and setters with Polish names. It
checks and normalises nothing: any int comes back as it was stored."
)
set(
    data_LIBRARY_DESCRIPTION
    "calendar date kept as day, month and year - shared library
${data_CLASS_DESCRIPTION}
.
This package holds the shared library that programs built against
@DEVELOPMENT@ load at run time."
)
set(
    data_DEVELOPMENT_DESCRIPTION
    "calendar date kept as day, month and year - development files
${data_CLASS_DESCRIPTION}
.
This package holds the header Data.h, a CMake package (find_package(data))
and a pkg-config file (pkg-config data). @LIBRARIES@"
)
set(data_LIBRARIES_TEXT "Programs link the static\nlibrary libdata.a.")
if(data_SHARED)
  set(data_LIBRARIES_TEXT "Programs link the shared\nlibrary in ${data_LIBRARY_PACKAGE}, or the static library libdata.a.")
endif()

set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
foreach(component IN LISTS data_COMPONENTS)
  string(TOUPPER "${component}" component)
  string(REPLACE "@DEVELOPMENT@" "${data_DEVELOPMENT_PACKAGE}" description "${data_${component}_DESCRIPTION}")
  string(REPLACE "@LIBRARIES@" "${data_LIBRARIES_TEXT}" CPACK_DEBIAN_${component}_DESCRIPTION "${description}")
endforeach()

# The shared library: a shlibs file, from its SONAME, that makes programs
# depend on this version or later; the libraries it needs, from
# dpkg-shlibdeps; and the development package tied to its exact version.
if(data_SHARED)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "${data_LIBRARY_PACKAGE} (= ${PROJECT_VERSION})")
  # libc's ldconfig trigger, in place of the ldconfig calls CPack writes
  # (cmake/package-normalize.cmake drops those).
  configure_file(packaging/debian/library.triggers debian/library/triggers COPYONLY)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA "${PROJECT_BINARY_DIR}/debian/library/triggers")
endif()

# A static program needs nothing at run time; a shared one names its libraries.
if(NOT data_STATIC_RUNTIME)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()

if(UNIX AND NOT data_WASI AND data_MAKE_RPMS)
  include(cmake/packaging-rpm.cmake)
endif()

include(CPack)
