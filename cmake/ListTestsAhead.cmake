# cmake -DLISTING=<program>_include.cmake -P ListTestsAhead.cmake
# Lists one test program's cases as ctest would when it starts (gtest_discover_tests,
# DISCOVERY_MODE PRE_TEST), outside ctest, so that several programs can be listed side
# by side: ctest lists them one at a time, and under emulation each listing is a Wine
# start of a second or two. ctest then finds the list newer than the program and reads
# it as it stands. The test registrations the listing ends with mean nothing here.
# The listing's module, included in script mode, would list the variables' program.
unset(CMAKE_SCRIPT_MODE_FILE)
macro(add_test)
endmacro()
macro(set_tests_properties)
endmacro()
include("${LISTING}")
