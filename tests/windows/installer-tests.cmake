# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The Windows installer (cmake/pack/nsis.cmake) under Wine, in the
# windows tree once cpack has made it: its cases, in
# tests/windows/installer.cmake, each in a copy of one fresh Wine prefix, so
# that they can run side by side. Included by tests/packages/CMakeLists.txt.

data_installer_file(installer)
if(NOT installer)
  return()
endif()
# Two cases read the installer itself, and one the README's table of its
# statuses; the rest run it, each in a copy of the prefix that the first of
# them makes.
set(
    cases
    elevation version statuses prefix
    default development folder-with-space reinstall-uninstall move
    unwritable-folder folder-is-file drive-root partial-copy user-files
    held-open-upgrade running-uninstall long-path long-path-expandable
    path-too-long own-path-entry empty-path same-folder forward-slashes
    in-progress together downgrade cancelled winget signed
)
data_find_tool(WINE WINESERVER XVFB_RUN OSSLSIGNCODE)
if(WINE AND WINESERVER)
  # Holds a file open while it runs the installer, as a running program
  # would: for held-open-upgrade. Static, as Wine has no MinGW runtime DLLs.
  add_executable(hold-open "${CMAKE_CURRENT_LIST_DIR}/hold-open.cpp")
  target_link_options(hold-open PRIVATE -municode -static)
  # Starts a program twice at once: for together; and cancels a wizard: for
  # cancelled.
  foreach(tool IN ITEMS together cancel)
    add_executable("${tool}" "${CMAKE_CURRENT_LIST_DIR}/${tool}.cpp")
    target_link_options("${tool}" PRIVATE -municode -static)
  endforeach()
endif()

data_installer_facts(
    FOLDER folder KEY key DISPLAY_NAME display_name PUBLISHER publisher
    UNINSTALLER uninstaller OPTION option MUTEX mutex
)
# The manifest is made beside the installer where makensis is found.
set(winget_dir "")
if(COMMAND data_winget_facts)
  data_winget_facts(DIR winget_dir)
endif()
# The case signed runs the installer that windows.authenticode signed with
# its throwaway certificate (authenticode-tests.cmake); the rest run the
# tree's own.
data_authenticode_test_files(CERTIFICATE certificate SIGNED_DIR signed_dir)
cmake_path(GET installer FILENAME installer_name)
data_installer_statuses(statuses)
string(REPLACE "\n" " " statuses "${statuses}")
data_installer_files(installed_files)
data_installed_files(development_files Development)
string(REPLACE ";" "$<SEMICOLON>" installed_files "${installed_files}")
string(REPLACE ";" "$<SEMICOLON>" development_files "${development_files}")
foreach(case IN LISTS cases)
  set(case_installer "${installer}")
  if(case MATCHES "^(elevation|version|statuses)$")
    set(case_options "")
  elseif(case STREQUAL "cancelled")
    # The wizard needs a display.
    set(case_options NEEDS WINE WINESERVER XVFB_RUN PROPERTIES FIXTURES_REQUIRED windows-installer)
  elseif(case STREQUAL "signed")
    set(case_installer "${signed_dir}/${installer_name}")
    set(case_options NEEDS WINE WINESERVER OSSLSIGNCODE PROPERTIES FIXTURES_REQUIRED windows-installer)
  elseif(case STREQUAL "prefix")
    set(case_options NEEDS WINE WINESERVER PROPERTIES FIXTURES_SETUP windows-installer)
  else()
    set(case_options NEEDS WINE WINESERVER PROPERTIES FIXTURES_REQUIRED windows-installer)
  endif()
  data_add_test(
      "windows.installer-${case}"
      COMMAND "${CMAKE_COMMAND}"
      -D "CASE=${case}"
      -D "INSTALLER=${case_installer}"
      -D "WINE=${WINE}"
      -D "WINESERVER=${WINESERVER}"
      -D "WORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/installer"
      -D "REPORT=${data_REPORT_FILE}"
      -D "README=${PROJECT_SOURCE_DIR}/README.md"
      "-DFILES=${installed_files}"
      "-DDEVELOPMENT_FILES=${development_files}"
      -D "PRODUCT=${PROJECT_NAME}"
      -D "VERSION=${PROJECT_VERSION}"
      -D "FOLDER=${folder}"
      -D "KEY=${key}"
      "-DDISPLAY_NAME=${display_name}"
      "-DPUBLISHER=${publisher}"
      -D "OPTION=${option}"
      -D "UNINSTALLER=${uninstaller}"
      -D "MUTEX=${mutex}"
      "-DSTATUSES=${statuses}"
      -D "WINGET_DIR=${winget_dir}"
      -D "HOLD_OPEN=$<$<TARGET_EXISTS:hold-open>:$<TARGET_FILE:hold-open>>"
      -D "TOGETHER=$<$<TARGET_EXISTS:together>:$<TARGET_FILE:together>>"
      -D "CANCEL=$<$<TARGET_EXISTS:cancel>:$<TARGET_FILE:cancel>>"
      -D "XVFB_RUN=${XVFB_RUN}"
      -D "PROGRAM=$<TARGET_FILE:data-report>"
      -D "WINDRES=${CMAKE_RC_COMPILER}"
      -D "OSSLSIGNCODE=${OSSLSIGNCODE}"
      -D "CERTIFICATE=${certificate}"
      -P "${CMAKE_CURRENT_LIST_DIR}/installer.cmake"
      ${case_options}
  )
endforeach()
set_property(TEST windows.installer-signed APPEND PROPERTY FIXTURES_REQUIRED windows-signed)
