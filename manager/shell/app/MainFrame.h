// CMainFrame: the manager's main window. It owns the menu, tool and status bars (with
// the progress bar and the indicators), the outlook bar, the caption bar and the nest
// of split views of the client area (navigation tree, work area). It shows the state
// of the connection, runs the commands that are not the document's (backup and
// restore, factory configuration, system information, server settings and server
// mode, software update, folder list, restricted view tree, wizard, help) and ends the
// program on request. It hears the document's broadcasts through the keeper view
// (WM_FRAME_STATE_REQUEST) and the link notices from the application.
#pragma once
#include <afx.h>
#include <xt.h>
#include <functional>
#include <map>
#include "Animation.h"
#include "DBInterface.h"
#include "FrameWndLangInterface.h"
#include "PbxViewInfo.h"
#include "StdOutBarCtrl.h"

class CTavrelDoc;
class CItemTreeView;
class CStdSplitView;
class CHtmWnd;

class CMainFrame : public CXTFrameWnd,
                   public CXTFrameImpl,
                   public CDBInterface,
                   public CFrameWndLangInterface,
                   public IRestrictedMode {
    DECLARE_DYNCREATE(CMainFrame)
public:
    typedef _PbxViewInfo::EView EView;
    typedef _PbxViewInfo::CViewMapItem CViewMapItem;

    CMainFrame();
    virtual ~CMainFrame();

    // The main frame of this thread, null when the main window is none.
    static CMainFrame* GetMainFrame();

    // Relayed link notices (from the application).
    virtual void OnLinkNotification(WPARAM kind, UINT notice, WPARAM wParam, LPARAM lParam);
    virtual bool IsSwitchingView() const { return m_bSwitchingView; }

    // Shows the frame with its saved bar state and placement (always SW_SHOWNORMAL).
    void RestorePlacement(int nCmdShow);
    bool IsRestrictedMode() const override { return m_bRestrictedMode; }
    void SetKeyProgrammingPending(bool pending) { m_bKeyProgrammingPending = pending; }
    bool IsLinkConnected() const;
    CTavrelDoc* GetTavrelDoc() const { return m_pDocument; }

    // The work area.
    EView GetCurrentView() const { return m_currentView; }
    void SetCurrentView(EView view) { m_currentView = view; }
    bool ShowView(CTavrelDoc* doc, EView view);
    bool SelectView(CTavrelDoc* doc, CViewMapItem* record, CViewMapItem* target);
    bool SelectViewItem(CTavrelDoc* doc, CViewMapItem* record, CViewMapItem* target);
    bool ActivateView(CTavrelDoc* doc, CViewMapItem* record);
    bool CloseCurrentView(CTavrelDoc* doc);
    void CreateScreen(CTavrelDoc* doc, CViewMapItem* record);
    void BuildScreen(CTavrelDoc* doc, CViewMapItem* record, CWnd* screen);
    void ClearView();
    void OpenWizard();
    bool IsWizardShown() const { return m_bWizardShown; }
    void UpdateCaption();
    // The caption bar names the record (its caption text and tree icon); none shows
    // the empty caption.
    void ShowCaption(const CViewMapItem* record);
    void RefreshIdleCaption();
    // The window shown in the work area, null when none.
    CWnd* GetCurrentViewWindow() const;
    CItemTreeView* GetTreeView() const { return m_pTreeView; }
    HWND GetCaptionBar() const { return m_wndCaption.GetSafeHwnd(); }
    // The folder list fitted to its entries: as wide as the person left it (by default or
    // by dragging its bar), wider where its entries need more, up to a third of the
    // window; it shrinks again when entries of another language need less. A hidden
    // folder list is fitted when it shows again.
    void FitTreePane();

    // The outlook bar.
    void FillOutlookBar(CTavrelDoc* doc);
    const CStdOutBarCtrl& GetOutlookBar() const { return m_wndOutBar; }

    // Status bar.
    void StartProgress(int step);
    void StepProgress();
    void StopProgress();
    void ShowReady();
    void SetStatusText(UINT textId);
    int GetProgressPosition() const;
    // The progress bar's next position: it wraps to 0 after 100 and never stops by itself.
    static int NextProgressPosition(int position, int step);

    // Help.
    CString GetHelpPage() const { return m_helpPage; }

    // After the next write to the system ended completely, run what the user asked
    // for before it (a view switch, a disconnect, closing the program).
    void SetSkipConfirmation(bool skip) { m_bSkipConfirmation = skip; }

    // The views are disabled while the system is busy, and a disabled window loses the
    // keyboard focus for good: the document has the frame note the focus before it
    // disables them and give it back once they are enabled again.
    void KeepFocusWhileDisabled();
    void ReturnKeptFocus();

protected:
    void WidenForToolBar();
    void ShowPictureOnlyButtons();
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void GetMessageString(UINT nID, CString& rMessage) const override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnLanguageChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFrameStateRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetBusy(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowEmptyView(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaneFocusEnter(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOutBarNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCaptionClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCaptionButton(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);

    afx_msg void OnSaveBackup();
    afx_msg void OnRestoreBackup();
    afx_msg void OnFactoryConfiguration();
    afx_msg void OnUpdateNotDemoAndConnected(CCmdUI* pCmdUI);
    afx_msg void OnPbxInformation();
    afx_msg void OnUpdateConnected(CCmdUI* pCmdUI);
    afx_msg void OnWizard();
    afx_msg void OnUpdateWizard(CCmdUI* pCmdUI);
    afx_msg void OnServerSettings();
    afx_msg void OnUpdateServerSettings(CCmdUI* pCmdUI);
    afx_msg void OnServerMode();
    afx_msg void OnUpdateServerMode(CCmdUI* pCmdUI);
    afx_msg void OnSoftwareUpdate();
    afx_msg void OnUpdateSoftwareUpdate(CCmdUI* pCmdUI);
    afx_msg void OnFolderList();
    afx_msg void OnRestrictedMode();
    afx_msg void OnHelp();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateIndicatorOnline(CCmdUI* pCmdUI);
    afx_msg void OnUpdateIndicatorMode(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

public:
    // What the frame does for a relayed notice and for a broadcast; also reached by
    // tests without windows of their own.
    void UpdateConnectionUi();
    void RunFirstTimeWizardCheck();
    void OpenHelpWindow(const CString& address, bool internal);
    // The help address of a screen (the help file, and the screen's page when it has
    // one); page: the page part, or the file name for a screen without a page.
    static CString BuildHelpAddress(const CString& folder, EView view, CString& page);
    // The help window this frame opened, null once it is closed.
    CHtmWnd* GetHelpWindow() const;

private:
    enum { kLayoutOuter = 1, kLayoutInner = 2, kLayoutWork = 4, kLayoutHost = 8 };
    void LayOut(int which, int minimum = -1);
    bool CreateCaptionBar();
    void SetToolBarTexts();
    void FitModeIndicator();
    void ShowTreePane(bool show);
    void RefillTree();
    // Whether the active view allows undo (redo) and the document can.
    bool ActiveViewCanUndo(bool redo);
    bool DoShowView(CTavrelDoc* doc, EView view);
    bool CreateOutlookBar();
    void AddOutlookFolder(int folder, int& itemCounter, CTavrelDoc* doc, EView node);
    void ToggleFolderList(bool onlyShow);
    void EndModalPopupWithAbort();

    bool m_bRestrictedMode;
    EView m_currentView;
    CViewMapItem* m_pCurrentRecord;
    CViewMapItem* m_pSwitchingTo;
    CTavrelDoc* m_pDocument;
    HWND m_hHelpWnd;
    CCriticalSection m_viewSwitchLock;
    bool m_bBusy;
    bool m_bWizardShown;
    CXTStatusBar m_wndStatusBar;
    CXTToolBar m_wndToolBar;
    CStdOutBarCtrl m_wndOutBar;
    CXTCaption m_wndCaption;
    CXTWindowPos m_windowPos;
    CImageList m_largeImages;
    CImageList m_smallImages;
    std::map<int, int> m_iconMap;
    CFont m_captionFont;
    int m_nProgressStep;
    CProgressCtrl m_wndProgress;
    CStdSplitView* m_pOuterSplit;
    CStdSplitView* m_pInnerSplit;
    CStdSplitView* m_pTreeSplit;
    CStdSplitView* m_pWorkSplit;
    CStdSplitView* m_pViewHost;
    CItemTreeView* m_pTreeView;
    bool m_bConfirmFolderDelete;
    bool m_bConfirmShortcutDelete;
    bool m_bSwitchingView;
    CAnimation m_busyCursor;
    bool m_bKeyProgrammingPending;
    CString m_helpPage;
    bool m_bSkipConfirmation;
    int m_nTabNesting;
    HWND m_hWndKeptFocus;
    // The folder list's width the person chose, and the one the last fit gave it: a
    // width other than that one was dragged.
    int m_nTreeChosenWidth;
    int m_nTreeFittedWidth;
};
