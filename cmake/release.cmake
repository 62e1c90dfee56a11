# The version and date of this release come from packaging/debian/changelog
# alone, whose first entry reads "<name> (<version>) ..." and ends with the
# trailer " -- <maintainer>  <day>, <dd> <Mon> <yyyy> <hh:mm:ss> <+zzzz>".
# Sets data_RELEASE_DATE (yyyy-mm-dd, for the man page) and
# data_RELEASE_EPOCH (the trailer's time in seconds since 1970, the
# packages' time stamps outside git), and refuses to configure when the
# entry's version is not the project's or CHANGELOG.md's newest heading
# disagrees.

set(data_DEBIAN_CHANGELOG "${PROJECT_SOURCE_DIR}/packaging/debian/changelog")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${data_DEBIAN_CHANGELOG}" "${PROJECT_SOURCE_DIR}/CHANGELOG.md")

file(STRINGS "${data_DEBIAN_CHANGELOG}" debian_entry LIMIT_COUNT 1)
file(STRINGS "${data_DEBIAN_CHANGELOG}" debian_trailer REGEX "^ -- " LIMIT_COUNT 1)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(trailer_date "  ([A-Z][a-z][a-z]), ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ([0-9][0-9]):([0-9][0-9]):([0-9][0-9]) ([-+][0-9][0-9][0-9][0-9])$")
if(NOT debian_entry MATCHES "^${PROJECT_NAME} \\(${PROJECT_VERSION}\\) "
   OR NOT debian_trailer MATCHES "${trailer_date}")
  message(FATAL_ERROR "packaging/debian/changelog must start with an entry for ${PROJECT_NAME} ${PROJECT_VERSION} and its trailer")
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
if(NOT changelog_entry MATCHES "^## ${PROJECT_VERSION} — ${data_RELEASE_DATE}$")
  message(FATAL_ERROR "CHANGELOG.md must start with \"## ${PROJECT_VERSION} — ${data_RELEASE_DATE}\", as packaging/debian/changelog does")
endif()
