# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# What the build, its tests and CI need beyond CMake and a compiler, as
# records, and what is done with them. This is the only list.
#
# - The tables (read by data_table_field()): each feature's Debian packages
#   and why they are needed; each program the build or a test may need
#   and the package that provides it (data_find_tool() finds it, and
#   data_add_test() of tests/add-test.cmake reads it); the Linux
#   architectures; the toolchain files.
# - Provisioning: data_provision_tree(), the one call of a tree before
#   project(), installs what its tests lack (root and apt-get only); as a
#   script it installs every feature's packages, for CI or by hand:
#
#     sudo cmake [-D FEATURES=<feature;...>] -P cmake/tools.cmake
#
# Read by toolchain files and scripts too, so it reads nothing but itself,
# but for data_provision_tree(), which includes cmake/npm.cmake for the npm
# packages a tree's tests use, and in the dist tree cmake/testbed.cmake for
# its autopkgtest testbed and cmake/debian-sources.cmake for the source
# packages its release holds.
# Defines the functions above and data_find_tool(), data_llvm_version(),
# data_linux_arches(), data_locales(), data_arch_fact(),
# data_feature_packages(), data_feature_runtimes(), data_packages_hint(),
# data_install_hint(), data_missing_locales(), data_missing_packages(),
# data_generate_locales(), data_provision(), data_tree_features() and
# data_report_missing().
cmake_minimum_required(VERSION 3.25)

# The LLVM release whose clang, clang tools and libraries the libc++,
# sanitizer, lint and WASI builds use: Debian 12's.
set(data_LLVM_VERSION 14)
# The GCC release whose runtimes g++ and the cross compilers link: Debian 12's.
set(data_GCC_VERSION 12)

# data_table_field(<out> <table> <key> <index>): field <index> (from 0) of
# the row of the list <table> whose first field is <key>, fields split by
# "|"; nothing where no row has that key, or the row has no such field.
# Every table below is read so.
function(data_table_field out table key index)
  set(value "")
  foreach(row IN LISTS ${table})
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(LENGTH row fields)
    if(name STREQUAL key AND index LESS fields)
      list(GET row ${index} value)
    endif()
  endforeach()
  set("${out}" "${value}" PARENT_SCOPE)
endfunction()

# Each feature: its name, its packages, what they are for, and the runtime
# packages whose archives its programs embed (installed too, and brought up
# to the archive's candidate: cmake/embedded.cmake, which names what a link
# took, says why).
set(
    data_FEATURE_TABLE
    "build|ninja-build g++ libgtest-dev|the build and its unit and end-to-end tests|libc6-dev libstdc++-${data_GCC_VERSION}-dev libgcc-${data_GCC_VERSION}-dev"
    "valgrind|valgrind|the Valgrind tests"
    "lint|clang-format clang-tidy cppcheck shellcheck reuse|the lint tests"
    "windows|wine wine64 zip nsis xvfb xauth osslsigncode openssl|the Windows build, its installer, and their tests under Wine (the installer's wizard on a virtual display), their Authenticode signatures and the tests' throwaway certificate|g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev"
    "locales|locales|the end-to-end tests in other locales"
    "package|lintian dpkg binutils pkg-config groff-base blhc devscripts rpm rpm2cpio cpio rpmlint nodejs|the package checks and the consumer tests, and npm for rpmlint's list of valid licences"
    "abi|abigail-tools|the shared library's ABI check"
    "reproducible|diffoscope-minimal|the readable diff of tests/reproducible.sh"
    "sanitize|clang libclang-rt-${data_LLVM_VERSION}-dev|the sanitizer build"
    "bench|strace time|the benchmark"
    "dist|debhelper dpkg-dev autopkgtest mmdebstrap nodejs gpg gpgv sqv rpm devscripts python3|the source release's build with Debian's debhelper and its autopkgtest (in a testbed that mmdebstrap makes), its SBOM, made and checked under Node.js, and its OpenPGP signatures, made with GnuPG (RPMs with rpmsign) and checked with Sequoia's sqv, gpgv, rpm -K and uscan, which a local web server serves the release to"
    "libcxx|clang|the build against LLVM's libc++|libc++-${data_LLVM_VERSION}-dev libc++abi-${data_LLVM_VERSION}-dev"
    "wasi|clang lld-${data_LLVM_VERSION} nodejs wabt|the WebAssembly (WASI) build and its tests under Node.js|wasi-libc libc++-${data_LLVM_VERSION}-dev-wasm32 libc++abi-${data_LLVM_VERSION}-dev-wasm32 libclang-rt-${data_LLVM_VERSION}-dev-wasm32"
    "browser|chromium|the WASI module's web page, tested in Chromium"
)
# Each program the build or a test may need: the variable that holds its
# path, the package that provides it (and those it needs that a package
# recommends only, xvfb-run's xauth), its names, and folders to look in
# beside PATH. data_find_tool() finds it, and a test registered as needing
# it names the package when it is missing.
set(
    data_TOOL_TABLE
    "VALGRIND|valgrind|valgrind"
    "CLANG_FORMAT|clang-format|clang-format-${data_LLVM_VERSION} clang-format"
    "CLANG_TIDY|clang-tidy|clang-tidy-${data_LLVM_VERSION} clang-tidy"
    "CPPCHECK|cppcheck|cppcheck"
    "SHELLCHECK|shellcheck|shellcheck"
    "REUSE|reuse|reuse"
    "MINGW_CXX|g++-mingw-w64-x86-64-posix|x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++"
    "WINE|wine64|wine64|/usr/lib/wine"
    "WINESERVER|wine64|wineserver64 wineserver|/usr/lib/wine"
    "XVFB_RUN|xvfb xauth|xvfb-run"
    "ENV_COMMAND|coreutils|env"
    "OSSLSIGNCODE|osslsigncode|osslsigncode"
    "OPENSSL|openssl|openssl"
    "LINTIAN|lintian|lintian"
    "DPKG_DEB|dpkg|dpkg-deb"
    "DPKG_QUERY|dpkg|dpkg-query"
    "DPKG_VENDOR|dpkg-dev|dpkg-vendor"
    "RPMLINT|rpmlint|rpmlint"
    "RPM|rpm|rpm"
    "BLHC|blhc|blhc"
    "HARDENING_CHECK|devscripts|hardening-check"
    "READELF|binutils|readelf"
    "PKG_CONFIG|pkg-config|pkg-config"
    "GROFF|groff-base|groff"
    "ABIDIFF|abigail-tools|abidiff"
    "ABIDW|abigail-tools|abidw"
    "WASM_VALIDATE|wabt|wasm-validate"
    "WASM_OBJDUMP|wabt|wasm-objdump"
    "CHROMIUM|chromium|chromium chromium-browser"
    "DPKG_BUILDPACKAGE|dpkg-dev|dpkg-buildpackage"
    "DPKG_SOURCE|dpkg-dev|dpkg-source"
    "DPKG_PARSECHANGELOG|dpkg-dev|dpkg-parsechangelog"
    "APT_GET|apt|apt-get"
    "APT_CACHE|apt|apt-cache"
    "DH|debhelper|dh"
    "AUTOPKGTEST|autopkgtest|autopkgtest"
    "MMDEBSTRAP|mmdebstrap|mmdebstrap"
    "NODE|nodejs|node nodejs"
    "GPG|gpg|gpg"
    "GPGV|gpgv|gpgv"
    "SQV|sqv|sqv"
    "RPMSIGN|rpm|rpmsign"
    "USCAN|devscripts|uscan"
    "PYTHON3|python3|python3"
)

# data_find_tool(<var>...): finds each program of data_TOOL_TABLE into its
# cache variable, <var>-NOTFOUND where it is missing.
function(data_find_tool)
  foreach(var IN LISTS ARGN)
    data_table_field(names data_TOOL_TABLE "${var}" 2)
    if(names STREQUAL "")
      message(FATAL_ERROR "${var} is not in data_TOOL_TABLE (cmake/tools.cmake)")
    endif()
    separate_arguments(names UNIX_COMMAND "${names}")
    data_table_field(paths data_TOOL_TABLE "${var}" 3)
    find_program("${var}" NAMES ${names} PATHS ${paths})
  endforeach()
endfunction()

# What the host's developer suite needs, with every data_TEST_* option on;
# valgrind, windows and lint are those options' own.
set(data_SUITE_FEATURES build locales package valgrind windows lint)

# data_feature_packages(<out> <feature>): its packages, its runtime packages
# with them, as a list. data_feature_runtimes(<out> <feature>...): the
# runtime packages alone, of every <feature>.
function(data_feature_packages out feature)
  data_table_field(packages data_FEATURE_TABLE "${feature}" 1)
  data_table_field(runtimes data_FEATURE_TABLE "${feature}" 3)
  separate_arguments(packages UNIX_COMMAND "${packages} ${runtimes}")
  set("${out}" "${packages}" PARENT_SCOPE)
endfunction()
function(data_feature_runtimes out)
  set(packages "")
  foreach(feature IN LISTS ARGN)
    data_table_field(runtimes data_FEATURE_TABLE "${feature}" 3)
    separate_arguments(runtimes UNIX_COMMAND "${runtimes}")
    list(APPEND packages ${runtimes})
  endforeach()
  list(REMOVE_DUPLICATES packages)
  set("${out}" "${packages}" PARENT_SCOPE)
endfunction()

# The Linux architectures the program is built for, by Debian's name: the
# host's (amd64) first, then those it is cross-built for, one row each,
# which is all an architecture needs. Each row holds, "|" between, the
# fields of data_ARCH_FIELDS: Debian's name, the GNU triple of the cross
# compiler, the multiarch tuple (the libdir's name), qemu-user's name,
# CMAKE_SYSTEM_PROCESSOR, the ELF class and machine that readelf -h shows
# for its programs, and the architecture by RPM's name, or - where no RPM
# distribution ships it. data_arch_fact() reads one field of a row.
set(data_ARCH_FIELDS ARCH TRIPLE MULTIARCH QEMU_ARCH PROCESSOR ELF_CLASS ELF_MACHINE RPM_ARCH)
set(
    data_ARCH_TABLE
    "amd64|x86_64-linux-gnu|x86_64-linux-gnu|x86_64|x86_64|ELF64|Advanced Micro Devices X86-64|x86_64"
    "arm64|aarch64-linux-gnu|aarch64-linux-gnu|aarch64|aarch64|ELF64|AArch64|aarch64"
    "armhf|arm-linux-gnueabihf|arm-linux-gnueabihf|arm|armv7l|ELF32|ARM|armv7hl"
    "i386|i686-linux-gnu|i386-linux-gnu|i386|i686|ELF32|Intel 80386|i686"
    "s390x|s390x-linux-gnu|s390x-linux-gnu|s390x|s390x|ELF64|IBM S/390|s390x"
    "riscv64|riscv64-linux-gnu|riscv64-linux-gnu|riscv64|riscv64|ELF64|RISC-V|riscv64"
    "ppc64el|powerpc64le-linux-gnu|powerpc64le-linux-gnu|ppc64le|ppc64le|ELF64|PowerPC64|ppc64le"
    "armel|arm-linux-gnueabi|arm-linux-gnueabi|arm|armv5tel|ELF32|ARM|-"
    "mipsel|mipsel-linux-gnu|mipsel-linux-gnu|mipsel|mipsel|ELF32|MIPS R3000|-"
    "mips64el|mips64el-linux-gnuabi64|mips64el-linux-gnuabi64|mips64el|mips64el|ELF64|MIPS R3000|-"
    # Debian's ports. RPM names: Fedora shipped ppc and sparc64 as secondary
    # architectures; ppc64 (big-endian) is RHEL 7's, and Fedora's until 28.
    "powerpc|powerpc-linux-gnu|powerpc-linux-gnu|ppc|ppc|ELF32|PowerPC|ppc"
    "ppc64|powerpc64-linux-gnu|powerpc64-linux-gnu|ppc64|ppc64|ELF64|PowerPC64|ppc64"
    "sparc64|sparc64-linux-gnu|sparc64-linux-gnu|sparc64|sparc64|ELF64|Sparc v9|sparc64"
    "m68k|m68k-linux-gnu|m68k-linux-gnu|m68k|m68k|ELF32|MC68000|-"
    "hppa|hppa-linux-gnu|hppa-linux-gnu|hppa|parisc|ELF32|HPPA|-"
)
# Of these, the architectures that Debian builds and tests every package on
# but does not release; the README lists them apart.
set(data_DEBIAN_PORTS powerpc ppc64 sparc64 m68k hppa)
# data_arch_fact(<out> <arch> <field>): <field> of <arch>'s row, or
# nothing for an architecture that is not in the table.
function(data_arch_fact out arch field)
  list(FIND data_ARCH_FIELDS "${field}" index)
  data_table_field(value data_ARCH_TABLE "${arch}" ${index})
  set("${out}" "${value}" PARENT_SCOPE)
endfunction()
# The cross-built ones: every row but the host's.
set(data_LINUX_ARCHES ${data_ARCH_TABLE})
list(POP_FRONT data_LINUX_ARCHES)
list(TRANSFORM data_LINUX_ARCHES REPLACE "[|].*" "")

foreach(arch IN LISTS data_LINUX_ARCHES)
  data_arch_fact(triple "${arch}" TRIPLE)
  set(cross "${data_GCC_VERSION}-dev-${arch}-cross")
  list(
      APPEND data_FEATURE_TABLE
      "linux-${arch}|g++-${triple} qemu-user-static|the ${arch} build and its tests under qemu|libc6-dev-${arch}-cross libstdc++-${cross} libgcc-${cross}"
  )
endforeach()
# Every feature, by name.
list(TRANSFORM data_FEATURE_TABLE REPLACE "[|].*" "" OUTPUT_VARIABLE data_FEATURES)

# The toolchain files of cmake/toolchains: the feature whose packages each
# needs to find its compiler (linux-cross: the architecture's own), and what
# the developer tree built with it tests: host (the host's suite, as a tree
# without a toolchain file does), wasi (the module's page, with its npm
# packages) or cross (nothing beyond its own build and packages).
set(
    data_TOOLCHAINS
    "windows.cmake|windows|cross"
    "linux-cross.cmake|linux-<arch>|cross"
    "libcxx.cmake|libcxx|host"
    "wasi.cmake|wasi|wasi"
)

# The end-to-end suite runs the program under these, to show that it keeps
# the classic locale whatever the user's is; de_DE groups thousands, so
# 2012 would become 2.012 if the locale leaked in.
set(data_LOCALES pl_PL.UTF-8 de_DE.UTF-8)

# The facts above, for the modules and tests that need them.
function(data_llvm_version out)
  set("${out}" "${data_LLVM_VERSION}" PARENT_SCOPE)
endfunction()
# data_linux_arches(<out> [PORTS]): the cross-built architectures, or with
# PORTS those of them that are Debian's ports.
function(data_linux_arches out)
  if(ARGV1 STREQUAL "PORTS")
    set("${out}" "${data_DEBIAN_PORTS}" PARENT_SCOPE)
  else()
    set("${out}" "${data_LINUX_ARCHES}" PARENT_SCOPE)
  endif()
endfunction()
function(data_locales out)
  set("${out}" "${data_LOCALES}" PARENT_SCOPE)
endfunction()

# data_packages_hint(<out> <package>...): the command that installs the
# packages, for messages.
function(data_packages_hint out)
  list(JOIN ARGN " " packages)
  set("${out}" "sudo apt-get install --no-install-recommends ${packages}" PARENT_SCOPE)
endfunction()

# The command that installs what <feature> needs, for messages.
set(data_PROVISION_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/tools.cmake")
function(data_install_hint out feature)
  if(feature STREQUAL "locales")
    set(hint "sudo cmake -D FEATURES=locales -P \"${data_PROVISION_SCRIPT}\"")
  else()
    data_feature_packages(packages "${feature}")
    data_packages_hint(hint ${packages})
  endif()
  set("${out}" "${hint}" PARENT_SCOPE)
endfunction()

# ---- Provisioning ----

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
  data_find_tool(DPKG_QUERY)
  if(NOT DPKG_QUERY OR NOT packages)
    set("${out}" "" PARENT_SCOPE)
    return()
  endif()
  # "ii" is dpkg's "installed, and meant to be"; an unknown package is not
  # listed at all.
  execute_process(
      COMMAND "${DPKG_QUERY}" -W "-f=\${db:Status-Abbrev}\${Package}\n" ${packages}
      OUTPUT_VARIABLE listing
      ERROR_QUIET
  )
  string(REGEX MATCHALL "ii [^\n]+" installed "${listing}")
  list(TRANSFORM installed REPLACE "^ii " "")
  if(installed)
    list(REMOVE_ITEM packages ${installed})
  endif()
  set("${out}" "${packages}" PARENT_SCOPE)
endfunction()

# data_outdated_packages(<out> <package>...): those of <package>... that are
# installed at an older version than apt's candidate, by apt's lists as
# they are (apt-get update brings them up to the archive).
function(data_outdated_packages out)
  set(outdated "")
  find_program(data_APT_CACHE apt-cache)
  find_program(data_DPKG dpkg)
  mark_as_advanced(data_APT_CACHE data_DPKG)
  if(ARGN AND data_APT_CACHE AND data_DPKG)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C --unset=LANGUAGE "${data_APT_CACHE}" policy ${ARGN}
        OUTPUT_VARIABLE policy
        ERROR_QUIET
    )
    string(REGEX MATCHALL "[^\n:]+(:[^\n:]+)?:\n  Installed: [^\n]+\n  Candidate: [^\n]+" entries "${policy}")
    foreach(entry IN LISTS entries)
      string(REGEX MATCH "^([^\n:]+)(:[^\n:]+)?:\n  Installed: ([^\n]+)\n  Candidate: ([^\n]+)" _ "${entry}")
      set(package "${CMAKE_MATCH_1}")
      set(installed "${CMAKE_MATCH_3}")
      set(candidate "${CMAKE_MATCH_4}")
      if(installed STREQUAL "(none)" OR candidate STREQUAL "(none)")
        continue()
      endif()
      execute_process(COMMAND "${data_DPKG}" --compare-versions "${installed}" lt "${candidate}" RESULT_VARIABLE older)
      if(older EQUAL 0)
        list(APPEND outdated "${package}")
      endif()
    endforeach()
  endif()
  set("${out}" "${outdated}" PARENT_SCOPE)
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

# data_provision(<feature>... [REQUIRED])
#
# Installs the packages and locales that <feature>... lack, where this
# process may do so without asking anyone: as root, with apt-get, and
# data_PROVISION not turned off (the script has no such option), and brings
# their runtime packages up to the archive's candidate, since a program
# that embeds them ships their fixes only so. A tree does so when apt's
# lists, as they are, know of a newer one; the script (REQUIRED) asks the
# archive every time. A failure is one warning, after which the tests that
# need the missing pieces are skipped; with REQUIRED it is an error, as is
# being unable to install.
function(data_provision)
  cmake_parse_arguments(PARSE_ARGV 0 arg "REQUIRED" "" "")
  set(features ${arg_UNPARSED_ARGUMENTS})
  data_missing_packages(packages ${features})
  data_feature_runtimes(runtimes ${features})
  data_outdated_packages(outdated ${runtimes})
  set(locales "")
  if("locales" IN_LIST features)
    data_missing_locales(locales)
  endif()
  if(NOT packages AND NOT outdated AND NOT locales AND NOT (arg_REQUIRED AND runtimes))
    return()
  endif()
  list(JOIN packages " " package_names)
  list(JOIN locales " " locale_names)
  set(wanted_names ${packages} ${locales})
  list(JOIN wanted_names " " wanted_names)

  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  find_program(data_APT_GET apt-get)
  mark_as_advanced(data_APT_GET)
  if(NOT uid STREQUAL "0" OR NOT data_APT_GET OR (DEFINED data_PROVISION AND NOT data_PROVISION))
    if(arg_REQUIRED)
      message(FATAL_ERROR "cannot install ${wanted_names}: this needs root and apt-get")
    endif()
    return()
  endif()
  set(failure_mode FATAL_ERROR)
  if(NOT arg_REQUIRED)
    set(failure_mode WARNING)
  endif()

  # What is installed for each feature, and why.
  foreach(feature IN LISTS features)
    data_feature_packages(feature_packages "${feature}")
    set(wanted "")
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
  if(NOT arg_REQUIRED)
    message(STATUS "(configure with -Ddata_PROVISION=OFF to install nothing)")
  endif()

  if(packages OR outdated OR (arg_REQUIRED AND runtimes))
    set(ENV{DEBIAN_FRONTEND} noninteractive)
    execute_process(COMMAND "${data_APT_GET}" update -qq RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
      message(${failure_mode} "apt-get update failed (${result}); installing nothing")
      return()
    endif()
    # apt-get install upgrades an installed package to its candidate.
    data_outdated_packages(outdated ${runtimes})
    if(outdated)
      list(JOIN outdated " " outdated_names)
      message(STATUS "Upgrading ${outdated_names} to the archive's candidate: the programs embed their archives")
    endif()
    set(wanted ${packages} ${outdated})
    list(REMOVE_DUPLICATES wanted)
    if(wanted)
      # Its output, where APT_CONFIG asks it to simulate, is what it would do.
      execute_process(
          COMMAND "${data_APT_GET}" install -y -qq --no-install-recommends ${wanted}
          RESULT_VARIABLE result
          OUTPUT_VARIABLE output
      )
      if(NOT result EQUAL 0)
        list(JOIN wanted " " wanted_names)
        message(${failure_mode} "apt-get install ${wanted_names} failed (${result})")
        return()
      endif()
      if(output MATCHES "(^|\n)Inst ")
        message(STATUS "${output}")
      endif()
    endif()
  endif()
  if(locales)
    data_generate_locales(result ${locales})
    if(NOT result EQUAL 0)
      message(${failure_mode} "locale-gen for ${locale_names} failed (${result})")
    endif()
  endif()
endfunction()

# data_tree_features(<features_out> <npm_out>): what this tree needs, from
# its options and its toolchain file's row of data_TOOLCHAINS: the packages'
# features, and the sets of npm packages its tests use (cmake/npm.cmake). Read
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
        message(FATAL_ERROR "cmake/toolchains/${file} has no row in data_TOOLCHAINS (cmake/tools.cmake)")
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
  set(npm "")
  if(tests STREQUAL "wasi")
    list(APPEND npm wasi)
  endif()
  if(data_TEST_DIST)
    list(APPEND npm dist)
  endif()
  if(data_TEST_PACKAGES)
    list(APPEND npm packages)
  endif()
  set("${npm_out}" "${npm}" PARENT_SCOPE)
endfunction()

# data_provision_tree(): the one call of a tree, before project(): installs
# what data_tree_features() says it needs, and makes a dist tree's testbed,
# unless data_PROVISION is off.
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
  endif()
  foreach(set IN LISTS npm)
    data_npm_wanted(wanted "${set}")
    if(wanted)
      data_npm_install("${set}")
    endif()
  endforeach()
  if(data_TEST_DIST)
    include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/testbed.cmake")
    data_testbed_make()
    # The dist tree's own view of Debian's archive, and the source packages
    # that go with the release (cmake/debian-sources.cmake): at the end of the
    # configure step, once cmake/embedded.cmake says where each release
    # tree's components are.
    include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/debian-sources.cmake")
    cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL data_provision_sources)
  endif()
endfunction()

# ---- What a tree lacks ----

# A developer without a tool still gets a passing run, with each test that
# needs it reported as skipped, and the command that installs the package
# printed (tests/add-test.cmake). Under CI (CI set in the environment)
# nothing may be skipped: a missing tool stops the configure step.
# Warns about, or under CI refuses, a missing piece.
function(data_report_missing what)
  if(DEFINED ENV{CI})
    if(NOT "$ENV{CI}" STREQUAL "")
      message(FATAL_ERROR "CI must run every test, but ${what}")
    endif()
  endif()
  message(WARNING "${what}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED FEATURES)
    set(FEATURES ${data_FEATURES})
  endif()
  data_provision(${FEATURES} REQUIRED)
endif()
