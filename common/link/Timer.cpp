/*
 * Start creates the window on first use and arms a timer on it; WM_TIMER then reaches OnTimer,
 * which hands the id to the callback last passed to Start.
 */
#include "Timer.h"

BEGIN_MESSAGE_MAP(CTimer, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CTimer::CTimer() : m_pCallback(NULL) {}

CTimer::~CTimer() {
    if (m_hWnd != NULL)
        DestroyWindow();
}

BOOL CTimer::EnsureWindow() {
    if (m_hWnd != NULL)
        return TRUE;
    LPCTSTR className = AfxRegisterWndClass(0, 0, 0, 0);
    return CreateEx(0, className, _T(""), 0, 0, 0, 0, 0, NULL, NULL);
}

UINT_PTR CTimer::Start(UINT nTimerId, UINT nElapseMs, CBase* pCallback) {
    if (!EnsureWindow()) {
        m_pCallback = pCallback;
        return 0;
    }
    UINT_PTR result = ::SetTimer(m_hWnd, nTimerId, nElapseMs, NULL);
    // Setting this after SetTimer loses no tick: WM_TIMER arrives only once the thread pumps
    // messages again.
    m_pCallback = pCallback;
    return result;
}

BOOL CTimer::Stop(UINT nTimerId) {
    if (m_hWnd == NULL)
        return 0;
    return ::KillTimer(m_hWnd, nTimerId);
}

void CTimer::OnTimer(UINT_PTR nIDEvent) {
    Default();
    if (m_pCallback != NULL)
        m_pCallback->OnTimer(static_cast<UINT>(nIDEvent), 0);
}
