# The product's code must stay plain C++98 and build warning-free under every
# later standard too. Each standard gets its own object library, built as part
# of the normal build, so CI's warnings-as-errors covers them all.
foreach(standard IN ITEMS 98 11 14 17 20 23)
  set(target "standard-check-cxx${standard}")
  add_library("${target}" OBJECT src/Data.cpp main.cpp)
  target_include_directories("${target}" PRIVATE "${PROJECT_SOURCE_DIR}/include")
  set_target_properties(
      "${target}" PROPERTIES
      CXX_STANDARD "${standard}"
      CXX_STANDARD_REQUIRED ON
      CXX_EXTENSIONS OFF
      # clang-tidy lints each file once, as the real targets build it.
      EXPORT_COMPILE_COMMANDS OFF
  )
  data_enable_warnings("${target}")
endforeach()
