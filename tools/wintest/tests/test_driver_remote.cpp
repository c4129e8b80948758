// The driver reads the texts of controls whose messages carry pointers (list cells and
// headings, status bar panes, tree entries, tool bar buttons, extended combo boxes) through memory the
// window's process shares with the test: from a window of the test's own process
// and from one of another process, which is how window tests read the manager.
#include "Driver.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// The host registers this class, and CHostProcess looks for it among the top-level windows of the
// child process.
const char kHostClass[] = "WintestControlHost";
// CHostProcess sets this variable while it starts the child, which inherits it. Without it the
// disabled test skips, so a run of all disabled tests does not open a host window that nobody
// closes.
const char kHostVariable[] = "WINTEST_CONTROL_HOST";
// Both processes share these ids: a test gets only the frame's handle and finds each control below
// it by its id.
const int kListId = 100, kStatusId = 101, kTreeId = 102, kToolBarId = 103, kComboId = 104;
const int kToolBarCommand = 500;

void AddListColumn(HWND hList, int column, const char* heading)
{
    LVCOLUMNA lvc = {};
    lvc.mask = LVCF_TEXT | LVCF_WIDTH;
    lvc.cx = 100;
    lvc.pszText = const_cast<char*>(heading);
    ::SendMessageA(hList, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&lvc));
}

// Column 0 inserts the row itself and a later column fills a cell of a row that exists, so a row's
// column 0 must come first: (1, 0, "22") makes the second row, then (1, 1, "Workshop") labels it.
void SetListCell(HWND hList, int row, int column, const char* text)
{
    LVITEMA lvi = {};
    lvi.mask = LVIF_TEXT;
    lvi.iItem = row;
    lvi.iSubItem = column;
    lvi.pszText = const_cast<char*>(text);
    ::SendMessageA(hList, column == 0 ? LVM_INSERTITEMA : LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&lvi));
}

// A frame with a list of two rows and two columns, a status bar of two panes, a tree
// with one entry under another, a tool bar with one button and an extended combo box
// of two items, the second chosen, made by the calling
// thread, which must run its message loop.
HWND CreateControlHost()
{
    // The common control classes must be registered before the CreateWindow calls below can name
    // them.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES | ICC_USEREX_CLASSES};
    ::InitCommonControlsEx(&controls);
    HINSTANCE instance = ::GetModuleHandleA(NULL);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = ::DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kHostClass;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    ::RegisterClassA(&windowClass);
    HWND frame = ::CreateWindowA(kHostClass, "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 480, 360, NULL, NULL,
                                 instance, NULL);
    // For a child window the menu parameter of CreateWindow carries the control id, hence the
    // cast.
    HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId));
    HWND list = ::CreateWindowA(WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 40, 220, 200, frame, id,
                                instance, NULL);
    AddListColumn(list, 0, "Number");
    AddListColumn(list, 1, "Label");
    SetListCell(list, 0, 0, "21");
    SetListCell(list, 0, 1, "Reception");
    SetListCell(list, 1, 0, "22");
    SetListCell(list, 1, 1, "Workshop");

    id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusId));
    // Zero position and size will do: a status bar places itself along the bottom of its parent.
    HWND status = ::CreateWindowA(STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, frame, id, instance, NULL);
    // These are the right edges of the panes in client pixels: the first ends at 200, and -1
    // stretches the second to the window's right border.
    int edges[] = {200, -1};
    ::SendMessageA(status, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
    ::SendMessageA(status, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>("Ready"));
    ::SendMessageA(status, SB_SETTEXTA, 1, reinterpret_cast<LPARAM>("Online"));

    id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId));
    HWND tree = ::CreateWindowA(WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASLINES, 240, 40, 220, 200, frame, id,
                                instance, NULL);
    TVINSERTSTRUCTA insert = {};
    insert.hParent = TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<char*>("Extensions");
    // The handle of the first entry becomes the parent for the second insertion, which reuses the
    // structure. That puts "Groups" under "Extensions" instead of beside it.
    insert.hParent = reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    insert.item.pszText = const_cast<char*>("Groups");
    ::SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));

    id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolBarId));
    HWND toolBar = ::CreateWindowA(TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_LIST, 0, 0, 0, 0, frame, id,
                                   instance, NULL);
    ::SendMessageA(toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON button = {};
    button.iBitmap = I_IMAGENONE;
    button.idCommand = kToolBarCommand;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT | BTNS_AUTOSIZE;
    // TB_ADDSTRING expects a list of strings closed by an additional null: the written one ends
    // "Read" and the literal's own terminator ends the list. The result is the index of the new
    // string, which iString accepts in place of a pointer.
    button.iString = ::SendMessageA(toolBar, TB_ADDSTRINGA, 0, reinterpret_cast<LPARAM>("Read\0"));
    ::SendMessageA(toolBar, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));

    id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId));
    // The height of 120 includes the list that drops down, not just the closed box.
    HWND combo = ::CreateWindowA(WC_COMBOBOXEXA, "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 250, 220, 120, frame,
                                 id, instance, NULL);
    int index = 0;
    for (const char* text : {"Babyphone", "DTMF transmission"}) {
        COMBOBOXEXITEMA item = {};
        item.mask = CBEIF_TEXT;
        item.iItem = index++;
        item.pszText = const_cast<char*>(text);
        ::SendMessageA(combo, CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    ::SendMessageA(combo, CB_SETCURSEL, 1, 0);
    return frame;
}

// DefWindowProc answers WM_CLOSE by destroying the frame but posts no WM_QUIT, so GetMessage alone
// would wait on for ever. The IsWindow test ends the loop once the dispatched WM_CLOSE has removed
// the frame. Comparing with > 0 also leaves on WM_QUIT (0) and on an error (-1).
void RunUntilClosed(HWND frame)
{
    MSG msg;
    while (::IsWindow(frame) && ::GetMessageA(&msg, NULL, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// The host in a thread of this process, with its own message loop.
class CHostThread {
public:
    // The constructor returns when the thread has built all controls, or after ten seconds.
    // Frame() is NULL if the window could not be made.
    CHostThread() : m_ready(::CreateEventA(NULL, TRUE, FALSE, NULL))
    {
        m_thread = ::CreateThread(NULL, 0, Run, this, 0, NULL);
        ::WaitForSingleObject(m_ready, 10000);
    }
    // Only the thread that created a window can destroy it, so the close is posted to the host's
    // own loop. Waiting for the thread before the handles are closed matters because Run works on
    // this object.
    ~CHostThread()
    {
        ::PostMessageA(m_frame, WM_CLOSE, 0, 0);
        ::WaitForSingleObject(m_thread, 10000);
        ::CloseHandle(m_thread);
        ::CloseHandle(m_ready);
    }
    HWND Frame() const { return m_frame; }

private:
    static DWORD WINAPI Run(LPVOID parameter)
    {
        CHostThread* self = static_cast<CHostThread*>(parameter);
        // The handle is stored before the event is set, so the constructor's wait also covers the
        // write to m_frame.
        self->m_frame = CreateControlHost();
        ::SetEvent(self->m_ready);
        RunUntilClosed(self->m_frame);
        return 0;
    }

    HANDLE m_ready;
    HANDLE m_thread = NULL;
    HWND m_frame = NULL;
};

// The host as another process: this test program again, running only the host below.
class CHostProcess {
public:
    // When the process cannot be started or shows no frame within 60 seconds, m_frame stays NULL
    // and ExpectTextsReadBack reports it.
    CHostProcess()
    {
        char self[MAX_PATH] = "";
        ::GetModuleFileNameA(NULL, self, MAX_PATH);
        // The quotes keep a program path with spaces in one piece. The filter picks the host
        // alone, and because its name starts with DISABLED_ the other switch is needed to run it
        // at all.
        std::string command = std::string("\"") + self +
                              "\" --gtest_also_run_disabled_tests --gtest_filter=DriverRemote.DISABLED_HostsControlsForAnotherProcess";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        ::SetEnvironmentVariableA(kHostVariable, "1");
        // CreateProcess takes a pointer to non-const characters, hence &command[0]. The null
        // environment argument passes on this process's variables, so the host variable must be
        // set before this call; it is removed again afterwards.
        if (::CreateProcessA(NULL, &command[0], NULL, NULL, FALSE, 0, NULL, NULL, &startup, &m_process))
            m_frame = wintest::WaitForTopWindow(m_process.dwProcessId, wintest::WindowQuery{kHostClass, -1, nullptr}, 60000);
        ::SetEnvironmentVariableA(kHostVariable, NULL);
    }
    ~CHostProcess()
    {
        // No process handle means that CreateProcess failed and there is nothing to close.
        if (!m_process.hProcess)
            return;
        if (m_frame)
            ::PostMessageA(m_frame, WM_CLOSE, 0, 0);
        // A child that does not end within 20 seconds of the close request is terminated, so that
        // it does not outlive the test.
        if (::WaitForSingleObject(m_process.hProcess, 20000) != WAIT_OBJECT_0)
            ::TerminateProcess(m_process.hProcess, 1);
        ::CloseHandle(m_process.hProcess);
        ::CloseHandle(m_process.hThread);
    }
    HWND Frame() const { return m_frame; }

private:
    PROCESS_INFORMATION m_process = {};
    HWND m_frame = NULL;
};

HWND Control(HWND frame, int id) { return ::GetDlgItem(frame, id); }

// The checks are shared by both tests, so each kind of host must give the same answers. An ASSERT
// leaves only this function, and the host's destructor still runs in the calling test.
void ExpectTextsReadBack(HWND frame)
{
    ASSERT_TRUE(frame != NULL) << "the host's window did not open";
    // CreateControlHost shows the frame before it adds the controls, so a frame found in another
    // process may still be filling up when the checks begin.
    ASSERT_TRUE(wintest::WaitForIdle(frame));
    HWND list = Control(frame, kListId);
    // The cell checks below rely on both rows, so a wrong count stops here.
    ASSERT_EQ(2, wintest::ListRowCount(list));
    EXPECT_EQ("Number", wintest::ListColumnText(list, 0));
    EXPECT_EQ("Label", wintest::ListColumnText(list, 1));
    EXPECT_EQ("21", wintest::ListCell(list, 0, 0));
    EXPECT_EQ("Reception", wintest::ListCell(list, 0, 1));
    EXPECT_EQ("Workshop", wintest::ListCell(list, 1, 1));
    RECT cell = {};
    EXPECT_TRUE(wintest::ListCellRect(list, 1, 1, cell));
    EXPECT_GT(cell.top, 0) << "the second row lies below the heading";
    EXPECT_GT(cell.right, cell.left);

    HWND status = Control(frame, kStatusId);
    EXPECT_EQ(2, wintest::StatusBarPartCount(status));
    EXPECT_EQ("Ready", wintest::StatusBarText(status, 0));
    EXPECT_EQ("Online", wintest::StatusBarText(status, 1));

    // The entries come as one flat list, with the parent before its child.
    std::vector<std::string> entries;
    for (const wintest::TreeEntry& entry : wintest::TreeEntries(Control(frame, kTreeId)))
        entries.push_back(entry.text);
    EXPECT_EQ((std::vector<std::string>{"Extensions", "Groups"}), entries);

    HWND toolBar = Control(frame, kToolBarId);
    EXPECT_EQ(std::vector<std::string>{"Read"}, wintest::ToolBarTexts(toolBar));
    RECT button = {};
    EXPECT_TRUE(wintest::ToolBarButtonRect(toolBar, kToolBarCommand, button));
    EXPECT_GT(button.right, button.left);

    HWND combo = Control(frame, kComboId);
    // This message returns a plain number and carries no pointer, so it can be sent directly even
    // to another process. Index 1 is the second item, chosen by the host.
    EXPECT_EQ(1, ::SendMessageA(combo, CB_GETCURSEL, 0, 0));
    EXPECT_EQ("Babyphone", wintest::ComboBoxExItemText(combo, 0));
    EXPECT_EQ("DTMF transmission", wintest::ComboBoxExItemText(combo, 1));
}

}  // namespace

TEST(DriverRemote, TextsOfAWindowOfThisProcessAreReadBack)
{
    CHostThread host;
    ExpectTextsReadBack(host.Frame());
}

TEST(DriverRemote, TextsOfAWindowOfAnotherProcessAreReadBack)
{
    CHostProcess host;
    ExpectTextsReadBack(host.Frame());
}

// Run only as the child of the test above: shows the controls until it is closed
// (bounded, should the test end first).
TEST(DriverRemote, DISABLED_HostsControlsForAnotherProcess)
{
    if (!getenv(kHostVariable))
        GTEST_SKIP() << "the host runs only as another test's child";
    HWND frame = CreateControlHost();
    ASSERT_TRUE(frame != NULL);
    ::SetTimer(frame, 1, 120000, NULL);
    // The loop is that of RunUntilClosed with a time limit: after 120000 ms, two minutes, the
    // timer destroys the frame and the IsWindow test ends the loop. Normally the parent's WM_CLOSE
    // comes first. Comparing the window handle leaves out timers that belong to the controls.
    MSG msg;
    while (::IsWindow(frame) && ::GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == frame)
            ::DestroyWindow(frame);
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}
