# The cross build's own check: what the .exe needs from the system. Its
# behaviour is tested from the host build, which runs it under Wine.
add_test(
    NAME windows.imports
    COMMAND "${CMAKE_COMMAND}"
    -D "OBJDUMP=${CMAKE_OBJDUMP}"
    -D "PROGRAM=$<TARGET_FILE:data-report>"
    -P "${CMAKE_CURRENT_SOURCE_DIR}/windows/check-imports.cmake"
)
