// An invisible top-level window whose every message is first offered to a listener
// object, which owns the window and sends or posts to it.
#pragma once
#include "tolbak/export.h"

class CMessageWindow;

class TOLBAK_API CMessageWindowListener
{
public:
    CMessageWindowListener() : m_pMessageWindow(NULL) {}
    CMessageWindowListener(const CMessageWindowListener& other) : m_pMessageWindow(other.m_pMessageWindow) {}
    CMessageWindowListener& operator=(const CMessageWindowListener& other)
    {
        m_pMessageWindow = other.m_pMessageWindow;
        return *this;
    }

    CWnd* GetMessageWindow();
    void GetMessageWindow(CMessageWindow*& window) { window = m_pMessageWindow; }
    // Both answer 0 while there is no window.
    LRESULT SendMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT PostMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    virtual ~CMessageWindowListener();
    // A hidden top-level window of the given class with this object as its listener.
    virtual bool CreateMessageWindow(LPCSTR windowClass);

public:
    // True: handled, the window answers 1 and the framework does not see the message.
    virtual bool OnMessageWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    CMessageWindow* m_pMessageWindow;   // not deleted by the listener
};

class TOLBAK_API CMessageWindow : public CWnd
{
public:
    CMessageWindow() : m_pListener(NULL) {}
    void MessageWindowSetListener(CMessageWindowListener* listener) { m_pListener = listener; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CMessageWindowListener* m_pListener;
};
