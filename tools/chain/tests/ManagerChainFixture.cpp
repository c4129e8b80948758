/*
 * Drives the manager's windows with mouse and keyboard input against a server chain started for
 * each test. SetUp starts the chain first and then writes the profile, because the port written
 * there comes from the chain. StartLoggedIn creates the manager process and stores its frame in
 * m_frame, where the tree, status bar and screen helpers look, so it has to succeed before they
 * are used. The helpers build on one another: OpenScreen finds an entry by the end of its path,
 * clicks its way down through the parents and lets WaitForScreen settle each step.
 */
#include "ManagerChainFixture.h"

#include <shlwapi.h>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace managerchain {

const char kPassword[] = "24680";

HWND DialogWith(DWORD process, int control, DWORD ms)
{
    HWND found = NULL;
    WaitFor(
        [&] {
            HWND dialog = wintest::FindTopWindow(process, wintest::WindowQuery{"#32770", -1, nullptr});
            // A dialog without the control counts as not found, so polling goes on while another
            // dialog is still showing. After a time-out found is NULL from the last round.
            found = dialog && ::GetDlgItem(dialog, control) ? dialog : NULL;
            return found != NULL;
        },
        ms);
    return found;
}

void ClickControl(HWND dialog, int id)
{
    HWND control = ::GetDlgItem(dialog, id);
    // A failed ASSERT leaves only this function. The caller runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(control != NULL) << "control " << id;
    ASSERT_TRUE(::IsWindowEnabled(control)) << "control " << id;
    wintest::Click(control);
    wintest::WaitForIdle(dialog);
}

bool HoldsFocus(HWND box)
{
    GUITHREADINFO gui = {sizeof gui};
    // Both halves are needed: a thread keeps its own focus window even while another program's
    // window is in front and receives the keys.
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(box, NULL), &gui) && gui.hwndFocus == box &&
           ::GetForegroundWindow() == ::GetAncestor(box, GA_ROOT);
}

// Where the keys went instead: the focus window of the box's thread.
static std::string FocusDescription(HWND box)
{
    GUITHREADINFO gui = {sizeof gui};
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(box, NULL), &gui);
    return "the focus is on " + (gui.hwndFocus ? wintest::ClassName(gui.hwndFocus) : std::string("nothing")) +
           " (id " + std::to_string(gui.hwndFocus ? ::GetDlgCtrlID(gui.hwndFocus) : 0) + "), the window in front is \"" +
           wintest::WindowText(::GetForegroundWindow()) + "\"";
}

bool TypeInto(HWND edit, const std::string& text, bool secret)
{
    // Zero in clicked makes the first click come at once instead of after a second; zero in
    // focusedSince means that the box does not hold the focus now.
    DWORD clicked = 0, focusedSince = 0;
    const bool focused = WaitFor(
        [&] {
            if (!HoldsFocus(edit)) {
                focusedSince = 0;
                if (::GetTickCount() - clicked > 1000) {
                    wintest::Click(edit);
                    wintest::WaitForIdle(edit);
                    clicked = ::GetTickCount();
                }
                return false;
            }
            if (!focusedSince)
                focusedSince = ::GetTickCount();
            // The 300 ms must be unbroken. Focus gained at tick 5000 and lost at 5200 starts the
            // count again, and typing begins 300 ms after the box is seen to have regained it.
            return ::GetTickCount() - focusedSince >= 300;
        },
        10000);
    EXPECT_TRUE(focused) << "the box took the focus: " << FocusDescription(edit);
    if (!focused)
        return false;
    // Home and then Shift+End select the old text, so the first typed character replaces it.
    wintest::PressKey(VK_HOME);
    wintest::PressKeyWith(VK_SHIFT, VK_END);
    wintest::TypeText(text);
    // The keys reach the program through the display: wait until all have arrived.
    const bool arrived = WaitFor([&] { return wintest::WindowText(edit) == text; }, 10000);
    // For a secret only the two lengths are reported, which still shows whether keys were lost.
    if (secret)
        EXPECT_TRUE(arrived) << "typed " << text.size() << " characters, the box holds "
                             << wintest::WindowText(edit).size() << "; " << FocusDescription(edit);
    else
        EXPECT_TRUE(arrived) << "typed \"" << text << "\", the box holds \"" << wintest::WindowText(edit) << "\"; "
                             << FocusDescription(edit);
    return arrived;
}

bool ChooseMenu(HWND frame, char popup, char item)
{
    ::SetForegroundWindow(frame);
    wintest::WaitForIdle(frame);
    wintest::PressKeyWith(VK_MENU, popup);
    // #32768 is the window class of pop-up menus. The item's letter is sent only once the menu is
    // open, as it would otherwise go to the frame.
    if (!WaitFor([] { return ::FindWindowA("#32768", nullptr) != NULL; }, 5000))
        return false;
    wintest::PressKey(item);
    // The menu counts as closed when its window is gone or merely hidden.
    return WaitFor([] { return ::FindWindowA("#32768", nullptr) == NULL || !::IsWindowVisible(::FindWindowA("#32768", nullptr)); }, 5000);
}

void ManagerChainFixture::SetUp()
{
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    m_folder = std::string(temp) + "chain-manager-" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(m_folder.c_str(), NULL);
    ChainOptions options;
    options.password = kPassword;
    std::string error;
    // When the chain does not start, SetUp ends here and the profile is left unwritten.
    ASSERT_TRUE(m_chain.Start(options, error)) << error;
    // The manager reaches this chain's server; the first-time wizard was done before.
    WriteProfile("Brenlo", "Server", "127.0.0.1");
    WriteProfile("Brenlo", "Port", m_chain.SocketPort());
    WriteProfile("Global", "FirstTimeWizard", 1);
    WriteProfile("Options", "Language", 1033);  // the menus' English texts
}

void ManagerChainFixture::TearDown()
{
    // The manager goes first, while its server is still there; then the server is ended and the
    // rest of the chain stopped.
    m_manager.reset();
    m_chain.KillServer();
    m_chain.Stop();
    // RemoveDirectoryA takes only an empty folder, so a test that writes a file under another name
    // here has to delete it itself or add the name to this list.
    for (const char* name : {"\\whole.bup", "\\whole.log", "\\german.bup"})
        ::DeleteFileA((m_folder + name).c_str());
    ::RemoveDirectoryA(m_folder.c_str());
}

void ManagerChainFixture::WriteProfile(const char* section, const char* key, const std::string& value)
{
    const std::string path = std::string(wintest::CKeptProfile::Key()) + "\\" + section;
    ::SHSetValueA(HKEY_CURRENT_USER, path.c_str(), key, REG_SZ, value.c_str(), (DWORD)value.size() + 1);
}

void ManagerChainFixture::WriteProfile(const char* section, const char* key, DWORD value)
{
    const std::string path = std::string(wintest::CKeptProfile::Key()) + "\\" + section;
    ::SHSetValueA(HKEY_CURRENT_USER, path.c_str(), key, REG_DWORD, &value, sizeof value);
}

bool ManagerChainFixture::StartLoggedIn()
{
    m_manager.reset(new wintest::CManagerProcess(std::string("/P:") + kPassword + " /C:YES"));
    if (!m_manager->Started())
        return false;
    m_frame = m_manager->WaitForFrame();
    if (!m_frame)
        return false;
    // The frame appears before the log-in is done, so its existence alone is not enough. Only this
    // last failure is described, since there is a frame to look at by then.
    if (WaitFor([&] { return ConnectionText() == "Online"; }, 60000))
        return true;
    Describe("chain_manager_login_failed");
    return false;
}

void ManagerChainFixture::Describe(const char* screenshot)
{
    wintest::SaveScreenScreenshot(screenshot);
    HWND status = ::GetDlgItem(m_frame, kStatusBar);
    for (int pane = 0; status && pane < 5; ++pane)
        std::printf("status pane %d: %s\n", pane, wintest::StatusBarText(status, pane).c_str());
    if (HWND dialog = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr}))
        for (HWND child : wintest::FindChildren(dialog, wintest::WindowQuery{}))
            std::printf("dialog: %s\n", wintest::WindowText(child).c_str());
}

std::string ManagerChainFixture::ConnectionText()
{
    HWND status = ::GetDlgItem(m_frame, kStatusBar);
    // Without a status bar the text is empty, so a caller polling for "Online" simply goes on
    // waiting.
    return status ? wintest::StatusBarText(status, kConnectionPane) : std::string();
}

HWND ManagerChainFixture::Tree()
{
    return wintest::FindChild(m_frame, wintest::WindowQuery{"SysTreeView32", -1, nullptr});
}

bool ManagerChainFixture::FindTreeEntry(const std::vector<std::string>& tail, wintest::TreeEntry& found)
{
    for (const wintest::TreeEntry& entry : wintest::TreeEntries(Tree()))
        if (entry.path.size() >= tail.size() && std::equal(tail.begin(), tail.end(), entry.path.end() - tail.size())) {
            found = entry;
            return true;
        }
    return false;
}

bool ManagerChainFixture::OpenScreen(const std::vector<std::string>& tail)
{
    const DWORD start = ::GetTickCount();
    wintest::TreeEntry entry;
    // Polls because the entry may not be in the tree yet.
    if (!WaitFor([&] { return FindTreeEntry(tail, entry); }, 20000)) {
        std::printf("no entry %s among %u\n", tail.back().c_str(), unsigned(wintest::TreeEntries(Tree()).size()));
        return false;
    }
    // Walks the parents from the root down. For a path of three texts, depth takes 1 and 2, and
    // the entry itself is left for the click after the loop.
    for (size_t depth = 1; depth < entry.path.size(); ++depth) {
        wintest::TreeEntry parent;
        if (!FindTreeEntry(std::vector<std::string>(entry.path.begin(), entry.path.begin() + depth), parent))
            return false;
        // An open parent is passed over: Right on an expanded item would move the selection to its
        // first child instead.
        if (::SendMessageA(Tree(), TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(parent.item), TVIS_EXPANDED) & TVIS_EXPANDED)
            continue;
        if (!ClickTreeItem(parent.item) || !WaitForScreen()) {
            std::printf("parent %s not opened\n", parent.text.c_str());
            return false;
        }
        // Right acts on the selected item, so the parent has to be clicked, and its screen
        // settled, before the key is sent.
        wintest::PressKey(VK_RIGHT);
    }
    if (!ClickTreeItem(entry.item) || !WaitForScreen())
        return false;
    const std::string selected = wintest::SelectedTreeText(Tree());
    std::printf("%s chosen in %lu ms\n", selected.c_str(), ::GetTickCount() - start);
    // Compares what the tree really has selected, so a click that landed on another entry, or was
    // not accepted, gives false.
    return selected == tail.back();
}

bool ManagerChainFixture::WaitForScreen()
{
    // Thirty rounds, each counted as 2 seconds whatever it really took; closing a message uses up
    // one round too.
    for (DWORD waited = 0; waited < 60000; waited += 2000) {
        if (wintest::WaitForReady(m_frame, 800, 2000))
            return true;
        HWND box = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr});
        // Only a box with OK and no Cancel is closed here. One that also offers Cancel asks for a
        // decision and is left for the test to answer.
        if (box && ::GetDlgItem(box, IDOK) && !::GetDlgItem(box, IDCANCEL)) {
            std::printf("the screen told: %s\n", MessageText(box).c_str());
            ClickControl(box, IDOK);
        }
    }
    return false;
}

bool ManagerChainFixture::ClickTreeEntry(const std::vector<std::string>& tail)
{
    wintest::TreeEntry entry;
    // Returns right after the click, so true means only that the entry was found and clicked, not
    // that its screen is shown.
    return FindTreeEntry(tail, entry) && ClickTreeItem(entry.item);
}

bool ManagerChainFixture::ClickTreeItem(HTREEITEM item)
{
    HWND tree = Tree();
    ::SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));  // scrolls only
    wintest::WaitForIdle(tree);
    RECT rc;
    // The rectangle is taken after the scrolling, which can move the entry; one taken earlier
    // could send the click to a neighbour.
    if (!wintest::TreeItemRect(tree, item, rc))
        return false;
    wintest::ClickClientPoint(tree, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    return true;
}

std::string ManagerChainFixture::MessageText(HWND box)
{
    std::string said;
    for (HWND child : wintest::FindChildren(box, wintest::WindowQuery{"Static", -1, nullptr}))
        said += wintest::WindowText(child);
    return said;
}

HWND ManagerChainFixture::WaitForMessageBox(int button, DWORD ms)
{
    // The box is recognised by a button it must hold, so naming a button that only the expected
    // box has keeps other dialogs from being taken for it.
    return DialogWith(m_manager->Id(), button, ms);
}

HWND ManagerChainFixture::ScreenControl(int id)
{
    return wintest::FindChild(m_frame, wintest::WindowQuery{nullptr, id, nullptr});
}

std::string ManagerChainFixture::StoreItem(int id)
{
    return m_chain.Simulator().Command("item " + std::to_string(id));
}

void ManagerChainFixture::LogInWith(HWND login, const char* password)
{
    // When the text does not arrive whole, OK is not clicked, so a partly typed password is not
    // submitted.
    ASSERT_TRUE(TypeInto(::GetDlgItem(login, kLoginPassword), password, true)) << "the password box took every key";
    ClickControl(login, kLoginOk);
}

}  // namespace managerchain
