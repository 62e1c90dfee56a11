# What Debian has not, for the WASI module, from npm: the WASI shim its web
# page runs on, wasmer-js and puppeteer-core, pinned by
# tests/wasi/package-lock.json.
#
# data_npm_install(<modules> <missing>): in a developer or package tree,
# `npm ci` installs them into <tree>/npm/node_modules at configure time,
# whenever the lock file changes; nothing is fetched later. npm writes nothing outside the build
# tree, so any user's tree installs them; -Ddata_PROVISION=OFF stops it, as
# it stops apt-get. Sets <modules> to the node_modules folder, or to
# nothing where the packages are not there, with <missing> saying why and
# what installs them.

function(data_npm_install modules_out missing_out)
  set(source "${PROJECT_SOURCE_DIR}/tests/wasi")
  set(npm_dir "${PROJECT_BINARY_DIR}/npm")
  set(modules "${npm_dir}/node_modules")
  set(stamp "${npm_dir}/installed-package-lock.json")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}/package.json" "${source}/package-lock.json")

  # npm ci reads them beside the modules it installs.
  configure_file("${source}/package.json" "${npm_dir}/package.json" COPYONLY)
  configure_file("${source}/package-lock.json" "${npm_dir}/package-lock.json" COPYONLY)

  file(SHA256 "${source}/package-lock.json" wanted)
  set(installed "")
  if(EXISTS "${stamp}")
    file(SHA256 "${stamp}" installed)
  endif()
  if(NOT installed STREQUAL wanted)
    find_program(data_NPM npm)
    mark_as_advanced(data_NPM)
    if(DEFINED data_PROVISION AND NOT data_PROVISION)
      set(why "data_PROVISION is off; configure with -Ddata_PROVISION=ON to install them")
    elseif(NOT data_NPM)
      data_install_hint(hint wasi)
      set(why "npm not found; install it (${hint}), then configure again")
    else()
      message(STATUS "Installing the npm packages of tests/wasi/package-lock.json into ${npm_dir}, for the WASI module's page and its tests")
      message(STATUS "(configure with -Ddata_PROVISION=OFF to install nothing)")
      file(REMOVE_RECURSE "${modules}" "${stamp}")
      execute_process(
          COMMAND "${data_NPM}" ci --ignore-scripts --no-audit --no-fund --loglevel=error
          WORKING_DIRECTORY "${npm_dir}"
          RESULT_VARIABLE result
          OUTPUT_QUIET
      )
      if(result EQUAL 0)
        file(COPY_FILE "${source}/package-lock.json" "${stamp}")
        set(installed "${wanted}")
      else()
        set(why "npm ci failed (${result}); configure again once the npm registry can be reached")
      endif()
    endif()
  endif()

  if(installed STREQUAL wanted)
    set("${modules_out}" "${modules}" PARENT_SCOPE)
    set("${missing_out}" "" PARENT_SCOPE)
  else()
    set("${modules_out}" "" PARENT_SCOPE)
    set("${missing_out}" "the npm packages of tests/wasi/package-lock.json are not installed: ${why}" PARENT_SCOPE)
  endif()
endfunction()
