// The application object without windows: the command line's options, the
// connection state the relayed notices move, and the acknowledgement of each notice.
#include "ShellTestApp.h"
#include "HelpWindow.h"
#include "LinkMessages.h"
#include "MainFrame.h"
#include <gtest/gtest.h>

TEST(CommandLine, OptionsAreFoundWithoutRegardToCaseAndComeBackUpperCased)
{
    char program[] = "Tavrel.exe", password[] = "/p:abcde", confirm[] = "/c:yes";
    char* argv[] = {program, password, confirm};
    EXPECT_STREQ("ABCDE", CTavrelApp::FindCommandLineOption(3, argv, "/P:"));
    EXPECT_STREQ("YES", CTavrelApp::FindCommandLineOption(3, argv, "/C:"));
    // A missing option gives an empty string, not null; EXPECT_STREQ tells the two apart.
    EXPECT_STREQ("", CTavrelApp::FindCommandLineOption(3, argv, "/X:"));
    // With a count of 1 just the program name is in range, so the password at index 1 is not
    // found.
    EXPECT_STREQ("", CTavrelApp::FindCommandLineOption(1, argv, "/P:"));
}

TEST(Help, TheAddressNamesTheHelpFileAndTheScreensPage)
{
    struct Case {
        int view;
        const char* ending;
        const char* page;
    } cases[] = {
        {23, "C:\\Tavrel\\Help\\OK470AdminEN.chm::/4_Advanced2.html", "::/4_Advanced2.html"},
        {101, "OK470AdminEN.chm::/4_Advanced42.html", "::/4_Advanced42.html"},
        {8, "OK470AdminEN.chm::/3_Basic3.html", "::/3_Basic3.html"},
        {5, "C:\\Tavrel\\Help\\OK470AdminEN.chm", "OK470AdminEN.chm"},  // a screen without a page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        CString page;
        const CString address =
            CMainFrame::BuildHelpAddress("C:\\Tavrel\\", static_cast<_PbxViewInfo::EView>(c.view), page);
        EXPECT_EQ(0, address.Find("mk:@MSITStore:"));
        // Comparing just the tail lets a row leave the folder open, as those for views 101 and 8
        // do.
        EXPECT_STREQ(c.ending, address.Right(static_cast<int>(strlen(c.ending))));
        EXPECT_STREQ(c.page, page);
    }
    // The leading "::/" is dropped and the page is looked up in Help\htmlhelp. A text without a
    // page, as view 5 gives above, leads to 1_Admin.html.
    EXPECT_STREQ("C:\\T\\Help\\htmlhelp\\4_Advanced2.html", CHtmHelp::PageFile("C:\\T\\", "::/4_Advanced2.html"));
    EXPECT_STREQ("C:\\T\\Help\\htmlhelp\\1_Admin.html", CHtmHelp::PageFile("C:\\T\\", "OK470AdminEN.chm"));
}

TEST(StatusBar, TheProgressWrapsToZeroAfterOneHundred)
{
    EXPECT_EQ(0, CMainFrame::NextProgressPosition(100, 5));
    // 96 + 5 = 101 passes the end and restarts at 0, without carrying the surplus 1 over; 95 + 5 =
    // 100 is still a valid position.
    EXPECT_EQ(0, CMainFrame::NextProgressPosition(96, 5));
    EXPECT_EQ(100, CMainFrame::NextProgressPosition(95, 5));
    // A start of -1 gives 1, not the 0 of plain addition.
    EXPECT_EQ(1, CMainFrame::NextProgressPosition(-1, 1));
}
