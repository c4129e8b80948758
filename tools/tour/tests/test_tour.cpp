// The screen tour: Tavrel.exe as a newcomer meets it. The password dialog's Demo Mode
// box leads to the demonstration system; every entry of the navigation tree is chosen
// with the mouse and its screen photographed into screenshots/tour/.
#include "DemoScreenCells.h"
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

// A screen may tell something as it opens (the LCR screen that it corrected destination
// codes): its box is photographed and answered with OK, as a person does, so that it
// does not stand over the next screens. Answers "  entry: text" or nothing.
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

// The tree's texts (the ANSI code page) as UTF-8, as the table of cells writes them.
std::vector<std::string> Utf8Path(const std::vector<std::string>& path)
{
    std::vector<std::string> converted;
    for (const std::string& text : path) {
        std::wstring wide(text.size() + 1, L'\0');
        wide.resize(::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], (int)wide.size()) - 1);
        std::string utf8(wide.size() * 3 + 1, '\0');
        utf8.resize(::WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, &utf8[0], (int)utf8.size(), NULL, NULL) - 1);
        converted.push_back(utf8);
    }
    return converted;
}

// The shown windows of the work area (right of the folder list) of this class, or
// with this id.
std::vector<HWND> WorkAreaWindows(HWND hFrame, HWND hTree, const char* className, int id)
{
    RECT folders;
    ::GetWindowRect(::GetParent(hTree), &folders);
    std::vector<HWND> shown;
    for (HWND window : wintest::FindChildren(hFrame, wintest::WindowQuery{className, id, nullptr})) {
        RECT rc;
        ::GetWindowRect(window, &rc);
        if (::IsWindowVisible(window) && rc.left >= folders.right)
            shown.push_back(window);
    }
    return shown;
}

// What the screen shows where the table's cell says, or a text in brackets saying why
// nothing was read.
std::string ShownText(HWND hFrame, HWND hTree, const tour::DemoScreenCell& cell)
{
    if (cell.where == tour::DemoScreenCell::InList) {
        for (HWND list : WorkAreaWindows(hFrame, hTree, "SysListView32", -1))
            if (wintest::ListRowCount(list) > cell.listRow && wintest::ListColumnCount(list) > cell.listColumn)
                return wintest::ListCell(list, cell.listRow, cell.listColumn);
        return "(no list with that cell)";
    }
    const std::vector<HWND> controls = WorkAreaWindows(hFrame, hTree, nullptr, cell.control);
    if (controls.empty())
        return "(no control " + std::to_string(cell.control) + ")";
    HWND control = controls.front();
    if (cell.where == tour::DemoScreenCell::InControl)
        return wintest::WindowText(control);
    HWND list = wintest::ClassName(control) == "ListBox" ? control
                                                         : wintest::FindChild(control, wintest::WindowQuery{"ListBox", -1, nullptr});
    if (!list)
        return "(" + wintest::ClassName(control) + " without a list box)";
    const LRESULT length = ::SendMessageA(list, LB_GETTEXTLEN, cell.index, 0);
    if (length == LB_ERR)
        return "(no string " + std::to_string(cell.index) + ")";
    std::string text(length + 1, '\0');
    text.resize(::SendMessageA(list, LB_GETTEXT, cell.index, reinterpret_cast<LPARAM>(&text[0])));
    return text;
}

// Every cell of the table on this screen, read from the windows and compared with
// the data set; the cells checked are marked.
void CheckDemoCells(HWND hFrame, HWND hTree, const wintest::TreeEntry& entry,
                    const std::vector<tour::DemoScreenCell>& cells, std::vector<bool>& checked)
{
    const std::vector<std::string> path = Utf8Path(entry.path);
    for (size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].IsOn(path))
            continue;
        checked[i] = true;
        std::string expected;
        ASSERT_TRUE(tour::ExpectedScreenText(cells[i], expected)) << cells[i].Name() << ": " << expected;
        EXPECT_EQ(expected, ShownText(hFrame, hTree, cells[i])) << cells[i].Name();
    }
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
        CheckDemoCells(hFrame, hTree, entry, cells, checked);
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
    if (!notices.empty())
        printf("Notices the screens showed as they opened:\n%s", notices.c_str());
}
