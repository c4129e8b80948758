// CTavrelApp: the manager's one application object. It admits one running instance,
// starts the services every window relies on (sockets, imaging, COM, the language
// object, the two link threads), creates the main frame and the document, and then
// asks the document to connect. Afterwards it receives every notice the cache relays
// (WM_UDBH_NOTIFY), hands it to the document and the main frame, keeps the connection
// state, and acknowledges the notice to the cache exactly once.
//
// The global object and WinMain live in the program (manager/shell/program), so that
// tests may build an application of their own around the same class.
#pragma once
#include <afx.h>
#include "ConnectionDialogHost.h"
#include "Udbh.h"

class CStdLdbh;
class CTavrelDoc;
class CMainFrame;
class CMsgTransHdl;
class CMsgTransHdlVirtual;

// The connection states of the application (GetLinkState).
enum ELinkState {
    LinkStateOffline = 0,
    LinkStateWaitingForCall = 1,  // server mode: the telephone system is to call in
    LinkStateConnected = 2,       // its call came in, not logged in yet
    LinkStateLoggedIn = 3,
};

// The hidden window of the application; never shown.
class CTavrelAppWnd : public CWnd {
public:
    CTavrelAppWnd() : m_pApp(NULL) {}
    BOOL CreateHidden(CWinApp* app);
    CWinApp* m_pApp;
};

// The language object and the demonstration flag of this process's application; null
// and false when the application is none (or has no language object yet).
CStdLdbh* AppLdbh();
bool AppInDemoMode();

class CTavrelApp : public CWinApp, public IUdbhLinkStateSink {
    DECLARE_DYNAMIC(CTavrelApp)
public:
    CTavrelApp();
    virtual ~CTavrelApp();

    // The application of this process, null when it is not a CTavrelApp.
    static CTavrelApp* GetApp();

    // Accessors used across the manager (user-interface thread).
    CStdLdbh* GetLdbh() const { return m_pLdbh; }
    CString GetAppFolder() const { return m_appFolder; }
    CTavrelDoc* GetDocument() const;
    CMainFrame* GetMainFrame() const;
    bool IsDemoMode() const { return m_bDemoMode; }
    void SetDemoMode(bool demo) { m_bDemoMode = demo; }
    int GetLinkState() const { return m_nLinkState; }
    void SetLinkState(int state) override { m_nLinkState = state; }
    CMsgTransHdl* GetMsgTransHdl() const { return m_pMsgTransHdl; }
    CMsgTransHdlVirtual* GetMsgTransHdlVirtual() const { return m_pMsgTransHdlVirtual; }

    // The password of the command line ("/P:"), upper-cased; empty when none or once
    // a log-in took it. It is never shown or logged.
    CString GetPasswordOption() const { return m_passwordOption; }
    CString GetStartPassword() const { return m_passwordOption; }
    // Whether "/C:YES" asked for an automatic log-in; cleared by the call.
    bool TakeAutoConfirm();
    // Overwrites and forgets the command line's password (after the first log-in).
    void WipePasswordOption();

    // Binds the document's cache to the real link or the demonstration system and
    // starts the log-in; whether the request was posted.
    bool LogIn(const CString& password, bool demo);
    // What the connection dialogs need of the application.
    IConnectionDialogHost& GetConnectionHost();

    // The value of the first argument that contains key (compared without case),
    // upper-cased, less its first three characters; empty when none.
    CString GetCommandLineOption(LPCTSTR key) const;
    static CString FindCommandLineOption(int argc, char* const* argv, LPCTSTR key);

    // Sends WM_PANE_FOCUS_ENTER to the view that holds the focus (or its nearest view
    // ancestor); whether a pane took it.
    BOOL ForwardPaneFocus(HWND messageWindow, bool backward);

    // One relayed notice of the cache: document, main frame, connection state,
    // acknowledgement. block: the cache's heap MSG (notice id, wParam, lParam).
    void HandleUdbhNotice(WPARAM kind, MSG* block);

    // Test seam: a language object without a database or a link (the application
    // owns it when owned), and the link threads a test starts itself (or none).
    void UseLanguage(CStdLdbh* ldbh, bool owned);
    void UseLinkThreads(CMsgTransHdl* link, CMsgTransHdlVirtual* demo);
    // A document the test made, found when the template holds none.
    void UseDocument(CTavrelDoc* doc) { m_pTestDocument = doc; }

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Tells the cache that the views' requests of this round are all made.
    BOOL OnIdle(LONG lCount) override;

protected:
    // Acknowledges a notice to the cache; tests count the acknowledgements.
    virtual void AcknowledgeNotice(CUdbh* udbh, WPARAM kind, MSG* block);
    // The connection state machine of step 3 of a relayed notice.
    void MoveLinkState(UINT notice, WPARAM wParam);
    // A request without payload to the real link thread.
    virtual void PostToRealLink(UINT message);

    afx_msg void OnStartConnect(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUdbhNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLanguageChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAppAbout();
    afx_msg void OnUpdateLanguageList(CCmdUI* pCmdUI);
    afx_msg void OnLanguage(UINT nID);
    afx_msg void OnUpdateLanguage(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    class CConnectionHost;
    class CLanguageTexts;
    bool StartLinkThreads();
    void StopLinkThreads();
    void ReleaseLanguage();
    // The row of the Language table that is current (row 0 when none matches).
    int CurrentLanguageRow();

    CStdLdbh* m_pLdbh;
    bool m_bOwnsLdbh;
    CString m_appFolder;
    CSingleDocTemplate* m_pDocTemplate;
    CTavrelAppWnd* m_pAppWnd;
    bool m_bDemoMode;
    int m_nLinkState;
    CMsgTransHdl* m_pMsgTransHdl;
    CMsgTransHdlVirtual* m_pMsgTransHdlVirtual;
    bool m_bOwnsLinkThreads;
    // The real link thread is suspended while the demonstration system is in use.
    bool m_bRealLinkSuspended;
    CString m_passwordOption;
    bool m_bAutoConfirm;
    WSADATA m_wsaData;
    HANDLE m_hInstanceMutex;
    CConnectionHost* m_pConnectionHost;
    CTavrelDoc* m_pTestDocument;
    CLanguageTexts* m_pLanguageTexts;
};
