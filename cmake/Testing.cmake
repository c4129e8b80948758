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
#               [NO_HEAP_CHECK | HEAP_CHECK_ONLY] [PROPERTIES <ctest property> <value> ...])
# Builds a test program and registers each of its test cases with ctest, and once more
# as "heap.<case>" (label heap) to run under Wine's heap checks.
# NO_MAIN: the sources bring their own main() (for tests that need an application object).
# TIMEOUT: the most a case may take (default 60 s); a case still running then is ended
#   with every process it started (see wine-run.sh) and fails.
# NO_HEAP_CHECK: the long end-to-end programs (a line, a chain of programs) run once only.
# HEAP_CHECK_ONLY: the test of the heap checks themselves.
# PROPERTIES: more ctest properties of every test case (locks, fixtures; RESOURCE_GROUPS
#   displays:1 for window tests, which then run in a display lane: scripts/wine-env.sh).
function(add_wine_test name)
  cmake_parse_arguments(T "NO_MAIN;NO_HEAP_CHECK;HEAP_CHECK_ONLY" "TIMEOUT" "SOURCES;LIBS;PROPERTIES" ${ARGN})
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
  if(NOT T_HEAP_CHECK_ONLY)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
      PROPERTIES TIMEOUT ${ctest_timeout} ${cost} ${T_PROPERTIES})
  endif()
  if(NOT T_NO_HEAP_CHECK)
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      TEST_PREFIX heap.
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
      PROPERTIES TIMEOUT ${ctest_timeout} ${cost} LABELS heap ENVIRONMENT "WINEDEBUG=${HEAP_CHECK_WINEDEBUG}"
                 FAIL_REGULAR_EXPRESSION "err:heap" ${T_PROPERTIES})
  endif()
endfunction()
