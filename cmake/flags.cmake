# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The compile and link flags of the project's own targets: its warnings and
# its hardening. Reads data_DEVELOPER_MODE (cmake/options.cmake),
# data_GCC_LIKE and data_WASI (cmake/facts.cmake) and the builder's flags.
# Defines data_warning_flags(), data_enable_warnings(),
# data_hardening_kinds(), data_hardening_pattern(), data_config_flags(),
# data_flags_optimise(), data_fortify_condition(), data_has_stack_protector()
# and data_harden().

# Warnings for this project's own targets, in developer mode only: a
# consumer's or a distribution's build keeps its own flags. Warnings become
# errors through CMAKE_COMPILE_WARNING_AS_ERROR (the ci presets).
set(
    data_WARNING_FLAGS
    -Wall -Wextra -Wpedantic
    -Wconversion -Wsign-conversion
    -Wshadow -Wcast-qual -Wformat=2 -Wundef
    -Wold-style-cast -Wnon-virtual-dtor
)

function(data_warning_flags out)
  set("${out}" "${data_WARNING_FLAGS}" PARENT_SCOPE)
endfunction()

function(data_enable_warnings target)
  if(data_GCC_LIKE AND data_DEVELOPER_MODE)
    target_compile_options("${target}" PRIVATE ${data_WARNING_FLAGS})
  endif()
endfunction()

# ---- Hardening ----

# Cheap hardening for the product's own code; what each flag buys a program
# that reads no input is small, and the README's Security section says so.
# Each property is asked for here, none left to a compiler's defaults.
#
# The builder's flags come first: where CMAKE_CXX_FLAGS (a distribution's
# CXXFLAGS, with its _FORTIFY_SOURCE level) or the linker flags already say
# something of one kind below, this adds nothing of that kind, so that
# nothing is repeated or overridden (tests/dist holds a distribution's
# build to that). A build with no flags gets them all.
#
# A WASI module gets none of these: the runtime isolates its memory, and
# there is neither a stack protector runtime (no __stack_chk_guard in
# wasi-libc) nor an ELF loader to harden.

# The kinds of flag, as <kind>=<the pattern that finds one among flags>.
# -static-pie is of the pie kind: a -pie after it would make the program
# dynamic again, since the driver takes the last.
set(
    data_HARDENING_KINDS
    "stack-protector=-f(no-)?stack-protector"
    "format=format-security"
    "fortify=_FORTIFY_SOURCE"
    "pie=(^| )-(f(no-)?(pie|PIE)|(no-|static-)?pie)( |$)"
    "noexecstack=-z[, ]*noexecstack([, ]|$)"
    "relro=-z[, ]*relro([, ]|$)"
    "now=-z[, ]*now([, ]|$)"
)

# data_hardening_kinds(<out>): the kinds' names.
function(data_hardening_kinds out)
  list(TRANSFORM data_HARDENING_KINDS REPLACE "=.*" "" OUTPUT_VARIABLE kinds)
  set("${out}" "${kinds}" PARENT_SCOPE)
endfunction()

# The pattern of <kind>.
function(data_hardening_pattern out kind)
  set(kinds ${data_HARDENING_KINDS})
  list(FILTER kinds INCLUDE REGEX "^${kind}=")
  string(REGEX REPLACE "^[^=]*=" "" pattern "${kinds}")
  set("${out}" "${pattern}" PARENT_SCOPE)
endfunction()

# data_config_flags(<out> <config> <name>...): the flags of the variables
# <name>..., each with its configuration's own (<name>_<CONFIG>) where
# <config> is one with flags of its own: a distribution's (Debian's None)
# has none, and an empty build type is none.
function(data_config_flags out config)
  string(TOUPPER "${config}" config)
  set(flags "")
  foreach(name IN LISTS ARGN)
    string(APPEND flags " ${${name}}")
    if(NOT config STREQUAL "" AND DEFINED "${name}_${config}")
      string(APPEND flags " ${${name}_${config}}")
    endif()
  endforeach()
  set("${out}" "${flags}" PARENT_SCOPE)
endfunction()

# What the builder's flags for <type> targets say of <kind>: the first flag
# of it, or nothing.
function(data_builder_sets out type kind)
  set(names CMAKE_CXX_FLAGS)
  if(type STREQUAL "EXECUTABLE")
    list(APPEND names CMAKE_EXE_LINKER_FLAGS)
  elseif(type STREQUAL "SHARED_LIBRARY")
    list(APPEND names CMAKE_SHARED_LINKER_FLAGS)
  endif()
  data_config_flags(flags "${CMAKE_BUILD_TYPE}" ${names})
  data_hardening_pattern(pattern "${kind}")
  string(REGEX MATCH "${pattern}" flag "${flags}")
  set("${out}" "${flag}" PARENT_SCOPE)
endfunction()

# Whether <flags> optimise: their last -O option is another than -O0.
function(data_flags_optimise out flags)
  string(REGEX MATCHALL "(^| )-O[^ ]*" levels " ${flags}")
  set(optimise FALSE)
  if(levels)
    list(GET levels -1 level)
    string(STRIP "${level}" level)
    if(NOT level STREQUAL "-O0")
      set(optimise TRUE)
    endif()
  endif()
  set("${out}" "${optimise}" PARENT_SCOPE)
endfunction()

# data_fortify_condition(<out>): where the compile flags (CMAKE_CXX_FLAGS
# and the configuration's own) optimise, as a generator expression's
# condition: 1 or nothing in a single-configuration tree, for its build
# type (an empty one has CMAKE_CXX_FLAGS alone), or the configurations that
# do, $<CONFIG:...>, in a multi-configuration one.
function(data_fortify_condition out)
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  set(condition "")
  if(NOT multi_config)
    data_config_flags(flags "${CMAKE_BUILD_TYPE}" CMAKE_CXX_FLAGS)
    data_flags_optimise(optimise "${flags}")
    if(optimise)
      set(condition 1)
    endif()
  else()
    set(optimised "")
    foreach(config IN LISTS CMAKE_CONFIGURATION_TYPES)
      data_config_flags(flags "${config}" CMAKE_CXX_FLAGS)
      data_flags_optimise(optimise "${flags}")
      if(optimise)
        list(APPEND optimised "${config}")
      endif()
    endforeach()
    if(optimised)
      list(JOIN optimised "," optimised)
      set(condition "$<CONFIG:${optimised}>")
    endif()
  endif()
  set("${out}" "${condition}" PARENT_SCOPE)
endfunction()

# Whether the target has a stack protector, as its compiler says: the one
# statement of it, which the flags and the tests of the binaries follow.
# hppa's g++ has none, and says so only in a warning ("not supported for
# this target"), hence -Werror.
function(data_has_stack_protector out)
  include(CheckCXXCompilerFlag)
  set(CMAKE_REQUIRED_FLAGS -Werror)
  check_cxx_compiler_flag(-fstack-protector-strong data_HAS_STACK_PROTECTOR)
  set("${out}" "${data_HAS_STACK_PROTECTOR}" PARENT_SCOPE)
endfunction()

function(data_harden target)
  if(NOT data_GCC_LIKE OR data_WASI)
    return()
  endif()
  get_target_property(type "${target}" TYPE)
  set(linked FALSE)
  if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY)$")
    set(linked TRUE)
  endif()

  data_builder_sets(builder_protects "${type}" stack-protector)
  data_has_stack_protector(protector)
  # MinGW's stack protector lives in libssp, which a static library would
  # have to impose on every program that links it.
  if(protector AND NOT builder_protects AND NOT (WIN32 AND type STREQUAL "STATIC_LIBRARY"))
    target_compile_options("${target}" PRIVATE -fstack-protector-strong)
    if(linked)
      # At link time too, so that MinGW's driver adds libssp.
      target_link_options("${target}" PRIVATE -fstack-protector-strong)
    endif()
  endif()
  # As Debian's own builds: a format string that is not a literal is an
  # error (which the format warnings must be on for).
  data_builder_sets(builder_formats "${type}" format)
  if(NOT builder_formats)
    target_compile_options("${target}" PRIVATE -Wformat -Werror=format-security)
  endif()
  # glibc's checks need the optimiser (without it they do nothing, and
  # warn): only where the flags optimise.
  data_builder_sets(builder_fortifies "${type}" fortify)
  data_fortify_condition(optimised)
  if(NOT WIN32 AND NOT builder_fortifies AND optimised)
    target_compile_definitions("${target}" PRIVATE "$<${optimised}:_FORTIFY_SOURCE=2>")
  endif()
  if(WIN32)
    return()
  endif()
  # Position-independent code where it can end up in a PIE: a static
  # library, and a program linked against the shared runtimes, which is a
  # PIE. Most of Debian's compilers make that by default, m68k's and hppa's
  # do not. The static program is not a PIE, on purpose.
  data_builder_sets(builder_pie "${type}" pie)
  get_target_property(link_options "${target}" LINK_OPTIONS)
  if(NOT builder_pie AND type STREQUAL "STATIC_LIBRARY")
    target_compile_options("${target}" PRIVATE -fPIE)
  elseif(NOT builder_pie AND type STREQUAL "EXECUTABLE" AND NOT "-static" IN_LIST link_options)
    target_compile_options("${target}" PRIVATE -fPIE)
    target_link_options("${target}" PRIVATE -pie)
  endif()
  if(linked)
    foreach(kind IN ITEMS noexecstack relro now)
      data_builder_sets(builder_links "${type}" "${kind}")
      if(NOT builder_links)
        target_link_options("${target}" PRIVATE "-Wl,-z,${kind}")
      endif()
    endforeach()
  endif()
endfunction()
