# The packages, one module per format, in this order:
#
#   cmake/package-facts.cmake    what every package says of the project
#   cmake/package-archive.cmake  .tar.gz (Linux, WASI) and .zip (Windows)
#   cmake/package-wasi.cmake     the WASI archive's web page and README.txt
#   cmake/package-deb.cmake      .deb: data-report, libdata1, libdata-dev
#   cmake/package-rpm.cmake      .rpm: data-report, data-report-devel
#   cmake/package-nsis.cmake     the Windows installer, .exe
#
# Reads the install rules (cmake/install-rules.cmake) and the release's
# time (data_RELEASE_EPOCH: cmake/release.cmake). Defines
# data_install_as(), data_SOURCE_DATE_EPOCH and CPack's settings, and each
# module the functions that name its packages and their files for the
# package checks (tests/packages). CPack reads cmake/package-config.cmake once per
# generator, and runs cmake/package-normalize.cmake on what it made.

# data_install_as(<component> <files-var> <sources-var>): installs each
# source as the file at its place in <files-var> (relative to the prefix),
# in <component>, which a plain install leaves out.
function(data_install_as component files_var sources_var)
  foreach(file source IN ZIP_LISTS "${files_var}" "${sources_var}")
    cmake_path(GET file PARENT_PATH folder)
    cmake_path(GET file FILENAME name)
    if(folder STREQUAL "")
      set(folder .)
    endif()
    install(FILES "${source}" DESTINATION "${folder}" RENAME "${name}" COMPONENT "${component}" EXCLUDE_FROM_ALL)
  endforeach()
endfunction()

include(cmake/package-facts.cmake)
include(cmake/package-archive.cmake)
if(data_WASI)
  include(cmake/package-wasi.cmake)
elseif(UNIX)
  include(cmake/package-deb.cmake)
  include(cmake/package-rpm.cmake)
else()
  include(cmake/package-nsis.cmake)
endif()

# Shipped binaries carry no symbol table. Owners, modes and time stamps are
# the project's, not the builder's: each package is made again from what
# CPack made, by cmake/package-normalize.cmake.
set(CPACK_STRIP_FILES ON)
set(CPACK_POST_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/package-normalize.cmake")
set(CPACK_DATA_PROGRAM_DIR "${CMAKE_INSTALL_BINDIR}")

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
# The .deb and .rpm install where the tree was configured to (/usr, by the
# package preset), so that the libdir and the package paths agree.
set(CPACK_DATA_PREFIX "${CMAKE_INSTALL_PREFIX}")

include(CPack)
