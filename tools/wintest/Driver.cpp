// The driver of another program's windows. Controls whose messages carry pointers
// (tree and list items) are asked through a buffer in the window's own process.
#include "Driver.h"
#include "Input.h"
#include "Screenshot.h"
#include <algorithm>
#include <climits>
#include <ctype.h>
#include <set>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace wintest {

namespace {

// How long a window of another process is given to answer one message: a manager
// that is busy answers within it; one that never does is hung, and the test says so
// instead of waiting for ever.
const DWORD kAnswerMs = 20000;

// A wait or a question that failed says on the test's error output what it waited
// for and how long, so that a failed or ended test shows where it stood.
void Report(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("wintest: ", stderr);
    vfprintf(stderr, format, args);
    fputs("\n", stderr);
    fflush(stderr);
    va_end(args);
}

// The window as a reader of the error output knows it: handle, class and caption
// (the caption as stored, without a message to a window that may not answer).
std::string Described(HWND hWnd)
{
    // Zeroed buffers leave the class and caption empty when the window is already gone, so the
    // report still prints and shows nothing random.
    char className[128] = {}, caption[256] = {};
    ::GetClassNameA(hWnd, className, sizeof className);
    ::GetWindowTextA(hWnd, caption, sizeof caption);
    char text[512];
    // A class name of at most 127 characters and a caption of at most 255 leave 130 of the 512 for
    // the handle, the id and the fixed words, so the line is not cut.
    snprintf(text, sizeof text, "window %p (class \"%s\", id %d, caption \"%s\")", static_cast<void*>(hWnd),
             className, ::GetDlgCtrlID(hWnd), caption);
    return text;
}

// Names just the conditions the query sets: a null class or text and an id of -1 match anything. A
// query of class "Button", id 1 and no text reads: window of class "Button", id 1.
std::string Described(const WindowQuery& query)
{
    std::string text = "window";
    text += query.className ? std::string(" of class \"") + query.className + "\"" : std::string(" of any class");
    if (query.id != -1)
        text += ", id " + std::to_string(query.id);
    if (query.text)
        text += std::string(", text \"") + query.text + "\"";
    return text;
}

// A message to a window of another process, answered within kAnswerMs; 0 and a report
// when it was not.
LRESULT Ask(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The 0 for no answer looks the same as a real answer of 0. Callers read it as "none" or
    // "failed", so a message for which 0 means success needs a check of its own.
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutA(hWnd, message, wParam, lParam, SMTO_NORMAL, kAnswerMs, &result)) {
        Report("%s did not answer message 0x%04X within %lu ms", Described(hWnd).c_str(), message,
               static_cast<unsigned long>(kAnswerMs));
        return 0;
    }
    return static_cast<LRESULT>(result);
}

// Tests the conditions from the cheapest to the dearest. The text comes last because WindowText
// sends a message and may wait seconds for a window that does not answer. Class and text must
// agree exactly, letter case included.
bool Matches(HWND hWnd, const WindowQuery& query)
{
    if (!::IsWindowVisible(hWnd))
        return false;
    if (query.className && ClassName(hWnd) != query.className)
        return false;
    if (query.id != -1 && ::GetDlgCtrlID(hWnd) != query.id)
        return false;
    return !query.text || WindowText(hWnd) == query.text;
}

// What VisitTop needs, handed through the LPARAM of EnumWindows. The query is borrowed from the
// caller and must outlive the enumeration; found stays NULL when no window matches.
struct CTopSearch {
    DWORD processId;
    const WindowQuery* query;
    HWND found;
};

// Returning TRUE goes on to the next window. The first match is kept and FALSE ends the
// enumeration.
BOOL CALLBACK VisitTop(HWND hWnd, LPARAM lParam)
{
    CTopSearch* search = reinterpret_cast<CTopSearch*>(lParam);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(hWnd, &owner);
    if (owner != search->processId || !Matches(hWnd, *search->query))
        return TRUE;
    search->found = hWnd;
    return FALSE;
}

// Walks the windows below parent depth first, so a match stands before the matches inside it. With
// firstOnly the list must come in empty, since an entry in it is taken as the sign to stop.
void CollectChildren(HWND parent, const WindowQuery& query, std::vector<HWND>& found, bool firstOnly)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // A window under a hidden parent does not count as visible either, so the whole branch can
        // be left out.
        if (!::IsWindowVisible(child))
            continue;
        if (Matches(child, query)) {
            found.push_back(child);
            if (firstOnly)
                return;
        }
        // A window that matched is searched too: matches may lie inside one another.
        CollectChildren(child, query, found, firstOnly);
        if (firstOnly && !found.empty())
            return;
    }
}

// Asks find at least once, so a timeout of 0 is a single look. The unsigned difference of the tick
// counts stays right when the counter wraps: from 0xFFFFFF00 to 0x00000100 it gives 0x200, 512 ms.
template <typename Find>
HWND WaitForWindow(Find find, DWORD timeoutMs)
{
    DWORD start = ::GetTickCount();
    for (;;) {
        if (HWND hWnd = find())
            return hWnd;
        if (::GetTickCount() - start >= timeoutMs)
            return NULL;
        ::Sleep(50);
    }
}

// A block of memory in the process that owns a window, for messages whose
// parameters point to memory. It is shared memory, a view of one section in that
// process and one here: the texts and structures are copied through the local view,
// with no read or write of another process's memory (which the wineserver does by
// tracing the process, and which fails where the process runs under emulation).
class CRemoteBuffer {
public:
    // Every failure on the way leaves m_remote null, and callers must ask IsValid before they use
    // At. Structures are written in this program's own layout, so the window's process must have
    // the same pointer size.
    CRemoteBuffer(HWND hWnd, SIZE_T size) : m_size(size)
    {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(hWnd, &processId);
        // A section backed by the paging file starts filled with zeros, so a text the other side
        // never wrote reads as empty.
        m_section = ::CreateFileMappingA(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, static_cast<DWORD>(size), NULL);
        if (!m_section)
            return;
        m_local = static_cast<BYTE*>(::MapViewOfFile(m_section, FILE_MAP_ALL_ACCESS, 0, 0, size));
        // For a window of this process one view serves both sides. When the local view failed, the
        // same assignment leaves m_remote null and the buffer invalid.
        if (!m_local || processId == ::GetCurrentProcessId()) {
            m_remote = m_local;
            return;
        }
        // PROCESS_VM_OPERATION is the right that mapping a view into another process, and
        // unmapping it again, asks for.
        m_process = ::OpenProcess(PROCESS_VM_OPERATION, FALSE, processId);
        // MapViewOfFile maps into the calling process alone. The ntdll function takes the target
        // process as an argument and is looked up at run time; if it is not found, the buffer
        // stays invalid.
        const NtMapViewOfSectionFunction map = reinterpret_cast<NtMapViewOfSectionFunction>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtMapViewOfSection")));
        void* remote = nullptr;
        // A size of 0 maps the whole section, and the null address lets the system choose the
        // place. The view there therefore usually has another address than m_local. A negative
        // status means failure.
        SIZE_T viewSize = 0;
        const ULONG kViewUnmap = 2;  // the view is not inherited by the process's children
        if (m_process && map && map(m_section, m_process, &remote, 0, 0, NULL, &viewSize, kViewUnmap, 0, PAGE_READWRITE) >= 0)
            m_remote = static_cast<BYTE*>(remote);
    }
    // The remote view must go while m_process is still open, as unmapping needs that handle. Where
    // both pointers are the same view, only the UnmapViewOfFile below releases it.
    ~CRemoteBuffer()
    {
        if (m_remote && m_remote != m_local) {
            const NtUnmapViewOfSectionFunction unmap = reinterpret_cast<NtUnmapViewOfSectionFunction>(
                reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "NtUnmapViewOfSection")));
            if (unmap)
                unmap(m_process, m_remote);
        }
        if (m_local)
            ::UnmapViewOfFile(m_local);
        if (m_process)
            ::CloseHandle(m_process);
        if (m_section)
            ::CloseHandle(m_section);
    }
    // The object owns two handles and up to two views; a copy would release them a second time.
    CRemoteBuffer(const CRemoteBuffer&) = delete;
    CRemoteBuffer& operator=(const CRemoteBuffer&) = delete;

    // Only the remote address counts: the local view may exist although mapping into the other
    // process failed.
    bool IsValid() const { return m_remote != nullptr; }
    // An address in the window's process, for the message.
    BYTE* At(SIZE_T offset) const { return m_remote + offset; }
    // Copies through the local view, and the other process sees the bytes at its own address for
    // the same offset. A range past the end is refused whole, with nothing copied.
    bool Write(SIZE_T offset, const void* data, SIZE_T size)
    {
        if (offset + size > m_size)
            return false;
        memcpy(m_local + offset, data, size);
        return true;
    }
    // The counterpart of Write, for what the window left in the buffer. On a refused range data
    // keeps what it held.
    bool Read(SIZE_T offset, void* data, SIZE_T size) const
    {
        if (offset + size > m_size)
            return false;
        memcpy(data, m_local + offset, size);
        return true;
    }

private:
    typedef LONG(WINAPI* NtMapViewOfSectionFunction)(HANDLE, HANDLE, void**, ULONG_PTR, SIZE_T, LARGE_INTEGER*, SIZE_T*,
                                                     ULONG, ULONG, ULONG);
    typedef LONG(WINAPI* NtUnmapViewOfSectionFunction)(HANDLE, void*);

    HANDLE m_section = NULL;
    HANDLE m_process = NULL;
    // Two addresses of the same bytes: m_local is for this program's copying, m_remote is valid in
    // the window's process and goes into messages. They are equal when the window belongs to this
    // process.
    BYTE* m_local = nullptr;
    BYTE* m_remote = nullptr;
    SIZE_T m_size;
};

// Room for one text with its closing zero, so a longer text is cut at 1023 characters.
const SIZE_T kTextSize = 1024;

// The buffer holds the TVITEMA at its start and the text right behind it. An empty string stands
// both for an entry without text and for a text that could not be read.
std::string TreeItemText(HWND hTree, HTREEITEM item)
{
    CRemoteBuffer remote(hTree, sizeof(TVITEMA) + kTextSize);
    if (!remote.IsValid())
        return std::string();
    TVITEMA tvi = {};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    // The tree follows this pointer in its own process, so it must be the remote address; one of a
    // local array would mean nothing there.
    tvi.pszText = reinterpret_cast<LPSTR>(remote.At(sizeof(TVITEMA)));
    tvi.cchTextMax = kTextSize;
    remote.Write(0, &tvi, sizeof tvi);
    Ask(hTree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.At(0)));
    // One byte fewer than the array holds is read, so the last zero stays and ends the text even
    // when the reply fills the buffer.
    char text[kTextSize] = {};
    remote.Read(sizeof(TVITEMA), text, kTextSize - 1);
    return text;
}

// Handles travel as plain values, so no remote buffer is needed. TVGN_ROOT and TVGN_CARET take no
// starting item, and NULL is passed for them. NULL comes back when there is no such entry.
HTREEITEM NextTreeItem(HWND hTree, HTREEITEM item, UINT relation)
{
    return reinterpret_cast<HTREEITEM>(
        Ask(hTree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// Lists an entry before its children and the children before its next sibling. path holds the
// texts of the folders above and is the same on return as on entry. For "A" with a child "B" the
// entries are depth 0 with path {A} and depth 1 with path {A, B}.
void CollectTree(HWND hTree, HTREEITEM first, int depth, std::vector<std::string>& path, std::vector<TreeEntry>& entries)
{
    for (HTREEITEM item = first; item; item = NextTreeItem(hTree, item, TVGN_NEXT)) {
        TreeEntry entry{item, TreeItemText(hTree, item), depth, path};
        // The entry has its own copy of the path, completed with its own text; the shared one
        // grows only for the walk through the children.
        entry.path.push_back(entry.text);
        entries.push_back(entry);
        path.push_back(entry.text);
        CollectTree(hTree, NextTreeItem(hTree, item, TVGN_CHILD), depth + 1, path, entries);
        path.pop_back();
    }
}

// Looks at one level only: the children of parent, or the top level when parent is NULL. Of
// several siblings with the same text the first is taken.
HTREEITEM FindTreeChild(HWND hTree, HTREEITEM parent, const std::string& text)
{
    HTREEITEM item = parent ? NextTreeItem(hTree, parent, TVGN_CHILD) : NextTreeItem(hTree, NULL, TVGN_ROOT);
    for (; item; item = NextTreeItem(hTree, item, TVGN_NEXT))
        if (TreeItemText(hTree, item) == text)
            return item;
    return NULL;
}


// Clicks the entry. When it must end selected (the way's last entry; a folder on the
// way may hand the selection on), the selected entry is read back: a click that landed
// elsewhere (the tree scrolled or changed under the pointer while the program was
// busy) is tried again, and one that never lands is reported with what is selected.
bool ClickTreeItem(HWND hTree, HTREEITEM item, bool mustSelect)
{
    const int kTries = 3;
    // Read before the first click, since the tree may change under the clicks and the report still
    // has to name what was wanted.
    const std::string wanted = TreeItemText(hTree, item);
    // Kept outside the loop so that the report can name the point of the last try.
    POINT pt = {};
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // The order matters: a disabled or busy window would lose the click, and the scroll must
        // be finished before the rectangle is read, or the click would land where the entry used
        // to be.
        WaitForReady(hTree);
        Ask(hTree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));  // scrolls only
        WaitForIdle(hTree);
        RECT rc;
        if (!TreeItemRect(hTree, item, rc)) {
            Report("the tree entry \"%s\" of %s is not shown", wanted.c_str(), Described(hTree).c_str());
            return false;
        }
        pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ClickClientPoint(hTree, pt);
        WaitForIdle(hTree);
        // A folder on the way is accepted after its first click. The last entry gets up to two
        // seconds to become the selected one before the next try.
        if (!mustSelect ||
            WaitFor([&] { return NextTreeItem(hTree, NULL, TVGN_CARET) == item; }, 2000, "the clicked entry to be selected"))
            return true;
    }
    Report("clicked the tree entry \"%s\" at (%ld, %ld) of %s %d times: \"%s\" is selected", wanted.c_str(),
           static_cast<long>(pt.x), static_cast<long>(pt.y), Described(hTree).c_str(), kTries,
           SelectedTreeText(hTree).c_str());
    return false;
}

}  // namespace

// Gives the entry's rectangle in the tree's client coordinates. It fails for an entry that is not
// shown, such as one in a closed folder, and rc then keeps its old value.
bool TreeItemRect(HWND hTree, HTREEITEM item, RECT& rc)
{
    CRemoteBuffer remote(hTree, sizeof(RECT));
    if (!remote.IsValid())
        return false;
    remote.Write(0, &item, sizeof item);  // the message takes the item in the rectangle
    // TRUE asks for the label alone instead of the whole line, so the middle of the rectangle lies
    // on the text and not on the opening button or the empty space to the right.
    if (!Ask(hTree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(remote.At(0))))
        return false;
    return remote.Read(0, &rc, sizeof rc);
}

HWND FindTopWindow(DWORD processId, const WindowQuery& query)
{
    // EnumWindows returns only when the visits are over, so the search and the query may live on
    // the caller's side of the stack.
    CTopSearch search{processId, &query, NULL};
    ::EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForTopWindow(DWORD processId, const WindowQuery& query, DWORD timeoutMs)
{
    HWND found = WaitForWindow([&] { return FindTopWindow(processId, query); }, timeoutMs);
    if (!found && timeoutMs > 0)  // a look without waiting is a question, not a wait
        Report("no visible top-level %s of process %lu within %lu ms", Described(query).c_str(),
               static_cast<unsigned long>(processId), static_cast<unsigned long>(timeoutMs));
    return found;
}

// The first match in depth-first order, which need not be a direct child: with children A and B, a
// match inside A comes before B itself. The parent is not tested.
HWND FindChild(HWND parent, const WindowQuery& query)
{
    std::vector<HWND> found;
    CollectChildren(parent, query, found, true);
    return found.empty() ? NULL : found.front();
}

// Gathers every visible match at any depth, in the order in which FindChild would meet them.
std::vector<HWND> FindChildren(HWND parent, const WindowQuery& query)
{
    std::vector<HWND> found;
    CollectChildren(parent, query, found, false);
    return found;
}

// With a timeout of 0 it looks once and says nothing when the control is absent, so it can also
// serve as a plain question.
HWND WaitForChild(HWND parent, const WindowQuery& query, DWORD timeoutMs)
{
    HWND found = WaitForWindow([&] { return FindChild(parent, query); }, timeoutMs);
    if (!found && timeoutMs > 0)
        Report("no visible %s in %s within %lu ms", Described(query).c_str(), Described(parent).c_str(),
               static_cast<unsigned long>(timeoutMs));
    return found;
}

// Counts its pauses and not the time the condition takes, so a slow condition makes the wait
// longer than timeoutMs. With 2000 it asks 40 times, 50 ms apart, and once more at the end.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs, const char* what, const char* file, int line)
{
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (condition())
            return true;
        ::Sleep(50);
    }
    // The last look covers a condition that came true during the final pause; with a timeout of 0
    // it is the only one.
    if (condition())
        return true;
    if (timeoutMs > 0)
        Report("waited %lu ms at %s:%d for %s: it did not come", static_cast<unsigned long>(timeoutMs), file, line,
               what ? what : "the condition there");
    return false;
}

// Finds a dialog by a control it holds, for when its caption or class does not tell it apart.
// GetDlgItem looks at direct children only, so a control nested in a page or pane does not count.
HWND FindThreadWindowWithControl(DWORD threadId, int controlId)
{
    struct CSearch {
        int controlId;
        HWND found;
    } search = {controlId, NULL};
    // The enumeration wants a plain function with the CALLBACK convention, which a static member
    // of a local struct provides; the search itself travels in the LPARAM.
    struct CVisit {
        static BOOL CALLBACK Window(HWND hWnd, LPARAM lParam)
        {
            CSearch* s = reinterpret_cast<CSearch*>(lParam);
            if (!::IsWindowVisible(hWnd) || !::GetDlgItem(hWnd, s->controlId))
                return TRUE;
            s->found = hWnd;
            return FALSE;
        }
    };
    ::EnumThreadWindows(threadId, CVisit::Window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The middle of the whole window, frame included, in screen coordinates. For a window that is gone
// the zeroed rectangle gives (0, 0).
POINT CentreOf(HWND hWnd)
{
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    return pt;
}

std::string WindowText(HWND hWnd)
{
    // The system itself carries the text of WM_GETTEXT between processes, so a local array is
    // enough here. A window that is hung or does not answer within 5 seconds gives an empty text,
    // without a report.
    char text[kTextSize] = {};
    DWORD_PTR copied = 0;
    ::SendMessageTimeoutA(hWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &copied);
    return text;
}

std::string ClassName(HWND hWnd)
{
    char name[128] = {};
    ::GetClassNameA(hWnd, name, sizeof name);
    return name;
}

bool WaitForIdle(HWND hWnd, DWORD timeoutMs)
{
    // A sent message is handled only once the thread takes messages again; twice,
    // so that what the first round posted is handled too.
    for (int round = 0; round < 2; ++round) {
        // The timeout holds for each round, so the call may take about twice as long before it
        // gives up.
        DWORD_PTR result = 0;
        if (!::SendMessageTimeoutA(hWnd, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result)) {
            Report("%s: its thread was not idle within %lu ms (%s)", Described(hWnd).c_str(),
                   static_cast<unsigned long>(timeoutMs), ::IsWindow(hWnd) ? "busy or hung" : "the window is gone");
            return false;
        }
        ::Sleep(30);
    }
    return true;
}

// Wants the window enabled and quick to answer for settleMs without a break. With 300 that takes
// six good looks in a row, and one bad look starts the count at 0 again.
bool WaitForReady(HWND hWnd, DWORD settleMs, DWORD timeoutMs)
{
    // A modal dialog disables the top-level window while the controls inside still report
    // themselves enabled, so both are asked.
    HWND hTop = ::GetAncestor(hWnd, GA_ROOT);
    DWORD calm = 0;
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        // WaitForIdle pauses 2 x 30 ms itself, so the limit of 150 leaves about 90 ms for the two
        // answers.
        const DWORD before = ::GetTickCount();
        if (!WaitForIdle(hWnd, timeoutMs))
            return false;
        // A thread that took long to answer was busy: the calm starts again.
        const bool answeredAtOnce = ::GetTickCount() - before < 150;
        if (answeredAtOnce && ::IsWindowEnabled(hWnd) && ::IsWindowEnabled(hTop))
            calm += 50;
        else
            calm = 0;
        if (calm >= settleMs)
            return true;
        ::Sleep(50);
    }
    Report("%s was not enabled and idle for %lu ms in a row within %lu ms (window %s, its top-level window %s)",
           Described(hWnd).c_str(), static_cast<unsigned long>(settleMs), static_cast<unsigned long>(timeoutMs),
           ::IsWindowEnabled(hWnd) ? "enabled" : "disabled", ::IsWindowEnabled(hTop) ? "enabled" : "disabled");
    return false;
}

void Click(HWND hWnd)
{
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    // The client rectangle begins at (0, 0), so this is the middle of the client area;
    // ClickClientPoint turns it into a place on the screen.
    ClickClientPoint(hWnd, POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

void ClickClientPoint(HWND hWnd, POINT ptClient)
{
    ::ClientToScreen(hWnd, &ptClient);
    ClickAt(ptClient);
}

void TypeText(const std::string& text)
{
    // The conversion gives no more wide characters than there are bytes, so the byte count is room
    // enough; the string is then cut to the number really written.
    std::wstring wide(text.size(), L'\0');
    wide.resize(::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], static_cast<int>(wide.size())));
    std::vector<INPUT> inputs;
    for (wchar_t c : wide) {
        // Each character is pressed and let go before the next: "ab" gives four inputs, a down, a
        // up, b down, b up.
        for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT in = {};
            in.type = INPUT_KEYBOARD;
            // With KEYEVENTF_UNICODE the character itself travels in wScan and no virtual key is
            // named, so the text does not depend on the keyboard layout.
            in.ki.wScan = c;
            in.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(in);
        }
    }
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The frame's menu bar when it is a tool bar of its own (the toolkit's): the highest one.
static HWND MenuBarToolBar(HWND hFrame)
{
    // NULL is the answer for a frame without a visible tool bar. Of two bars at the same height
    // the one found first stays.
    HWND highest = NULL;
    LONG top = LONG_MAX;
    for (HWND hBar : FindChildren(hFrame, WindowQuery{TOOLBARCLASSNAMEA, -1, nullptr})) {
        RECT rc;
        ::GetWindowRect(hBar, &rc);
        if (rc.top < top) {
            highest = hBar;
            top = rc.top;
        }
    }
    return highest;
}

// The item's underlined letter: the one after a single '&'.
static char MnemonicOf(const std::string& text)
{
    // In "Save && &Close" the doubled mark is a printed '&' and is passed over, and the answer is
    // 'C'. A mark at the very end has no letter after it; without any letter the answer is 0.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return text[i + 1];
        // Steps over the second '&' of the pair, which would otherwise be taken for a mark of its
        // own.
        ++i;
    }
    return 0;
}

// The text as it is seen: "&Open" with a tab and "Ctrl+O" gives "Open", as everything from the tab
// on is the shortcut. "A && B" gives "A & B", the first of the pair being kept and the second
// dropped.
static std::string WithoutMarks(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size() && text[i] != '\t'; ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        plain += text[i];
    }
    return plain;
}

// Types the letter as a key press (the menu loop takes WM_CHAR of it).
static void PressLetter(char letter)
{
    // The low byte is the key and the high byte the shift state, which is not used; callers
    // therefore pass small letters. -1 means the layout has no key for the character, and nothing
    // is pressed.
    SHORT key = ::VkKeyScanA(letter);
    if (key != -1)
        PressKey(LOBYTE(key));
}

// The menu bar's texts with their '&' marks: a window menu's, or the toolkit bar's.
static std::vector<std::string> MarkedMenuBarTexts(HWND hFrame)
{
    // Stays empty when the frame has neither a window menu nor a tool bar to stand for one;
    // ChooseMenuItem then reports the item as missing.
    std::vector<std::string> texts;
    if (HMENU hMenu = ::GetMenu(hFrame)) {
        for (int i = 0, count = ::GetMenuItemCount(hMenu); i < count; ++i) {
            char text[256] = {};
            ::GetMenuStringA(hMenu, i, text, sizeof text, MF_BYPOSITION);
            texts.push_back(text);
        }
    } else if (HWND hMenuBar = MenuBarToolBar(hFrame)) {
        texts = ToolBarTexts(hMenuBar);
    }
    return texts;
}

// The first step is the text of the bar item, with or without marks. Each later step is a text
// with its '&' letter, or "#n" for the item at place n, counted from 0 without the separators, for
// items that have no letter of their own.
bool ChooseMenuItem(HWND hFrame, const std::vector<std::string>& path)
{
    if (path.empty())
        return false;
    // The letter is taken from the bar itself, so the caller need not know it.
    char barLetter = 0;
    for (const std::string& text : MarkedMenuBarTexts(hFrame))
        if (WithoutMarks(text) == WithoutMarks(path[0]))
            barLetter = MnemonicOf(text);
    if (!barLetter) {
        Report("the menu bar of %s has no item \"%s\" with a letter", Described(hFrame).c_str(), path[0].c_str());
        return false;
    }
    // The whole path is checked before the first key is pressed, so that a wrong step does not
    // leave a pop-up standing open.
    for (size_t level = 1; level < path.size(); ++level)
        if (path[level][0] != '#' && !MnemonicOf(path[level])) {
            Report("the menu item \"%s\" names no letter", path[level].c_str());
            return false;
        }

    // Alt with the bar item's letter drops its pop-up down, whichever window of the
    // frame has the keyboard.
    ::SetForegroundWindow(hFrame);
    // tolower takes only values of an unsigned char, and a plain char above 127 may be negative,
    // hence the inner cast.
    SHORT barKey = ::VkKeyScanA(static_cast<char>(tolower(static_cast<unsigned char>(barLetter))));
    PressKeyWith(VK_MENU, LOBYTE(barKey));
    for (size_t level = 1; level < path.size(); ++level) {
        WaitForIdle(hFrame);
        const std::string& step = path[level];
        // "#2" in the first pop-up means three presses of Down, from nothing marked to the third
        // item. In a deeper pop-up, where the first item is marked already, two presses reach the
        // same place.
        if (step[0] == '#') {
            // A pop-up the bar dropped down has no item marked yet; one opened from an
            // item has its first item marked.
            int moves = atoi(step.c_str() + 1) + (level == 1 ? 1 : 0);
            for (int i = 0; i < moves; ++i)
                PressKey(VK_DOWN);
            // Right opens the pop-up of a marked item on the way; Return chooses the last one.
            PressKey(level + 1 < path.size() ? VK_RIGHT : VK_RETURN);
        } else {
            // A letter needs no second key: it opens the item's pop-up or chooses the item at
            // once.
            PressLetter(static_cast<char>(tolower(static_cast<unsigned char>(MnemonicOf(step)))));
        }
    }
    ::Sleep(100);
    // Success means that the keys were sent and the frame's thread is idle again. Whether the item
    // did its work is for the caller to check.
    return WaitForIdle(hFrame);
}

// Lists the entries the tree holds now, those in closed folders included. The item handles are
// good only as long as the tree keeps those entries; the paths can be looked up again by
// ChooseTreeEntry.
std::vector<TreeEntry> TreeEntries(HWND hTree)
{
    std::vector<TreeEntry> entries;
    std::vector<std::string> path;
    CollectTree(hTree, NextTreeItem(hTree, NULL, TVGN_ROOT), 0, path, entries);
    return entries;
}

// Walks down by text, one level at a time, so a folder that fills itself only when it opens is
// searched after it has opened. path must hold at least one text.
bool ChooseTreeEntry(HWND hTree, const std::vector<std::string>& path)
{
    HTREEITEM item = NULL;
    for (size_t level = 0; level < path.size(); ++level) {
        HTREEITEM parent = item;
        item = FindTreeChild(hTree, parent, path[level]);
        if (!item) {
            Report("the tree %s has no entry \"%s\" under \"%s\"", Described(hTree).c_str(), path[level].c_str(),
                   parent ? TreeItemText(hTree, parent).c_str() : "(the root)");
            return false;
        }
        if (!ClickTreeItem(hTree, item, level + 1 == path.size()))
            return false;
        // Read after the click, because the click may have opened the folder.
        bool expanded = (Ask(hTree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        // Right opens a closed folder, but in an open one it would move the selection to the first
        // child, so it is pressed only when needed.
        if (level + 1 < path.size() && !expanded) {
            WaitForReady(hTree);
            PressKey(VK_RIGHT);
            WaitForIdle(hTree);
        }
    }
    // The click was confirmed already; this second look catches a program that moves the selection
    // on while the screen opens.
    if (NextTreeItem(hTree, NULL, TVGN_CARET) == item)
        return true;
    Report("after the way to \"%s\" the tree %s has \"%s\" selected", path.back().c_str(), Described(hTree).c_str(),
           SelectedTreeText(hTree).c_str());
    return false;
}

// Empty when nothing is selected.
std::string SelectedTreeText(HWND hTree)
{
    HTREEITEM item = NextTreeItem(hTree, NULL, TVGN_CARET);
    return item ? TreeItemText(hTree, item) : std::string();
}

int ListRowCount(HWND hList) { return static_cast<int>(Ask(hList, LVM_GETITEMCOUNT, 0, 0)); }

int ListColumnCount(HWND hList)
{
    // The answer is a window handle, which is valid in every process, so the header can be asked
    // directly. A list without a header counts 0 columns.
    HWND hHeader = reinterpret_cast<HWND>(Ask(hList, LVM_GETHEADER, 0, 0));
    return hHeader ? static_cast<int>(Ask(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// Row and column count from 0. The message takes the row in its wParam and the column in iSubItem.
// A cell that does not exist reads as empty.
std::string ListCell(HWND hList, int row, int column)
{
    CRemoteBuffer remote(hList, sizeof(LVITEMA) + kTextSize);
    if (!remote.IsValid())
        return std::string();
    LVITEMA lvi = {};
    lvi.iSubItem = column;
    lvi.pszText = reinterpret_cast<LPSTR>(remote.At(sizeof(LVITEMA)));
    lvi.cchTextMax = kTextSize;
    remote.Write(0, &lvi, sizeof lvi);
    Ask(hList, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(remote.At(0)));
    char text[kTextSize] = {};
    remote.Read(sizeof(LVITEMA), text, kTextSize - 1);
    return text;
}

std::vector<std::string> ToolBarTexts(HWND hToolBar)
{
    std::vector<std::string> texts;
    // One buffer serves all the buttons: the TBBUTTON lies at the start and the text behind it,
    // each overwritten in turn.
    CRemoteBuffer remote(hToolBar, sizeof(TBBUTTON) + kTextSize);
    if (!remote.IsValid())
        return texts;
    int count = static_cast<int>(Ask(hToolBar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        // This message goes by position, whereas the text below is asked for by command id, so the
        // button must be read first. Separators are left out of the result.
        if (!Ask(hToolBar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(remote.At(0))) ||
            !remote.Read(0, &button, sizeof button) || (button.fsStyle & BTNS_SEP))
            continue;
        char text[kTextSize] = {};
        LRESULT length = Ask(hToolBar, TB_GETBUTTONTEXTA, button.idCommand,
                                        reinterpret_cast<LPARAM>(remote.At(sizeof(TBBUTTON))));
        // Only the reported length is read, because the buffer may still hold the end of a longer
        // text: "Help" after "Options" would otherwise bring old letters along. A button without
        // text adds an empty string, so the order of the buttons is kept.
        if (length > 0 && length < static_cast<LRESULT>(kTextSize))
            remote.Read(sizeof(TBBUTTON), text, length);
        texts.push_back(text);
    }
    return texts;
}

int StatusBarPartCount(HWND hStatusBar) { return static_cast<int>(Ask(hStatusBar, SB_GETPARTS, 0, 0)); }

std::string StatusBarText(HWND hStatusBar, int part)
{
    CRemoteBuffer remote(hStatusBar, kTextSize);
    if (!remote.IsValid())
        return std::string();
    // The low word is the length and the high word tells how the part is drawn.
    LRESULT length = LOWORD(Ask(hStatusBar, SB_GETTEXTLENGTHA, part, 0));
    // SB_GETTEXTA is given no buffer size, so the length is checked first: 1023 characters and the
    // closing zero are the most that fit.
    if (length <= 0 || length >= static_cast<LRESULT>(kTextSize))
        return std::string();
    Ask(hStatusBar, SB_GETTEXTA, part, reinterpret_cast<LPARAM>(remote.At(0)));
    char text[kTextSize] = {};
    remote.Read(0, text, length);
    return text;
}

std::vector<std::string> MenuBarTexts(HWND hFrame)
{
    std::vector<std::string> texts;
    for (const std::string& text : MarkedMenuBarTexts(hFrame))
        texts.push_back(WithoutMarks(text));
    return texts;
}

int ClientColourCount(HWND hWnd, int limit)
{
    // The client rectangle is turned into screen coordinates because the colours are taken from
    // the screen, where a window lying over this one is counted too.
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    ::MapWindowPoints(hWnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&rc), 2);
    return ColourCount(rc, limit);
}

// Copies a part of the screen as it stands, row by row from the top. An empty or reversed
// rectangle, or a bitmap that cannot be made, gives an empty list.
std::vector<DWORD> ScreenPixels(const RECT& rcScreen)
{
    const int width = rcScreen.right - rcScreen.left, height = rcScreen.bottom - rcScreen.top;
    std::vector<DWORD> pixels;
    if (width <= 0 || height <= 0)
        return pixels;
    HDC hScreen = ::GetDC(NULL);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;  // top-down rows
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hMem, &bmi, DIB_RGB_COLORS, &bits, NULL, 0);
    if (hBitmap != NULL) {
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        ::BitBlt(hMem, 0, 0, width, height, hScreen, rcScreen.left, rcScreen.top, SRCCOPY);
        ::GdiFlush();
        // Drawing calls may be held back in a batch, so the flush has to come before the bits are
        // read directly. Rows of 32-bit pixels have no padding, which is why one index runs
        // through the whole picture.
        const DWORD* copied = static_cast<const DWORD*>(bits);
        pixels.reserve(static_cast<size_t>(width) * height);
        // The top byte is no part of the colour; left in, it could make one colour count as two.
        for (int i = 0; i < width * height; ++i)
            pixels.push_back(copied[i] & 0xFFFFFF);
        ::SelectObject(hMem, hOld);
        ::DeleteObject(hBitmap);
    }
    ::DeleteDC(hMem);
    ::ReleaseDC(NULL, hScreen);
    return pixels;
}

// Stops at limit, so the answer is the smaller of the two numbers and a caller that tests for more
// than 4 needs a limit above 4. No pixels at all give 0, which a test for "at most one colour"
// takes as blank as well.
int ColourCount(const RECT& rcScreen, int limit)
{
    std::set<DWORD> colours;
    for (DWORD colour : ScreenPixels(rcScreen)) {
        if (static_cast<int>(colours.size()) >= limit)
            break;
        colours.insert(colour);
    }
    return static_cast<int>(colours.size());
}

bool ToolBarButtonRect(HWND hToolBar, int commandId, RECT& rc)
{
    // The button is named by its command id and not by its position, and the rectangle is in the
    // tool bar's client coordinates. The && chain keeps At from being used on an invalid buffer.
    CRemoteBuffer remote(hToolBar, sizeof(RECT));
    return remote.IsValid() && Ask(hToolBar, TB_GETRECT, commandId, reinterpret_cast<LPARAM>(remote.At(0))) &&
           remote.Read(0, &rc, sizeof rc);
}

bool DateTimeValue(HWND hPicker, SYSTEMTIME& value)
{
    // A picker whose check box is cleared answers GDT_NONE; the result is then false and value
    // keeps what it held.
    CRemoteBuffer remote(hPicker, sizeof(SYSTEMTIME));
    return remote.IsValid() &&
           Ask(hPicker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(remote.At(0))) == GDT_VALID &&
           remote.Read(0, &value, sizeof value);
}

std::string ListColumnText(HWND hList, int column)
{
    CRemoteBuffer remote(hList, sizeof(LVCOLUMNA) + kTextSize);
    if (!remote.IsValid())
        return std::string();
    LVCOLUMNA lvc = {};
    lvc.mask = LVCF_TEXT;
    lvc.pszText = reinterpret_cast<LPSTR>(remote.At(sizeof(LVCOLUMNA)));
    lvc.cchTextMax = kTextSize;
    remote.Write(0, &lvc, sizeof lvc);
    // A column that does not exist is refused by the list, and its heading reads as empty.
    if (!Ask(hList, LVM_GETCOLUMNA, column, reinterpret_cast<LPARAM>(remote.At(0))))
        return std::string();
    char text[kTextSize] = {};
    remote.Read(sizeof(LVCOLUMNA), text, kTextSize - 1);
    return text;
}

// The item is named inside the structure, in iItem, and the wParam stays 0. An item the box
// refuses reads as empty.
std::string ComboBoxExItemText(HWND hCombo, int item)
{
    CRemoteBuffer remote(hCombo, sizeof(COMBOBOXEXITEMA) + kTextSize);
    if (!remote.IsValid())
        return std::string();
    COMBOBOXEXITEMA cbi = {};
    cbi.mask = CBEIF_TEXT;
    cbi.iItem = item;
    cbi.pszText = reinterpret_cast<LPSTR>(remote.At(sizeof(COMBOBOXEXITEMA)));
    cbi.cchTextMax = kTextSize;
    remote.Write(0, &cbi, sizeof cbi);
    if (!Ask(hCombo, CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(remote.At(0))))
        return std::string();
    char text[kTextSize] = {};
    remote.Read(sizeof(COMBOBOXEXITEMA), text, kTextSize - 1);
    return text;
}

bool ListCellRect(HWND hList, int row, int column, RECT& rc)
{
    CRemoteBuffer remote(hList, sizeof(RECT));
    // The message takes its question in the rectangle it will fill: left says which part is wanted
    // and top is the column.
    RECT ask = {LVIR_BOUNDS, column, 0, 0};
    if (!remote.IsValid() || !remote.Write(0, &ask, sizeof ask) ||
        !Ask(hList, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(remote.At(0))) ||
        !remote.Read(0, &rc, sizeof rc))
        return false;
    // The first column's bounds are the whole row's: its right end is where the
    // second column starts.
    if (column == 0 && ListColumnCount(hList) > 1) {
        // With columns 100 and 80 wide the first cell comes back as 0 to 180; the second starts at
        // 100, so the right end becomes 100. If this second question fails, the whole row's width
        // stays.
        RECT next = {LVIR_BOUNDS, 1, 0, 0};
        if (remote.Write(0, &next, sizeof next) &&
            Ask(hList, LVM_GETSUBITEMRECT, row, reinterpret_cast<LPARAM>(remote.At(0))) &&
            remote.Read(0, &next, sizeof next))
            rc.right = next.left;
    }
    return true;
}

std::string ComboBoxExText(HWND hCombo)
{
    // A negative index means that nothing is chosen, and the text is then empty.
    const LRESULT chosen = Ask(hCombo, CB_GETCURSEL, 0, 0);
    return chosen < 0 ? std::string() : ComboBoxExItemText(hCombo, static_cast<int>(chosen));
}

}  // namespace wintest
