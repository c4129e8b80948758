# Tests are GoogleTest programs, cross-built from Debian's googletest sources and run
# under Wine by ctest, one test case per process.
enable_testing()
include(GoogleTest)

set(GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Wine's heap checks: freed blocks are filled (0xFEEEFEEE), block tails and the pointers
# given to free are checked. A read of freed memory then reads that filling instead of
# the old value, and a bad free or an overrun tail is reported as "err:heap".
set(HEAP_CHECK_WINEDEBUG "-all,err+heap,warn+heap")

# add_wine_test(<name> SOURCES <files...> [LIBS <targets...>] [NO_MAIN] [TIMEOUT <s>]
#               [NO_HEAP_CHECK | HEAP_CHECK_ONLY] [LONG | LONG_CASES <regex>...]
#               [PROPERTIES <ctest property> <value> ...])
# Builds a test program and registers each of its test cases with ctest, and once more
# as "heap.<case>" (label heap) to run under Wine's heap checks. The heap-checked pass is
# neither listed nor registered when ctest runs with HEAP_CHECK_PASS=0 in its
# environment (the i686 suite under emulation, where each listing is a slow start).
# NO_MAIN: the sources bring their own main() (for tests that need an application object).
# TIMEOUT: the most a case may take (default 60 s); a case still running then is ended
#   with every process it started (see wine-run.sh) and fails.
# NO_HEAP_CHECK: the long end-to-end programs (a line, a chain of programs) run once only.
# HEAP_CHECK_ONLY: the test of the heap checks themselves.
# LONG: every case is a long one (label long): the window tours, the walks over every
#   screen. Under emulation, where the suite must fit a time, scripts/test-i686.sh leaves
#   the long cases out and names them.
# LONG_CASES: the cases (regular expressions matching "Suite.Case") that are long ones.
# PROPERTIES: more ctest properties of every test case (locks, fixtures; RESOURCE_GROUPS
#   displays:1 for window tests, which then run in a display lane: scripts/wine-env.sh).
function(add_wine_test name)
  cmake_parse_arguments(T "NO_MAIN;NO_HEAP_CHECK;HEAP_CHECK_ONLY;LONG" "TIMEOUT" "SOURCES;LIBS;PROPERTIES;LONG_CASES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 60)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tools/testsupport)
  if(T_NO_MAIN)
    target_link_libraries(${name} PRIVATE gmock ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE gmock gtest_main ${T_LIBS})
  endif()
  # wine-run.sh ends the case a little before ctest would, so that it can end the
  # processes the case started too (ctest ends only the one it started).
  set_target_properties(${name} PROPERTIES
    CROSSCOMPILING_EMULATOR "${CMAKE_CROSSCOMPILING_EMULATOR};--time-limit;${T_TIMEOUT}")
  math(EXPR ctest_timeout "${T_TIMEOUT} + 15")
  # A long case starts first: ctest orders by the times of the last run, and a fresh
  # build has none, so a quarter-hour tour started last would end the run long after
  # everything else.
  set(cost)
  if(T_TIMEOUT GREATER 60)
    set(cost COST ${T_TIMEOUT})
  endif()
  set(long)
  if(T_LONG)
    set(long LABELS long)
  endif()
  if(NOT T_HEAP_CHECK_ONLY)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      TEST_LIST ${name}_CASES
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
      PROPERTIES TIMEOUT ${ctest_timeout} ${cost} ${long} ${T_PROPERTIES})
    if(T_LONG_CASES)
      label_long_cases(${name}_CASES ${T_LONG_CASES})
    endif()
  endif()
  if(NOT T_NO_HEAP_CHECK)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      TEST_PREFIX heap.
      TEST_LIST ${name}_HEAP_CASES
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
      PROPERTIES TIMEOUT ${ctest_timeout} ${cost} LABELS heap ENVIRONMENT "WINEDEBUG=${HEAP_CHECK_WINEDEBUG}"
                 FAIL_REGULAR_EXPRESSION "err:heap" ${T_PROPERTIES})
    skip_unless_heap_check_pass()
  endif()
endfunction()

# The include file gtest_discover_tests just added (the last of the folder's), which
# lists the program's cases when ctest starts.
function(last_test_include_file out)
  get_property(files DIRECTORY PROPERTY TEST_INCLUDE_FILES)
  list(GET files -1 last)
  set(${out} "${last}" PARENT_SCOPE)
endfunction()

# The heap-checked pass's listing, which ctest reads when it starts, skipped when
# HEAP_CHECK_PASS=0: its cases are then not there at all.
function(skip_unless_heap_check_pass)
  get_property(files DIRECTORY PROPERTY TEST_INCLUDE_FILES)
  list(POP_BACK files listing)
  set(gate "${listing}.gate.cmake")
  file(WRITE "${gate}" "if(NOT \"\$ENV{HEAP_CHECK_PASS}\" STREQUAL \"0\")\n  include(\"${listing}\")\nendif()\n")
  list(APPEND files "${gate}")
  set_property(DIRECTORY PROPERTY TEST_INCLUDE_FILES "${files}")
endfunction()

# label_long_cases(<list variable> <regex>...): once ctest has listed the program's cases
# (into the variable), those matching a pattern get the label long.
function(label_long_cases cases)
  set_case_properties(${cases} PATTERNS ${ARGN} PROPERTIES LABELS long)
endfunction()

# set_case_properties(<list variable>... PATTERNS <regex>... PROPERTIES <property> <value>...):
# once ctest has listed the program's cases (into the variables; one not set, as the
# heap-checked pass's when it is left out, holds none), those matching a pattern
# ("Suite.Case", without the list's prefix) get the properties.
function(set_case_properties)
  cmake_parse_arguments(C "" "" "PATTERNS;PROPERTIES" ${ARGN})
  last_test_include_file(listing)
  string(MAKE_C_IDENTIFIER "${C_PATTERNS}" tag)
  string(MD5 tag "${tag}${C_PROPERTIES}")
  set(include_file "${listing}.${tag}.cmake")
  list(JOIN C_PATTERNS "|" pattern)
  list(JOIN C_UNPARSED_ARGUMENTS " " lists)
  set(properties)
  foreach(word IN LISTS C_PROPERTIES)
    string(APPEND properties " [==[${word}]==]")
  endforeach()
  file(WRITE "${include_file}" "foreach(case IN LISTS ${lists})
  if(case MATCHES [==[^(heap[.])?(${pattern})$]==])
    set_tests_properties(\"\${case}\" PROPERTIES${properties})
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
