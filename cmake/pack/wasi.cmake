# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The WASI archive's own files: its README.txt and the module's web page,
# at the top of the archive beside bin/, so that any static server of the
# unpacked folder shows it: the page's own files (packaging/wasi/page) and
# the WASI shim it runs the module on, from npm (cmake/npm.cmake;
# provisioning installs it), with the shim's licences. Without the shim
# there is no page.
#
# Reads the npm packages through data_npm_modules() (cmake/npm.cmake), as
# the page's tests do, and cmake/facts.cmake. Defines data_wasi_page_files()
# and data_wasi_shim(); installs into data_Archive (archive.cmake).

include(cmake/npm.cmake)

set(data_WASI_PAGE_DIR "${PROJECT_SOURCE_DIR}/packaging/wasi/page")
# data_wasi_page_files([FILES <out>] [SOURCES <out>]): the page's files,
# relative to the archive's top, and where each comes from; none without
# the shim.
function(data_wasi_page_files)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "FILES;SOURCES" "")
  set(files "")
  set(sources "")
  data_npm_modules(modules missing)
  if(modules)
    file(GLOB page_files RELATIVE "${data_WASI_PAGE_DIR}" "${data_WASI_PAGE_DIR}/*")
    list(SORT page_files)
    list(TRANSFORM page_files PREPEND "${data_WASI_PAGE_DIR}/" OUTPUT_VARIABLE page_paths)
    set(shim "${modules}/@bjorn3/browser_wasi_shim")
    file(GLOB shim_files RELATIVE "${shim}" "${shim}/dist/*.js")
    list(APPEND shim_files LICENSE-MIT LICENSE-APACHE)
    list(SORT shim_files)
    list(TRANSFORM shim_files PREPEND "${shim}/" OUTPUT_VARIABLE shim_paths)
    list(TRANSFORM shim_files REPLACE "^dist/" "")
    list(TRANSFORM shim_files PREPEND "browser_wasi_shim/")
    set(files ${page_files} ${shim_files})
    set(sources ${page_paths} ${shim_paths})
  endif()
  data_set_outputs(FILES files SOURCES sources)
endfunction()

# data_wasi_shim(<out>): the shim that the archive ships, as a JSON object
# of its "name", "version", "licence" and "repository" from its
# package.json, or nothing without it.
function(data_wasi_shim out)
  set(shim "")
  data_npm_modules(modules missing)
  if(modules)
    set(manifest "${modules}/@bjorn3/browser_wasi_shim/package.json")
    file(READ "${manifest}" json)
    string(JSON name GET "${json}" name)
    string(JSON version GET "${json}" version)
    string(JSON licence GET "${json}" license)
    string(JSON repository GET "${json}" repository url)
    set(shim "{\"name\": \"${name}\", \"version\": \"${version}\", \"licence\": \"${licence}\", \"repository\": \"${repository}\"}")
  endif()
  set("${out}" "${shim}" PARENT_SCOPE)
endfunction()

# The template's values stay in this block.
block()
  set(data_WASI_PAGE_TEXT "")
  data_npm_modules(modules missing)
  if(NOT modules)
    data_report_missing("The WASI archive is made without its web page: ${missing}")
  else()
    data_wasi_page_files(FILES files SOURCES sources)
    data_install_as(data_Archive FILES ${files} SOURCES ${sources})
    set(
        data_WASI_PAGE_TEXT
        "
index.html runs the module in a web browser, with bjorn3's browser_wasi_shim
(in browser_wasi_shim, under its own licences). Serve this folder with any
static web server, for instance

    python3 -m http.server 8000 --bind 127.0.0.1

and open http://127.0.0.1:8000/ in the browser. It loads nothing from
elsewhere.
"
    )
  endif()

  data_report_indented(data_REPORT_INDENTED "    ")
  data_copyright(LINE data_COPYRIGHT_LINE)
  configure_file(packaging/wasi/README.txt.in README.txt @ONLY)
  install(
      FILES "${PROJECT_BINARY_DIR}/README.txt"
      DESTINATION .
      COMPONENT data_Archive
      EXCLUDE_FROM_ALL
  )
endblock()
