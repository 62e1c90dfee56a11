# Cheap hardening for the product's own code; what each flag buys a program
# that reads no input is small, and the README's Security section says so.
#
# A WASI module gets none of these: the runtime isolates its memory, and
# there is neither a stack protector runtime (no __stack_chk_guard in
# wasi-libc) nor an ELF loader to harden.
function(data_harden target)
  if(NOT data_GCC_LIKE OR data_WASI)
    return()
  endif()
  get_target_property(type "${target}" TYPE)
  # MinGW's stack protector lives in libssp, which a static library would
  # have to impose on every program that links it.
  if(NOT (WIN32 AND type STREQUAL "STATIC_LIBRARY"))
    target_compile_options("${target}" PRIVATE -fstack-protector-strong)
  endif()
  if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY)$")
    # At link time too, so that MinGW's driver adds libssp.
    target_link_options("${target}" PRIVATE -fstack-protector-strong)
  endif()
  # As Debian's own builds: a format string that is not a literal is an error.
  target_compile_options("${target}" PRIVATE -Werror=format-security)
  # glibc's checks need the optimiser, and warn without it.
  if(NOT WIN32)
    target_compile_definitions("${target}" PRIVATE "$<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>")
  endif()
  if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY)$" AND NOT WIN32)
    target_link_options("${target}" PRIVATE -Wl,-z,noexecstack -Wl,-z,relro -Wl,-z,now)
  endif()
endfunction()
