# Writes the CTest entries of one test program. Each entry runs a group of whole test suites in one
# process: a sanitized widget test process spends about half a second of CPU on starting Qt, its
# fonts and the resident form driver before its first test, so one process per suite cost the
# suite about as much CPU again as its tests. A group takes suites in the program's order until it
# holds GROUP_SIZE tests; its name is the program's with the group's first and last suite, its
# labels are its suites (`ctest -L CalcPageLayout` runs the entry that holds that suite), and
# `ctest -V` shows the whole filter. The suites named in PER_TEST (the per-calculator self-test)
# are split by test instead, PER_TEST_SIZE tests per entry, so they still run in parallel. A
# failing test is named by GoogleTest in the entry's output ("[  FAILED  ] Suite.Test"), and a
# crash follows the "[ RUN      ] Suite.Test" line of the test it happened in.
# Run after the program is built: -D TEST_BIN=... -D OUT=... -D PER_TEST=a;b
#                                 [-D GROUP_SIZE=40] [-D PER_TEST_SIZE=10]
cmake_minimum_required(VERSION 3.25)
if(NOT GROUP_SIZE)
  set(GROUP_SIZE 40)
endif()
if(NOT PER_TEST_SIZE)
  set(PER_TEST_SIZE 10)
endif()
execute_process(COMMAND "${TEST_BIN}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE rc
                TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST_BIN} --gtest_list_tests failed (${rc})")
endif()
get_filename_component(program "${TEST_BIN}" NAME)
string(REPLACE "\n" ";" lines "${listing}")
set(body "")

# add_group(<first> <last> <filter> <labels>): one entry, labelled with its suites' names.
macro(add_group first last filter labels)
  if(first STREQUAL last)
    set(_name "${program}:${first}")
  else()
    set(_name "${program}:${first}..${last}")
  endif()
  string(APPEND body "add_test([==[${_name}]==] \"${TEST_BIN}\" [==[--gtest_filter=${filter}]==])\n"
                     "set_tests_properties([==[${_name}]==] PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 900\n"
                     "  LABELS [==[${labels}]==])\n")
endmacro()

# The suites in order with their test counts, and the tests of the PER_TEST suites.
set(suites "")
set(per_tests "")
set(per_test_labels "")
set(suite "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line STREQUAL "")
    continue()
  endif()
  if(line MATCHES "^ +(.+)$")
    if(suite IN_LIST PER_TEST)
      list(APPEND per_tests "${suite}.${CMAKE_MATCH_1}")
      list(APPEND per_test_labels "${suite}")
    else()
      math(EXPR count_${suite} "${count_${suite}} + 1")
    endif()
  else()
    string(REGEX REPLACE "\\.$" "" suite "${line}")
    if(NOT suite IN_LIST PER_TEST)
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    endif()
  endif()
endforeach()

list(REMOVE_DUPLICATES per_test_labels)

# Whole suites, GROUP_SIZE tests or more a group (a large suite is a group of its own).
set(filter "")
set(first "")
set(held 0)
foreach(s IN LISTS suites)
  if(first STREQUAL "")
    set(first "${s}")
    set(filter "${s}.*")
    set(labels "${s}")
  else()
    string(APPEND filter ":${s}.*")
    string(APPEND labels ";${s}")
  endif()
  set(last "${s}")
  math(EXPR held "${held} + ${count_${s}}")
  if(held GREATER_EQUAL GROUP_SIZE)
    add_group("${first}" "${last}" "${filter}" "${labels}")
    set(first "")
    set(held 0)
  endif()
endforeach()
if(NOT first STREQUAL "")
  add_group("${first}" "${last}" "${filter}" "${labels}")
endif()

# The split suites, PER_TEST_SIZE tests an entry.
set(first "")
set(held 0)
foreach(t IN LISTS per_tests)
  if(first STREQUAL "")
    set(first "${t}")
    set(filter "${t}")
  else()
    string(APPEND filter ":${t}")
  endif()
  set(last "${t}")
  math(EXPR held "${held} + 1")
  if(held GREATER_EQUAL PER_TEST_SIZE)
    add_group("${first}" "${last}" "${filter}" "${per_test_labels}")
    set(first "")
    set(held 0)
  endif()
endforeach()
if(NOT first STREQUAL "")
  add_group("${first}" "${last}" "${filter}" "${per_test_labels}")
endif()
file(WRITE "${OUT}" "${body}")
