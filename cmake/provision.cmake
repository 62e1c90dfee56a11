# Installs the Debian packages and locales of cmake/prerequisites.cmake that
# this machine lacks, where it can do so without asking anyone: as root, with
# apt-get. Elsewhere it installs nothing, and the tests that need a missing
# piece are skipped with the command that would add it.
#
# As a module: data_provision(<feature>...) at configure time.
# As a script, for CI or by hand (all features unless FEATURES is given):
#
#   sudo cmake [-D FEATURES=<feature;...>] -P cmake/provision.cmake
#
# The script fails if anything cannot be installed.
cmake_minimum_required(VERSION 3.25)

include("${CMAKE_CURRENT_LIST_DIR}/prerequisites.cmake")

# data_missing_locales(<out> [<NAME=value>...]): sets <out> to those of
# data_LOCALES that glibc cannot load, run with <NAME=value>... in its
# environment. `locale` complains on standard error of a locale it cannot
# find, wherever glibc looks: the archive, folders in /usr/lib/locale, or
# LOCPATH.
function(data_missing_locales out)
  set(missing "")
  foreach(name IN LISTS data_LOCALES)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env ${ARGN} "LC_ALL=${name}" locale charmap
        OUTPUT_QUIET
        ERROR_VARIABLE errors
        RESULT_VARIABLE result
    )
    if(NOT result EQUAL 0 OR NOT errors STREQUAL "")
      list(APPEND missing "${name}")
    endif()
  endforeach()
  set("${out}" "${missing}" PARENT_SCOPE)
endfunction()

# Sets <out> to the packages of <feature>... that dpkg does not hold
# installed, or to nothing on a system without dpkg.
function(data_missing_packages out)
  set(packages "")
  foreach(feature IN LISTS ARGN)
    data_feature_packages(feature_packages "${feature}")
    list(APPEND packages ${feature_packages})
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set(missing "")
  find_program(data_DPKG_QUERY dpkg-query)
  mark_as_advanced(data_DPKG_QUERY)
  if(data_DPKG_QUERY AND packages)
    execute_process(
        COMMAND "${data_DPKG_QUERY}" -W "-f=\${Package} \${Status}\n" ${packages}
        OUTPUT_VARIABLE listing
        ERROR_QUIET
    )
    foreach(package IN LISTS packages)
      string(REPLACE "+" "\\+" pattern "${package}")
      if(NOT listing MATCHES "(^|\n)${pattern} install ok installed")
        list(APPEND missing "${package}")
      endif()
    endforeach()
  endif()
  set("${out}" "${missing}" PARENT_SCOPE)
endfunction()

# Enables each missing locale in /etc/locale.gen, then runs locale-gen.
function(data_generate_locales result_var)
  set(locale_gen /etc/locale.gen)
  file(READ "${locale_gen}" config)
  foreach(name IN LISTS ARGN)
    string(REGEX REPLACE "^[^.]*\\." "" charset "${name}")
    string(REPLACE "." "\\." pattern "${name} ${charset}")
    if(config MATCHES "(^|\n)# *${pattern}(\n|$)")
      string(REGEX REPLACE "(^|\n)# *(${pattern})(\n|$)" "\\1\\2\\3" config "${config}")
    elseif(NOT config MATCHES "(^|\n)${pattern}(\n|$)")
      string(APPEND config "${name} ${charset}\n")
    endif()
  endforeach()
  file(WRITE "${locale_gen}" "${config}")
  execute_process(COMMAND locale-gen RESULT_VARIABLE result OUTPUT_QUIET)
  set("${result_var}" "${result}" PARENT_SCOPE)
endfunction()

# Sets <out> to whether this process may install without asking anyone:
# root, apt-get on PATH, and data_PROVISION not turned off (the script
# has no such option).
function(data_may_install out)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  find_program(data_APT_GET apt-get)
  mark_as_advanced(data_APT_GET)
  if(uid STREQUAL "0" AND data_APT_GET AND (NOT DEFINED data_PROVISION OR data_PROVISION))
    set("${out}" TRUE PARENT_SCOPE)
  else()
    set("${out}" FALSE PARENT_SCOPE)
  endif()
endfunction()

# Says what is about to be installed for each of <feature>..., and why.
function(data_report_installs packages locales)
  foreach(feature IN LISTS ARGN)
    set(wanted "")
    data_feature_packages(feature_packages "${feature}")
    foreach(package IN LISTS feature_packages)
      if(package IN_LIST packages)
        list(APPEND wanted "${package}")
      endif()
    endforeach()
    if(feature STREQUAL "locales")
      list(APPEND wanted ${locales})
    endif()
    if(wanted)
      list(JOIN wanted " " wanted)
      data_table_field(purpose data_FEATURE_TABLE "${feature}" 2)
      message(STATUS "Installing ${wanted}, for ${purpose}")
    endif()
  endforeach()
endfunction()

# Installs <packages> with apt-get and generates <locales>; a failure is
# reported as <failure_mode> (WARNING or FATAL_ERROR).
function(data_install packages locales failure_mode)
  if(packages)
    list(JOIN packages " " package_names)
    set(ENV{DEBIAN_FRONTEND} noninteractive)
    execute_process(COMMAND "${data_APT_GET}" update -qq RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
      message(${failure_mode} "apt-get update failed (${result}); installing nothing")
      return()
    endif()
    execute_process(
        COMMAND "${data_APT_GET}" install -y -qq --no-install-recommends ${packages}
        RESULT_VARIABLE result
        OUTPUT_QUIET
    )
    if(NOT result EQUAL 0)
      message(${failure_mode} "apt-get install ${package_names} failed (${result})")
      return()
    endif()
  endif()
  if(locales)
    list(JOIN locales " " locale_names)
    data_generate_locales(result ${locales})
    if(NOT result EQUAL 0)
      message(${failure_mode} "locale-gen for ${locale_names} failed (${result})")
    endif()
  endif()
endfunction()

# data_provision(<feature>... [REQUIRED])
#
# Installs what <feature>... lack, when this process may (data_may_install).
# A failure is one warning, after which the tests that need the missing
# pieces are skipped; with REQUIRED it is an error.
function(data_provision)
  cmake_parse_arguments(PARSE_ARGV 0 arg "REQUIRED" "" "")
  set(features ${arg_UNPARSED_ARGUMENTS})
  data_missing_packages(packages ${features})
  set(locales "")
  if("locales" IN_LIST features)
    data_missing_locales(locales)
  endif()
  if(NOT packages AND NOT locales)
    return()
  endif()

  data_may_install(may)
  if(NOT may)
    if(arg_REQUIRED)
      list(JOIN packages " " package_names)
      list(JOIN locales " " locale_names)
      message(FATAL_ERROR "cannot install ${package_names} ${locale_names}: this needs root and apt-get")
    endif()
    return()
  endif()

  data_report_installs("${packages}" "${locales}" ${features})
  set(failure_mode WARNING)
  if(arg_REQUIRED)
    set(failure_mode FATAL_ERROR)
  else()
    message(STATUS "(configure with -Ddata_PROVISION=OFF to install nothing)")
  endif()
  data_install("${packages}" "${locales}" ${failure_mode})
endfunction()

# data_tree_features(<features_out> <npm_out>): what this tree needs, from
# its options and its toolchain file's row of data_TOOLCHAINS: the packages'
# features, and whether it needs the npm packages (cmake/npm.cmake). Read
# before project(), from the cache.
function(data_tree_features features_out npm_out)
  set(compiler "")
  set(tests host)
  if(CMAKE_TOOLCHAIN_FILE)
    # A toolchain file of the builder's own: nothing known to install.
    set(tests cross)
    # A relative name is the build tree's, or else the sources'.
    set(toolchain "${CMAKE_TOOLCHAIN_FILE}")
    if(NOT IS_ABSOLUTE "${toolchain}" AND NOT EXISTS "${CMAKE_BINARY_DIR}/${toolchain}")
      cmake_path(ABSOLUTE_PATH toolchain BASE_DIRECTORY "${CMAKE_SOURCE_DIR}")
    endif()
    cmake_path(ABSOLUTE_PATH toolchain BASE_DIRECTORY "${CMAKE_BINARY_DIR}" NORMALIZE)
    cmake_path(GET toolchain PARENT_PATH folder)
    cmake_path(GET toolchain FILENAME file)
    cmake_path(COMPARE "${folder}" EQUAL "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/toolchains" ours)
    if(ours)
      data_table_field(compiler data_TOOLCHAINS "${file}" 1)
      data_table_field(tests data_TOOLCHAINS "${file}" 2)
      if(NOT compiler)
        message(FATAL_ERROR "cmake/toolchains/${file} has no row in data_TOOLCHAINS (cmake/prerequisites.cmake)")
      endif()
      # Only a linux-cross tree names an architecture; without one, its
      # toolchain file says what is wrong.
      if(DEFINED data_LINUX_ARCH)
        string(REPLACE "<arch>" "${data_LINUX_ARCH}" compiler "${compiler}")
      endif()
    endif()
  endif()

  set(features "")
  if(data_DEVELOPER_MODE AND tests STREQUAL "host")
    set(features ${data_SUITE_FEATURES})
    if(NOT data_TEST_VALGRIND)
      list(REMOVE_ITEM features valgrind)
    endif()
    if(NOT data_TEST_WINDOWS)
      list(REMOVE_ITEM features windows)
    endif()
    if(NOT data_TEST_LINT)
      list(REMOVE_ITEM features lint)
    endif()
    if(BUILD_SHARED_LIBS)
      list(APPEND features abi)
    endif()
  elseif(data_DEVELOPER_MODE AND tests STREQUAL "wasi")
    list(APPEND features browser)
  endif()
  if(data_TEST_PACKAGES)
    list(APPEND features package)
  endif()
  if(data_TEST_DIST)
    # distcheck runs the whole developer suite.
    list(APPEND features ${data_SUITE_FEATURES} dist)
  endif()
  # The compiler only for a tree that tests; an unknown architecture is for
  # the toolchain file to report.
  if((data_DEVELOPER_MODE OR data_TEST_PACKAGES OR data_TEST_DIST) AND compiler IN_LIST data_FEATURES)
    list(PREPEND features "${compiler}")
  endif()
  list(REMOVE_DUPLICATES features)
  set("${features_out}" "${features}" PARENT_SCOPE)
  string(COMPARE EQUAL "${tests}" wasi npm)
  set("${npm_out}" "${npm}" PARENT_SCOPE)
endfunction()

# data_provision_tree(): the one call of a tree, before project(): installs
# what data_tree_features() says it needs, unless data_PROVISION is off.
function(data_provision_tree)
  if(NOT data_PROVISION)
    return()
  endif()
  data_tree_features(features npm)
  if(features)
    data_provision(${features})
  endif()
  if(npm)
    include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/npm.cmake")
    data_npm_wanted(wanted)
    if(wanted)
      data_npm_install()
    endif()
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED FEATURES)
    set(FEATURES ${data_FEATURES})
  endif()
  data_provision(${FEATURES} REQUIRED)
endif()
