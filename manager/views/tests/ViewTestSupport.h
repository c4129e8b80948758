// Windows for the view tests: a borderless main window of an exact client size, plain
// pane windows, and a message pump that runs until a condition holds.
#pragma once
#include <afx.h>
#include <functional>

namespace viewtest {

// Runs the thread's messages until done answers true or ms have passed; done's last answer.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 3000)
{
    const DWORD end = ::GetTickCount() + ms;
    MSG msg;
    for (;;) {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxGetThread() || !AfxGetThread()->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
        if (done())
            return true;
        if (static_cast<int>(end - ::GetTickCount()) <= 0)
            return false;
        ::Sleep(10);
    }
}

inline void Pump(DWORD ms = 100)
{
    PumpUntil([] { return false; }, ms);
}

// A borderless top-level window whose client area is exactly cx by cy, made the
// application's main window while it lives.
class CMainWindowScope {
public:
    CMainWindowScope(int cx, int cy, const char* title = "view test", DWORD style = WS_POPUP | WS_VISIBLE)
    {
        m_wnd.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                       title, style | WS_CLIPCHILDREN, CRect(10, 10, 10 + cx, 10 + cy), nullptr, 0);
        m_old = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = &m_wnd;
    }
    ~CMainWindowScope()
    {
        AfxGetApp()->m_pMainWnd = m_old;
        m_wnd.DestroyWindow();
    }
    CWnd* Get() { return &m_wnd; }

private:
    CWnd m_wnd;
    CWnd* m_old;
};

// A plain child window to put into a pane.
inline CWnd* NewPaneWindow(CWnd* parent, UINT id, bool visible = true)
{
    CWnd* wnd = new CWnd;
    wnd->CreateEx(WS_EX_CLIENTEDGE, "STATIC", "", WS_CHILD | (visible ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), parent, id);
    return wnd;
}

}  // namespace viewtest
