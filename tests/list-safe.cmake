# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# data_list_safe(<out> <text>)
#
# For -P scripts that cut text into a CMake list: <text> with the characters
# that would split or join list items, ";" "[" and "]", made "," "(" and ")".
function(data_list_safe out text)
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  set("${out}" "${text}" PARENT_SCOPE)
endfunction()
