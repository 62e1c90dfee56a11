# What Debian has not, for the WASI module, from npm: the WASI shim its web
# page runs on, wasmer-js and puppeteer-core, pinned by
# tests/wasi/package-lock.json, in <tree>/npm/node_modules.
#
# data_npm_install(): `npm ci`, whenever the lock file has changed since the
# last install; called by provisioning (cmake/tools.cmake) in a WASI
# developer or package tree, before project(). npm writes nothing outside
# the build tree, so any user's tree installs them; nothing is fetched later.
#
# data_npm_modules(<modules_out> <missing_out>): the node_modules folder, or
# nothing where the lock file's packages are not installed, with the reason
# and what installs them in <missing_out>.
#
# data_npm_wanted(<out>): whether this tree installs them: a developer or
# package tree.

# Normalised: ninja takes a/../b and b for one file, which two rules then make.
cmake_path(SET data_NPM_SOURCE NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../tests/wasi")
set(data_NPM_DIR "${CMAKE_BINARY_DIR}/npm")
set(data_NPM_STAMP "${data_NPM_DIR}/installed-package-lock.json")
find_program(data_NPM npm)
mark_as_advanced(data_NPM)

function(data_npm_wanted out)
  if(data_DEVELOPER_MODE OR data_TEST_PACKAGES)
    set("${out}" TRUE PARENT_SCOPE)
  else()
    set("${out}" FALSE PARENT_SCOPE)
  endif()
endfunction()

# Whether the installed packages are those of the lock file.
function(data_npm_current out)
  file(SHA256 "${data_NPM_SOURCE}/package-lock.json" wanted)
  set(installed "")
  if(EXISTS "${data_NPM_STAMP}")
    file(SHA256 "${data_NPM_STAMP}" installed)
  endif()
  string(COMPARE EQUAL "${installed}" "${wanted}" current)
  set("${out}" "${current}" PARENT_SCOPE)
endfunction()

function(data_npm_install)
  data_npm_current(current)
  if(current OR NOT data_NPM)
    return()
  endif()
  # npm ci reads them beside the modules it installs.
  foreach(file IN ITEMS package.json package-lock.json)
    configure_file("${data_NPM_SOURCE}/${file}" "${data_NPM_DIR}/${file}" COPYONLY)
  endforeach()
  message(STATUS "Installing the npm packages of tests/wasi/package-lock.json into ${data_NPM_DIR}, for the WASI module's page and its tests")
  message(STATUS "(configure with -Ddata_PROVISION=OFF to install nothing)")
  file(REMOVE_RECURSE "${data_NPM_DIR}/node_modules" "${data_NPM_STAMP}")
  execute_process(
      COMMAND "${data_NPM}" ci --ignore-scripts --no-audit --no-fund --loglevel=error
      WORKING_DIRECTORY "${data_NPM_DIR}"
      RESULT_VARIABLE result
      OUTPUT_QUIET
  )
  if(result EQUAL 0)
    file(COPY_FILE "${data_NPM_SOURCE}/package-lock.json" "${data_NPM_STAMP}")
  else()
    message(WARNING "npm ci failed (${result}); configure again once the npm registry can be reached")
  endif()
endfunction()

function(data_npm_modules modules_out missing_out)
  # A changed lock file configures again, and so installs again.
  set_property(
      DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      "${data_NPM_SOURCE}/package.json" "${data_NPM_SOURCE}/package-lock.json"
  )
  data_npm_current(current)
  data_npm_wanted(wanted)
  set(why "")
  if(current AND wanted)
    set(modules "${data_NPM_DIR}/node_modules")
  else()
    set(modules "")
    if(NOT wanted)
      set(why "only a developer or package tree installs them")
    elseif(NOT data_PROVISION)
      set(why "data_PROVISION is off; configure with -Ddata_PROVISION=ON to install them")
    elseif(NOT data_NPM)
      data_install_hint(hint wasi)
      set(why "npm not found; install it (${hint}), then configure again")
    else()
      set(why "npm ci did not install them (see above); configure again once the npm registry can be reached")
    endif()
    set(why "the npm packages of tests/wasi/package-lock.json are not installed: ${why}")
  endif()
  set("${modules_out}" "${modules}" PARENT_SCOPE)
  set("${missing_out}" "${why}" PARENT_SCOPE)
endfunction()
