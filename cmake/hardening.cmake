# Cheap hardening for the product's own code; what each flag buys a program
# that reads no input is small, and the README's Security section says so.
#
# The builder's flags come first: where CMAKE_CXX_FLAGS (a distribution's
# CXXFLAGS, with its _FORTIFY_SOURCE level) or the linker flags already say
# something about one of these, this adds nothing of that kind, so that
# nothing is repeated or overridden. A build with no flags gets them all.
#
# A WASI module gets none of these: the runtime isolates its memory, and
# there is neither a stack protector runtime (no __stack_chk_guard in
# wasi-libc) nor an ELF loader to harden.

# Whether the builder's flags for <type> targets mention <pattern>.
function(data_builder_sets out type pattern)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  set(flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}}")
  if(type STREQUAL "EXECUTABLE")
    string(APPEND flags " ${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${config}}")
  elseif(type STREQUAL "SHARED_LIBRARY")
    string(APPEND flags " ${CMAKE_SHARED_LINKER_FLAGS} ${CMAKE_SHARED_LINKER_FLAGS_${config}}")
  endif()
  if(flags MATCHES "${pattern}")
    set("${out}" TRUE PARENT_SCOPE)
  else()
    set("${out}" FALSE PARENT_SCOPE)
  endif()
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

  data_builder_sets(builder_protects "${type}" "-f(no-)?stack-protector")
  # MinGW's stack protector lives in libssp, which a static library would
  # have to impose on every program that links it.
  if(NOT builder_protects AND NOT (WIN32 AND type STREQUAL "STATIC_LIBRARY"))
    target_compile_options("${target}" PRIVATE -fstack-protector-strong)
    if(linked)
      # At link time too, so that MinGW's driver adds libssp.
      target_link_options("${target}" PRIVATE -fstack-protector-strong)
    endif()
  endif()
  # As Debian's own builds: a format string that is not a literal is an
  # error (which the format warnings must be on for).
  data_builder_sets(builder_formats "${type}" "format-security")
  if(NOT builder_formats)
    target_compile_options("${target}" PRIVATE -Wformat -Werror=format-security)
  endif()
  # glibc's checks need the optimiser, and warn without it.
  data_builder_sets(builder_fortifies "${type}" "_FORTIFY_SOURCE")
  if(NOT WIN32 AND NOT builder_fortifies)
    target_compile_definitions("${target}" PRIVATE "$<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>")
  endif()
  if(linked AND NOT WIN32)
    foreach(keyword IN ITEMS noexecstack relro now)
      data_builder_sets(builder_links "${type}" "-z[, ]*${keyword}([, ]|$)")
      if(NOT builder_links)
        target_link_options("${target}" PRIVATE "-Wl,-z,${keyword}")
      endif()
    endforeach()
  endif()
endfunction()
