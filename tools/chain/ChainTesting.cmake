# add_chain_test(<name> SOURCES <files...> [LIBS <targets...>] [NO_MAIN] [TIMEOUT <s>])
# A test program on the serial chain (tools/chain): like add_wine_test, and each test
# case holds the resource lock brenlo_instance (one server and one settings key per
# Wine session) and needs the demonstration data set the simulator serves.
# Include this file by path from any folder: include(${CMAKE_SOURCE_DIR}/tools/chain/ChainTesting.cmake)
include_guard(GLOBAL)
include(GoogleTest)

function(add_chain_test name)
  cmake_parse_arguments(T "NO_MAIN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 180)
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_NO_MAIN)
    target_link_libraries(${name} PRIVATE gmock chain_harness ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE gmock gtest_main chain_harness ${T_LIBS})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES TIMEOUT ${T_TIMEOUT} RESOURCE_LOCK brenlo_instance FIXTURES_REQUIRED demo_data_set)
endfunction()
