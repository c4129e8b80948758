/*
 * Gives a listener object a window through which it can receive messages. CreateMessageWindow
 * makes the window and ties it to the listener; WindowProc then offers each message to the
 * listener first and hands it to MFC only when the listener declines.
 */
#include "tolbak/MessageWindow.h"

CMessageWindowListener::~CMessageWindowListener() {}

bool CMessageWindowListener::CreateMessageWindow(LPCSTR windowClass)
{
    CMessageWindow* window = new (std::nothrow) CMessageWindow;
    if (!window)
        return false;
    m_pMessageWindow = window;
    // CreateEx already sends messages through WindowProc, so the listener must be set first to see
    // them.
    window->MessageWindowSetListener(this);
    if (window->CreateEx(0, windowClass, NULL, 0, 0, 0, 0, 0, NULL, NULL, NULL))
        return true;
    // No window came: the listener keeps no object that stands for none.
    m_pMessageWindow = NULL;
    delete window;
    return false;
}

CWnd* CMessageWindowListener::GetMessageWindow()
{
    return m_pMessageWindow;
}

LRESULT CMessageWindowListener::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_pMessageWindow ? m_pMessageWindow->SendMessage(message, wParam, lParam) : 0;
}

LRESULT CMessageWindowListener::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_pMessageWindow ? m_pMessageWindow->PostMessage(message, wParam, lParam) : 0;
}

LRESULT CMessageWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pListener && m_pListener->OnMessageWindowMessage(message, wParam, lParam))
        return 1;
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CMessageWindow::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}
