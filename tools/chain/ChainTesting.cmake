# add_chain_test(<name> SOURCES <files...> [LIBS <targets...>] [NO_MAIN] [MANAGER] [TIMEOUT <s>]
#                [LONG | LONG_CASES <regex>...] [OWN_PREFIX_CASES <regex>...])
# A test program on the serial chain (tools/chain): like add_wine_test, and each test
# case needs the demonstration data set the simulator serves. Chains run side by side:
# every harness starts a server instance of its own from a program folder of its own.
# MANAGER: the cases drive Tavrel.exe with real input, each in a display lane of its
# own (a display and a Wine prefix, where no other test starts a manager), and once
# (no heap-check pass: the program under test is another process).
# LONG, LONG_CASES: the long cases, as for add_wine_test (cmake/Testing.cmake).
# OWN_PREFIX_CASES: the cases ("Suite.Case" patterns) that use what every program of a
# Wine prefix shares, such as the normal server's mutex and settings key or the serial
# driver's log file (C:\TEMP\DV_DLL.LOG): they run in a display lane, whose prefix is
# theirs while they run.
# Include this file by path from any folder: include(${CMAKE_SOURCE_DIR}/tools/chain/ChainTesting.cmake)
include_guard(GLOBAL)
function(add_chain_test name)
  cmake_parse_arguments(T "NO_MAIN;MANAGER;LONG" "TIMEOUT" "SOURCES;LIBS;LONG_CASES;OWN_PREFIX_CASES" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(no_main)
  if(T_NO_MAIN)
    set(no_main NO_MAIN)
  endif()
  set(once)
  set(lane)
  if(T_MANAGER)
    set(once NO_HEAP_CHECK)
    set(lane RESOURCE_GROUPS displays:1)
  endif()
  set(long)
  if(T_LONG)
    set(long LONG)
  endif()
  if(T_LONG_CASES)
    set(long LONG_CASES ${T_LONG_CASES})
  endif()
  add_wine_test(${name} SOURCES ${T_SOURCES} LIBS chain_harness ${T_LIBS} ${no_main} ${once} ${long} TIMEOUT ${T_TIMEOUT}
    PROPERTIES ${lane} FIXTURES_REQUIRED demo_data_set)
  if(T_OWN_PREFIX_CASES)
    set_case_properties(${name}_CASES ${name}_HEAP_CASES PATTERNS ${T_OWN_PREFIX_CASES}
                        PROPERTIES RESOURCE_GROUPS displays:1)
  endif()
  if(T_MANAGER AND TARGET Tavrel)
    add_dependencies(${name} Tavrel)
  endif()
endfunction()
