# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

include("${CMAKE_CURRENT_LIST_DIR}/dataTargets.cmake")
