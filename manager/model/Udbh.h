// The configuration cache: a thread between the user-interface thread and the link
// thread. Views ask it for items (batched for 200 ms; the demonstration system's
// reads go out once the user-interface thread is idle), read and edit cells through
// it, undo and redo edits, and write the net changes to the telephone system. It
// relays every notice of the link thread to the user-interface thread and does the
// follow-up once that thread has handled it.
//
// The user-interface thread calls the reads, writes, undo, export and factory
// operations directly while the cache thread stores what arrives; one recursive
// lock guards all the cache's shared state (value map and entries, log, pending
// items and cells, factory map and requests, flags), so both may call at any time.
#pragma once
#include "PbxFormat.h"
#include "UdbhCfgInfo.h"
#include "UdbhOperationQueue.h"
#include "UdbhFactoryStandardRequest.h"
#include "UdbhMessages.h"
#include "StdVariant.h"
#include "StdViewUpdateHint.h"
#include <atomic>

class CUdbh;

// The hidden window of the cache thread that carries its two timers.
class CUdbhWnd : public CWnd {
public:
    explicit CUdbhWnd(CUdbh* udbh = nullptr) : m_udbh(udbh) {}
    CUdbh* m_udbh;

protected:
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnNotifyDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

// Receives the connection state that the cache sets when server mode changes
// (0 offline, 1 waiting for the call); the application implements it.
class IUdbhLinkStateSink {
public:
    virtual ~IUdbhLinkStateSink() {}
    virtual void SetLinkState(int state) = 0;
};

// Hears every edit the cache records in its log, on the thread that made it: the
// document keeps them until the telephone system holds them, also when the cache
// drops its log because the connection ended.
class IUdbhEditObserver {
public:
    virtual ~IUdbhEditObserver() {}
    // before: what the cell held before this edit.
    virtual void OnRecordedEdit(CTI_CFG_ID item, int row, int column, const VARIANT& before, const VARIANT& value) = 0;
};

class CUdbh : public CWinThread {
    DECLARE_DYNCREATE(CUdbh)
public:
    typedef CUdbhCfgInfo CPbxCfgInfo;
    typedef CUdbhCfgInfoMap CPbxCfgInfoMap;
    typedef CUdbhOperationItem COperationItem;
    typedef CUdbhOperationQueue COperationQueue;
    typedef CUdbhFactoryStandardRequest CFactoryStandardRequest;
    typedef EUdbhUpdateProperty EUpdateProperty;

    enum ETimer { TimerBatch = 0, TimerCellWatchdog = 1 };
    static constexpr UINT kBatchDelay = 200;
    static constexpr UINT kCellWatchdogDelay = 1500;

    CUdbh();
    virtual ~CUdbh();

    // Lifetime.
    bool Init(CWinThread* linkThread, CWinThread* userInterfaceThread, CPbxFormat* format);
    // The demonstration system answers reads only: with demonstration set, requests
    // that only the real system answers (factory values) are not waited for.
    void SetTransactionThread(CWinThread* linkThread, bool demonstration = false);
    void SetLinkStateSink(IUdbhLinkStateSink* sink) { m_linkStateSink = sink; }
    void SetEditObserver(IUdbhEditObserver* observer) { m_editObserver = observer; }
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Requests of the views.
    bool RequestData(const CMsgUsrIPbxIImportRowArray& rows);
    bool ReleaseData(const CMsgUsrIPbxIImportRowArray& rows);
    bool ReleaseItem(CTI_CFG_ID item);
    // Called by the user-interface thread whenever it has handled all its messages. A
    // screen asks for its items view by view while it is built; the batch delay gathers
    // them into one read, which a real line needs. The demonstration system answers from
    // memory: once the screen is built its batch is complete, and it is read now.
    void OnRequesterIdle();

    // Reads.
    bool GetValue(CTI_CFG_ID item, int row, int column, VARIANT& value);
    bool GetValueEx(CTI_CFG_ID item, int row, int column, CTI_CFG_DATA_TYPE& valueType, VARIANT& value);
    CTI_CFG_DATA_TYPE GetValueDataType(CTI_CFG_ID item);
    CTI_CFG_DATA_TYPE GetRowDataType(CTI_CFG_ID item);
    CTI_CFG_DATA_TYPE GetColumnDataType(CTI_CFG_ID item);
    void SetValueDataType(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type);
    int GetMaxRow(CTI_CFG_ID item);
    int GetCellCount(CTI_CFG_ID item);
    bool FindColumns(CTI_CFG_ID item, int row, const VARIANT& value, CDWordArray& columns);
    // The entry's set; the pointer is valid while the entry is cached. Prefer the
    // copying form from another thread.
    CFlags<EUpdateProperty>* GetUpdateProperties(CTI_CFG_ID item);
    bool GetUpdateProperties(CTI_CFG_ID item, CFlags<EUpdateProperty>& properties);
    BYTE GetItemAttributes(CTI_CFG_ID item);
    int GetReferenceCount(CTI_CFG_ID item);
    // The cached item is read cell by cell, each cell when it is first read (GetValueEx).
    bool IsOnDemand(CTI_CFG_ID item);

    // Writes.
    bool SetValue(CTI_CFG_ID item, int row, int column, const VARIANT& value, bool notify, bool force, bool record,
                  bool amend);
    bool SetListValue(CTI_CFG_ID item, int row, int column, const CStdVariant& cell, bool notify);
    bool SetString(CTI_CFG_ID item, int row, int column, const char* text, bool notify);
    bool SetLong(CTI_CFG_ID item, int row, int column, long number, bool notify);

    // Undo and export.
    bool Undo(COperationItem& operation);
    bool Redo(COperationItem& operation);
    bool CanUndo();
    bool CanRedo();
    void ClearHistory();
    bool IsModified();
    CMsgUsrIPbxIExport* BuildExportMessage();
    void Export();
    bool IsExporting();

    // Factory standard.
    void SetFactoryStandard(CFactoryStandardRequest& request);
    virtual bool StoreFactoryStandardItems(const CMsgPbxIUsrIImport& import);
    bool GetFactoryStandardValue(CTI_CFG_ID item, int row, int column, VARIANT& value);
    int GetPendingFactoryRequestCount();

    // Log-in and connection.
    void LogIn(const char* password);
    void EndSession();
    void FactoryReset();
    void SetServerMode(bool on);
    void RequestSystemParams();
    void RequestDataTypes();
    bool IsConnected();
    bool IsReady();

    // Notification.
    void Acknowledge(WPARAM kind, LPARAM block);
    void PostToGui(WPARAM kind, UINT message, WPARAM wParam, LPARAM lParam);
    void RelayNotice(UINT message, WPARAM wParam, LPARAM lParam) { PostToGui(UdbhNoticeRelay, message, wParam, lParam); }

    // Cache thread side.
    virtual bool StoreItems(const CMsgPbxIUsrIImport& import, bool create);
    void OnTimer(UINT_PTR id);
    bool SendReadRequests();
    // Drops an item's entry and what is remembered of its cells (the lock held).
    void RemoveEntry(CTI_CFG_ID item);
    // Remembers the pending cells that the read left without a value (the lock held).
    void NoteCellsWithoutValue();

    virtual void OnWriteDone(WPARAM wParam, LPARAM lParam);
    virtual void OnWriteItemUnsent(WPARAM wParam, LPARAM lParam);
    virtual void OnItemAccepted(WPARAM wParam, LPARAM lParam);
    virtual void OnItemValue(WPARAM wParam, LPARAM lParam);
    virtual void OnItemRejected(WPARAM wParam, LPARAM lParam);
    virtual void OnItemData(WPARAM wParam, LPARAM lParam);
    virtual void OnReadItemsDone(WPARAM wParam, LPARAM lParam);
    virtual void OnReadCellsDone(WPARAM wParam, LPARAM lParam);
    virtual void OnItemError(WPARAM wParam, LPARAM lParam);
    virtual void OnNoticeC14(WPARAM wParam, LPARAM lParam);
    virtual void OnDataType(WPARAM wParam, LPARAM lParam);
    virtual void OnDataTypesEnd(WPARAM wParam, LPARAM lParam);
    virtual void OnNoticeC07(WPARAM wParam, LPARAM lParam);
    virtual void OnSystemParams(WPARAM wParam, LPARAM lParam);
    virtual void OnLoginRefused(WPARAM wParam, LPARAM lParam);
    virtual void OnLoginAccepted(WPARAM wParam, LPARAM lParam);
    virtual void OnEndSessionRefused(WPARAM wParam, LPARAM lParam);
    virtual void OnSessionEnded(WPARAM wParam, LPARAM lParam);
    virtual void OnItemDataEx(WPARAM wParam, LPARAM lParam);
    virtual void OnNoticeC21(WPARAM wParam, LPARAM lParam);
    virtual void OnNoticeC22(WPARAM wParam, LPARAM lParam);
    virtual void OnTimeout(WPARAM wParam, LPARAM lParam);
    virtual void OnConnectionLost(WPARAM wParam, LPARAM lParam);
    virtual void OnNoticeC26(WPARAM wParam, LPARAM lParam);
    virtual void OnNotifyDone(WPARAM wParam, LPARAM lParam);
    virtual void OnCallRefused(WPARAM wParam, LPARAM lParam);
    virtual void OnCallReleased(WPARAM wParam, LPARAM lParam);
    virtual void OnChannelIndicated(WPARAM wParam, LPARAM lParam);
    virtual void OnChannelClosed(WPARAM wParam, LPARAM lParam);
    virtual void OnChannelCloseAck(WPARAM wParam, LPARAM lParam);
    virtual void OnItemErrorEx(WPARAM wParam, LPARAM lParam);
    void OnImportRows(WPARAM wParam, LPARAM lParam);
    void OnSendReads(WPARAM wParam, LPARAM lParam);

    // Set by the list framework while a factory reset of item 64 runs; the
    // document's undo and redo commands are disabled while it is set.
    bool m_undoBlocked;

protected:
    DECLARE_MESSAGE_MAP()

private:
    class CLock {
    public:
        explicit CLock(CCriticalSection& section) : m_section(section) { m_section.Lock(); }
        ~CLock() { m_section.Unlock(); }
        CLock(const CLock&) = delete;
        CLock& operator=(const CLock&) = delete;

    private:
        CCriticalSection& m_section;
    };

    // Posts a heap payload to the link thread; the payload is freed when the post fails.
    template <class T>
    bool PostToLink(UINT message, T* payload);
    bool PostToLink(UINT message);
    void PostHint(CStdViewUpdateHint* hint);
    CStdViewUpdateHint* NewHint(CStdViewUpdateHint::EType type);
    void PostEnableBusyHint(bool withImportStarted, bool enable, bool busy);
    void NotifyItemsChanged(const CMsgPbxIUsrIImport& import);
    void Reset();
    void ResetAndRelay(UINT message, WPARAM wParam, LPARAM lParam);
    void ForgetPreviousSystem();
    // Sets the cells whose factory values are known; those the cache refuses go to refused.
    void ServeFactoryRequest(CFactoryStandardRequest& request, CFactoryStandardRequest& refused);
    void ReportRefusedFactoryCells(const CFactoryStandardRequest& refused);
    void DropEmptyFactoryRequests();
    void DropPendingFactoryRequests();
    void DropUnservableFactoryCells();
    void RequestCachedItemsAgain();
    void StartTimer(ETimer id, UINT delay);
    void StopTimer(ETimer id);

    bool m_paramsReceived;
    bool m_typesReceived;
    bool m_connected;
    bool m_exporting;
    CPbxFormat* m_format;
    CWinThread* m_linkThread;
    CWinThread* m_userInterfaceThread;
    COperationQueue m_log;
    CUdbhWnd m_wnd;
    CPbxCfgInfoMap m_values;
    CPbxCfgInfoMap m_factoryValues;
    CCriticalSection m_lock;
    CBaseArray<CFactoryStandardRequest, CFactoryStandardRequest&> m_factoryRequests;
    CBaseArray<CTI_CFG_ID, CTI_CFG_ID> m_pendingItems;
    CMsgUsrIPbxIImportExArray m_pendingCells;
    // Cells of items read cell by cell that the system answered without a value: not
    // asked again while their item stays in the cache (until a write), or a screen
    // that reloads after every end of the cell reads would ask for them for ever.
    CMsgUsrIPbxIImportExArray m_cellsWithoutValue;
    bool m_demonstration;
    // Set by each request of the views, taken by the next idle of their thread.
    std::atomic<bool> m_requestsSinceIdle;
    IUdbhLinkStateSink* m_linkStateSink;
    IUdbhEditObserver* m_editObserver;
};

template <class T>
inline bool CUdbh::PostToLink(UINT message, T* payload)
{
    CWinThread* link = nullptr;
    {
        CLock lock(m_lock);
        link = m_linkThread;
    }
    if (link && link->PostThreadMessage(message, reinterpret_cast<WPARAM>(payload), 0))
        return true;
    delete payload;
    return false;
}
