// CTavrelDoc: the manager's single document, owner of the connection to the telephone
// system and of its configuration: the catalogue CPbxFormat, the cache thread CUdbh,
// the view registry, the value exchange and the numbering-plan check. It runs the
// commands of a connection (connect, disconnect, undo, redo, update to the system,
// numbering-plan validation, factory reset) and turns the link notices the
// application relays into messages for the user and hints for all views.
//
// There is no file behind it: saving means writing the edits to the telephone system.
#pragma once
#include <afx.h>
#include <functional>
#include "NumberingPlan.h"
#include "PbxViewInfo.h"
#include "Udbh.h"
#include "UdbhChangeLedger.h"
#include "ValueHintBatch.h"

class CStdDDX;
class CTavrelDoc;

// The document's hidden window: replays deferred broadcasts (WM_DEFERRED_UPDATE_VIEWS).
class CTavrelDocWnd : public CWnd {
public:
    CTavrelDocWnd() : m_pDoc(NULL) {}
    BOOL CreateHidden(CTavrelDoc* doc);
    CTavrelDoc* m_pDoc;

protected:
    afx_msg LRESULT OnDeferredUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// The view class the document template names; the main frame builds its own client
// area and never creates one.
class CTavrelView : public CView {
    DECLARE_DYNCREATE(CTavrelView)
public:
    void OnDraw(CDC*) override {}
};

class CTavrelDoc : public CDocument, public INumberingPlanSource, public IUdbhEditObserver {
    DECLARE_DYNCREATE(CTavrelDoc)
public:
    CTavrelDoc();
    virtual ~CTavrelDoc();

    // Accessors.
    CPbxFormat* GetPbxFormat() const { return m_pFormat; }
    CUdbh* GetUdbh() const { return m_pUdbh; }
    CPbxViewInfo* GetViewInfo() const { return m_pViewInfo; }
    CStdDDX* GetStdDDX() const { return m_pStdDDX; }
    CNumberingPlan* GetNumberingPlan() const { return m_pNumberingPlan; }
    CTavrelDocWnd* GetDocWnd() { return &m_docWnd; }
    CView* GetKeeperView() const { return m_pKeeperView; }

    // State queries.
    bool IsConnected() const;
    bool IsReady() const;
    bool IsExporting() const;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    bool CanUndo() const;
    bool CanRedo() const;
    bool IsTransferRunning() const { return m_nTransferRunning != 0; }

    // Flags other windows set.
    void SetQuitAfterRelease(bool quit) { m_bQuitAfterRelease = quit; }
    bool IsQuitAfterRelease() const { return m_bQuitAfterRelease; }
    // The numbering-plan check window tells when it closes (open false) and is forgotten.
    void SetCheckWindowOpen(bool open);
    bool IsCheckWindowOpen() const { return m_bCheckWindowOpen; }
    CFrameWnd* GetCheckWindow() const { return m_pCheckWindow; }
    // Set by a form after a change that needs a new log-in: the end of the write disconnects.
    void SetDisconnectAfterWrite(bool disconnect) { m_bDisconnectAfterWrite = disconnect; }

    // Operations (user-interface thread).
    // connect true: the log-in dialog (false when cancelled); false: log out. Nothing
    // when already in the asked state.
    bool Connect(bool connect);
    // open: the log-in dialog's answer; close: asks the cache to log out.
    virtual bool RequestLink(bool open);
    // Whether the caller may leave the current state (view change, disconnect, exit).
    // "Yes" to the save question starts the write and answers false: the caller stays
    // until the write has ended completely with nothing left modified, and then
    // afterWrite runs (a write that fails or leaves changes keeps the user where he is).
    bool ConfirmPendingChanges(std::function<void()> afterWrite = nullptr);
    // Whether the program may end offline: edits kept from a lost connection (waiting
    // for the next log-in to their system) end with it, so the user is asked first.
    bool ConfirmDropKeptEdits();
    bool UpdateSystem();
    bool ExportChanges();
    bool CheckNumberingPlan();
    void ShowNumberingPlanCheck();
    void FactoryReset();
    void PostUpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint);
    void ApplyItemUpdates(CTI_CFG_ID item, int row, int column);
    DWORD GetDataTypeValueAt(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int index, int unused = 0);
    void OnLinkNotification(WPARAM kind, UINT notice, WPARAM wParam, LPARAM lParam);
    // The save question: IDYES, IDNO or IDCANCEL.
    virtual int AskSaveChanges();
    // A message made of a text of its own (a language text with a number in it).
    virtual void ShowTextMessage(const CString& text, UINT type);

    // The edits the system does not hold yet; kept across a lost connection and put
    // back once the same system was read again.
    const CUdbhChangeLedger& GetChangeLedger() const { return m_changes; }
    void OnRecordedEdit(CTI_CFG_ID item, int row, int column, const VARIANT& before, const VARIANT& value) override;

    // Broadcasts that the views and the frame share.
    void EnableViews(bool enable);
    // A broadcast that may enable or disable the views; the keyboard focus a disabled
    // view loses comes back when they are enabled.
    void UpdateViewsKeepingFocus(CObject* hint);

    // Test seam: a cache the test started (no link thread, no log-in) and its catalogue.
    void UseCache(CUdbh* udbh, CPbxFormat* format);

    // The classes of the numbering-plan check window and its list, given by the program
    // (manager/shell/program) or a test; without them the check runs and no window opens.
    static CRuntimeClass* s_pCheckFrameClass;
    static CRuntimeClass* s_pCheckViewClass;

    BOOL OnNewDocument() override;
    BOOL SaveModified() override;
    BOOL DoFileSave() override;
    void Serialize(CArchive&) override {}

    // INumberingPlanSource: the check reads the cache and the catalogue.
    int GetCellCount(CTI_CFG_ID item) override;
    bool GetValue(CTI_CFG_ID item, int row, int column, VARIANT& value) override;
    int GetTypeCount(CTI_CFG_DATA_TYPE type) override;
    bool FormatValue(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CString& text, long index) override;
    void ShowMessage(UINT id, UINT type) override;

    // Commands.
    afx_msg void OnEditUndo();
    afx_msg void OnEditRedo();
    afx_msg void OnUpdateEditUndo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEditRedo(CCmdUI* pCmdUI);
    afx_msg void OnUpdateToSystem();
    afx_msg void OnUpdateUpdateToSystem(CCmdUI* pCmdUI);
    afx_msg void OnNumberingPlan();
    afx_msg void OnUpdateNumberingPlan(CCmdUI* pCmdUI);
    afx_msg void OnConnect();
    afx_msg void OnUpdateConnect(CCmdUI* pCmdUI);
    afx_msg void OnDisconnect();
    afx_msg void OnUpdateDisconnect(CCmdUI* pCmdUI);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The registry asks the main frame whether restricted mode is on.
    class CRestrictedMode : public IRestrictedMode {
    public:
        bool IsRestrictedMode() const override;
    };

    bool CreateCacheThread();
    void LinkCacheToRealLink();
    void CreateKeeperView();
    void BroadcastNotice(WPARAM kind, UINT notice, WPARAM wParam, LPARAM lParam);
    void OnCacheHint(CObject* hint);
    // Broadcasts the value hints gathered from the cache, if any wait.
    void FlushValueHints();
    static bool IsCacheNoticeNext();
    void OnLoginRefused(WPARAM wParam, LPARAM lParam);
    void OnSystemParams(WPARAM wParam);
    void OnWriteDone(WPARAM wParam);
    void OnConnectionEnded(UINT messageId);
    void BroadcastQuit();
    void OnElementAnswered(EUdbhElementAnswer answer);
    void OnItemsRead();
    // Asks the cache for the items of kept edits that it does not hold yet, and for the
    // kept cells of items read cell by cell: true while any is awaited (the edits go
    // back once they are in).
    bool ReadKeptItems();
    bool HasPendingEdits() const;
    bool AreKeptEditsAwaitingRead() const;
    void ClearHistory();
    void ShowText(UINT id, UINT type);
    // Runs what waited for the write (ConfirmPendingChanges), once.
    void RunAfterWrite();

    CRestrictedMode m_restrictedMode;
    bool m_bQuitAfterRelease;
    bool m_bCheckWindowOpen;
    CPbxViewInfo* m_pViewInfo;
    CStdDDX* m_pStdDDX;
    CView* m_pKeeperView;
    CPbxFormat* m_pFormat;
    CUdbh* m_pUdbh;
    CNumberingPlan* m_pNumberingPlan;
    CTavrelDocWnd m_docWnd;
    CValueHintBatch m_valueHints;
    int m_nTransferRunning;
    CFrameWnd* m_pCheckWindow;
    bool m_bDisconnectAfterWrite;
    bool m_bModifiedFlag;
    // What the user asked for before the save question's write: it runs once the
    // write ended completely.
    std::function<void()> m_afterWrite;
    CUdbhChangeLedger m_changes;
    bool m_bRecordingEdits;
    // The system whose values the kept edits change; they go back only to it.
    CString m_changesSystem;
    CString m_connectedSystem;
    bool m_bReconcileAfterRead;
    // Reads of the system that may still bring the kept edits' items after the log-in
    // (the first screen shown need not hold them).
    int m_nKeptItemReadsLeft;
    // The user asked for the write while the kept edits waited for their items.
    bool m_bUpdateAfterReconcile;
};
