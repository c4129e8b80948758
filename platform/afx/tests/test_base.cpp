/*
 * Checks that the framework reports "4.2" as its version string.
 */
#include <afx.h>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(Framework, LoadsAsDll) { EXPECT_STREQ("4.2", AfxFrameworkVersion()); }
