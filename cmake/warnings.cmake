# The project's warnings. Defines data_GCC_LIKE, data_warning_flags(<out>)
# and data_enable_warnings(<target>); reads data_DEVELOPER_MODE.
#
# GCC and Clang take the same command-line flags, and every flag this
# project adds is one of theirs; other compilers get none of them.
if(CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
  set(data_GCC_LIKE TRUE)
else()
  set(data_GCC_LIKE FALSE)
endif()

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
