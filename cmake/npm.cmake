# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# What Debian has not, from npm, in sets, each pinned by the lock file of a
# folder of tests/ and named after it:
#
#   wasi  the WASI shim the module's web page runs on, wasmer-js and
#         puppeteer-core (tests/wasi/package-lock.json), in <tree>/npm
#   dist  the CycloneDX library, whose model and serializer make the
#         source release's SBOM (cmake/make-sbom.mjs) and whose validator
#         holds it to the CycloneDX schema, the JSON Schema validator it
#         runs on, and packageurl-js and spdx-expression-parse, which make
#         and check its purls and licences (tests/dist/package-lock.json),
#         in <tree>/npm-dist
#   packages  the SPDX licence list's identifiers, spdx-license-ids and
#         spdx-exceptions, rpmlint's valid licences
#         (tests/packages/package-lock.json), in <tree>/npm-packages
#
# Each tree installs only the sets its own tests use.
#
# data_npm_install(<set>): `npm ci`, whenever the set's lock file has
# changed since its last install; called by provisioning (cmake/tools.cmake)
# in a tree that wants the set, before project(). npm writes nothing outside
# the build tree, so any user's tree installs them; nothing is fetched later.
#
# data_npm_modules(<modules_out> <missing_out> [<set>]): the set's
# node_modules folder, or nothing where its lock file's packages are not
# installed, with the reason and what installs them in <missing_out>. The
# set is wasi where none is named.
#
# data_npm_wanted(<out> <set>): whether this tree installs the set.

# Each set: its folder of tests/, its folder in the tree, the feature of
# cmake/tools.cmake whose packages run it, the trees that install it, and
# what for.
set(
    data_NPM_TABLE
    "wasi|npm|wasi|a developer or package tree|the WASI module's page and its tests"
    "dist|npm-dist|dist|a dist tree (data_TEST_DIST)|the source release's SBOM and its check"
    "packages|npm-packages|package|a package tree (data_TEST_PACKAGES)|rpmlint's list of valid licences"
)
# Normalised: ninja takes a/../b and b for one file, which two rules then make.
cmake_path(SET data_NPM_TESTS NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../tests")
find_program(data_NPM npm)
mark_as_advanced(data_NPM)

# data_npm_set(<set>): the set's facts into npm_source, npm_dir, npm_stamp,
# npm_feature, npm_trees and npm_purpose, in the caller's scope.
macro(data_npm_set set_name)
  data_table_field(npm_dir data_NPM_TABLE "${set_name}" 1)
  if(npm_dir STREQUAL "")
    message(FATAL_ERROR "No npm set ${set_name} in data_NPM_TABLE (cmake/npm.cmake)")
  endif()
  set(npm_source "${data_NPM_TESTS}/${set_name}")
  set(npm_dir "${CMAKE_BINARY_DIR}/${npm_dir}")
  set(npm_stamp "${npm_dir}/installed-package-lock.json")
  data_table_field(npm_feature data_NPM_TABLE "${set_name}" 2)
  data_table_field(npm_trees data_NPM_TABLE "${set_name}" 3)
  data_table_field(npm_purpose data_NPM_TABLE "${set_name}" 4)
endmacro()

function(data_npm_wanted out set)
  set(wanted FALSE)
  # The wasi set is asked for by WASI trees alone (data_tree_features()).
  if(set STREQUAL "wasi" AND (data_DEVELOPER_MODE OR data_TEST_PACKAGES))
    set(wanted TRUE)
  elseif(set STREQUAL "dist" AND data_TEST_DIST)
    set(wanted TRUE)
  elseif(set STREQUAL "packages" AND data_TEST_PACKAGES)
    set(wanted TRUE)
  endif()
  set("${out}" "${wanted}" PARENT_SCOPE)
endfunction()

# Whether the set's installed packages are those of its lock file.
function(data_npm_current out set)
  data_npm_set("${set}")
  file(SHA256 "${npm_source}/package-lock.json" wanted)
  set(installed "")
  if(EXISTS "${npm_stamp}")
    file(SHA256 "${npm_stamp}" installed)
  endif()
  string(COMPARE EQUAL "${installed}" "${wanted}" current)
  set("${out}" "${current}" PARENT_SCOPE)
endfunction()

function(data_npm_install set)
  data_npm_current(current "${set}")
  if(current OR NOT data_NPM)
    return()
  endif()
  data_npm_set("${set}")
  # npm ci reads them beside the modules it installs.
  foreach(file IN ITEMS package.json package-lock.json)
    configure_file("${npm_source}/${file}" "${npm_dir}/${file}" COPYONLY)
  endforeach()
  message(STATUS "Installing the npm packages of tests/${set}/package-lock.json into ${npm_dir}, for ${npm_purpose}")
  message(STATUS "(configure with -Ddata_PROVISION=OFF to install nothing)")
  file(REMOVE_RECURSE "${npm_dir}/node_modules" "${npm_stamp}")
  execute_process(
      COMMAND "${data_NPM}" ci --ignore-scripts --no-audit --no-fund --loglevel=error
      WORKING_DIRECTORY "${npm_dir}"
      RESULT_VARIABLE result
      OUTPUT_QUIET
  )
  if(result EQUAL 0)
    file(COPY_FILE "${npm_source}/package-lock.json" "${npm_stamp}")
  else()
    message(WARNING "npm ci failed (${result}); configure again once the npm registry can be reached")
  endif()
endfunction()

function(data_npm_modules modules_out missing_out)
  set(set wasi)
  if(ARGC GREATER 2)
    set(set "${ARGV2}")
  endif()
  data_npm_set("${set}")
  # A changed lock file configures again, and so installs again.
  set_property(
      DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
      "${npm_source}/package.json" "${npm_source}/package-lock.json"
  )
  data_npm_current(current "${set}")
  data_npm_wanted(wanted "${set}")
  # No ";" in the reason: data_add_test() keeps its reasons in a list.
  set(why "")
  if(current AND wanted)
    set(modules "${npm_dir}/node_modules")
  else()
    set(modules "")
    if(NOT wanted)
      set(why "only ${npm_trees} installs them")
    elseif(NOT data_PROVISION)
      set(why "data_PROVISION is off (configure with -Ddata_PROVISION=ON to install them)")
    elseif(NOT data_NPM)
      data_install_hint(hint "${npm_feature}")
      set(why "npm not found (install it, ${hint}, then configure again)")
    else()
      set(why "npm ci did not install them (see above), so configure again once the npm registry can be reached")
    endif()
    set(why "the npm packages of tests/${set}/package-lock.json are not installed: ${why}")
  endif()
  set("${modules_out}" "${modules}" PARENT_SCOPE)
  set("${missing_out}" "${why}" PARENT_SCOPE)
endfunction()
