// Every screen of the navigation tree opened over the whole serial chain (the
// telephone-system simulator, SL_DRV on a pty at 57,600 baud, Brenlo), after a log-in
// with the password typed into the password dialog: the status bar's progress is
// sampled while the data types and each screen's items are read, and each screen's
// demonstration cells (the screen tour's table; the simulator serves the same data
// set) are read from its windows. The manager runs in German, the table's language.
#include "DemoDataTypes.h"
#include "DemoFeatureTexts.h"
#include "DemoItemTable.h"
#include "DemoScreenCheck.h"
#include "ManagerChainFixture.h"
#include "ManagerSession.h"
#include "PhoneKeyLayout.h"

#include <commctrl.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace managerchain;

const int kProgressBar = 1;  // the progress bar in the status bar's second pane
const int kMessagePane = 0;

// What the status bar showed while the manager read: the progress bar's positions
// while it was shown, and the message pane's texts.
struct ProgressTrail {
    int samples = 0;
    int shown = 0;
    std::set<int> positions;
    std::set<std::string> messages;

    bool Stepped() const { return positions.size() >= 2; }
    std::string Text() const
    {
        std::string text = std::to_string(shown) + " of " + std::to_string(samples) + " samples shown, positions";
        for (int position : positions)
            text += " " + std::to_string(position);
        return text;
    }
};


// The key-programming screen's controls: the extension list and the service code of
// the key selected in the telephone picture.
const int kKeyExtensionList = 1633;
const int kKeyServiceCode = 1634;
// The size of a key image of the model-2 telephone (picture pixels).
const double kKeyImageWidth = 27, kKeyImageHeight = 17;

// A number of the demonstration data set (the simulator serves the same), or fallback
// when it holds no such cell.
long DemoNumber(uint32_t item, int row, int column, long fallback)
{
    const DemoData::ItemEntry* entry = DemoData::FindItem(DemoData::ItemTable(), item);
    for (const DemoData::Cell* cell = entry ? entry->rows : nullptr; cell && !cell->IsEnd(); ++cell)
        if (cell->row == row && cell->column == column && cell->kind == DemoData::ValueKind::Number)
            return cell->number;
    return fallback;
}

// The name of a key's service code as the data set names it (type 68, a list of
// texts): what the simulator sends for the code's position. Empty when it has none.
std::string DemoServiceCodeName(long code)
{
    const DemoData::TypeList<DemoData::BasicType> types = DemoData::BasicTypes();
    for (int i = 0; i < types.count; ++i) {
        const DemoData::BasicType& type = types.types[i];
        if (type.id != 68 || !type.textIds || code < 0 || code >= type.textIdCount)
            continue;
        for (const DemoData::FeatureText& text : DemoData::kFeatureTexts)
            if (text.id == type.textIds[code])
                return text.text;
    }
    return std::string();
}

// The text of the item chosen in an extended combo box of another process (its own
// window text stays empty).
std::string ChosenComboText(HWND combo)
{
    const int chosen = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
    return chosen < 0 ? std::string() : wintest::ComboBoxExItemText(combo, chosen);
}

// The height of the picture pane's header line: the pane writes it in Arial at 12
// points, and the picture starts below it.
int HeaderHeight()
{
    HDC screen = ::GetDC(NULL);
    HFONT font = ::CreateFontA(-::MulDiv(12, ::GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, 0,
                               0, 0, 0, 0, "Arial");
    HGDIOBJ previous = ::SelectObject(screen, font);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(screen, &metrics);
    ::SelectObject(screen, previous);
    ::DeleteObject(font);
    ::ReleaseDC(NULL, screen);
    return metrics.tmHeight;
}

class ChainScreensTest : public ManagerChainFixture {
protected:
    void SetUp() override
    {
        ManagerChainFixture::SetUp();
        WriteProfile("Options", "Language", 1031);  // German, as the table of cells names the screens
    }
    HWND StatusBar() { return ::GetDlgItem(m_frame, kStatusBar); }
    void Sample(ProgressTrail& trail)
    {
        HWND status = StatusBar();
        HWND bar = status ? ::GetDlgItem(status, kProgressBar) : NULL;
        ++trail.samples;
        if (bar && ::IsWindowVisible(bar)) {
            ++trail.shown;
            trail.positions.insert(static_cast<int>(::SendMessageA(bar, PBM_GETPOS, 0, 0)));
        }
        if (status)
            trail.messages.insert(wintest::StatusBarText(status, kMessagePane));
    }
    // Samples the status bar every 20 ms until the condition holds or the time is up.
    bool SampleUntil(ProgressTrail& trail, const std::function<bool()>& condition, DWORD ms)
    {
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < ms) {
            Sample(trail);
            if (condition())
                return true;
            ::Sleep(20);
        }
        return condition();
    }
    // The frame takes input again: enabled, and its thread answers at once. A notice a
    // screen shows as it opens (the LCR screen's corrected codes) is read and closed;
    // the question whether to write a screen's edits when it is left (the LCR screen's
    // corrections are edits) is answered No: the walk writes nothing.
    bool FrameReady()
    {
        HWND box = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr});
        if (box && ::IsWindowVisible(box) && ::GetDlgItem(box, IDOK) && !::GetDlgItem(box, IDCANCEL)) {
            std::printf("  the screen told: %s\n", MessageText(box).c_str());
            ClickControl(box, IDOK);
            return false;
        }
        if (box && ::IsWindowVisible(box) && ::GetDlgItem(box, IDNO)) {
            std::printf("  the manager asked: %s (No)\n", MessageText(box).c_str());
            ClickControl(box, IDNO);
            ++m_questions;
            return false;
        }
        return ::IsWindowEnabled(m_frame) && wintest::WaitForIdle(m_frame, 100);
    }
    // Ready and staying ready for a while (a screen reads in several requests).
    bool SettledReady(ProgressTrail& trail, DWORD ms)
    {
        DWORD calmSince = 0;
        return SampleUntil(
            trail,
            [&] {
                if (!FrameReady()) {
                    calmSince = 0;
                    return false;
                }
                if (!calmSince)
                    calmSince = ::GetTickCount();
                return ::GetTickCount() - calmSince >= 800;
            },
            ms);
    }
    // The part of the window right of the folder list, below the caption bar's top.
    RECT WorkArea()
    {
        RECT folders, frame;
        ::GetWindowRect(::GetParent(Tree()), &folders);
        ::GetWindowRect(m_frame, &frame);
        return RECT{folders.right + 6, folders.top + 40, frame.right - 8, folders.bottom - 2};
    }

    // The key-programming screen opens on the first extension, which has no telephone of
    // the family in the data set: no picture, the key form's lists disabled. The second
    // extension, chosen with the keys as a person does, shows the telephone the
    // demonstration system shows for it, with as many keys: a click on each key's place
    // selects that key (the form shows its service code, equal where the data set's
    // codes are equal), and a click one step below the last key selects nothing.
    void CheckTelephonePicture(int place)
    {
        HWND extension = ScreenControl(kKeyExtensionList), service = ScreenControl(kKeyServiceCode);
        ASSERT_TRUE(extension && service);
        // The picture pane: the largest window of the work area left of the key form.
        HWND phone = NULL;
        RECT formBox, work = WorkArea();
        ::GetWindowRect(::GetParent(extension), &formBox);
        LONG largest = 0;
        for (HWND pane : wintest::FindChildren(m_frame, wintest::WindowQuery{})) {
            RECT box;
            ::GetWindowRect(pane, &box);
            const LONG area = (box.right - box.left) * (box.bottom - box.top);
            if (box.left >= work.left - 6 && box.right <= formBox.left && box.top >= formBox.top - 2 && area > largest) {
                largest = area;
                phone = pane;
            }
        }
        ASSERT_TRUE(phone != NULL) << "the picture pane left of the key form";
        EXPECT_EQ(0, DemoNumber(24, 0, 0, -1)) << "the data set's first extension has no telephone of the family";
        EXPECT_FALSE(::IsWindowEnabled(service)) << "no service codes without a telephone";

        ProgressTrail trail;
        wintest::Click(extension);
        wintest::WaitForIdle(extension);
        wintest::PressKey(VK_DOWN);
        wintest::PressKey(VK_RETURN);
        ASSERT_TRUE(SettledReady(trail, 60000)) << "the second extension was read";
        wintest::SaveScreenshot(m_frame, tour::PictureName("chain-screens", place, "second extension").c_str());
        const int model = DemoNumber(24, 1, 0, -1);
        const PhoneKeyLayout layout = PhoneKeys::GetLayout(model, 0);
        ASSERT_EQ(2, model) << "the check places the keys of the model-2 telephone";
        ASSERT_FALSE(layout.keys.empty());
        EXPECT_TRUE(::IsWindowEnabled(service)) << "the service codes of the telephone's keys";
        RECT paneBox;
        ::GetWindowRect(phone, &paneBox);
        EXPECT_GT(wintest::ColourCount(paneBox), 8) << "the telephone picture is drawn";

        RECT client;
        ::GetClientRect(phone, &client);
        const double scale = PhoneKeys::GetScale(client.right, client.bottom, layout.pictureWidth, layout.pictureHeight);
        const int top = HeaderHeight();
        auto centre = [&](double x, double y) {
            return POINT{static_cast<LONG>((x + kKeyImageWidth / 2) * scale + PhoneKeys::kMargin),
                         static_cast<LONG>(top + (y + kKeyImageHeight / 2) * scale + PhoneKeys::kMargin)};
        };
        for (size_t i = 0; i < layout.keys.size(); ++i) {
            SCOPED_TRACE("key " + std::to_string(i));
            wintest::ClickClientPoint(phone, centre(layout.keys[i].x, layout.keys[i].y));
            ASSERT_TRUE(SettledReady(trail, 30000)) << "the key's cells were read";
            const long code = DemoNumber(27, 1, layout.keys[i].keyNumber, -1);
            EXPECT_FALSE(DemoServiceCodeName(code).empty()) << "the data set names code " << code;
            EXPECT_EQ(DemoServiceCodeName(code), ChosenComboText(service)) << "the key's service code";
        }
        const PhoneKeyPlace& last = layout.keys.back();
        const PhoneKeyPlace& before = layout.keys[layout.keys.size() - 2];
        const std::vector<DWORD> lastSelected = wintest::ScreenPixels(paneBox);
        wintest::ClickClientPoint(phone, centre(last.x, 2 * last.y - before.y));
        ASSERT_TRUE(SettledReady(trail, 30000));
        EXPECT_TRUE(lastSelected == wintest::ScreenPixels(paneBox)) << "no key below the last";
        wintest::SaveScreenshot(m_frame, tour::PictureName("chain-screens", place, "last key").c_str());
    }

    int m_questions = 0;
};

}  // namespace

// The log-in with the typed password reads the data types with the progress stepping;
// then every entry of the tree is clicked in the tree's order (each closed folder opened
// with Right on the way), and each screen read over the chain with the progress
// stepping, shown and not blank, with its demonstration cells. Nothing is written.
TEST_F(ChainScreensTest, EveryScreenOpensOverTheChainWithTheProgressSteppingAndShowsTheData)
{
    const DWORD caseStart = ::GetTickCount();
    m_manager.reset(new wintest::CManagerProcess());
    ASSERT_TRUE(m_manager->Started());
    m_frame = m_manager->WaitForFrame();
    ASSERT_TRUE(m_frame != NULL);
    HWND login = DialogWith(m_manager->Id(), kLoginPassword, 30000);
    ASSERT_TRUE(login != NULL) << "the manager asks for the password";
    LogInWith(login, kPassword);

    ProgressTrail logIn;
    const DWORD logInStart = ::GetTickCount();
    if (!SampleUntil(logIn, [&] { return ConnectionText() == "Online" && FrameReady(); }, 120000)) {
        Describe("chain_screens_login_failed");
        FAIL() << "the log-in did not end online";
    }
    SettledReady(logIn, 60000);
    std::printf("log-in to a ready frame in %lu ms; progress: %s\n", ::GetTickCount() - logInStart, logIn.Text().c_str());
    EXPECT_TRUE(logIn.Stepped()) << "the progress stepped while the data types were read: " << logIn.Text();
    EXPECT_GT(logIn.messages.size(), 1u) << "the message pane told of the reading";
    wintest::SaveScreenshot(m_frame, "chain_screens_logged_in");

    std::string tableError;
    const std::vector<tour::DemoScreenCell> cells = tour::ReadDemoScreenCells(tour::DemoScreenCellsFile(), tableError);
    EXPECT_EQ("", tableError);
    std::vector<bool> checked(cells.size(), false);

    const std::vector<wintest::TreeEntry> entries = wintest::TreeEntries(Tree());
    ASSERT_FALSE(entries.empty());
    HWND caption = tour::CaptionBar(m_frame);
    ASSERT_TRUE(caption != NULL) << "the caption bar above the work area";
    std::string notStepping, blank;
    int place = 0, steppedScreens = 0, askingScreens = 0, keyScreens = 0;
    std::string unseen;
    for (const wintest::TreeEntry& entry : entries) {
        SCOPED_TRACE(entry.text);
        ++place;
        // The folders on the way are opened as a person does: the folder chosen, Right.
        for (size_t depth = 1; depth < entry.path.size(); ++depth) {
            wintest::TreeEntry parent;
            ASSERT_TRUE(FindTreeEntry(std::vector<std::string>(entry.path.begin(), entry.path.begin() + depth), parent));
            if (::SendMessageA(Tree(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(parent.item), TVIS_EXPANDED) & TVIS_EXPANDED)
                continue;
            ProgressTrail folder;
            ASSERT_TRUE(ClickTreeItem(parent.item));
            ASSERT_TRUE(SettledReady(folder, 90000)) << "the folder " << parent.text << " opened";
            wintest::PressKey(VK_RIGHT);
            wintest::WaitForIdle(Tree());
        }
        const long long requests = m_chain.Simulator().Stat("pbx_requests");
        const DWORD start = ::GetTickCount();
        ProgressTrail trail;
        ASSERT_TRUE(ClickTreeItem(entry.item));
        if (!SettledReady(trail, 90000)) {
            Describe("chain_screens_not_ready");
            FAIL() << "the screen did not become ready";
        }
        const DWORD took = ::GetTickCount() - start - 800;
        const long long asked = m_chain.Simulator().Stat("pbx_requests") - requests;
        std::printf("%2d %-32s %6lu ms, %3lld requests, progress: %s\n", place, entry.text.c_str(), took, asked,
                    trail.Text().c_str());
        EXPECT_EQ(entry.text, wintest::SelectedTreeText(Tree()));
        wintest::SaveScreenshot(m_frame, tour::PictureName("chain-screens", place, entry.text).c_str());
        // A screen that asked the system for its items shows the progress bar while they
        // are read, stepping 5 per item. The samples see a step where the reading takes
        // longer than the frame's answers to them, and may miss a bar that shows for a
        // moment only: such screens are told, and must stay the few.
        const bool stepsOfFive = std::all_of(trail.positions.begin(), trail.positions.end(),
                                             [](int position) { return position % 5 == 0; });
        if (!stepsOfFive)
            notStepping += "  " + entry.text + ": " + trail.Text() + "\n";
        if (asked > 0) {
            ++askingScreens;
            if (trail.shown == 0)
                unseen += "  " + entry.text + "\n";
        }
        if (trail.Stepped())
            ++steppedScreens;
        // A folder without a screen of its own names itself in the caption bar and
        // leaves the work area as it was (empty before the first screen); a screen
        // shows something.
        const bool folder =
            ::SendMessageA(Tree(), TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(entry.item)) != 0;
        if (folder && wintest::ColourCount(WorkArea()) <= 1)
            std::printf("   (a folder without a screen of its own)\n");
        else if (wintest::ColourCount(WorkArea()) <= 1)
            blank += "  " + entry.text + "\n";
        tour::CheckDemoCells(m_frame, Tree(), entry, cells, checked);
        if (ScreenControl(kKeyExtensionList) && ScreenControl(kKeyServiceCode)) {
            ++keyScreens;
            CheckTelephonePicture(place);
        }
    }
    EXPECT_EQ(1, keyScreens) << "the key-programming screen is in the tree";
    EXPECT_EQ("", notStepping) << "screens whose progress did not step by items";
    EXPECT_GT(steppedScreens, 0) << "no screen was seen stepping";
    if (!unseen.empty())
        std::printf("Screens read without the progress bar in a sample:\n%s", unseen.c_str());
    EXPECT_LT(4 * std::count(unseen.begin(), unseen.end(), '\n'), askingScreens)
        << "the progress bar is missing on many screens that were read:\n" << unseen;
    EXPECT_EQ("", blank) << "screens whose work area is blank";
    for (size_t i = 0; i < cells.size(); ++i)
        EXPECT_TRUE(checked[i]) << "no screen of the tree is " << cells[i].Name();
    EXPECT_EQ(0, m_chain.Simulator().Stat("pbx_written")) << "the walk wrote nothing";
    std::printf("the case took %lu s; %d screens seen stepping; %d questions to write answered No\n",
                (::GetTickCount() - caseStart) / 1000, steppedScreens, m_questions);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
