# The release is stated in three places, which must agree: the version in
# project(VERSION) in CMakeLists.txt; the first entry of
# packaging/debian/changelog, which reads "<name> (<version>) ..." and ends
# with the trailer " -- <maintainer>  <day>, <dd> <Mon> <yyyy> <hh:mm:ss> <+zzzz>",
# whose date is the release date; and CHANGELOG.md's newest heading,
# "## <version> — <yyyy-mm-dd>". Sets data_RELEASE_DATE (yyyy-mm-dd, for the
# man page) and data_RELEASE_EPOCH (the trailer's time in seconds since
# 1970, the packages' time stamps outside git), and refuses to configure,
# saying which file to change to what, where they disagree.

set(data_DEBIAN_CHANGELOG "${PROJECT_SOURCE_DIR}/packaging/debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${data_DEBIAN_CHANGELOG}" "${PROJECT_SOURCE_DIR}/CHANGELOG.md")

file(STRINGS "${data_DEBIAN_CHANGELOG}" debian_entry LIMIT_COUNT 1)
file(STRINGS "${data_DEBIAN_CHANGELOG}" debian_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT debian_entry MATCHES "^${PROJECT_NAME} \\(([^)]+)\\) ")
  message(FATAL_ERROR "packaging/debian/changelog must start with an entry \"${PROJECT_NAME} (<version>) ...\"")
endif()
set(debian_version "${CMAKE_MATCH_1}")
if(debian_version VERSION_GREATER PROJECT_VERSION)
  message(
    FATAL_ERROR
    "packaging/debian/changelog's first entry is for version ${debian_version}, but CMakeLists.txt says "
    "project(VERSION ${PROJECT_VERSION}): for a release of ${debian_version}, change CMakeLists.txt's "
    "project() to VERSION ${debian_version}"
  )
elseif(NOT debian_version VERSION_EQUAL PROJECT_VERSION)
  message(
    FATAL_ERROR
    "CMakeLists.txt says project(VERSION ${PROJECT_VERSION}), but packaging/debian/changelog's first entry "
    "is for version ${debian_version}: for a release of ${PROJECT_VERSION}, add an entry "
    "\"${PROJECT_NAME} (${PROJECT_VERSION}) ...\" at the top of packaging/debian/changelog (dch -v ${PROJECT_VERSION})"
  )
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(trailer_date "  ([A-Z][a-z][a-z]), ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+][0-9][0-9][0-9][0-9])$")
if(NOT debian_trailer MATCHES "${trailer_date}")
  message(FATAL_ERROR "packaging/debian/changelog's first entry must end with its trailer: \" -- <maintainer>  <day>, <dd> <Mon> <yyyy> <hh:mm:ss> <+zzzz>\"")
endif()
# An RPM %changelog entry's date: "Tue Dec 22 2026".
set(data_RELEASE_RPM_DATE "${CMAKE_MATCH_1} ${CMAKE_MATCH_3} ${CMAKE_MATCH_2} ${CMAKE_MATCH_4}")
set(day "${CMAKE_MATCH_2}")
list(FIND months "${CMAKE_MATCH_3}" month)
math(EXPR month "${month} + 1")
set(year "${CMAKE_MATCH_4}")
math(EXPR seconds_of_day "${CMAKE_MATCH_5} * 3600 + ${CMAKE_MATCH_6} * 60 + ${CMAKE_MATCH_7}")
string(REGEX MATCH "^([-+])([0-9][0-9])([0-9][0-9])$" _ "${CMAKE_MATCH_8}")
math(EXPR offset "${CMAKE_MATCH_1}(${CMAKE_MATCH_2} * 3600 + ${CMAKE_MATCH_3} * 60)")

# Days since 1970-01-01 of a proleptic Gregorian date, counted in 400-year
# eras that start on 1 March (H. Hinnant's days_from_civil).
set(era_year "${year}")
set(month_from_march "${month}")
if(month LESS_EQUAL 2)
  math(EXPR era_year "${year} - 1")
  math(EXPR month_from_march "${month} + 9")
else()
  math(EXPR month_from_march "${month} - 3")
endif()
math(EXPR era "${era_year} / 400")
math(EXPR year_of_era "${era_year} - ${era} * 400")
math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
math(EXPR data_RELEASE_EPOCH "${days} * 86400 + ${seconds_of_day} - ${offset}")

string(LENGTH "0${month}" length)
math(EXPR start "${length} - 2")
string(SUBSTRING "0${month}" ${start} 2 month)
set(data_RELEASE_DATE "${year}-${month}-${day}")

file(STRINGS "${PROJECT_SOURCE_DIR}/CHANGELOG.md" changelog_entry REGEX "^## " LIMIT_COUNT 1 ENCODING UTF-8)
if(NOT changelog_entry STREQUAL "## ${PROJECT_VERSION} — ${data_RELEASE_DATE}")
  message(
    FATAL_ERROR
    "CHANGELOG.md's newest heading is \"${changelog_entry}\": change it to \"## ${PROJECT_VERSION} — ${data_RELEASE_DATE}\", "
    "the version of project() in CMakeLists.txt and the date of packaging/debian/changelog's first entry"
  )
endif()
