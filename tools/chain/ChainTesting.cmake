# add_chain_test(<name> SOURCES <files...> [LIBS <targets...>] [NO_MAIN] [MANAGER] [TIMEOUT <s>])
# A test program on the serial chain (tools/chain): like add_wine_test, and each test
# case holds the resource lock brenlo_instance (one server and one settings key per
# Wine session) and needs the demonstration data set the simulator serves.
# MANAGER: the cases drive Tavrel.exe on the display with real input; they run alone
# (no other test shares the display or starts a manager) and once (no heap-check
# pass: the program under test is another process).
# Include this file by path from any folder: include(${CMAKE_SOURCE_DIR}/tools/chain/ChainTesting.cmake)
include_guard(GLOBAL)
function(add_chain_test name)
  cmake_parse_arguments(T "NO_MAIN;MANAGER" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(no_main)
  if(T_NO_MAIN)
    set(no_main NO_MAIN)
  endif()
  set(once)
  set(alone)
  if(T_MANAGER)
    # Alone rather than by the locks display and manager_instance: a list of locks does
    # not survive the test discovery's property list (it arrives as one lock).
    set(once NO_HEAP_CHECK)
    set(alone RUN_SERIAL TRUE)
  endif()
  add_wine_test(${name} SOURCES ${T_SOURCES} LIBS chain_harness ${T_LIBS} ${no_main} ${once} TIMEOUT ${T_TIMEOUT}
    PROPERTIES RESOURCE_LOCK brenlo_instance ${alone} FIXTURES_REQUIRED demo_data_set)
  if(T_MANAGER AND TARGET Tavrel)
    add_dependencies(${name} Tavrel)
  endif()
endfunction()
