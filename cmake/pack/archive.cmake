# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# .tar.gz and .zip: one archive of every component, in a folder named after
# the file; .zip on Windows, .tar.gz on Linux and for WASI, whose archive is
# for running the module, so the library stays out of it.
#
# Reads cmake/facts.cmake, data_embedded(), data_installed_files(),
# data_static_library_installed() and, for WASI, data_wasi_page_files()
# (wasi.cmake); writes the Windows README.txt. Defines data_archive_file(), data_archive_files(),
# data_archive_components() and CPack's archive settings.

# data_archive_file(<out>): the archive's path. A shared build's archive
# holds other files than a static one's of the same platform, and says
# "shared" in its name: one name, one file.
function(data_archive_file out)
  set(flavour "")
  if(data_SHARED)
    set(flavour "-shared")
  endif()
  if(WIN32)
    set(file "${PROJECT_NAME}-${PROJECT_VERSION}${flavour}-win64.zip")
  elseif(data_WASI)
    set(file "${PROJECT_NAME}-${PROJECT_VERSION}${flavour}-${CMAKE_SYSTEM_PROCESSOR}-wasi.tar.gz")
  else()
    data_package_arch(DEB arch)
    set(file "${PROJECT_NAME}-${PROJECT_VERSION}${flavour}-linux-${arch}.tar.gz")
  endif()
  set("${out}" "${PROJECT_BINARY_DIR}/${file}" PARENT_SCOPE)
endfunction()

# The archive's components: the install's, and data_Archive, which a plain
# install leaves out: LICENSE, the notices of what the program embeds
# (cmake/embedded.cmake), and a README.txt on Windows and for WASI, at the
# top of the archive.
function(data_archive_components out)
  if(data_WASI)
    set("${out}" Runtime PARENT_SCOPE)
  else()
    set("${out}" ${data_COMPONENTS} PARENT_SCOPE)
  endif()
endfunction()

# data_archive_files(<out>): the files the archive holds below its folder.
function(data_archive_files out)
  data_archive_components(components)
  data_installed_files(files ${components})
  list(APPEND files LICENSE)
  data_embedded(EMBEDS embeds NOTICES notices)
  if(embeds)
    cmake_path(GET notices FILENAME notices)
    list(APPEND files "${notices}")
  endif()
  if(data_WASI)
    data_wasi_page_files(FILES page)
    list(APPEND files ${page})
  endif()
  if(WIN32 OR data_WASI)
    list(APPEND files README.txt)
  endif()
  set("${out}" "${files}" PARENT_SCOPE)
endfunction()

set(CPACK_GENERATOR TGZ)
if(WIN32)
  set(CPACK_GENERATOR ZIP)
endif()
data_archive_file(archive)
cmake_path(GET archive FILENAME CPACK_PACKAGE_FILE_NAME)
string(REGEX REPLACE "\\.(tar\\.gz|zip)$" "" CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}")

install(
    FILES LICENSE
    DESTINATION .
    COMPONENT data_Archive
    EXCLUDE_FROM_ALL
)
# Beside it, the notices of what the program embeds; where they cannot be
# named, no archive is made without them.
data_embedded(EMBEDS embeds NAMED named NOTICES notices)
if(named)
  install(FILES "${notices}" DESTINATION . COMPONENT data_Archive EXCLUDE_FROM_ALL)
elseif(embeds)
  install(
      CODE "message(FATAL_ERROR \"The program embeds its runtimes, and without dpkg-query this tree cannot name them for the archive's notices.\")"
      COMPONENT data_Archive
      EXCLUDE_FROM_ALL
  )
endif()
# The template's values stay in this block.
block()
  if(WIN32)
    data_report_indented(data_REPORT_INDENTED "    ")
    data_copyright(LINE data_COPYRIGHT_LINE)
    data_static_library_installed(static_library)
    set(
        data_WINDOWS_LIBRARY_TEXT
        "include\\data\\Data.h, lib\\libdata.a and lib\\cmake\\data are for MinGW-w64
programs that use the Data class (find_package(data) in CMake)."
    )
    if(data_SHARED AND static_library)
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
    install(
        FILES "${PROJECT_BINARY_DIR}/README.txt"
        DESTINATION .
        COMPONENT data_Archive
        EXCLUDE_FROM_ALL
    )
  endif()
endblock()

set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
data_archive_components(CPACK_DATA_ARCHIVE_COMPONENTS)
list(TRANSFORM CPACK_DATA_ARCHIVE_COMPONENTS PREPEND data_)
list(APPEND CPACK_DATA_ARCHIVE_COMPONENTS data_Archive)
