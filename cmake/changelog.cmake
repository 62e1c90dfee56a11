# SPDX-FileCopyrightText: 2026 The data-report authors
# SPDX-License-Identifier: MIT

# How CHANGELOG.md is read, for data_release() (cmake/facts.cmake), which
# holds its release heading to the version, and for the source release
# (cmake/make-release.cmake), which says when it ships notes of no release.
# Its headings are "## Unreleased", at the top and only there, over the
# notes of work in progress, then one "## <version> — <yyyy-mm-dd>" a
# release, newest first.
#
# Read by a script too, so it reads nothing but the text it is given.
# Defines data_changelog().

# data_changelog(<text> [UNRELEASED <out>] [NOTES <out>] [RELEASE <out>]):
# of the text of a CHANGELOG.md, whether it opens with "## Unreleased"
# (TRUE or FALSE), the notes under that heading (stripped; empty where
# there are none), and its newest release's heading, the first other one
# (empty where there is none). Refuses an "## Unreleased" below another
# heading: those notes would be taken for a release's.
function(data_changelog text)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "UNRELEASED;NOTES;RELEASE" "")
  set(unreleased_heading "## Unreleased")
  string(REGEX MATCHALL "(^|\n)## [^\n]*" headings "${text}")
  list(TRANSFORM headings STRIP)
  set(above "")
  foreach(heading IN LISTS headings)
    if(heading STREQUAL unreleased_heading AND NOT above STREQUAL "")
      message(
        FATAL_ERROR
        "CHANGELOG.md has \"${unreleased_heading}\" below \"${above}\": the notes of work that no release "
        "holds yet go under one such heading, CHANGELOG.md's first"
      )
    endif()
    set(above "${heading}")
  endforeach()
  set(unreleased FALSE)
  set(notes "")
  if(headings MATCHES "^${unreleased_heading}(;|$)")
    set(unreleased TRUE)
    list(POP_FRONT headings)
    # Its notes: the lines after it, up to the next heading.
    string(REGEX MATCH "(^|\n)## [^\n]*\n(.*)" after "${text}")
    set(after "${CMAKE_MATCH_2}")
    string(FIND "\n${after}" "\n## " end)
    string(SUBSTRING "${after}" 0 ${end} notes)
    string(STRIP "${notes}" notes)
  endif()
  set(release "")
  if(headings)
    list(GET headings 0 release)
  endif()
  foreach(name IN ITEMS UNRELEASED NOTES RELEASE)
    string(TOLOWER "${name}" variable)
    if(DEFINED "arg_${name}")
      set("${arg_${name}}" "${${variable}}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()
