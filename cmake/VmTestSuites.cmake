# Run after a test program is linked (cmake -P): lists its GoogleTest suites
# and writes one CTest entry per suite, so that CTest runs the suites of one
# program side by side and the slowest suite, not the largest program, sets
# the wall time.  A suite rather than a single case is the unit because some
# suites build their reference databases once per process.
#
#   -D PROGRAM=<test program> -D TARGET=<its target name>
#   -D OUTPUT=<CTest file to write> -D WORKING_DIRECTORY=<folder the entries run in>
#   -D TIMEOUT=<seconds per entry> -D ENVIRONMENT=<list of NAME=value>

foreach(var PROGRAM TARGET OUTPUT WORKING_DIRECTORY TIMEOUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "VmTestSuites.cmake needs -D ${var}=...")
  endif()
endforeach()

# The listing starts the program as a test run would, without a display.
foreach(assignment IN LISTS ENVIRONMENT)
  string(FIND "${assignment}" "=" at)
  string(SUBSTRING "${assignment}" 0 ${at} name)
  math(EXPR at "${at} + 1")
  string(SUBSTRING "${assignment}" ${at} -1 value)
  set(ENV{${name}} "${value}")
endforeach()

execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${errors}${listing}")
endif()

# Suites stand at the start of a line as "Suite." (a typed or value-
# parameterized one as "Prefix/Suite." or "Suite/0.", followed by a comment
# naming its parameter); their cases follow, indented.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${PROGRAM} lists no test suite:\n${listing}")
endif()

set(content "# Written after linking ${TARGET}; one entry per test suite.\n")
foreach(suite IN LISTS suites)
  set(name "${TARGET}.${suite}")
  string(APPEND content
    "add_test([=[${name}]=] [=[${PROGRAM}]=] [=[--gtest_filter=${suite}.*]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=]"
    " TIMEOUT ${TIMEOUT} LABELS [=[${TARGET}]=] ENVIRONMENT [=[${ENVIRONMENT}]=])\n")
endforeach()

# Written only when changed: CTest may be reading it at this moment.
set(current "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" current)
endif()
if(NOT current STREQUAL content)
  file(WRITE "${OUTPUT}.new" "${content}")
  file(RENAME "${OUTPUT}.new" "${OUTPUT}")
endif()
