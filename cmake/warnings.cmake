# Warnings for this project's own targets only, never for a consumer's.
# Warnings become errors through CMAKE_COMPILE_WARNING_AS_ERROR (the ci presets).
set(
    data_WARNING_FLAGS
    -Wall -Wextra -Wpedantic
    -Wconversion -Wsign-conversion
    -Wshadow -Wcast-qual -Wformat=2 -Wundef
    -Wold-style-cast -Wnon-virtual-dtor
)

function(data_enable_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    target_compile_options("${target}" PRIVATE ${data_WARNING_FLAGS})
  endif()
endfunction()
