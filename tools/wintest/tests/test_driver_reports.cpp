// The driver says on the error output what a wait that ran out waited for, and a tree
// click that did not select its entry is tried again and reported with the entry that
// is selected instead. The tree lives in a thread of its own with its own message loop,
// as another program's tree does.
#include "Driver.h"
#include <gtest/gtest.h>
#include <commctrl.h>
#include <io.h>
#include <stdio.h>
#include <string>

namespace {

// A window with a tree of two entries, "Open" and "Locked"; the window refuses every
// change of the selection to "Locked", as a program that vetoes a change does.
class CTreeWindow {
public:
    CTreeWindow() : m_ready(::CreateEventA(NULL, TRUE, FALSE, NULL))
    {
        m_thread = ::CreateThread(NULL, 0, Run, this, 0, &m_threadId);
        ::WaitForSingleObject(m_ready, 10000);
    }
    ~CTreeWindow()
    {
        ::PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        ::WaitForSingleObject(m_thread, 10000);
        ::CloseHandle(m_thread);
        ::CloseHandle(m_ready);
    }
    HWND Frame() const { return m_frame; }
    HWND Tree() const { return m_tree; }

private:
    static LRESULT CALLBACK FrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NOTIFY) {
            NMTREEVIEWA* notice = reinterpret_cast<NMTREEVIEWA*>(lParam);
            if (notice->hdr.code == TVN_SELCHANGINGA) {
                char text[64] = {};
                TVITEMA item = {};
                item.mask = TVIF_TEXT;
                item.hItem = notice->itemNew.hItem;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                ::SendMessageA(notice->hdr.hwndFrom, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
                return std::string(text) == "Locked";
            }
        }
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }

    static DWORD WINAPI Run(LPVOID parameter)
    {
        CTreeWindow* self = static_cast<CTreeWindow*>(parameter);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = FrameProc;
        windowClass.hInstance = ::GetModuleHandleA(NULL);
        windowClass.lpszClassName = "WintestTreeFrame";
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        ::RegisterClassA(&windowClass);
        self->m_frame = ::CreateWindowA("WintestTreeFrame", "Tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 240,
                                        NULL, NULL, windowClass.hInstance, NULL);
        self->m_tree = ::CreateWindowA(WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_SHOWSELALWAYS,
                                       10, 10, 260, 180, self->m_frame, reinterpret_cast<HMENU>(100), windowClass.hInstance,
                                       NULL);
        for (const char* text : {"Open", "Locked"}) {
            TVINSERTSTRUCTA insert = {};
            insert.hParent = TVI_ROOT;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT;
            insert.item.pszText = const_cast<char*>(text);
            ::SendMessageA(self->m_tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
        }
        ::SetForegroundWindow(self->m_frame);
        ::SetEvent(self->m_ready);
        MSG msg;
        while (::GetMessageA(&msg, NULL, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::DestroyWindow(self->m_frame);
        return 0;
    }

    HANDLE m_ready;
    HANDLE m_thread = NULL;
    DWORD m_threadId = 0;
    HWND m_frame = NULL;
    HWND m_tree = NULL;
};

// What the driver writes on the error output while the action runs.
template <typename Action>
std::string ErrorOutputOf(Action action)
{
    // A file of its own in this prefix's temporary folder: the working folder is the
    // build's, shared by the display lanes, whose processes' ids repeat.
    char folder[MAX_PATH], path[MAX_PATH];
    const DWORD length = ::GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH || ::GetTempFileNameA(folder, "wtr", 0, path) == 0)
        return "(no file for the reports)";
    fflush(stderr);
    const int saved = _dup(_fileno(stderr));
    FILE* file = fopen(path, "w+");
    _dup2(_fileno(file), _fileno(stderr));
    action();
    fflush(stderr);
    _dup2(saved, _fileno(stderr));
    _close(saved);
    std::string text;
    fseek(file, 0, SEEK_SET);
    char buffer[512];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    fclose(file);
    remove(path);
    return text;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(DriverReports, WaitsThatRunOutSayWhatTheyWaitedForAndHowLong)
{
    CTreeWindow window;
    std::string said = ErrorOutputOf([&] {
        EXPECT_TRUE(wintest::WaitForChild(window.Frame(), wintest::WindowQuery{"Button", 77, "Apply"}, 300) == NULL);
    });
    EXPECT_TRUE(Holds(said, "no visible window of class \"Button\", id 77, text \"Apply\"")) << said;
    EXPECT_TRUE(Holds(said, "class \"WintestTreeFrame\"")) << said;
    EXPECT_TRUE(Holds(said, "within 300 ms")) << said;

    said = ErrorOutputOf([&] {
        EXPECT_TRUE(wintest::WaitForTopWindow(::GetCurrentProcessId(), wintest::WindowQuery{"#32770", -1, "Nothing"}, 200) == NULL);
    });
    EXPECT_TRUE(Holds(said, "no visible top-level window of class \"#32770\", text \"Nothing\"")) << said;
    EXPECT_TRUE(Holds(said, "within 200 ms")) << said;

    said = ErrorOutputOf([&] { EXPECT_FALSE(wintest::WaitFor([] { return false; }, 100, "the status bar to say Online")); });
    EXPECT_TRUE(Holds(said, "waited 100 ms")) << said;
    EXPECT_TRUE(Holds(said, "the status bar to say Online")) << said;
    said = ErrorOutputOf([&] { EXPECT_FALSE(wintest::WaitFor([] { return false; }, 100)); });
    EXPECT_TRUE(Holds(said, "test_driver_reports.cpp:")) << "the caller's place is named: " << said;

    // A look without waiting says nothing, and neither does a wait that is met.
    said = ErrorOutputOf([&] {
        wintest::WaitForTopWindow(::GetCurrentProcessId(), wintest::WindowQuery{"#32770", -1, nullptr}, 0);
        EXPECT_TRUE(wintest::WaitForChild(window.Frame(), wintest::WindowQuery{WC_TREEVIEWA, 100, nullptr}, 300) != NULL);
        EXPECT_TRUE(wintest::WaitForIdle(window.Tree()));
    });
    EXPECT_EQ("", said);
}

TEST(DriverReports, ATreeClickLandsOnItsEntryOrSaysWhichEntryIsSelected)
{
    CTreeWindow window;
    ASSERT_TRUE(window.Tree() != NULL);
    std::string said = ErrorOutputOf([&] { EXPECT_TRUE(wintest::ChooseTreeEntry(window.Tree(), {"Open"})); });
    EXPECT_EQ("Open", wintest::SelectedTreeText(window.Tree()));
    EXPECT_EQ("", said);

    said = ErrorOutputOf([&] { EXPECT_FALSE(wintest::ChooseTreeEntry(window.Tree(), {"Locked"})); });
    EXPECT_EQ("Open", wintest::SelectedTreeText(window.Tree()));
    EXPECT_TRUE(Holds(said, "clicked the tree entry \"Locked\"")) << said;
    EXPECT_TRUE(Holds(said, "3 times: \"Open\" is selected")) << said;

    said = ErrorOutputOf([&] { EXPECT_FALSE(wintest::ChooseTreeEntry(window.Tree(), {"Missing"})); });
    EXPECT_TRUE(Holds(said, "has no entry \"Missing\" under \"(the root)\"")) << said;
}
