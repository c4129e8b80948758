// Window subclassing chains, the message window, the modal-loop message filter, the
// mouse hook and the window utilities, on real windows. Brings its own main(): the
// framework's thread and filter hooks belong to an application object.
#include <gtest/gtest.h>
#include "WindowTestKit.h"
#include "tolbak/WindowHook.h"
#include "tolbak/MessageWindow.h"
#include "tolbak/MessageFilterHook.h"
#include "tolbak/MouseHook.h"
#include "tolbak/WndUtil.h"
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

using namespace _tolbak;
using windowtest::PumpUntil;

namespace {

// WM_APP starts the range left to applications, so the number cannot collide with a system
// message. The two probes differ so that window and thread deliveries are counted apart.
const UINT WM_PROBE = WM_APP + 300;
const UINT WM_THREAD_PROBE = WM_APP + 301;

// The tests clear and compare this without taking the lock, so they may do so only while no other
// thread records.
std::vector<std::string> seen;
// Windows of two threads record at once (ThreadsHookTheirOwnWindowsAtOnce destroys them
// side by side): an unguarded append from both corrupted the heap, found at the exit.
std::mutex seenLock;

// The text comes in by value, so it is built before the lock is taken and only moved into the
// vector while it is held.
void Record(std::string what)
{
    std::lock_guard<std::mutex> hold(seenLock);
    seen.push_back(std::move(what));
}

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("TolbakWindowHookTest") {}
    // Counts the thread messages that reached the message map. The filter test sets it to 0 once
    // and then expects 1 and 2 after its two boxes.
    int threadMessages = 0;

protected:
    afx_msg void OnThreadProbe(WPARAM, LPARAM) { ++threadMessages; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_THREAD_MESSAGE(WM_THREAD_PROBE, OnThreadProbe)
END_MESSAGE_MAP()

CTestApp theApp;

// A plain system window (no framework object) whose own procedure records what reaches it.
LRESULT CALLBACK OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recording does not consume the message: it falls through to DefWindowProcA, which returns 0
    // for a number it does not know. That 0 is the base on which the hooks' after phases add.
    if (message == WM_PROBE)
        Record("own");
    // WM_NCDESTROY is the last message a window gets, so this entry proves that the original
    // procedure was still reached at the very end.
    if (message == WM_NCDESTROY)
        Record("own.ncdestroy");
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND CreatePlainWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = OwnProcedure;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = "TolbakHookTestWindow";
    // Registering fails while the class already exists, which is the normal case from the second
    // call on. The result is therefore ignored, and two threads may call this at the same time.
    RegisterClassA(&windowClass);
    // The window is created hidden and belongs to the calling thread, which must also be the one
    // to destroy it.
    return CreateWindowA("TolbakHookTestWindow", "hooked", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, NULL, NULL,
                         GetModuleHandleA(NULL), NULL);
}

// Writes its name on each side of the window procedure, so the order of a chain can be read from
// the recorded list. Both phases return false, which lets the message go on to the next hook.
class RecordingHook : public CWindowHook
{
public:
    explicit RecordingHook(const char* name) : m_name(name) {}

protected:
    bool _WindowHookBeforeWindowProc(UINT message, WPARAM, LPARAM, LRESULT&) override
    {
        if (message == WM_PROBE)
            Record(m_name + ".before");
        return false;
    }
    bool _WindowHookAfterWindowProc(UINT message, WPARAM, LPARAM, LRESULT& result) override
    {
        if (message == WM_PROBE)
        {
            Record(m_name + ".after");
            // Makes the number of after phases visible in the SendMessage result: with two hooks
            // on the window 0 becomes 1, then 2.
            result += 1;
        }
        // Recorded only so that a test can show its absence: DestroyingTheWindowUnhooksEveryHook
        // expects no such entry.
        if (message == WM_NCDESTROY)
            Record(m_name + ".after.ncdestroy");
        return false;
    }

private:
    std::string m_name;
};

// Lets an expected order be written in place. The parentheses in Seen({...}) are needed, because
// the macro would split a bare brace list at its commas.
typedef std::vector<std::string> Seen;

TEST(WindowHook, ChainRunsNewestFirstAndUnhooksInAnyOrder)
{
    HWND window = CreatePlainWindow();
    ASSERT_TRUE(window);
    // Read before the first hook goes in, as the value that must be back once the last one is
    // removed.
    const LONG_PTR own = GetWindowLongPtrA(window, GWLP_WNDPROC);
    RecordingHook first("first"), second("second");
    first.HookWindow(window);
    second.HookWindow(window);
    // The map holds the newest hook of a window, the one that gets a message first.
    EXPECT_EQ(&second, AppGetWindowHookMap().Lookup(window));

    seen.clear();
    // Each after phase adds one to the result of the window's own procedure (0).
    EXPECT_EQ(2, SendMessageA(window, WM_PROBE, 0, 0));
    // The phases nest like calls: the hook that runs first before the procedure runs last after
    // it.
    EXPECT_EQ(Seen({"second.before", "first.before", "own", "first.after", "second.after"}), seen);

    // Removing the first installed keeps the window subclassed by the second.
    first.HookWindow((HWND)NULL);
    EXPECT_FALSE(first.IsWindowHooked());
    EXPECT_NE(own, GetWindowLongPtrA(window, GWLP_WNDPROC));
    seen.clear();
    // One hook is left, so the result is 0 + 1.
    EXPECT_EQ(1, SendMessageA(window, WM_PROBE, 0, 0));
    EXPECT_EQ(Seen({"second.before", "own", "second.after"}), seen);

    // Removing the last restores the window's own procedure.
    second.HookWindow((HWND)NULL);
    EXPECT_EQ(own, GetWindowLongPtrA(window, GWLP_WNDPROC));
    EXPECT_EQ(nullptr, AppGetWindowHookMap().Lookup(window));
    DestroyWindow(window);
}

TEST(WindowHook, DestroyingTheWindowUnhooksEveryHook)
{
    HWND window = CreatePlainWindow();
    ASSERT_TRUE(window);
    RecordingHook first("first"), second("second");
    first.HookWindow(window);
    second.HookWindow(window);
    // Cleared after hooking, so that the list holds only what the destruction itself sends.
    seen.clear();
    DestroyWindow(window);
    // Neither hook was asked to unhook; the end of the window alone must have detached both. Their
    // destructors then run on hooks that have no window.
    EXPECT_FALSE(first.IsWindowHooked());
    EXPECT_FALSE(second.IsWindowHooked());
    EXPECT_EQ(nullptr, AppGetWindowHookMap().Lookup(window));
    // The window's own procedure gets WM_NCDESTROY; no after phase sees it.
    EXPECT_EQ(Seen({"own.ncdestroy"}), seen);
}

TEST(WindowHook, ACopyIsNotPartOfTheChain)
{
    HWND window = CreatePlainWindow();
    // Allocated on the heap so that the test chooses the moment of destruction while the window
    // still exists.
    RecordingHook* hook = new RecordingHook("hook");
    hook->HookWindow(window);
    {
        // The copy has the same contents but no window. When it dies at the end of this block, it
        // must leave the original's map entry alone, which the lookup below checks.
        RecordingHook copy(*hook);
        EXPECT_FALSE(copy.IsWindowHooked());
    }
    EXPECT_EQ(hook, AppGetWindowHookMap().Lookup(window));
    delete hook;   // unhooks
    EXPECT_EQ(nullptr, AppGetWindowHookMap().Lookup(window));
    DestroyWindow(window);
}

// Hooks from two user-interface threads at once change the one map safely.
TEST(WindowHook, ThreadsHookTheirOwnWindowsAtOnce)
{
    struct Worker
    {
        static DWORD WINAPI Run(LPVOID)
        {
            for (int round = 0; round < 200; ++round)
            {
                HWND window = CreatePlainWindow();
                RecordingHook a("a"), b("b");
                a.HookWindow(window);
                b.HookWindow(window);
                // Each round uses both ways out of the map: a is removed explicitly from beneath
                // b, and b goes with the window. The hooks' destructors follow at the end of the
                // round.
                a.HookWindow((HWND)NULL);
                DestroyWindow(window);
            }
            return 0;
        }
    };
    HANDLE threads[2] = {CreateThread(NULL, 0, &Worker::Run, NULL, 0, NULL),
                         CreateThread(NULL, 0, &Worker::Run, NULL, 0, NULL)};
    // Waits for both threads. A deadlock shows up after 60 seconds as a failed check and not as a
    // run that never ends.
    EXPECT_EQ((DWORD)WAIT_OBJECT_0, WaitForMultipleObjects(2, threads, TRUE, 60000));
    CloseHandle(threads[0]);
    CloseHandle(threads[1]);
    // Read only after the wait. An entry left behind by either thread, or by an earlier test in
    // the same run, would show here.
    EXPECT_EQ(0, AppGetWindowHookMap().GetCount());
}

// ---------------------------------------------------------------------------
// Message window

class CListenerProbe : public CMessageWindowListener
{
public:
    bool Create() { return CreateMessageWindow(AfxRegisterWndClass(0)); }
    // Every message is stored before the listener decides whether to take it. Returning true for
    // WM_CREATE is part of the test: the resulting 1 is not the -1 that would cancel the creation.
    bool OnMessageWindowMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        messages.push_back(message);
        if (message == WM_PROBE)
            lastProbe = wParam;
        return message == WM_CREATE || message == WM_PROBE;
    }
    // Kept in order of arrival, since the test compares the positions of two messages.
    std::vector<UINT> messages;
    WPARAM lastProbe = 0;
};

TEST(MessageWindow, ListenerSeesEveryMessageFromCreationOn)
{
    CListenerProbe listener;
    // Without a window the call returns 0 and reaches no listener; the same message returns 1 once
    // the window exists.
    EXPECT_EQ(0, listener.SendMessage(WM_PROBE, 1, 0));   // no window yet
    ASSERT_TRUE(listener.Create());
    HWND window = listener.GetMessageWindow()->GetSafeHwnd();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(nullptr, GetParent(window));
    // The creation messages reach the listener; WM_CREATE, taken by the listener,
    // let the creation go on with the result 1.
    const auto ncCreate = std::find(listener.messages.begin(), listener.messages.end(), (UINT)WM_NCCREATE);
    const auto create = std::find(listener.messages.begin(), listener.messages.end(), (UINT)WM_CREATE);
    EXPECT_NE(listener.messages.end(), ncCreate);
    EXPECT_NE(listener.messages.end(), create);
    // Both iterators point into the same vector, so the smaller one is the earlier message:
    // WM_NCCREATE precedes WM_CREATE.
    EXPECT_LT(ncCreate, create);
    EXPECT_EQ(1, listener.SendMessage(WM_PROBE, 7, 0));
    EXPECT_EQ(7u, listener.lastProbe);
    // A nonzero result says only that the message was queued. The listener sees it when the queue
    // is pumped, hence the wait on lastProbe below.
    EXPECT_NE(0, listener.PostMessage(WM_PROBE, 8, 0));
    EXPECT_TRUE(PumpUntil([&] { return listener.lastProbe == 8; }));
    // The window goes first, while its object can still handle the closing messages; then the test
    // frees the object itself.
    listener.GetMessageWindow()->DestroyWindow();
    delete listener.m_pMessageWindow;
}

// ---------------------------------------------------------------------------
// Message filter

class CFilteredWindow : public CWnd, public CMessageFilterWndHook
{
public:
    bool Create()
    {
        return CreateEx(0, AfxRegisterWndClass(0), "filtered", WS_POPUP, 0, 0, 10, 10, NULL, NULL) != FALSE;
    }
    // For a message filter hook lParam points to the MSG that the modal loop has just fetched, and
    // code tells which kind of loop it is. Returning 0 leaves the message to the loop.
    LRESULT OnMessageFilterHook(int code, WPARAM, LPARAM lParam) override
    {
        const MSG* msg = (const MSG*)lParam;
        if (msg->message == WM_PROBE)
        {
            ++probes;
            lastCode = code;
        }
        return 0;
    }
    int probes = 0;
    // MSGF_DIALOGBOX is 0, so a start value of 0 would satisfy the later check even if the hook
    // had never been called.
    int lastCode = -100;
};

CMessageFilterMainHook& Filter()
{
    CMessageFilterMainHook* main = NULL;
    CMessageFilterMainHook::AppGetMessageFilterMainHook(&main);
    return *main;
}

// A timer procedure gets no pointer from its caller, so the window and the tick count are passed
// through these globals. Both must be set before the timer starts.
CFilteredWindow* boxWindow = NULL;
int boxTicks = 0;

// Runs inside the message box's loop: sends the probes, then closes the box.
void CALLBACK DuringMessageBox(HWND, UINT, UINT_PTR timer, DWORD)
{
    ++boxTicks;
    // The first tick posts the probes, the second only gives the loop time to fetch them, and the
    // third closes the box, about 150 ms after the start.
    if (boxTicks == 1)
    {
        boxWindow->PostMessage(WM_PROBE);
        // A thread message has no window, so the box's own DispatchMessage could not deliver it.
        // It gets to the application only through the filter.
        PostThreadMessageA(GetCurrentThreadId(), WM_THREAD_PROBE, 0, 0);
    }
    else if (boxTicks >= 3)
    {
        // The timer was started without a window, so its id is known only from this argument. It
        // is stopped first, so that no further tick comes while the box is captured and closed.
        KillTimer(NULL, timer);
        // #32770 is the system's dialog class. The title must match the caption given to both
        // MessageBoxA calls, or the box is not found and stays open.
        HWND box = FindWindowA("#32770", "Filter test");
        if (box)
        {
            windowtest::SaveScreenshot(box, "message_filter_box");
            // Has the effect of pressing OK. It is posted, so this procedure returns before the
            // box is taken down.
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
    }
}

TEST(MessageFilter, ModalLoopFeedsRegisteredWindowsAndKeepsThreadMessages)
{
    CFilteredWindow window;
    ASSERT_TRUE(window.Create());
    // Returns 1 both when it installs the hook and when the hook is already there, so callers need
    // not keep track.
    EXPECT_EQ(1, Filter().MessageFilterHook());
    EXPECT_EQ(1, Filter().MessageFilterHook());   // one system hook per thread
    EXPECT_TRUE(Filter().IsThreadHooked());
    // Registered twice: the filter still calls it once per message.
    Filter().MessageFilterHook(&window);
    Filter().MessageFilterHook(&window);

    boxWindow = &window;
    boxTicks = 0;
    theApp.threadMessages = 0;
    // MessageBoxA blocks this thread, and the box's own loop dispatches the timer. Starting the
    // timer beforehand is what gets the test back out of the call.
    SetTimer(NULL, 0, 50, DuringMessageBox);
    MessageBoxA(NULL, "Messages of modal loops reach their windows.", "Filter test", MB_OK);

    // One probe was posted and the window was registered twice, so a count of 2 would mean a
    // duplicate entry.
    EXPECT_EQ(1, window.probes);
    EXPECT_EQ(MSGF_DIALOGBOX, window.lastCode);
    EXPECT_EQ(1, theApp.threadMessages);   // passed on to the framework's filter

    Filter().MessageFilterUnhook(&window);
    // Queued before the box opens, so its loop fetches this probe as well as the one from the
    // first tick. Neither may be counted, and probes stays 1.
    window.PostMessage(WM_PROBE);
    boxTicks = 0;
    SetTimer(NULL, 0, 50, DuringMessageBox);
    MessageBoxA(NULL, "Unregistered.", "Filter test", MB_OK);
    EXPECT_EQ(1, window.probes);
    // The counter was not reset: unregistering a window does not stop thread messages from being
    // passed on, so 1 becomes 2.
    EXPECT_EQ(2, theApp.threadMessages);

    EXPECT_EQ(1, Filter().MessageFilterUnhook());
    EXPECT_FALSE(Filter().IsThreadHooked());
    EXPECT_EQ(1, Filter().MessageFilterUnhook());   // none left: still 1
    window.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Mouse hook

std::vector<std::pair<int, CPoint>> moves;

class CMoveListener : public CMouseHookInterface
{
public:
    explicit CMoveListener(int number) : m_number(number) {}
    // Stores the listener's number with the point, so one list shows both the calling order and
    // the position each listener was given.
    void OnHookMouseMove(UINT, CPoint point) override { moves.push_back(std::make_pair(m_number, point)); }

private:
    int m_number;
};

class CMouseOwner : public CMouseHook
{
public:
    HHOOK Hook() const { return m_hHook; }
};

TEST(MouseHook, ListenersGetARealMoveInRegistrationOrder)
{
    CMouseOwner owner;
    CMoveListener one(1), two(2), three(3);
    // A listener is refused until the system hook is installed, and again after it is removed.
    EXPECT_FALSE(owner.MouseHook(&one));   // no hook yet
    ASSERT_TRUE(owner.MouseHook(GetModuleHandleA(NULL)));
    EXPECT_EQ(&owner, CMouseHook::pthemousehook);
    // A second installation replaces the first system hook.
    ASSERT_TRUE(owner.MouseHook(GetModuleHandleA(NULL)));
    EXPECT_TRUE(owner.MouseHook(&one));
    EXPECT_TRUE(owner.MouseHook(&two));
    EXPECT_TRUE(owner.MouseHook(&three));
    EXPECT_TRUE(owner.MouseHook(&two));   // already listed

    CWnd target;
    // Covers the screen from (100, 100) to (300, 250) and is topmost, so the pointer positions
    // used below fall on a window of this thread.
    ASSERT_TRUE(target.CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), "mouse",
                                WS_POPUP | WS_VISIBLE | WS_BORDER, 100, 100, 200, 150, NULL, NULL));
    windowtest::Pump(100);
    // Showing the window may already have produced moves; the indices below must start with the
    // one made here.
    moves.clear();
    windowtest::MoveMouseTo(150, 160);
    // One real move gives three entries, one for each listener.
    ASSERT_TRUE(PumpUntil([] { return moves.size() >= 3; }));
    windowtest::SaveScreenshot(target.m_hWnd, "mouse_hook_target");
    EXPECT_EQ(1, moves[0].first);
    EXPECT_EQ(2, moves[1].first);
    EXPECT_EQ(3, moves[2].first);
    EXPECT_EQ(moves[0].second, moves[1].second);
    EXPECT_EQ(moves[0].second, moves[2].second);
    // The point is in screen coordinates; relative to the window it would be about 100 smaller
    // each way.
    EXPECT_EQ(CPoint(150, 160), moves[0].second);

    EXPECT_TRUE(owner.MouseUnhook(&two));
    EXPECT_FALSE(owner.MouseUnhook(&two));
    // Without an argument it removes the system hook itself and clears the static pointer, whoever
    // is still listed.
    EXPECT_TRUE(owner.MouseUnhook());
    EXPECT_EQ(nullptr, CMouseHook::pthemousehook);
    EXPECT_FALSE(owner.MouseHook(&two));
    moves.clear();
    // This position is inside the target too, so the silence that follows comes from the missing
    // hook and not from a miss.
    windowtest::MoveMouseTo(170, 170);
    // An event that must not happen cannot be waited for, so the queue is pumped for a fixed time.
    windowtest::Pump(200);
    EXPECT_TRUE(moves.empty());
    target.DestroyWindow();
}

TEST(MouseHook, DestructionRemovesTheSystemHook)
{
    {
        // The inner block ends the owner's life with its hook still installed; the static pointer
        // must not outlive it.
        CMouseOwner owner;
        ASSERT_TRUE(owner.MouseHook(GetModuleHandleA(NULL)));
    }
    EXPECT_EQ(nullptr, CMouseHook::pthemousehook);
}

// ---------------------------------------------------------------------------
// Window tree and utilities

typedef CWndUtil::CHwndTree CHwndTree;

TEST(HwndTree, HandlesTwoApartAreTwoNodes)
{
    // Handles need not be multiples of four apart.
    CBaseArray<HWND, HWND> handles;
    // These values are only compared, so no real windows are needed. They lie 2 apart: a
    // comparison that divided the distance by four would get 0 and take them for the same handle.
    handles.Add((HWND)(UINT_PTR)0x10020);
    handles.Add((HWND)(UINT_PTR)0x10022);
    CHwndTree::CArray nodes;
    nodes = handles;
    EXPECT_EQ(1, nodes.FindFirst((HWND)(UINT_PTR)0x10022));
    EXPECT_EQ(0, nodes.FindFirst((HWND)(UINT_PTR)0x10020));
    // An odd value between the two entries must match neither of them.
    EXPECT_EQ(-1, nodes.FindFirst((HWND)(UINT_PTR)0x10021));
    CHwndTree a((HWND)(UINT_PTR)0x10020), b((HWND)(UINT_PTR)0x10022);
    EXPECT_LT(CHwndTree::CompareHwnd(a, b), 0);
    EXPECT_GT(CHwndTree::CompareHwnd(b, a), 0);
}

TEST(HwndTree, SnapshotOfDescendants)
{
    CWnd parent, child, grandchild, second;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "tree", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, NULL, NULL));
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &parent, 1));
    ASSERT_TRUE(grandchild.Create(AfxRegisterWndClass(0), "gc", WS_CHILD, CRect(0, 0, 10, 10), &child, 2));
    ASSERT_TRUE(second.Create(AfxRegisterWndClass(0), "second", WS_CHILD, CRect(0, 0, 10, 10), &parent, 3));

    CHwndTree tree(parent.m_hWnd);
    tree.EnumDescendants();
    ASSERT_EQ(2, tree.m_arChildren.GetSize());
    const int childIndex = tree.m_arChildren.FindFirst(child.m_hWnd);
    ASSERT_GE(childIndex, 0);
    // Each node holds its own children: the grandchild is found below child and not in the list of
    // the root.
    EXPECT_EQ(1, tree.m_arChildren.ElementAt(childIndex)->m_arChildren.GetSize());
    EXPECT_EQ(-1, tree.m_arChildren.FindFirst(grandchild.m_hWnd));   // top level only

    // Taken between the two enumerations: the original grows from 2 to 4 while the copy stays at
    // 2, so the copy has its own child list.
    CHwndTree copy(tree);
    tree.EnumDescendants();   // appends again
    EXPECT_EQ(4, tree.m_arChildren.GetSize());
    EXPECT_EQ(2, copy.m_arChildren.GetSize());

    // A handle that names no window gives an empty list and not an error.
    CHwndTree none((HWND)(UINT_PTR)0x4);
    none.EnumDescendants();
    EXPECT_EQ(0, none.m_arChildren.GetSize());
    parent.DestroyWindow();
}

TEST(WndUtil, ChildrenZOrderAndExclusion)
{
    CWnd parent, a, b, c, lone;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, NULL, NULL));
    ASSERT_TRUE(a.Create(AfxRegisterWndClass(0), "a", WS_CHILD, CRect(0, 0, 10, 10), &parent, 1));
    ASSERT_TRUE(b.Create(AfxRegisterWndClass(0), "b", WS_CHILD, CRect(0, 0, 10, 10), &parent, 2));
    ASSERT_TRUE(c.Create(AfxRegisterWndClass(0), "c", WS_CHILD, CRect(0, 0, 10, 10), &parent, 3));
    ASSERT_TRUE(lone.CreateEx(0, AfxRegisterWndClass(0), "lone", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    // Fixes which sibling is in front. The order of a and b is left open and is not checked.
    c.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    CBaseArray<HWND, HWND> handles;
    CTolbakWndUtil::EnumChildren(parent.m_hWnd, handles);
    ASSERT_EQ(3, handles.GetSize());
    EXPECT_EQ(c.m_hWnd, *handles.ElementAt(0));

    CBaseArray<CWnd*, CWnd*> windows;
    // Added out of order, with the unrelated window in the middle, so that sorting has to move
    // entries past it.
    windows.Add(&a);
    windows.Add(&lone);
    windows.Add(&c);
    windows.Add(&b);
    CTolbakWndUtil::SortByZOrder(windows);
    ASSERT_EQ(4, windows.GetSize());
    EXPECT_EQ(&c, *windows.ElementAt(0));
    EXPECT_EQ(&lone, *windows.ElementAt(3));   // not a sibling: stays behind

    // The parent is not in the list, yet a, b and c are removed: being a child window is enough,
    // and only the popup stays.
    CTolbakWndUtil::ExcludeChild(windows);
    ASSERT_EQ(1, windows.GetSize());
    EXPECT_EQ(&lone, *windows.ElementAt(0));
    lone.DestroyWindow();
    parent.DestroyWindow();
}

TEST(WndUtil, WindowOutsideItsParentMovesBackKeepingItsSize)
{
    CWnd parent, child, edge;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, NULL, (HBRUSH)(COLOR_WINDOW + 1)), "parent",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300, NULL, NULL));
    CRect client;
    parent.GetClientRect(&client);
    // A bordered child (window rectangle larger than its client area) 50 px right of the client area.
    ASSERT_TRUE(child.CreateEx(WS_EX_CLIENTEDGE, "BUTTON", "outside", WS_CHILD | WS_VISIBLE | WS_BORDER,
                               client.right + 50, 20, 120, 40, parent.m_hWnd, (HMENU)1));
    ASSERT_TRUE(edge.CreateEx(0, "BUTTON", "edge", WS_CHILD | WS_VISIBLE, client.right - 1, 100, 60, 30,
                              parent.m_hWnd, (HMENU)2));
    // Kept to show that moving the children does not change the activation.
    HWND active = GetActiveWindow();

    CTolbakWndUtil::ContraintPosToParent(&child);
    CTolbakWndUtil::ContraintPosToParent(&edge);
    CRect moved, kept;
    // GetWindowRect gives screen coordinates; converting them to the parent's client area makes
    // them comparable with the positions used at creation.
    child.GetWindowRect(&moved);
    parent.ScreenToClient(&moved);
    edge.GetWindowRect(&kept);
    parent.ScreenToClient(&kept);
    // The child covered client.right + 50 to client.right + 170. It moves left by 170, just far
    // enough for its right edge to meet the client edge, and its top stays at 20.
    EXPECT_EQ(client.right, moved.right);
    EXPECT_EQ(20, moved.top);
    EXPECT_EQ(CSize(120, 40), moved.Size());
    EXPECT_EQ(CRect(client.right - 1, 100, client.right + 59, 130), kept);   // overlaps by one pixel
    EXPECT_EQ(active, GetActiveWindow());
    windowtest::Pump(100);
    windowtest::SaveScreenshot(parent.m_hWnd, "constrained_child");
    parent.DestroyWindow();
}

TEST(WndUtil, SendsToEveryDescendant)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, NULL, NULL));
    HWND child = CreatePlainWindow();
    // SetParent does not change the style, so the window must be made a child first. Writing the
    // whole style also drops the frame of the overlapped window.
    SetWindowLongPtrA(child, GWL_STYLE, WS_CHILD);
    SetParent(child, parent.m_hWnd);
    HWND grandchild = CreatePlainWindow();
    SetWindowLongPtrA(grandchild, GWL_STYLE, WS_CHILD);
    SetParent(grandchild, child);
    seen.clear();
    // The first flag chooses the depth: with FALSE only the direct child is reached, with TRUE the
    // grandchild too.
    CTolbakWndUtil::SendMessageToDescendants(parent.m_hWnd, WM_PROBE, 0, 0, FALSE, FALSE);
    EXPECT_EQ(Seen({"own"}), seen);
    seen.clear();
    CTolbakWndUtil::SendMessageToDescendants(parent.m_hWnd, WM_PROBE, 0, 0, TRUE, FALSE);
    EXPECT_EQ(Seen({"own", "own"}), seen);
    seen.clear();
    // The last flag limits the sending to windows with a framework object. These were made with
    // plain CreateWindowA, so none gets the probe.
    CTolbakWndUtil::SendMessageToDescendants(parent.m_hWnd, WM_PROBE, 0, 0, TRUE, TRUE);   // no framework objects
    EXPECT_TRUE(seen.empty());
    parent.DestroyWindow();
}

} // namespace

// The static theApp is constructed before main runs, and AfxWinInit relies on that application
// object. It must come before the tests, which create framework windows and use the framework's
// filter.
int main(int argc, char** argv)
{
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_SHOW);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
