// Frame window bases that cooperate with the application base: each frame joins the
// application's frame list when it is created and leaves it when destroyed, closes
// the program only when it is the last visible frame, gets default small and large
// icons from its resource id, and receives APPM_LANGUAGE. Every message passes the
// hook chains of C000WndInterface, and closing is split in two: WM_CLOSE runs the
// overridable TolbakOnClose, and the close itself runs after the after hooks have
// seen WM_CLOSE, so that an after hook can still cancel it.
#pragma once
#include "tolbak/TolbakApp.h"
#include "tolbak/WndProcInterface.h"
#include <afx/frames.h>
#include <afx/docview.h>

class TOLBAK_API CTolbakFrameWndInterface
{
public:
    virtual bool TolbakPosLoadFrame(UINT resourceId, DWORD defaultStyle, CWnd* parent, CCreateContext* context);
    virtual void TolbakOnDestroy();
    virtual int TolbakOnCreate(LPCREATESTRUCT createStruct);
    // The frame's own reaction to WM_CLOSE; whether it may close is asked once,
    // by the close itself.
    virtual void TolbakOnClose();
    virtual ~CTolbakFrameWndInterface();

    CFrameWnd* TolbakGetFrameWnd();
    // Asks the active document once, ends the program when this is the main window
    // and no other frame is visible, else closes the document or destroys the frame.
    void TolbakOnCloseAfter();

protected:
    CTolbakFrameWndInterface() : m_bCloseRefused(false) {}
    // WM_CLOSE through the message map: a close procedure that refuses ends the
    // close here, and the after phase leaves the frame alone.
    void TolbakHandleClose();
    // After the after hooks: the close itself for WM_CLOSE.
    void TolbakAfterHooks(UINT message);
    static void TolbakSetDefaultIcons(CWnd* frame, UINT resourceId);
    // The visible frames that outlive this one: its own child frames (MDI children)
    // go with it and keep nothing alive.
    static int VisibleFramesAfter(CTolbakApp* app, CFrameWnd* frame);

    bool m_bCloseRefused;
};

class TOLBAK_API CTolbakMDIChildWndInterface : public CTolbakFrameWndInterface
{
};

class TOLBAK_API CTolbakMDIFrameWndInterface : public CTolbakFrameWndInterface
{
};

// What the three frame kinds share, over the framework's frame class TFrame: the
// window procedure runs through the hook chains, TFrame's own procedure and handlers
// run under them, and the after phase closes the frame on WM_CLOSE. The frame kinds
// name the template's handlers in message maps of their own.
template <class TFrame, class TInterface>
class CTolbakFrameBase : public TFrame, public TInterface, public C000WndInterface
{
public:
    BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = NULL,
                   CCreateContext* context = NULL) override
    {
        if (!TFrame::LoadFrame(resourceId, defaultStyle, parent, context))
            return FALSE;
        return this->TolbakPosLoadFrame(resourceId, defaultStyle, parent, context);
    }
    virtual LRESULT OnAppLanguage(WPARAM, LPARAM) { return 0; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return _000WindowProc(message, wParam, lParam);
    }
    LRESULT _000DefaultWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return TFrame::WindowProc(message, wParam, lParam);
    }
    bool _000AfterWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (C000WndInterface::_000AfterWindowProc(message, wParam, lParam, result))
            return true;
        this->TolbakAfterHooks(message);
        return false;
    }
    afx_msg int OnCreate(LPCREATESTRUCT createStruct)
    {
        if (TFrame::OnCreate(createStruct) == -1)
            return -1;
        return this->TolbakOnCreate(createStruct) == -1 ? -1 : 0;
    }
    afx_msg void OnDestroy()
    {
        this->TolbakOnDestroy();
        TFrame::OnDestroy();
    }
    afx_msg void OnClose() { this->TolbakHandleClose(); }
};

class TOLBAK_API CTolbakFrameWnd : public CTolbakFrameBase<CFrameWnd, CTolbakFrameWndInterface>
{
    DECLARE_DYNCREATE(CTolbakFrameWnd)
protected:
    CTolbakFrameWnd();
    DECLARE_MESSAGE_MAP()
};

// Also lives as a top-level frame when it is created without a parent window.
class TOLBAK_API CTolbakMDIChildWnd : public CTolbakFrameBase<CMDIChildWnd, CTolbakMDIChildWndInterface>
{
    DECLARE_DYNCREATE(CTolbakMDIChildWnd)
protected:
    CTolbakMDIChildWnd();

public:
    BOOL LoadFrame(UINT resourceId, DWORD defaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = NULL, CCreateContext* context = NULL) override;

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

public:
    // A top-level child has no MDI client to destroy it.
    BOOL DestroyWindow() override;

protected:
    bool HasParentWindow() const;
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class TOLBAK_API CTolbakMDIFrameWnd : public CTolbakFrameBase<CMDIFrameWnd, CTolbakMDIFrameWndInterface>
{
    DECLARE_DYNCREATE(CTolbakMDIFrameWnd)
protected:
    CTolbakMDIFrameWnd();
    DECLARE_MESSAGE_MAP()
};

// A list of windows; the library does not use it.
class TOLBAK_API CTolbakMainWndArray : public CBaseArray<CWnd*, CWnd*>
{
public:
    CTolbakMainWndArray() {}
    CTolbakMainWndArray(const CTolbakMainWndArray& other) : CBaseArray<CWnd*, CWnd*>(other) {}
};

// Makes a frame the calling thread's command-routing frame for a scope.
class TOLBAK_API CPushRoutingFrame
{
public:
    explicit CPushRoutingFrame(CFrameWnd* frame);
    ~CPushRoutingFrame();
    CPushRoutingFrame& operator=(const CPushRoutingFrame& other);

private:
    CFrameWnd* m_pOldRoutingFrame;
    _AFX_THREAD_STATE* m_pThreadState;
};
