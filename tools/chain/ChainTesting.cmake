# add_chain_test(<name> SOURCES <files...> [LIBS <targets...>] [NO_MAIN] [TIMEOUT <s>])
# A test program on the serial chain (tools/chain): like add_wine_test, and each test
# case holds the resource lock brenlo_instance (one server and one settings key per
# Wine session) and needs the demonstration data set the simulator serves.
# Include this file by path from any folder: include(${CMAKE_SOURCE_DIR}/tools/chain/ChainTesting.cmake)
include_guard(GLOBAL)
function(add_chain_test name)
  cmake_parse_arguments(T "NO_MAIN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(no_main)
  if(T_NO_MAIN)
    set(no_main NO_MAIN)
  endif()
  add_wine_test(${name} SOURCES ${T_SOURCES} LIBS chain_harness ${T_LIBS} ${no_main} TIMEOUT ${T_TIMEOUT}
    PROPERTIES RESOURCE_LOCK brenlo_instance FIXTURES_REQUIRED demo_data_set)
endfunction()
