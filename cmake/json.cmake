# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# Reading the JSON records that modules hand over by named fields. Reads
# nothing; defines data_json_field().
#
# data_json_field(<out> <json> <field>): the <field> of each object of the
# JSON array <json>, in their order, as a list.
include_guard(GLOBAL)

function(data_json_field out json field)
  set(values "")
  string(JSON count LENGTH "${json}")
  set(at 0)
  while(at LESS count)
    string(JSON value GET "${json}" ${at} "${field}")
    list(APPEND values "${value}")
    math(EXPR at "${at} + 1")
  endwhile()
  set("${out}" "${values}" PARENT_SCOPE)
endfunction()
