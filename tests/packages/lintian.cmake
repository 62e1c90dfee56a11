# cmake -D LINTIAN=<lintian> -D PACKAGES=<deb;...> -P lintian.cmake
#
# Debian's own checks, pedantic ones included: any error or warning fails,
# and so does an override shipped without a comment that gives its reason.
cmake_minimum_required(VERSION 3.25)

# Status 2 means "tags were emitted", and a shown override counts as one;
# the report itself decides. Anything else is lintian failing to run.
execute_process(
    COMMAND "${LINTIAN}" -EviIL +pedantic --show-overrides ${PACKAGES}
    OUTPUT_VARIABLE report
    ERROR_VARIABLE errors
    RESULT_VARIABLE result
)
message(STATUS "${report}")
if(NOT result MATCHES "^[02]$")
  message(FATAL_ERROR "lintian failed (${result}): ${errors}")
endif()

string(REGEX MATCHALL "(^|\n)[EW]: [^\n]*" findings "${report}")
# An override's reason is the comment that lintian shows just before it.
string(REGEX MATCHALL "(^|\n)N:[ \t]*\nO: [^\n]*" unexplained "${report}")
if(findings OR unexplained)
  message(FATAL_ERROR "lintian: errors or warnings:${findings}\noverrides without a reason:${unexplained}")
endif()
