// CMsgTransHdl: the manager's link thread. It takes the requests of the cache and
// the backup thread, turns them into control and data messages to the communication
// server, matches the answers and reports the results back as thread messages.
//
// Everything runs on this thread: requests come through the message map, and what
// the server sends is forwarded here by the message layer (CMsgTraffic) before it
// is taken apart. So the connection, the reply timer (whose hidden window this
// thread owns) and every member below have one owner and need no lock.
#pragma once
#include <afx.h>
#include <functional>
#include "LinkMessages.h"
#include "LinkValueCodec.h"
#include "MsgTraffic.h"
#include "Timer.h"

class CMsgUsrIPbxIImportRowArray;
class CMsgUsrIPbxIImportExArray;
class CMsgUsrIPbxIExport;
class CMsgPbxIUsrIImportRowArray;
class CMsgPbxIStoInterfaceRowArray;
class CMsgPbxIStoInterfaceArray;
class CPbxParams;
class CPbxDataTypeSet;

class CMsgTransHdl : public CWinThread, public CBase {
    DECLARE_DYNCREATE(CMsgTransHdl)
public:
    CMsgTransHdl();
    virtual ~CMsgTransHdl();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The receiver of the notices (the cache thread) and of backup results. Other
    // threads set them (the shell, the document); this thread reads them when it
    // posts, so each is one pointer exchanged whole.
    void SetUdbh(CWinThread* pUdbh) { ::InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(&m_pUdbh), pUdbh); }
    CWinThread* GetUdbh() const { return m_pUdbh; }
    void SetBackupThread(CWinThread* pBackup) {
        ::InterlockedExchangePointer(reinterpret_cast<PVOID volatile*>(&m_pBackup), pBackup);
    }
    CWinThread* GetBackupThread() const { return m_pBackup; }

    // The application's connection state (0 offline, 1 waiting for the call,
    // 2 connected, 3 logged in), read and never written by the link.
    void SetLinkStateSource(std::function<int()> source) { m_linkState = std::move(source); }
    int GetLinkState() const { return m_linkState ? m_linkState() : 0; }

    CMsgTraffic& GetMsgTraffic() { return m_traffic; }
    void SetReplyTimeout(DWORD nMs) { m_nReplyTimeout = nMs; }

    // Asks this thread to open the channel on the connection it holds (the
    // server-address dialog); no log-in follows unless one was asked for.
    BOOL PostOpenChannel();

    // CBase: the reply time-out (timer 1).
    void OnTimer(UINT nTimerId, unsigned nReserved) override;

    // Answers, called on this thread by the message layer.
    void OnOpenChannelAnswer(int nCode, BYTE argument, WORD firstField, WORD secondField);
    void OnServerCloseChannel();
    void OnCloseChannelAnswer(int nCode);
    void OnChannelIndication();
    void OnCallWaitAnswer(int nCode, BYTE reason);
    void OnCallReleaseAnswer(int nCode, BYTE reason);
    void OnPortQueryAnswer(int nCode, BYTE answer);
    void OnConnectionClosed();
    // A data message: code, its data (NULL when there is none) and length. The data
    // stay the caller's: no handler keeps a pointer into them.
    void HandleDataMessage(int nCode, const BYTE* pData, int nLength);
    // A data message that announces more data than one message can hold.
    void OnOverlongAnswer(int nCode) { RefuseAnswer(nCode); }

    enum { ReplyTimerId = 1 };
    enum ELoginState { LoginNone = 0, LoginSent = 1, LoggedIn = 2 };
    int GetLoginState() const { return m_nLoginState; }

    // A password the telephone system can take: digits only (DC_LOGIN carries one
    // digit value a byte, so another character has no form there).
    static bool IsPasswordOfDigits(const CString& password);
    // Builds the data of DC_LOGIN from a password of digits: one byte per digit, its value.
    static void EncodePassword(const CString& password, CByteArray& out);

protected:
    afx_msg void OnLogin(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLogout(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReadParams(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReadTypes(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAbort(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGoOnline(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGoOffline(WPARAM wParam, LPARAM lParam);
    afx_msg void OnProbeAnswer(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFactoryReset(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOpenChannelRequest(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReadItems(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReadItemsNext(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReadCells(WPARAM wParam, LPARAM lParam);
    afx_msg void OnReadFactoryValues(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWriteItems(WPARAM wParam, LPARAM lParam);
    afx_msg void OnIncomingControl(WPARAM wParam, LPARAM lParam);
    afx_msg void OnIncomingData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnIncomingClosed(WPARAM wParam, LPARAM lParam);
    // Backup and restore requests.
    afx_msg void OnBackupStart(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBackupReadTypes(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBackupReadSystem(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBackupReadStations(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRestoreConversion(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRestoreSystemRecord(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRestoreStationRecord(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The reply time-out runs from each data message sent until its answer.
    void StartReplyTimer(DWORD nMs = 0);
    void StopReplyTimer();
    void SendData(int nCode, BYTE* pData = NULL, int nLength = 0, DWORD nTimeoutMs = 0);

    bool PostToUdbh(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostToSelf(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostToBackup(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Posts two answer bytes as heap words; they are freed again when the post fails.
    static bool PostHeapWords(CWinThread* pTarget, UINT message, BYTE first, BYTE second);
    // The exchange in progress failed (no answer in time, or an answer refused): the
    // cache is told, a running backup ends with an error, and the channel is closed
    // when a log-in had started.
    void FailExchange(BYTE cause, int nCode);
    // An answer too short for what it announces, or longer than a message can be.
    void RefuseAnswer(int nCode) { FailExchange(LINK_TIMEOUT_ANSWER_REFUSED, nCode); }
    // Ends a running backup or restore with an error (nothing when none runs).
    void FailBackup(BYTE failure, LPARAM item = 0);
    void EnterBackupMode();
    // While a failed backup step is still in backup mode, its late answers are dropped.
    bool IsFailedBackupAnswer(int nCode) const;
    // Tells the cache that the log-in was refused; RefuseLogin also closes the channel.
    void PostLoginRefused(BYTE reason, const BYTE* pArgument);
    void RefuseLogin(BYTE reason, const BYTE* pArgument = NULL);
    void ForgetPassword();
    void OnLoginResult(int nCode, const BYTE* pData, int nLength);
    void OnLogoutResult(int nCode, const BYTE* pData, int nLength);
    void Reset();

    // Item traffic.
    bool IsReadInFlight() const { return m_bItemsBusy || m_bCellsBusy; }
    void SendReadRequest(int nCode, CMsgUsrIPbxIImportRowArray* pRequest);
    bool ReadItemHeader(const BYTE* pData, int nLength, int nHeader, CMsgPbxIUsrIImportRowArray& rows, int& storage);
    void OnItemRows(int nCode, const BYTE* pData, int nLength);
    void OnItemError(int nCode, const BYTE* pData, int nLength);
    void OnItemAnswered(BYTE flag);
    void OnCellRows(const BYTE* pData, int nLength);
    void OnCellRowsEnd();
    void OnCellAnswered();
    void StartNextRead();
    void RemoveFirstRequestedId();
    void OnWriteResult(int nCode, const BYTE* pData, int nLength);
    void EndExport();
    // Encodes the first item of the export; 0 when sent, else why it was not.
    int EncodeExportItem(CByteArray& data);
    void FreeReadRequests();

    // System parameters and data types.
    void OnParams(const BYTE* pData, int nLength);
    void OnParamsEx(const BYTE* pData, int nLength);
    void DeliverParams();
    void OnDataType(const BYTE* pData, int nLength);
    void OnBackupDataType(const BYTE* pData, int nLength);
    void OnTypesEnd();
    // Fills the link's own type tables (base type, value count, option) from one
    // descriptor; false when the descriptor is too short for what it announces.
    bool NoteTypeTables(const BYTE* pData, int nLength);

    // Backup and restore answers.
    void OnBackupItemRows(const BYTE* pData, int nLength);
    void OnBackupCellRows(const BYTE* pData, int nLength);
    // DC_ITEMS_END or DC_STATION_ROWS_END: ends the section that code belongs to, once.
    void OnSectionEnd(int nCode);
    // Hands one section payload to the backup thread with the answer's trailing flag.
    void PostSectionRecord(BYTE flag, CMsgPbxIStoInterfaceArray* payload);
    void OnRestoreResult(int nCode, const BYTE* pData, int nLength);
    void OnConvertDone();
    // Sends one encoded restore record, or refuses it when it does not fit one message.
    void SendRestoreRecord(int nCode, CByteArray& data, LONG item);
    void EncodeStoredRows(const CMsgPbxIStoInterfaceRowArray& rows, CByteArray& data) const;

private:
    CMsgTraffic m_traffic;
    CWinThread* m_pUdbh;
    CWinThread* m_pBackup;
    int m_nLoginState;
    bool m_bBackupMode;
    bool m_bBackupFailed;  // the backup step failed; the backup thread was told
    // The section a backup is reading and has not yet ended. The system ends a
    // section with its last record (flag 0) and then sends the section's end code as
    // well; the backup thread must hear of the end once, or a backup of both sections
    // would take the doubled end of the system section for the end of the stations.
    enum EBackupSection { SectionNone, SectionSystem, SectionStations };
    EBackupSection m_nBackupSection;
    // A log-in was asked for and its DC_LOGIN is not sent yet: only then does an
    // opened channel carry the password.
    bool m_bLoginRequested;
    CTimer m_replyTimer;
    CString m_strPassword;
    DWORD m_nReplyTimeout;
    std::function<int()> m_linkState;

    CLinkValueCodec m_codec;
    CMsgUsrIPbxIImportRowArray* m_pCurrentRead;
    CMsgUsrIPbxIImportRowArray* m_pQueuedRead;
    CMsgUsrIPbxIImportRowArray* m_pWaitingFactoryRead;  // waits for the read in flight
    CMsgUsrIPbxIImportExArray* m_pPendingCells;
    CMsgUsrIPbxIExport* m_pExport;
    bool m_bItemsBusy;
    bool m_bCellsBusy;
    bool m_bCurrentIsFactory;
    bool m_bExportIncomplete;  // an item of the export could not be sent
    DWORD m_nRowIndex;
    CPbxParams* m_pParams;               // being filled until delivered
    CPbxDataTypeSet* m_pGatheredTypes;   // the batch of data types being gathered

public:
    CLinkValueCodec& GetCodec() { return m_codec; }
    // Why an item of an export was not sent (lParam of WM_LINK_WRITE_ITEM_UNSENT).
    enum EUnsentCause { UnsentTooLarge = 1, UnsentValueDoesNotFit = 2 };
    // The reply time-out before DC_CONVERT and the records of a restore.
    DWORD GetLongReplyTimeout() const { return m_nReplyTimeout * 10; }
};
