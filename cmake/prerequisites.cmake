# What the developer build and its gates need beyond CMake and a compiler,
# as Debian packages, by the part of the suite that needs them. This is the
# only list: the configure step (cmake/provision.cmake) installs from it what
# a tree's tests lack, and CI installs all of it the same way. Read by
# toolchain files and scripts too, so it reads nothing but itself.
#
# Defines the tables (data_FEATURE_TABLE, data_TOOL_TABLE, data_ARCH_TABLE,
# data_TOOLCHAINS, read by data_table_field()), data_FEATURES, data_SUITE_FEATURES,
# data_LINUX_ARCHES, data_LOCALES, data_LLVM_VERSION, data_feature_packages(),
# data_arch_fact() and data_install_hint().

# The LLVM release whose clang, clang tools and libraries the libc++,
# sanitizer, lint and WASI builds use: Debian 12's.
set(data_LLVM_VERSION 14)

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

# Each feature: its name, its packages, and what they are for.
set(
    data_FEATURE_TABLE
    "build|ninja-build g++ libgtest-dev|the build and its unit and end-to-end tests"
    "valgrind|valgrind|the Valgrind tests"
    "lint|clang-format clang-tidy cppcheck shellcheck|the lint tests"
    "windows|g++-mingw-w64-x86-64-posix wine wine64 zip nsis|the Windows build, its installer, and their tests under Wine"
    "locales|locales|the end-to-end tests in other locales"
    "package|lintian dpkg binutils pkg-config groff-base blhc devscripts rpm rpm2cpio cpio rpmlint|the package checks and the consumer tests"
    "abi|abigail-tools|the shared library's ABI check"
    "reproducible|diffoscope-minimal|the readable diff of tests/reproducible.sh"
    "sanitize|clang libclang-rt-${data_LLVM_VERSION}-dev|the sanitizer build"
    "bench|strace time|the benchmark"
    "dist|debhelper dpkg-dev|the source release's build with Debian's debhelper"
    "libcxx|clang libc++-dev libc++abi-dev|the build against LLVM's libc++"
    "wasi|clang lld-${data_LLVM_VERSION} wasi-libc libc++-${data_LLVM_VERSION}-dev-wasm32 libc++abi-${data_LLVM_VERSION}-dev-wasm32 libclang-rt-${data_LLVM_VERSION}-dev-wasm32 nodejs wabt|the WebAssembly (WASI) build and its tests under Node.js"
    "browser|chromium|the WASI module's web page, tested in Chromium"
)
# Each program a test may need: the variable that holds its path, the
# package that provides it, its names, and folders to look in beside PATH.
# data_find_tool() finds it, and a test registered as needing it names the
# package when it is missing.
set(
    data_TOOL_TABLE
    "VALGRIND|valgrind|valgrind"
    "CLANG_FORMAT|clang-format|clang-format-${data_LLVM_VERSION} clang-format"
    "CLANG_TIDY|clang-tidy|clang-tidy-${data_LLVM_VERSION} clang-tidy"
    "CPPCHECK|cppcheck|cppcheck"
    "SHELLCHECK|shellcheck|shellcheck"
    "MINGW_CXX|g++-mingw-w64-x86-64-posix|x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++"
    "WINE|wine64|wine64|/usr/lib/wine"
    "WINESERVER|wine64|wineserver64 wineserver|/usr/lib/wine"
    "ENV_COMMAND|coreutils|env"
    "LINTIAN|lintian|lintian"
    "DPKG_DEB|dpkg|dpkg-deb"
    "RPMLINT|rpmlint|rpmlint"
    "RPM|rpm|rpm"
    "BLHC|blhc|blhc"
    "HARDENING_CHECK|devscripts|hardening-check"
    "PKG_CONFIG|pkg-config|pkg-config"
    "GROFF|groff-base|groff"
    "ABIDIFF|abigail-tools|abidiff"
    "ABIDW|abigail-tools|abidw"
    "WASM_VALIDATE|wabt|wasm-validate"
    "WASM_OBJDUMP|wabt|wasm-objdump"
    "CHROMIUM|chromium|chromium chromium-browser"
    "DPKG_BUILDPACKAGE|dpkg-dev|dpkg-buildpackage"
    "DH|debhelper|dh"
)

# What the host's developer suite needs, with every data_TEST_* option on;
# valgrind, windows and lint are those options' own.
set(data_SUITE_FEATURES build locales package valgrind windows lint)

# data_feature_packages(<out> <feature>): its packages, as a list.
function(data_feature_packages out feature)
  data_table_field(packages data_FEATURE_TABLE "${feature}" 1)
  separate_arguments(packages UNIX_COMMAND "${packages}")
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
  list(APPEND data_FEATURE_TABLE "linux-${arch}|g++-${triple} qemu-user-static|the ${arch} build and its tests under qemu")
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

# The command that installs what <feature> needs, for messages.
set(data_PROVISION_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/provision.cmake")
function(data_install_hint out feature)
  if(feature STREQUAL "locales")
    set(hint "sudo cmake -D FEATURES=locales -P \"${data_PROVISION_SCRIPT}\"")
  else()
    data_table_field(packages data_FEATURE_TABLE "${feature}" 1)
    set(hint "sudo apt-get install --no-install-recommends ${packages}")
  endif()
  set("${out}" "${hint}" PARENT_SCOPE)
endfunction()
