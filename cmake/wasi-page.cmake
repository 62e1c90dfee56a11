# The WASI module's web page, at the top of the WASI archive beside bin/, so
# that any static server of the unpacked folder shows it: its own files
# (packaging/wasi/page) and the WASI shim it runs the module on, from npm
# (cmake/npm.cmake; provisioning installs it), with the shim's licences.
# Without the shim there is no page. Sets data_WASI_PAGE_FILES (relative to the archive's top) and
# data_WASI_PAGE_TEXT, what README.txt says of the page.

set(data_WASI_PAGE_FILES "")
set(data_WASI_PAGE_TEXT "")
set(data_NPM_MODULES "")
set(data_NPM_MISSING "the npm packages are installed only in a developer or package tree")
if(data_DEVELOPER_MODE OR data_TEST_PACKAGES)
  include(cmake/npm.cmake)
  data_npm_modules(data_NPM_MODULES data_NPM_MISSING)
endif()

if(NOT data_NPM_MODULES)
  include(cmake/optional-tools.cmake)
  data_report_missing("The WASI archive is made without its web page: ${data_NPM_MISSING}")
  return()
endif()

set(page_dir "${PROJECT_SOURCE_DIR}/packaging/wasi/page")
file(GLOB page_files RELATIVE "${page_dir}" "${page_dir}/*")
list(SORT page_files)
list(TRANSFORM page_files PREPEND "${page_dir}/" OUTPUT_VARIABLE page_paths)
install(FILES ${page_paths} DESTINATION . COMPONENT data_Archive EXCLUDE_FROM_ALL)

set(shim "${data_NPM_MODULES}/@bjorn3/browser_wasi_shim")
file(GLOB shim_files RELATIVE "${shim}" "${shim}/dist/*.js")
list(APPEND shim_files LICENSE-MIT LICENSE-APACHE)
list(SORT shim_files)
list(TRANSFORM shim_files PREPEND "${shim}/" OUTPUT_VARIABLE shim_paths)
install(FILES ${shim_paths} DESTINATION browser_wasi_shim COMPONENT data_Archive EXCLUDE_FROM_ALL)
list(TRANSFORM shim_files REPLACE "^dist/" "")
list(TRANSFORM shim_files PREPEND "browser_wasi_shim/")

set(data_WASI_PAGE_FILES ${page_files} ${shim_files})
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
