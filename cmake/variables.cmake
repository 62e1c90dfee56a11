# ---- Developer mode ----

# Developer mode adds the tests, lint and the standards check; a consumer who
# only wants the library never pays for them.
if(PROJECT_IS_TOP_LEVEL)
  option(data_DEVELOPER_MODE "Enable developer mode" OFF)
endif()

# ---- Warning guard ----

# Consumers who add this project as a subdirectory see its headers as system
# headers, so our include paths never raise warnings in their builds.
set(warning_guard "")
if(NOT PROJECT_IS_TOP_LEVEL)
  option(
      data_INCLUDES_WITH_SYSTEM
      "Use SYSTEM modifier for data's includes, disabling warnings"
      ON
  )
  mark_as_advanced(data_INCLUDES_WITH_SYSTEM)
  if(data_INCLUDES_WITH_SYSTEM)
    set(warning_guard SYSTEM)
  endif()
endif()

# ---- Copyright ----

# The copyright line of LICENSE, for the packages and the Windows version
# resource: "Copyright (c) <years> <holder>".
file(STRINGS "${PROJECT_SOURCE_DIR}/LICENSE" data_COPYRIGHT_LINE REGEX "^Copyright ")
string(REGEX REPLACE "^Copyright \\(c\\) " "" data_COPYRIGHT "${data_COPYRIGHT_LINE}")
string(REGEX REPLACE "^[0-9, -]+ " "" data_COPYRIGHT_HOLDER "${data_COPYRIGHT}")
