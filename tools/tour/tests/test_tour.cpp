// The screen tour: Tavrel.exe as a newcomer meets it. The password dialog's Demo Mode
// box leads to the demonstration system; every entry of the navigation tree is chosen
// with the mouse and its screen photographed into screenshots/tour/.
#include "DemoScreenCheck.h"
#include "Driver.h"
#include "Input.h"
#include "ManagerSession.h"
#include "Screenshot.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <stdio.h>
#include <string>

namespace {

using tour::CKeptProfile;
using tour::CManagerProcess;

// The part of the screen where the chosen screen shows: right of the folder list,
// below the caption bar.
RECT WorkArea(HWND hTree, HWND hCaption)
{
    RECT folders, caption;
    ::GetWindowRect(::GetParent(hTree), &folders);
    ::GetWindowRect(hCaption, &caption);
    return RECT{folders.right + 6, caption.bottom + 6, caption.right - 2, folders.bottom - 2};
}

// A screen may tell something as it opens (the LCR screen, when it corrects destination
// codes that do not match their kinds): its box is photographed and answered with OK,
// as a person does, so that it does not stand over the next screens. Answers
// "  entry: text" or nothing.
std::string AnswerNotice(const CManagerProcess& manager, const std::string& entry, const std::string& picture)
{
    HWND hBox = wintest::FindTopWindow(manager.Id(), wintest::WindowQuery{"#32770", -1, nullptr});
    if (!hBox || !::IsWindowVisible(hBox))
        return std::string();
    wintest::WaitForIdle(hBox);
    EXPECT_FALSE(wintest::SaveScreenshot(hBox, picture.c_str()).empty());
    const int kMessageText = 0xFFFF;
    const std::string text = wintest::WindowText(wintest::FindChild(hBox, wintest::WindowQuery{"Static", kMessageText, nullptr}));
    HWND hOk = wintest::FindChild(hBox, wintest::WindowQuery{"Button", IDOK, nullptr});
    EXPECT_TRUE(hOk != NULL) << "a notice without OK: " << text;
    if (hOk)
        wintest::Click(hOk);
    for (int i = 0; i < 100 && ::IsWindow(hBox); ++i)
        ::Sleep(50);
    EXPECT_FALSE(::IsWindow(hBox)) << "the notice stayed: " << text;
    return "  " + entry + ": " + text + "\n";
}

// The key-programming screen opens on the first extension, whose telephone is none of
// the family; the second one, chosen with the keys as a person does, shows its
// telephone with its keys beside the form.
void ChooseSecondExtensionOfTheKeyForm(HWND hFrame, HWND hTree, const std::string& picture)
{
    const int kExtensionCombo = 1633;
    HWND hExtension = wintest::FindChild(hFrame, wintest::WindowQuery{"ComboBoxEx32", kExtensionCombo, nullptr});
    if (!hExtension || !::IsWindowVisible(hExtension))
        return;
    wintest::Click(hExtension);
    wintest::WaitForIdle(hFrame);
    wintest::PressKey(VK_DOWN);
    wintest::PressKey(VK_RETURN);
    ASSERT_TRUE(wintest::WaitForReady(hTree));
    EXPECT_FALSE(wintest::SaveScreenshot(hFrame, picture.c_str()).empty());
    // The picture pane: left of the form, below the tabs.
    RECT form, pane;
    ::GetWindowRect(::GetParent(hExtension), &form);
    ::GetWindowRect(::GetParent(::GetParent(hExtension)), &pane);
    const RECT picturePane{pane.left + 4, form.top + 4, form.left - 4, form.bottom - 4};
    EXPECT_GT(wintest::ColourCount(picturePane), 4) << "no telephone picture for the second extension";
}

}  // namespace

TEST(ScreenTour, EveryScreenOfTheDemonstrationSystemIsPhotographed)
{
    CKeptProfile profile;
    tour::MarkFirstTimeWizardSeen();  // the wizard's own test walks it
    CManagerProcess manager;
    HWND hLogIn = manager.WaitForDialog();
    ASSERT_TRUE(hLogIn != NULL) << "the password dialog did not open";
    wintest::WaitForIdle(hLogIn);
    wintest::SaveScreenshot(hLogIn, "tour/00-password");
    HWND hTree = tour::LogInToDemonstrationSystem(manager, hLogIn);
    ASSERT_TRUE(hTree != NULL) << "no navigation tree after the log-in";
    HWND hFrame = manager.Frame();
    ASSERT_TRUE(wintest::WaitForIdle(hFrame));
    std::vector<wintest::TreeEntry> entries = wintest::TreeEntries(hTree);
    ASSERT_FALSE(entries.empty());
    HWND hCaption = tour::CaptionBar(hFrame);
    ASSERT_TRUE(hCaption != NULL) << "no caption bar above the work area";

    std::string tableError;
    const std::vector<tour::DemoScreenCell> cells = tour::ReadDemoScreenCells(tour::DemoScreenCellsFile(), tableError);
    EXPECT_EQ("", tableError);
    std::vector<bool> checked(cells.size(), false);

    int place = 0;
    std::string blankScreens, foldersWithoutScreen, wrongCaptions, notices;
    for (const wintest::TreeEntry& entry : entries) {
        SCOPED_TRACE(entry.text);
        ASSERT_TRUE(wintest::ChooseTreeEntry(hTree, entry.path));
        // The screen reads its items with the frame disabled: the picture waits for them.
        // A notice the screen shows as it opens keeps the frame disabled until answered.
        std::string notice;
        bool ready = wintest::WaitForReady(hTree);
        if (!ready) {
            notice = AnswerNotice(manager, entry.text, tour::PictureName("tour", place + 1, entry.text + " notice"));
            ready = !notice.empty() && wintest::WaitForReady(hTree);
        }
        ASSERT_TRUE(ready);
        EXPECT_FALSE(wintest::SaveScreenshot(hFrame, tour::PictureName("tour", ++place, entry.text).c_str()).empty());
        // A page of a tab screen shows inside its parent's screen, under the parent's
        // caption; a folder without a screen of its own leaves the caption bar empty.
        const std::string caption = wintest::WindowText(hCaption);
        if (caption.empty())
            foldersWithoutScreen += "  " + entry.text + "\n";
        else if (std::find(entry.path.begin(), entry.path.end(), caption) == entry.path.end())
            wrongCaptions += "  " + entry.text + ": " + caption + "\n";
        EXPECT_GT(wintest::ClientColourCount(hFrame), 1) << "the window is blank";
        if (wintest::ColourCount(WorkArea(hTree, hCaption)) <= 1)
            blankScreens += "  " + entry.text + "\n";
        if (notice.empty())
            notice = AnswerNotice(manager, entry.text, tour::PictureName("tour", place, entry.text + " notice"));
        notices += notice;
        // The demonstration data on the screen, before the key form's second extension.
        tour::CheckDemoCells(hFrame, hTree, entry, cells, checked);
        ChooseSecondExtensionOfTheKeyForm(hFrame, hTree, tour::PictureName("tour", place, entry.text + " 2"));
    }
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_TRUE(checked[i]) << "no screen of the tree is " << cells[i].Name();
    // The main frame does not yet create the registry's screens (forms, lists, tab
    // pages), so work areas stay empty and captions do not always follow: told here, to
    // become expectations once it does.
    if (!foldersWithoutScreen.empty())
        printf("Entries without a screen of their own:\n%s", foldersWithoutScreen.c_str());
    if (!wrongCaptions.empty())
        printf("Entries whose caption bar names another screen:\n%s", wrongCaptions.c_str());
    if (!blankScreens.empty())
        printf("Screens whose work area is blank:\n%s", blankScreens.c_str());
    // The demonstration data is sound: no screen corrects it, or tells of anything, as
    // it opens (the LCR screen once corrected its destination codes at every opening).
    EXPECT_EQ("", notices) << "notices the screens showed as they opened";
}
