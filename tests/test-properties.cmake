# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# The tests are C++17, named on the command line so that clang-tidy, whose
# default is older than g++'s, reads them as the compiler does.
set(data_TEST_PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
