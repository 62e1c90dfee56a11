# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The Windows installer, data-report-<version>-win64.exe beside the .zip:
# CPack's NSIS64 generator with makensis (Debian's nsis), from the script
# packaging/windows/NSIS.template.in, which CPACK_MODULE_PATH puts before
# CPack's own (BUILDING.md says why).
#
# Reads data_SHARED, data_copyright(), data_version_quad(), data_installed_files(),
# data_archive_file(), data_archive_files(), data_install_hint(),
# data_enable_warnings(), data_harden(), data_json_field() and, in the script,
# CPACK_DATA_PROGRAM_DIR (packages.cmake) and the CPACK_DATA_AUTHENTICODE_*
# settings and CPACK_DATA_CMAKE (cmake/authenticode.cmake), with which it
# signs user-path.exe, the uninstaller and itself.
# Defines data_installer_facts(), data_installer_statuses(),
# data_installer_status_field(),
# data_installer_file(), data_installer_files(), data_MAKENSIS (cached),
# CPack's NSIS settings and, where makensis is found, the target user-path
# (the installer's PATH editor); writes installer-files.nsh (the files the
# installer owns, its statuses and that program, for its script), and adds
# NSIS64 to CPACK_GENERATOR.

include("${CMAKE_CURRENT_LIST_DIR}/../json.cmake")

# data_installer_facts([FOLDER <out>] [KEY <out>] [DISPLAY_NAME <out>]
#                      [PUBLISHER <out>] [UNINSTALLER <out>] [OPTION <out>]
#                      [MUTEX <out>]):
# what an install is called where the user and Windows meet it: its
# folder's name in %LOCALAPPDATA%\Programs, its key below
# ...\CurrentVersion\Uninstall, the name "Installed apps" shows, the
# publisher, the uninstaller's file name, and the switch that asks for the
# development files, and the mutex that one install or uninstall at a time
# holds. One key whatever the version, so that a newer one installs over
# it.
function(data_installer_facts)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "FOLDER;KEY;DISPLAY_NAME;PUBLISHER;UNINSTALLER;OPTION;MUTEX" "")
  data_copyright(HOLDER publisher)
  set(folder "${PROJECT_NAME}")
  set(key "${PROJECT_NAME}")
  set(display_name "${PROJECT_NAME}")
  set(uninstaller Uninstall.exe)
  set(option /DEVELOPMENT)
  # In the user's session: another user's install is no concern of this one.
  set(mutex "Local\\${key}-installer")
  data_set_outputs(
      FOLDER folder KEY key DISPLAY_NAME display_name PUBLISHER publisher UNINSTALLER uninstaller OPTION option
      MUTEX mutex
  )
endfunction()

# data_installer_statuses(<out>): the installer's and the uninstaller's
# exit statuses but 0, as a JSON array of one object for each cause:
# {"name": <its name in the script>, "status": <n>, "winget": <winget's
# ReturnResponse>, "cause": <what the README says>}. 1 and 2 are NSIS's
# own: a cancel, and a failure the script did not foresee.
function(data_installer_statuses out)
  set(
      statuses [=[[
  {"name": "CANCELLED", "status": 1, "winget": "cancelledByUser", "cause": "you cancelled it"},
  {"name": "FAILED", "status": 2, "winget": "contactSupport", "cause": "any other failure, which its message names"},
  {"name": "FILE_IN_USE", "status": 3, "winget": "fileInUse", "cause": "a file it must replace or remove is in use, by a running `data-report.exe` say"},
  {"name": "IN_PROGRESS", "status": 4, "winget": "installInProgress", "cause": "another install or uninstall of it is running"},
  {"name": "DOWNGRADE", "status": 5, "winget": "downgrade", "cause": "a newer version is installed (`/ALLOWDOWNGRADE` installs over it)"},
  {"name": "INVALID_FOLDER", "status": 6, "winget": "invalidParameter", "cause": "the folder is a file, or a drive's root"},
  {"name": "UNWRITABLE_FOLDER", "status": 7, "winget": "custom", "cause": "the folder cannot be made or written to"},
  {"name": "FILES_IN_THE_WAY", "status": 8, "winget": "custom", "cause": "the folder holds files of yours under the names of its own files"},
  {"name": "PATH_UNCHANGED", "status": 9, "winget": "custom", "cause": "PATH cannot be changed: it is not a string, or it would grow past the 32,767 characters that Windows allows"}
]]=]
  )
  set("${out}" "${statuses}" PARENT_SCOPE)
endfunction()

# data_installer_status_field(<out> <field>): each cause's <field> of
# data_installer_statuses(), in its order.
function(data_installer_status_field out field)
  data_installer_statuses(statuses)
  data_json_field(values "${statuses}" "${field}")
  set("${out}" "${values}" PARENT_SCOPE)
endfunction()

data_installer_facts(
    FOLDER folder KEY key DISPLAY_NAME display_name UNINSTALLER uninstaller OPTION option
    MUTEX mutex
)
cmake_path(GET uninstaller STEM CPACK_NSIS_UNINSTALL_NAME)

# data_installer_file(<out>): the installer's path; empty in a DLL build,
# which makes none: its program is the static build's, which is released,
# and its data.dll is for developers, whom its .zip serves.
function(data_installer_file out)
  set(file "")
  if(NOT data_SHARED)
    data_archive_file(archive)
    string(REGEX REPLACE "\\.zip$" ".exe" file "${archive}")
  endif()
  set("${out}" "${file}" PARENT_SCOPE)
endfunction()

# data_installer_files(<out>): what a plain install holds, relative to its
# folder: the .zip's files but the development files, and the uninstaller.
function(data_installer_files out)
  data_archive_files(files)
  data_installed_files(development Development)
  list(REMOVE_ITEM files ${development})
  data_installer_facts(UNINSTALLER uninstaller)
  list(APPEND files "${uninstaller}")
  set("${out}" "${files}" PARENT_SCOPE)
endfunction()

data_installer_file(installer)
if(NOT installer)
  return()
endif()
find_program(data_MAKENSIS makensis)
mark_as_advanced(data_MAKENSIS)
if(NOT data_MAKENSIS)
  data_install_hint(hint windows)
  message(STATUS "No installer: makensis not found (install: ${hint})")
  return()
endif()
list(APPEND CPACK_GENERATOR NSIS64)
set(CPACK_NSIS_EXECUTABLE "${data_MAKENSIS}")
set(CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/packaging/windows")

# Per user, in %LOCALAPPDATA%\Programs. Backslashes doubled for
# CPackConfig.cmake, which holds the value quoted.
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\\\Programs")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${folder}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${key}")
set(CPACK_NSIS_PACKAGE_NAME "${display_name} ${PROJECT_VERSION}")
set(CPACK_NSIS_DISPLAY_NAME "${display_name}")

# The program, with LICENSE and README.txt, always; the development files
# when ticked on the components page, or asked for on the command line
# (/DEVELOPMENT).
set(CPACK_COMPONENT_DATA_RUNTIME_DISPLAY_NAME "${PROJECT_NAME}")
set(CPACK_COMPONENT_DATA_RUNTIME_REQUIRED ON)
set(CPACK_COMPONENT_DATA_ARCHIVE_HIDDEN ON)
set(CPACK_COMPONENT_DATA_ARCHIVE_REQUIRED ON)
set(CPACK_COMPONENT_DATA_DEVELOPMENT_DISPLAY_NAME "Development files")
set(
    CPACK_COMPONENT_DATA_DEVELOPMENT_DESCRIPTION
    "Data.h, libdata.a, the CMake package and data.pc, for MinGW-w64 programs that use the Data class"
)
set(CPACK_COMPONENT_DATA_DEVELOPMENT_DISABLED ON)
set(CPACK_DATA_NSIS_OPTIONAL_COMPONENT data_Development)
string(REGEX REPLACE "^/" "" CPACK_DATA_NSIS_OPTION "${option}")
string(REPLACE "\\" "\\\\" CPACK_DATA_NSIS_MUTEX "${mutex}")

# The version resource of the installer, from the facts of the program's.
data_copyright(LEGAL CPACK_DATA_LEGAL_COPYRIGHT)
data_version_quad(DOTS CPACK_DATA_VERSION_QUAD)

# The user's PATH is changed by a program of the installer's own, which
# it carries inside (packaging/windows/user-path.cpp says why). Static, as
# a machine with the installer need have no MinGW-w64 runtime.
add_executable(user-path "${PROJECT_SOURCE_DIR}/packaging/windows/user-path.cpp")
target_compile_features(user-path PRIVATE cxx_std_17)
target_link_options(user-path PRIVATE -municode -mwindows -static -Wl,--no-insert-timestamp)
data_enable_warnings(user-path)
data_harden(user-path)

# The program, and every file that an install of any components puts in
# its folder, with the folders that hold them, deepest first: what the
# installer sets aside when it replaces an install, takes back out when it
# fails, and refuses to overwrite when it is not its own; and what the
# uninstaller removes, the development files only where they were
# installed. With the statuses, for the script's !defines, and the PATH
# program. Written at generate time, as the names hold generator
# expressions.
block(PROPAGATE CPACK_DATA_NSIS_FILES)
data_archive_files(owned)
data_installed_files(development Development)
set(runtime ${owned})
list(REMOVE_ITEM runtime ${development})
list(APPEND owned "${uninstaller}")
set(folders "")
foreach(file IN LISTS owned)
  cmake_path(GET file PARENT_PATH folder)
  while(NOT folder STREQUAL "")
    list(APPEND folders "${folder}")
    cmake_path(GET folder PARENT_PATH folder)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
set(nsh "; Written by cmake/pack/nsis.cmake: the installer's own files and folders, its statuses and its PATH program.\n")
string(APPEND nsh "!define PROGRAM_FILE \"${CMAKE_INSTALL_BINDIR}\\$<TARGET_FILE_NAME:data-report>\"\n")
string(APPEND nsh "!define USER_PATH_PROGRAM \"$<TARGET_FILE:user-path>\"\n")
data_installer_status_field(names name)
data_installer_status_field(numbers status)
foreach(name status IN ZIP_LISTS names numbers)
  string(APPEND nsh "!define STATUS_${name} ${status}\n")
endforeach()
set(macros ForEachFile ForEachRuntimeFile ForEachDevelopmentFile ForEachFolder)
set(lists owned runtime development folders)
foreach(macro paths IN ZIP_LISTS macros lists)
  string(APPEND nsh "!macro ${macro} Macro\n")
  foreach(path IN LISTS "${paths}")
    string(REPLACE "/" "\\" path "${path}")
    string(APPEND nsh "  !insertmacro \${Macro} \"${path}\"\n")
  endforeach()
  string(APPEND nsh "!macroend\n")
endforeach()
set(CPACK_DATA_NSIS_FILES "${PROJECT_BINARY_DIR}/installer-files.nsh")
file(GENERATE OUTPUT "${CPACK_DATA_NSIS_FILES}" CONTENT "${nsh}")
endblock()
