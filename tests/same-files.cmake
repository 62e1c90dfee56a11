# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# data_expect_same_files(<what> <found-list-var> <expected-list-var>)
#
# For -P scripts: stops the script unless the files found are exactly the
# expected ones, naming what is missing and what should not be there.
function(data_expect_same_files what found_var expected_var)
  set(missing ${${expected_var}})
  if(${found_var})
    list(REMOVE_ITEM missing ${${found_var}})
  endif()
  set(unexpected ${${found_var}})
  if(${expected_var})
    list(REMOVE_ITEM unexpected ${${expected_var}})
  endif()
  if(missing OR unexpected)
    message(FATAL_ERROR "${what} lacks [${missing}] and holds unexpected [${unexpected}]")
  endif()
endfunction()
