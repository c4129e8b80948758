/*
 * Drives the session with the communication server as a chain of messages on one thread. A log-in
 * keeps the password, probes the port, connects, opens the channel, sends DC_LOGIN and waits for
 * the result; each step is started by the answer to the one before, with the reply timer guarding
 * the wait. Data answers are routed by code and by whether a backup is running. Failures are
 * reported to the cache thread, and most endings lead through a posted WM_LINK_ABORT to Reset,
 * which clears the shared state and disconnects.
 */
#include "MsgTransHdl.h"
#include "Comm.h"
#include "DataCodes.h"
#include "LinkFrame.h"
#include "ImportExportRows.h"
#include "LinkMessages.h"
#include "PbxDataTypeSet.h"
#include "PbxParams.h"

IMPLEMENT_DYNCREATE(CMsgTransHdl, CWinThread)

// The server-address dialog's request to open the channel on the held connection.
constexpr UINT WM_LINK_OPEN_CHANNEL_REQUEST = 0xC63;

// Cell reads and item writes use one handler for both the first request and its NEXT message, so
// those handlers must cope with being entered either way; item reads have a separate handler for
// NEXT.
BEGIN_MESSAGE_MAP(CMsgTransHdl, CWinThread)
    ON_THREAD_MESSAGE(WM_LINK_LOGIN, OnLogin)
    ON_THREAD_MESSAGE(WM_LINK_LOGOUT, OnLogout)
    ON_THREAD_MESSAGE(WM_LINK_READ_PARAMS, OnReadParams)
    ON_THREAD_MESSAGE(WM_LINK_READ_TYPES, OnReadTypes)
    ON_THREAD_MESSAGE(WM_LINK_READ_ITEMS, OnReadItems)
    ON_THREAD_MESSAGE(WM_LINK_READ_ITEMS_NEXT, OnReadItemsNext)
    ON_THREAD_MESSAGE(WM_LINK_READ_CELLS, OnReadCells)
    ON_THREAD_MESSAGE(WM_LINK_READ_CELLS_NEXT, OnReadCells)
    ON_THREAD_MESSAGE(WM_LINK_READ_FACTORY_VALUES, OnReadFactoryValues)
    ON_THREAD_MESSAGE(WM_LINK_WRITE_ITEMS, OnWriteItems)
    ON_THREAD_MESSAGE(WM_LINK_WRITE_NEXT, OnWriteItems)
    ON_THREAD_MESSAGE(WM_LINK_FACTORY_RESET, OnFactoryReset)
    ON_THREAD_MESSAGE(WM_LINK_ABORT, OnAbort)
    ON_THREAD_MESSAGE(WM_LINK_GO_ONLINE, OnGoOnline)
    ON_THREAD_MESSAGE(WM_LINK_GO_OFFLINE, OnGoOffline)
    ON_THREAD_MESSAGE(WM_LINK_PROBE_ANSWER, OnProbeAnswer)
    ON_THREAD_MESSAGE(WM_LINK_OPEN_CHANNEL_REQUEST, OnOpenChannelRequest)
    ON_THREAD_MESSAGE(WM_LINK_INCOMING_CONTROL, OnIncomingControl)
    ON_THREAD_MESSAGE(WM_LINK_INCOMING_DATA, OnIncomingData)
    ON_THREAD_MESSAGE(WM_LINK_INCOMING_CLOSED, OnIncomingClosed)
    ON_THREAD_MESSAGE(WM_LINK_BACKUP_START, OnBackupStart)
    ON_THREAD_MESSAGE(WM_LINK_BACKUP_READ_TYPES, OnBackupReadTypes)
    ON_THREAD_MESSAGE(WM_LINK_BACKUP_READ_SYSTEM, OnBackupReadSystem)
    ON_THREAD_MESSAGE(WM_LINK_BACKUP_READ_STATIONS, OnBackupReadStations)
    ON_THREAD_MESSAGE(WM_LINK_RESTORE_CONVERSION, OnRestoreConversion)
    ON_THREAD_MESSAGE(WM_LINK_RESTORE_SYSTEM_RECORD, OnRestoreSystemRecord)
    ON_THREAD_MESSAGE(WM_LINK_RESTORE_STATION_RECORD, OnRestoreStationRecord)
END_MESSAGE_MAP()

namespace {
// In milliseconds. GetLongReplyTimeout multiplies the current value by ten, which makes 200
// seconds from this default.
const DWORD kDefaultReplyTimeout = 20000;
}  // namespace

CMsgTransHdl::CMsgTransHdl()
    : m_pUdbh(NULL), m_pBackup(NULL), m_nLoginState(LoginNone), m_bBackupMode(false), m_bBackupFailed(false),
      m_nBackupSection(SectionNone), m_bLoginRequested(false),
      m_nReplyTimeout(kDefaultReplyTimeout), m_pCurrentRead(NULL), m_pQueuedRead(NULL), m_pWaitingFactoryRead(NULL),
      m_pPendingCells(NULL), m_pExport(NULL), m_bItemsBusy(false), m_bCellsBusy(false), m_bCurrentIsFactory(false),
      m_bExportIncomplete(false), m_nRowIndex(0), m_pParams(NULL), m_pGatheredTypes(NULL) {
    m_traffic.SetOwner(this);
}

CMsgTransHdl::~CMsgTransHdl() {
    ForgetPassword();
    FreeReadRequests();
    delete m_pPendingCells;
    delete m_pExport;
    delete m_pParams;
    delete m_pGatheredTypes;
}

BOOL CMsgTransHdl::InitInstance() {
    AfxSocketInit();
    m_traffic.SetOwner(this);
    // Until this is set, the message layer frees whatever arrives, so it has to happen before any
    // connection is made.
    m_traffic.SetHandlerThread(m_nThreadID);
    return TRUE;
}

int CMsgTransHdl::ExitInstance() {
    // Reset comes first, while the thread can still post a backup failure and close the
    // connection. The timer window must then be destroyed here, because Windows lets only the
    // thread that created a window destroy it.
    Reset();
    m_replyTimer.Stop(ReplyTimerId);
    if (m_replyTimer.m_hWnd != NULL)
        m_replyTimer.DestroyWindow();
    return CWinThread::ExitInstance();
}

// TRUE means only that the request was queued, not that the channel was opened.
BOOL CMsgTransHdl::PostOpenChannel() { return PostThreadMessage(WM_LINK_OPEN_CHANNEL_REQUEST, 0, 0); }

// ---------------------------------------------------------------------------
// Helpers

void CMsgTransHdl::StartReplyTimer(DWORD nMs) { m_replyTimer.Start(ReplyTimerId, nMs != 0 ? nMs : m_nReplyTimeout, this); }

void CMsgTransHdl::StopReplyTimer() { m_replyTimer.Stop(ReplyTimerId); }

void CMsgTransHdl::SendData(int nCode, BYTE* pData, int nLength, DWORD nTimeoutMs) {
    // The timer starts even if nothing can be sent, so a request without a connection still ends
    // through the time-out. A time-out of 0 selects m_nReplyTimeout, and the data block passes to
    // the message layer, which frees it.
    StartReplyTimer(nTimeoutMs);
    m_traffic.SendData(nCode, pData, nLength);
}

// False means nobody received the message: a caller that passed heap values must then free them
// itself.
bool CMsgTransHdl::PostToUdbh(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pUdbh != NULL && ::PostThreadMessage(m_pUdbh->m_nThreadID, message, wParam, lParam))
        return true;
    return false;
}

bool CMsgTransHdl::PostToSelf(UINT message, WPARAM wParam, LPARAM lParam) {
    // Posting lets the current handler finish first, so a WM_LINK_ABORT sent this way does not run
    // Reset underneath its sender.
    return PostThreadMessage(message, wParam, lParam) != FALSE;
}

void CMsgTransHdl::ForgetPassword() {
    // The password is held only until its DC_LOGIN is built; its bytes are wiped.
    int n = m_strPassword.GetLength();
    if (n > 0) {
        LPTSTR buffer = m_strPassword.GetBuffer(n);
        ::SecureZeroMemory(buffer, n);
        m_strPassword.ReleaseBuffer(0);
    }
    m_strPassword.Empty();
    // The request goes with the password, so OnLogin may set this flag only after its own call of
    // this method.
    m_bLoginRequested = false;
}

bool CMsgTransHdl::IsPasswordOfDigits(const CString& password) {
    for (int i = 0; i < password.GetLength(); ++i)
        if (password[i] < '0' || password[i] > '9')
            return false;
    // An empty password passes as well; its DC_LOGIN is sent without data.
    return true;
}

void CMsgTransHdl::EncodePassword(const CString& password, CByteArray& out) {
    out.SetSize(password.GetLength());
    for (int i = 0; i < password.GetLength(); ++i) {
        char c = password[i];
        // The digit's value is sent, not its character: "1234" becomes the bytes 1, 2, 3, 4.
        out[i] = (c >= '0' && c <= '9') ? BYTE(c - '0') : 0;
    }
}

void CMsgTransHdl::PostLoginRefused(BYTE reason, const BYTE* pArgument) {
    StopReplyTimer();
    ForgetPassword();
    // Reason and argument travel as heap bytes that the receiver takes over; if the post fails
    // they are taken back below so that they do not leak.
    WPARAM wReason = MakeLinkHeapByte(reason);
    LPARAM lArgument = pArgument != NULL ? (LPARAM)MakeLinkHeapByte(*pArgument) : 0;
    if (!PostToUdbh(WM_LINK_LOGIN_REFUSED, wReason, lArgument)) {
        TakeLinkHeapByte(wReason);
        TakeLinkHeapByte(lArgument);
    }
}

void CMsgTransHdl::RefuseLogin(BYTE reason, const BYTE* pArgument) {
    PostLoginRefused(reason, pArgument);
    m_traffic.SendCloseChannel();
}

void CMsgTransHdl::Reset() {
    // A backup or restore still running cannot go on without the link.
    FailBackup(LINK_BACKUP_CONNECTION_LOST);
    // Cleared after the failure has been reported. Together with backup mode this mark makes
    // IsFailedBackupAnswer drop answers, so it must not outlast the link.
    m_bBackupFailed = false;
    FreeReadRequests();
    delete m_pExport;
    m_pExport = NULL;
    m_nRowIndex = 0;
    // Both read marks go, so that single-cell reads that are still pending start
    // again with the next request.
    m_bItemsBusy = false;
    m_bCellsBusy = false;
    m_nLoginState = LoginNone;
    m_bBackupMode = false;
    ForgetPassword();
    // This closes the connection but keeps the CComm object, which the next connect uses again.
    m_traffic.Disconnect();
}

// ---------------------------------------------------------------------------
// Requests

void CMsgTransHdl::OnLogin(WPARAM wParam, LPARAM) {
    m_bBackupMode = false;
    // The string arrives on the heap and belongs to this handler, which wipes and deletes it once
    // the password is copied.
    CString* password = reinterpret_cast<CString*>(wParam);
    ForgetPassword();
    if (password != NULL) {
        m_strPassword = *password;
        int n = password->GetLength();
        // A CString copy can share its buffer with the original. GetBuffer then gives this string
        // a buffer of its own, so wiping it does not erase the password just stored in
        // m_strPassword.
        if (n > 0) {
            ::SecureZeroMemory(password->GetBuffer(n), n);
            password->ReleaseBuffer(0);
        }
        delete password;
    }
    if (!IsPasswordOfDigits(m_strPassword)) {
        // Sent as it stands it would log in as another password (each other character
        // as 0): it is refused here as the system refuses a wrong one.
        RefuseLogin(LINK_REFUSED_WRONG_PASSWORD);
        return;
    }
    m_bLoginRequested = true;
    if (GetLinkState() == 2) {
        // The telephone system's call is up: the channel opens on that connection.
        m_traffic.Connect(false, true);
        return;
    }
    // Only -1 ends the attempt. After 1 the port answer carries on in OnProbeAnswer; after 0 the
    // connection was made directly and the request to open the channel has been issued.
    StartReplyTimer();
    if (m_traffic.Connect(true, true) < 0)
        RefuseLogin(LINK_REFUSED_NO_CONNECTION);
}

void CMsgTransHdl::OnLogout(WPARAM, LPARAM) {
    // Leaving backup mode sends the answers that follow to the cache's handlers instead of the
    // backup's.
    m_bBackupMode = false;
    SendData(DC_LOGOUT);
}

void CMsgTransHdl::OnFactoryReset(WPARAM, LPARAM) {
    m_bBackupMode = false;
    SendData(DC_FACTORY_RESET);
}

void CMsgTransHdl::OnAbort(WPARAM, LPARAM) {
    // Before DC_LOGIN has been sent there is no session to reset, and the request has no effect.
    if (m_nLoginState == LoginSent || m_nLoginState == LoggedIn)
        Reset();
}

void CMsgTransHdl::OnGoOnline(WPARAM, LPARAM) {
    m_bBackupMode = false;
    StartReplyTimer();
    // Unlike a log-in this asks for no channel; after a probe, OnProbeAnswer decides by the link
    // state whether to wait for the call.
    if (m_traffic.Connect(true, false) < 0)
        RefuseLogin(LINK_REFUSED_NO_CONNECTION);
}

void CMsgTransHdl::OnGoOffline(WPARAM, LPARAM) {
    m_bBackupMode = false;
    m_traffic.SendCallRelease();
}

void CMsgTransHdl::OnProbeAnswer(WPARAM, LPARAM lParam) {
    BYTE answer = BYTE(lParam & 0xFF);
    // The probe connection has done its work and must go before the same CComm object connects to
    // the ordinary port.
    m_traffic.Disconnect();
    if (answer == 0) {
        if (!m_traffic.GetOrCreateComm()->Connect(&m_traffic)) {
            RefuseLogin(LINK_REFUSED_NO_CONNECTION);
            return;
        }
        // State 0 opens the channel straight away; in any other state the call has to come first.
        // Without a link state source GetLinkState returns 0, which also opens the channel.
        if (GetLinkState() == 0)
            m_traffic.GetComm()->SendOpenChannel();
        else
            m_traffic.SendCallWait();
    } else if (answer == 1) {
        RefuseLogin(LINK_REFUSED_ADMINISTRATION_BUSY);
    }
    // Any other answer: the reply time-out ends the attempt.
}

// No probe and no connect: the request goes out on the connection already held. The log-in flag is
// left alone, so the answer carries a password only if a log-in is pending.
void CMsgTransHdl::OnOpenChannelRequest(WPARAM, LPARAM) { m_traffic.Connect(false, true); }

void CMsgTransHdl::OnIncomingControl(WPARAM wParam, LPARAM lParam) {
    int length = 0;
    // The record is unpacked before the connection is checked, because a message from an earlier
    // connection must be freed too. From here the payload is freed either by the message layer or
    // by the delete[] below.
    BYTE* payload = CLinkIncoming::Take(lParam, &length);
    if (m_traffic.IsCurrentConnection((LONG)wParam))
        m_traffic.HandleControl(payload, length);
    else
        delete[] payload;
}

void CMsgTransHdl::OnIncomingData(WPARAM wParam, LPARAM lParam) {
    int length = 0;
    BYTE* payload = CLinkIncoming::Take(lParam, &length);
    if (m_traffic.IsCurrentConnection((LONG)wParam))
        m_traffic.DispatchData(payload, length);
    else
        delete[] payload;
}

void CMsgTransHdl::OnIncomingClosed(WPARAM wParam, LPARAM) {
    // A close has no payload to free, and a repeated or outdated one is ignored.
    if (m_traffic.TakeCloseOf((LONG)wParam))
        m_traffic.HandleClose();
}

// ---------------------------------------------------------------------------
// The reply time-out

void CMsgTransHdl::OnTimer(UINT nTimerId, unsigned) {
    if (nTimerId != ReplyTimerId)
        return;
    // No answer arrived, so there is no message code to report and 0 is passed.
    FailExchange(LINK_TIMEOUT_NO_ANSWER, 0);
}

void CMsgTransHdl::FailExchange(BYTE cause, int nCode) {
    StopReplyTimer();
    // A backup waits on its own thread: it must learn that its step failed, or it
    // would wait for ever. The cache is told as well, because the channel closes.
    FailBackup(cause == LINK_TIMEOUT_NO_ANSWER ? LINK_BACKUP_TIMEOUT : LINK_BACKUP_ANSWER_REFUSED);
    // A log-in that did not get through holds its password no longer.
    ForgetPassword();
    PostToUdbh(WM_LINK_TIMEOUT, cause, nCode);
    // The login state stays as it is: the answer to this close leads to the abort that resets it.
    // With no log-in started, the cache is only told.
    if (m_nLoginState != LoginNone)
        m_traffic.SendCloseChannel();
}

// ---------------------------------------------------------------------------
// Control answers

void CMsgTransHdl::OnPortQueryAnswer(int nCode, BYTE answer) {
    // The wait starts afresh for the next step. That step is posted because it disconnects the
    // very connection this answer came on, which then happens only after the message layer has
    // finished with the payload.
    StartReplyTimer();
    PostToSelf(WM_LINK_PROBE_ANSWER, (WPARAM)nCode, answer);
}

void CMsgTransHdl::OnOpenChannelAnswer(int nCode, BYTE argument, WORD firstField, WORD secondField) {
    StopReplyTimer();
    StartReplyTimer();
    if (nCode == LinkControl::CTI_OPEN_CHN_ACK) {
        if (!m_bLoginRequested) {
            // The channel was opened without a log-in being asked for (the
            // server-address dialog): no remembered password is sent.
            StopReplyTimer();
            return;
        }
        CByteArray bytes;
        EncodePassword(m_strPassword, bytes);
        // The digits are now in the byte array, so the stored password can go before anything is
        // sent. This also clears the log-in request, so a second acknowledgement would not send
        // DC_LOGIN again.
        ForgetPassword();
        int n = (int)bytes.GetSize();
        BYTE* data = n > 0 ? new BYTE[n] : NULL;
        if (n > 0) {
            memcpy(data, bytes.GetData(), n);
            ::SecureZeroMemory(bytes.GetData(), n);
        }
        // Set before sending, so that an abort, a time-out or a lost connection during the wait is
        // treated as part of a log-in.
        m_nLoginState = LoginSent;
        SendData(DC_LOGIN, data, n);
        return;
    }
    BYTE reason = LINK_REFUSED_CHANNEL;
    // The two words matter only for a version refusal. With a second word of 5, a first word of 3
    // means the manager is too old and 2 means incompatible; a second word of 0, which is also
    // what a shortened message yields, means the manager is too new.
    if (argument == ChannelVersionMismatch) {
        if (secondField != 0)
            reason = firstField > 2 ? LINK_REFUSED_MANAGER_TOO_OLD : LINK_REFUSED_INCOMPATIBLE;
        else
            reason = LINK_REFUSED_MANAGER_TOO_NEW;
    }
    PostLoginRefused(reason, &argument);
    PostToSelf(WM_LINK_ABORT);
}

void CMsgTransHdl::OnServerCloseChannel() {
    int state = GetLinkState();
    // In states 2 and 3 the telephone call is still up and is released first; the cache then hears
    // of the end through the release answer, which also posts the abort.
    if (state != 2 && state != 3) {
        PostToUdbh(WM_LINK_CHANNEL_CLOSED);
        PostToSelf(WM_LINK_ABORT);
    } else {
        m_traffic.SendCallRelease();
    }
}

void CMsgTransHdl::OnCloseChannelAnswer(int nCode) {
    if (nCode == LinkControl::CLOSE_CHANNEL_NACK) {
        // A refused close still ends the session here, but without a notice to the cache.
        PostToSelf(WM_LINK_ABORT);
        return;
    }
    int state = GetLinkState();
    if (state != 2 && state != 3) {
        PostToUdbh(WM_LINK_CHANNEL_CLOSE_ACK);
        PostToSelf(WM_LINK_ABORT);
    } else {
        m_traffic.SendCallRelease();
    }
}

void CMsgTransHdl::OnChannelIndication() { PostToUdbh(WM_LINK_CHANNEL_INDICATED); }

void CMsgTransHdl::OnCallWaitAnswer(int nCode, BYTE reason) {
    if (nCode == LinkControl::CALL_WAIT_ACK) {
        StopReplyTimer();  // the call may take any time
        return;
    }
    StopReplyTimer();
    // The reason is a heap word owned by the receiver, and is taken back if the post fails. The
    // message number is repeated in lParam.
    WPARAM word = MakeLinkHeapWord(reason);
    if (!PostToUdbh(WM_LINK_CALL_REFUSED, word, WM_LINK_CALL_REFUSED))
        TakeLinkHeapWord(word);
    PostToSelf(WM_LINK_ABORT);
}

void CMsgTransHdl::OnCallReleaseAnswer(int nCode, BYTE reason) {
    if (nCode == LinkControl::CALL_RELEASE_ACK) {
        PostToUdbh(WM_LINK_CALL_RELEASED);
        PostToSelf(WM_LINK_ABORT);
        return;
    }
    // A refused release posts no abort, so the session stays as it was.
    WPARAM word = MakeLinkHeapWord(reason);
    if (!PostToUdbh(WM_LINK_RELEASE_REFUSED, word, WM_LINK_RELEASE_REFUSED))
        TakeLinkHeapWord(word);
}

void CMsgTransHdl::OnConnectionClosed() {
    FailBackup(LINK_BACKUP_CONNECTION_LOST);
    // The login state decides what the cache is told: a lost connection after log-in, a refused
    // log-in while DC_LOGIN is unanswered. Before that, only a running backup is ended.
    if (m_nLoginState == LoggedIn) {
        StopReplyTimer();
        PostToUdbh(WM_LINK_CONNECTION_LOST);
        m_traffic.SendCloseChannel();
        // No answer can come on a lost connection: the read or write in flight is
        // dropped now, or every later request would wait behind it.
        PostToSelf(WM_LINK_ABORT);
    } else if (m_nLoginState == LoginSent) {
        RefuseLogin(LINK_REFUSED_CHANNEL);
    }
}

// ---------------------------------------------------------------------------
// Data answers

void CMsgTransHdl::OnLoginResult(int nCode, const BYTE* pData, int nLength) {
    StopReplyTimer();
    if (nCode == DC_LOGIN_ACCEPTED) {
        // From here on a closing connection is reported as lost and no longer as a refused log-in.
        m_nLoginState = LoggedIn;
        PostToUdbh(WM_LINK_LOGIN_ACCEPTED);
        return;
    }
    // The system's own reasons are 1 to 12; any other byte would read as one of the
    // link's reasons (no server, channel refused, version): it counts as a failed
    // log-in of unknown cause.
    BYTE reason = nLength > 0 ? pData[0] : 0;
    if (reason > LINK_REFUSED_LAST_SYSTEM_REASON)
        reason = 0;
    RefuseLogin(reason);
}

void CMsgTransHdl::OnLogoutResult(int nCode, const BYTE* pData, int nLength) {
    StopReplyTimer();
    if (nCode == DC_LOGGED_OUT) {
        PostToUdbh(WM_LINK_LOGGED_OUT);
    } else {
        WPARAM word = MakeLinkHeapWord(nLength > 0 ? pData[0] : 0);
        if (!PostToUdbh(WM_LINK_LOGOUT_REFUSED, word))
            TakeLinkHeapWord(word);
    }
    // The channel is closed even when the log-out was refused; the login state is reset later, by
    // the abort that follows the answer to this close.
    m_traffic.SendCloseChannel();
}

bool CMsgTransHdl::IsFailedBackupAnswer(int nCode) const {
    if (!m_bBackupMode || !m_bBackupFailed)
        return false;
    switch (nCode) {
    case DC_LOGIN_REFUSED:
    case DC_LOGIN_ACCEPTED:
    case DC_LOGOUT_REFUSED:
    case DC_LOGGED_OUT:
        return false;  // the session's own answers still count
    default:
        return true;
    }
}

void CMsgTransHdl::HandleDataMessage(int nCode, const BYTE* pData, int nLength) {
    // Late answers to a failed backup step stop here, so they cannot be taken for the answer to a
    // later request.
    if (IsFailedBackupAnswer(nCode))
        return;
    switch (nCode) {
    case DC_LOGIN_REFUSED:
    case DC_LOGIN_ACCEPTED:
        OnLoginResult(nCode, pData, nLength);
        break;
    case DC_PARAMS:
        OnParams(pData, nLength);
        break;
    case DC_PARAMS_EX:
        OnParamsEx(pData, nLength);
        break;
    // The system uses the same codes for backup reads and ordinary reads, so only the mode tells
    // whose answer this is. A request that leaves the mode wrong sends its answers to the other
    // side's handler.
    case DC_DATA_TYPE:
    case DC_DATA_TYPE_EX:
        if (m_bBackupMode)
            OnBackupDataType(pData, nLength);
        else
            OnDataType(pData, nLength);
        break;
    case DC_ITEMS_END:
        // This end code goes to the backup side in either mode, whereas the end of the station
        // rows below is split by mode.
        OnSectionEnd(nCode);
        break;
    case DC_CONVERT_DONE:
    case DC_CONVERT_DONE_EX:
        OnConvertDone();
        break;
    case DC_LOGOUT_REFUSED:
    case DC_LOGGED_OUT:
        OnLogoutResult(nCode, pData, nLength);
        break;
    case DC_ITEM_ROWS:
        if (m_bBackupMode)
            OnBackupItemRows(pData, nLength);
        else
            OnItemRows(nCode, pData, nLength);
        break;
    case DC_ITEM_ROWS_EX:
        // The extended rows have no backup branch and go to the ordinary read even in backup mode.
        OnItemRows(nCode, pData, nLength);
        break;
    case DC_ITEM_ERROR:
    case DC_ITEM_ERROR_EX:
        OnItemError(nCode, pData, nLength);
        break;
    case DC_STATION_ROWS:
        if (m_bBackupMode)
            OnBackupCellRows(pData, nLength);
        else
            OnCellRows(pData, nLength);
        break;
    case DC_STATION_ROWS_END:
        if (m_bBackupMode)
            OnSectionEnd(nCode);
        else
            OnCellRowsEnd();
        break;
    // One handler per mode takes all four results, so the code is passed along to tell them apart.
    case DC_ITEM_REJECTED:
    case DC_ITEM_ACCEPTED:
    case DC_WRITE_RESULT:
    case DC_CELL_REJECTED:
        if (m_bBackupMode)
            OnRestoreResult(nCode, pData, nLength);
        else
            OnWriteResult(nCode, pData, nLength);
        break;
    case DC_TYPES_END:
    case DC_TYPES_END_EX:
        OnTypesEnd();
        break;
    case DC_ACK_18:
    case DC_ACK_19:
        // These two carry nothing to deliver; they only end the wait for a reply.
        StopReplyTimer();
        break;
    default:
        break;  // codes the manager only sends, and unknown codes, are dropped
    }
}
