// The application object without windows: the command line's options, the
// connection state the relayed notices move, and the acknowledgement of each notice.
#include "ShellTestApp.h"
#include "LinkMessages.h"
#include <gtest/gtest.h>

TEST(CommandLine, OptionsAreFoundWithoutRegardToCaseAndComeBackUpperCased)
{
    char program[] = "Tavrel.exe", password[] = "/p:abcde", confirm[] = "/c:yes";
    char* argv[] = {program, password, confirm};
    EXPECT_STREQ("ABCDE", CTavrelApp::FindCommandLineOption(3, argv, "/P:"));
    EXPECT_STREQ("YES", CTavrelApp::FindCommandLineOption(3, argv, "/C:"));
    EXPECT_STREQ("", CTavrelApp::FindCommandLineOption(3, argv, "/X:"));
    EXPECT_STREQ("", CTavrelApp::FindCommandLineOption(1, argv, "/P:"));
}
