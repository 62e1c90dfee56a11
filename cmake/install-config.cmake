include("${CMAKE_CURRENT_LIST_DIR}/dataTargets.cmake")
