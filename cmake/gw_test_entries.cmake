# The CTest entries of a test program: one per test suite, or one per test for the quick loop.
#
# Run as a script after the program is linked (-DGW_LIST_PROGRAM=<program> -DGW_LIST_OUTPUT=<file>),
# it writes the program's tests, one "Suite.Test" a line. Included by CTest, gw_test_entries turns
# that list into entries named "<name>:<Suite>", each running the program once with
# --gtest_filter=<Suite>.*, its cost the suite's number of tests (the largest start first on an
# empty cost record). With GW_CTEST_EACH_TEST set in the environment the entries are
# "<name>:<Suite>.<Test>" instead, one run per test (tools/test.sh <filter> sets it, so that a
# filter may name single tests).

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED GW_LIST_OUTPUT)
  execute_process(COMMAND ${GW_LIST_PROGRAM} --gtest_list_tests
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    file(REMOVE ${GW_LIST_OUTPUT})
    message(FATAL_ERROR "${GW_LIST_PROGRAM} could not list its tests (${rc}):\n${out}${err}")
  endif()
  # "Suite." lines, then "  Test" lines; a parameter's value follows as "  # GetParam() = ...".
  string(REGEX REPLACE " +#[^\n]*" "" out "${out}")
  string(REGEX REPLACE "[][;\\]" "" out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  set(suite "")
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.$")
      set(suite ${CMAKE_MATCH_1})
    elseif(line MATCHES "^  (.+)$" AND suite)
      string(APPEND names "${suite}.${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  if(names STREQUAL "")
    message(FATAL_ERROR "${GW_LIST_PROGRAM} lists no tests:\n${out}")
  endif()
  file(WRITE ${GW_LIST_OUTPUT}.new "${names}")
  file(COPY_FILE ${GW_LIST_OUTPUT}.new ${GW_LIST_OUTPUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${GW_LIST_OUTPUT}.new)
  return()
endif()

# gw_test_entries(<name> <program> <list> <working folder> <serial>)
function(gw_test_entries name program list workdir serial)
  if(NOT EXISTS ${list})
    # Not built (or its listing failed): one entry that fails and says so.
    add_test(${name}:NOT_BUILT ${program}_NOT_BUILT)
    return()
  endif()
  file(STRINGS ${list} tests)
  if(DEFINED ENV{GW_CTEST_EACH_TEST} AND NOT "$ENV{GW_CTEST_EACH_TEST}" STREQUAL "")
    foreach(test IN LISTS tests)
      add_test(${name}:${test} ${program} --gtest_filter=${test})
      set_tests_properties(${name}:${test} PROPERTIES WORKING_DIRECTORY ${workdir} TIMEOUT 300
                           RUN_SERIAL ${serial} SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
    endforeach()
    return()
  endif()
  set(suites "")
  foreach(test IN LISTS tests)
    string(FIND "${test}" "." dot)
    string(SUBSTRING "${test}" 0 ${dot} suite)
    if(NOT DEFINED count_${suite})
      list(APPEND suites ${suite})
      set(count_${suite} 0)
    endif()
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endforeach()
  foreach(suite IN LISTS suites)
    add_test(${name}:${suite} ${program} --gtest_filter=${suite}.*)
    # A suite runs its tests one after another: it may take as long as its tests together did
    # when each ran alone.
    math(EXPR timeout "300 + 60 * ${count_${suite}}")
    set_tests_properties(${name}:${suite} PROPERTIES WORKING_DIRECTORY ${workdir} TIMEOUT ${timeout}
                         COST ${count_${suite}} RUN_SERIAL ${serial})
  endforeach()
endfunction()
