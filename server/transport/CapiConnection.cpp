/*
 * Runs one ISDN call at a time over a CAPI driver: it registers, listens or dials, moves data
 * blocks and clears down. Requests are built in the shared m_message and sent by Put; their
 * outcome arrives later, when Poll fetches a message and Handle updates the flags, the PLCI (the
 * physical call) and the NCCI (the data connection on it) and posts events to the report thread.
 * Register has to succeed first, as sending and polling return FALSE without it. No lock guards
 * the buffer or the state here, so calls from several threads would mix their messages.
 */
#include "CapiConnection.h"
#include "CapiErrorText.h"
#include "ServerSettings.h"
#include "Trace.h"

using namespace capi;

namespace {
const BYTE kCalledLead[] = {0x80};
const BYTE kCallingLead[] = {0x00, 0x80};
const BYTE kConnectedLead[] = {0x00, 0x81};
// Marks a failed choice; it cannot collide with a real controller, since those are counted from 1
// up to a WORD.
const DWORD kNoController = 0xFFFFFFFF;
const uint16_t kChargeUnits = 0x4000, kChargeCurrency = 0x4001;
}  // namespace

// A driver passed in is copied and stays loaded when this object goes; without one, the library is
// loaded here and the destructor unloads it.
CCapiConnection::CCapiConnection(const CCapiDriver* driver, const char* libraryName)
    : m_ownsLibrary(driver == nullptr), m_reportThread(0), m_mainWindow(NULL), m_dialWindow(NULL), m_applicationId(0),
      m_messageNumber(0), m_controller(kNoController), m_plci(0), m_ncci(0), m_flags(0), m_registrations(0),
      m_callActive(FALSE), m_givenUp(false)
{
    memset(m_handleInUse, 0, sizeof m_handleInUse);
    memset(m_charging, 0, sizeof m_charging);
    memset(m_message, 0, sizeof m_message);
    if (driver)
        m_driver = *driver;
    else
        m_driver.Load(libraryName);
    if (IsLoaded())
        SetOwnNumber(GetServerSettings().GetCaller());
}

CCapiConnection::~CCapiConnection()
{
    // The release calls into the library, so it has to come before the unload.
    Release();
    if (m_ownsLibrary)
        m_driver.Unload();
}

BOOL CCapiConnection::SetOwnNumber(const char* number)
{
    // Asking for one digit more than is allowed lets the check below see a number that is too
    // long. Such a number is refused and the previous one stays in force.
    CString digits = CServerSettings::CleanNumber(number, MaxOwnNumber + 1);
    if (digits.GetLength() > MaxOwnNumber) {
        Trace("Own number of %d digits refused\n", digits.GetLength());
        return FALSE;
    }
    m_ownNumber = digits;
    return TRUE;
}

void CCapiConnection::Report(UINT event, WPARAM wParam, LPARAM lParam)
{
    // The event is only posted, so the caller never waits for the receiver. While no report thread
    // is set, events are dropped.
    if (m_reportThread)
        ::PostThreadMessage(m_reportThread, event, wParam, lParam);
}

void CCapiConnection::TraceInfo(unsigned info)
{
    char text[256];
    GetCapiErrorText(info, text, sizeof text);
}

WORD CCapiConnection::NextNumber()
{
    // CAPI leaves numbers with the top bit set to the driver's own messages, so the count stays
    // within 15 bits: after 0x7FFF comes 0x8000 & 0x7FFF, which is 0.
    m_messageNumber = WORD((m_messageNumber + 1) & 0x7FFF);
    return m_messageNumber;
}

// Sends what stands in m_message. Only a full queue is tried again, after a sleep on the calling
// thread, so there are at most QueueFullRetries + 1 attempts; any other error returns at once.
DWORD CCapiConnection::Put()
{
    for (int attempt = 0;; ++attempt) {
        DWORD result = m_driver.putMessage(m_applicationId, m_message);
        if (result == InfoOk)
            return result;
        if (result == InfoQueueFull && attempt < QueueFullRetries) {
            Sleep(QueueFullWaitMs);
            continue;
        }
        TraceInfo(result);
        // A queue that stays full or lost a message leaves the connection in an
        // unknown state: the transport releases it and reports the link down.
        if ((result == InfoQueueFull || result == InfoQueueOverflow) && !m_givenUp) {
            // The flag holds until the next successful registration, so several failing sends
            // report the lost link once.
            m_givenUp = true;
            Report(WM_CAPI_GIVEN_UP, WM_CAPI_GIVEN_UP, result);
        }
        return result;
    }
}

DWORD CCapiConnection::ChooseController()
{
    BYTE profile[CAPI_PROFILE_SIZE] = {0};
    // Asked for controller 0, CAPI gives the number of installed controllers in the first two
    // bytes, low byte first: 02 00 means controllers 1 and 2.
    if (m_driver.getProfile(profile, 0) != InfoOk)
        return kNoController;
    WORD controllers = WORD(profile[0] | profile[1] << 8);
    for (DWORD controller = 1; controller <= controllers; ++controller) {
        memset(profile, 0, sizeof profile);
        // A controller that gives no profile is passed over, so one that fails does not hide a
        // usable one behind it.
        if (m_driver.getProfile(profile, controller) != InfoOk)
            continue;
        WORD bChannels = WORD(profile[2] | profile[3] << 8);
        if (bChannels >= 2)
            return controller;
    }
    return kNoController;
}

BOOL CCapiConnection::Register()
{
    if (!IsLoaded() || m_driver.installed() != InfoOk)
        return FALSE;
    // A repeated call starts afresh: the old application id is given back before a new one is
    // requested.
    if (m_flags & FlagRegistered)
        Release();
    DWORD application = 0;
    // Asks for one logical connection with up to DataBlocks unconfirmed blocks, the same limit
    // that SendData keeps through its slots.
    DWORD result = m_driver.capiRegister(RegisterBufferSize, 1, DataBlocks, MaxDataBlock, &application);
    if (result != InfoOk) {
        TraceInfo(result);
        return FALSE;
    }
    m_applicationId = application;
    m_flags |= FlagRegistered;
    ++m_registrations;
    m_givenUp = false;
    memset(m_message, 0, sizeof m_message);
    memset(m_handleInUse, 0, sizeof m_handleInUse);
    m_controller = ChooseController();
    if (m_controller == kNoController) {
        // Without a controller of two B channels no call can be made or taken.
        Trace("No CAPI controller with two B channels\n");
        // The driver already counts this application as registered, so the failure has to undo
        // that too.
        Release();
        return FALSE;
    }
    return TRUE;
}

// Local state is cleared even when the driver refuses the release. With m_flags at 0 a second call
// does not reach the driver, and the sending methods return FALSE until Register succeeds again.
void CCapiConnection::Release()
{
    m_callActive = FALSE;
    memset(m_charging, 0, sizeof m_charging);
    if ((m_flags & FlagRegistered) && m_driver.capiRelease) {
        DWORD result = m_driver.capiRelease(m_applicationId);
        if (result == InfoOk)
            m_applicationId = 0;
        else
            TraceInfo(result);
    }
    m_flags = 0;
    m_plci = 0;
    m_ncci = 0;
    memset(m_handleInUse, 0, sizeof m_handleInUse);
}

BOOL CCapiConnection::ListenStart()
{
    if (!(m_flags & FlagRegistered))
        return FALSE;
    MessageWriter w(m_message, sizeof m_message);
    w.Header(WORD(m_applicationId), LISTEN_REQ, NextNumber());
    w.Dword(m_controller);
    w.Dword(0);                          // info mask
    w.Dword(CipMaskUnrestrictedDigital);  // CIP mask
    w.Dword(0);                          // CIP mask 2
    w.EmptyStruct();                     // calling party number
    w.EmptyStruct();                     // calling party subaddress
    if (!w.Finish())
        return FALSE;
    // TRUE from this method means only that the request was queued. The result comes as
    // LISTEN_CONF, and this flag tells OnListenConfirmation that it answers a start and not a
    // stop.
    m_flags |= FlagListenStartRequested;
    m_callActive = FALSE;
    return Put() == InfoOk;
}

BOOL CCapiConnection::ListenStop()
{
    if (!(m_flags & FlagRegistered))
        return FALSE;
    MessageWriter w(m_message, sizeof m_message);
    w.Header(WORD(m_applicationId), LISTEN_REQ, NextNumber());
    w.Dword(m_controller);
    w.Dword(0x12);  // info mask
    // CAPI has no separate request to stop listening: a new LISTEN_REQ replaces the earlier masks,
    // and an empty CIP mask matches no call.
    w.Dword(0);     // no CIP: no more calls
    w.Dword(0);
    w.EmptyStruct();
    w.EmptyStruct();
    if (!w.Finish())
        return FALSE;
    m_flags |= FlagListenStopRequested;
    return Put() == InfoOk;
}

// Uses the current message number without advancing it, so that OwnNumberFits can build a trial
// message without using one up; Dial advances it beforehand.
BOOL CCapiConnection::BuildConnectRequest(const char* number)
{
    MessageWriter w(m_message, sizeof m_message);
    w.Header(WORD(m_applicationId), CONNECT_REQ, m_messageNumber);
    w.Dword(m_controller);
    w.Word(CipUnrestrictedDigital);
    w.Number(kCalledLead, sizeof kCalledLead, number);
    w.Number(kCallingLead, sizeof kCallingLead, m_ownNumber);
    // CAPI reads parameters by position, so the unused ones still need their empty structs.
    for (int i = 0; i < 7; ++i)  // subaddresses, B protocol, BC, LLC, HLC, additional info
        w.EmptyStruct();
    return w.Finish();
}

BOOL CCapiConnection::BuildConnectResponse(DWORD plci, WORD reject)
{
    MessageWriter w(m_message, sizeof m_message);
    w.Header(WORD(m_applicationId), CONNECT_RESP, m_messageNumber);
    w.Dword(plci);
    w.Word(reject);
    w.EmptyStruct();  // B protocol: the defaults
    w.Number(kConnectedLead, sizeof kConnectedLead, m_ownNumber);
    w.EmptyStruct();  // connected subaddress
    w.EmptyStruct();  // LLC
    w.EmptyStruct();  // additional info
    return w.Finish();
}

BOOL CCapiConnection::OwnNumberFits(const char* numberToDial)
{
    // A trial run: both messages that carry the own number are built but not sent, and the writer
    // tells whether they fit. A null number to dial counts as empty.
    BOOL fits = BuildConnectResponse(0, 0) && BuildConnectRequest(numberToDial ? numberToDial : "");
    memset(m_message, 0, sizeof m_message);
    return fits;
}

BOOL CCapiConnection::Dial(HWND window, const char* number)
{
    if (!(m_flags & FlagRegistered))
        return FALSE;
    m_dialWindow = window;
    NextNumber();
    if (!BuildConnectRequest(number)) {
        Trace("Numbers too long for a CONNECT_REQ\n");
        return FALSE;
    }
    // The flag lasts until the data connection is up. It makes CONNECT_ACTIVE_IND open that
    // connection from this side and then selects the event for an outgoing call.
    m_flags |= FlagOutgoingCall;
    return Put() == InfoOk;
}

BOOL CCapiConnection::SendData(const BYTE* data, int count)
{
    // A count of 0 passes; a missing NCCI means that no data connection is open yet, or that it
    // has ended.
    if (!(m_flags & FlagRegistered) || !m_ncci || !data || count < 0 || count > MaxDataBlock)
        return FALSE;
    int handle = 0;
    // The slot index doubles as the CAPI data handle: with only slot 0 in flight the search ends
    // at 1. When all slots are in flight the block is refused, and WM_CAPI_DATA_CONFIRMED tells
    // when to try again.
    while (handle < DataBlocks && m_handleInUse[handle])
        ++handle;
    if (handle == DataBlocks)
        return FALSE;
    // The driver reads the data from this address until it confirms the block, so the caller's
    // buffer, which may be gone by then, cannot be handed over.
    memcpy(m_sendBlocks[handle], data, count);
    DataB3 block;
    block.ncci = m_ncci;
    block.address = reinterpret_cast<uintptr_t>(m_sendBlocks[handle]);
    block.length = WORD(count);
    block.handle = WORD(handle);
    MessageWriter w(m_message, sizeof m_message);
    w.Header(WORD(m_applicationId), DATA_B3_REQ, NextNumber());
    WriteDataB3(w, block);
    if (!w.Finish())
        return FALSE;
    if (Put() != InfoOk)
        return FALSE;
    // Marked only after a successful send, because no confirmation would come to free the slot of
    // a block that was never queued.
    m_handleInUse[handle] = true;
    return TRUE;
}

// Starts the orderly end of a call: the data connection goes first, its DISCONNECT_B3_IND makes
// Handle call DisconnectCall, and the DISCONNECT_IND that follows reports the call as cleared.
BOOL CCapiConnection::Disconnect()
{
    if (!(m_flags & FlagRegistered))
        return FALSE;
    MessageWriter w(m_message, sizeof m_message);
    w.Header(WORD(m_applicationId), DISCONNECT_B3_REQ, NextNumber());
    w.Dword(m_ncci);
    w.EmptyStruct();  // NCPI
    return w.Finish() && Put() == InfoOk;
}

BOOL CCapiConnection::DisconnectCall()
{
    // m_plci is kept after the request, because DISCONNECT_IND is matched against it.
    if (!(m_flags & FlagRegistered) || !m_plci)
        return FALSE;
    MessageWriter w(m_message, sizeof m_message);
    w.Header(WORD(m_applicationId), DISCONNECT_REQ, NextNumber());
    w.Dword(m_plci);
    w.EmptyStruct();  // additional info
    return w.Finish() && Put() == InfoOk;
}

// A response that carries only the indication's identifier.
void CCapiConnection::Respond(WORD command, WORD number, DWORD identifier)
{
    MessageWriter w(m_message, sizeof m_message);
    w.Header(WORD(m_applicationId), command, number);
    w.Dword(identifier);
    if (w.Finish())
        Put();
}

// Handles at most one message. TRUE means that one was handled and more may wait, so a caller can
// repeat until FALSE, which stands for an empty queue as well as for an error.
BOOL CCapiConnection::Poll()
{
    if (!(m_flags & FlagRegistered) || !m_driver.getMessage)
        return FALSE;
    LPVOID message = nullptr;
    DWORD result = m_driver.getMessage(m_applicationId, &message);
    if (result != InfoOk || !message) {
        if (result != InfoQueueEmpty && result != InfoOk)
            TraceInfo(result);
        return FALSE;
    }
    // CAPI keeps the message valid only until the next fetch, so it is handled completely before
    // returning.
    Handle(static_cast<const BYTE*>(message));
    return TRUE;
}

void CCapiConnection::Handle(const BYTE* message)
{
    // The driver hands over a bare pointer without a size, so the limit is the largest total that
    // the message's own 16-bit length field can name.
    MessageReader in(message, 0xFFFF);
    if (!in.Ok())
        return;
    WORD number = in.Number();
    switch (in.Command()) {
    case CONNECT_CONF: {
        m_plci = in.Dword();
        WORD info = in.Word();
        if (info != InfoOk) {
            TraceInfo(info);
            // A dial that fails at once is reported with the same event as a call that ended, so
            // the transport has one path for both.
            Report(WM_CAPI_CLEARED, WM_CAPI_CLEARED, info);
        }
        break;
    }
    case LISTEN_CONF:
        OnListenConfirmation(in);
        break;
    case CONNECT_B3_CONF: {
        DWORD ncci = in.Dword();
        WORD info = in.Word();
        // In CAPI, info 1 only notes that the NCPI was ignored; the request itself went through.
        if (info == 0 || info == 1)
            m_ncci = ncci;
        break;
    }
    case DISCONNECT_B3_CONF: {
        in.Dword();
        WORD info = in.Word();
        if (info == 0 || info == 1)
            m_flags |= FlagB3DisconnectInitiated;
        else
            TraceInfo(info);
        break;
    }
    case DATA_B3_CONF: {
        in.Dword();
        WORD handle = in.Word();
        WORD info = in.Word();
        // Info 2 notes that the flags were ignored; the block was still accepted, so its slot
        // becomes free.
        if (info == 0 || info == 2) {
            // The handle comes from the driver and is used as an index, so it is checked against
            // the number of slots.
            if (handle < DataBlocks)
                m_handleInUse[handle] = false;
            Report(WM_CAPI_DATA_CONFIRMED, WM_CAPI_DATA_CONFIRMED, 0);
        } else {
            TraceInfo(info);
        }
        break;
    }
    case CONNECT_IND:
        OnConnectIndication(in);
        break;
    case CONNECT_ACTIVE_IND: {
        DWORD plci = in.Dword();
        Respond(CONNECT_ACTIVE_RESP, number, plci);
        // The calling side opens the data connection; on an incoming call the caller does so, and
        // it shows up here as CONNECT_B3_IND.
        if (m_flags & FlagOutgoingCall) {
            MessageWriter w(m_message, sizeof m_message);
            w.Header(WORD(m_applicationId), CONNECT_B3_REQ, NextNumber());
            w.Dword(plci);
            w.EmptyStruct();  // NCPI
            if (w.Finish())
                Put();
        }
        break;
    }
    case DISCONNECT_IND: {
        DWORD plci = in.Dword();
        WORD reason = in.Word();
        // The mask drops the low byte, in which CAPI passes on the network's own cause, so
        // ordinary clearing by the network does not count as an error.
        if (reason != 0 && (reason & 0xFF00) != ReasonNetworkCause)
            TraceInfo(reason);
        Respond(DISCONNECT_RESP, number, plci);
        // An ignored second call ends with an indication of its own. It is answered above, but its
        // PLCI differs from m_plci, so the running call keeps its state.
        if (plci != 0 && plci == m_plci) {
            m_plci = 0;
            m_flags &= ~DWORD(FlagB3Active);
            m_callActive = FALSE;
            Report(WM_CAPI_CLEARED, WM_CAPI_CLEARED, reason);
        }
        break;
    }
    case INFO_IND:
        OnInfoIndication(in);
        break;
    case CONNECT_B3_IND: {
        DWORD ncci = in.Dword();
        MessageWriter w(m_message, sizeof m_message);
        w.Header(WORD(m_applicationId), CONNECT_B3_RESP, number);
        w.Dword(ncci);
        w.Word(0);        // accept
        w.EmptyStruct();  // NCPI
        if (w.Finish())
            Put();
        // From here on SendData accepts blocks, as it requires a nonzero NCCI.
        m_ncci = ncci;
        break;
    }
    case CONNECT_B3_ACTIVE_IND: {
        DWORD ncci = in.Dword();
        // Read before the flag is cleared below; a flag left set would make the next incoming call
        // look like an outgoing one.
        bool outgoing = (m_flags & FlagOutgoingCall) != 0;
        m_flags |= FlagB3Active;
        m_flags &= ~DWORD(FlagOutgoingCall);
        Respond(CONNECT_B3_ACTIVE_RESP, number, ncci);
        // The direction of the call, not a mode read elsewhere, tells the transport
        // which of its states this answers.
        Report(outgoing ? WM_CAPI_UP_OUTGOING : WM_CAPI_UP_INCOMING, outgoing ? WM_CAPI_UP_OUTGOING : WM_CAPI_UP_INCOMING);
        break;
    }
    case DISCONNECT_B3_IND: {
        DWORD ncci = in.Dword();
        WORD reason = in.Word();
        if (reason != 0)
            TraceInfo(reason);
        Respond(DISCONNECT_B3_RESP, number, ncci);
        if (ncci == m_ncci)
            m_ncci = 0;
        m_flags &= ~DWORD(FlagB3DisconnectInitiated);
        // The physical call is cleared once its data connection is gone, whichever side ended
        // that. If the PLCI is already 0, nothing is sent.
        DisconnectCall();
        break;
    }
    case DATA_B3_IND:
        OnDataIndication(in);
        break;
    case CONNECT_B3_T90_ACTIVE_IND:
        Respond(CONNECT_B3_T90_ACTIVE_RESP, number, in.Dword());
        break;
    default:
        break;
    }
}

void CCapiConnection::OnListenConfirmation(MessageReader& in)
{
    in.Dword();
    WORD info = in.Word();
    if (info != InfoOk) {
        TraceInfo(info);
        // A refused start would leave the transport waiting for a call that
        // cannot come: it hears that listening ended.
        if (m_flags & FlagListenStartRequested) {
            // A refused stop takes no part in this and reports nothing.
            m_flags &= ~DWORD(FlagListenStartRequested);
            Report(WM_CAPI_LISTEN_ENDED, WM_CAPI_LISTEN_ENDED, info);
        }
        return;
    }
    // Confirmations carry no hint of which request they answer, so the flags decide. When a start
    // follows a stop at once, the stop is confirmed first, so its flag is tested first.
    if (m_flags & FlagListenStopRequested) {
        m_flags &= ~DWORD(FlagListenStopRequested);
    } else if (m_flags & FlagListenStartRequested) {
        m_flags &= ~DWORD(FlagListenStartRequested);
        m_flags |= FlagListening;
        Report(WM_CAPI_LISTENING, WM_CAPI_LISTENING);
    } else {
        m_flags &= ~DWORD(FlagListening);
        Report(WM_CAPI_LISTEN_ENDED, WM_CAPI_LISTEN_ENDED);
    }
}

void CCapiConnection::OnConnectIndication(MessageReader& in)
{
    DWORD plci = in.Dword();
    in.Word();  // CIP value
    const uint8_t* called;
    size_t calledCount;
    in.Struct(called, calledCount);
    char digits[MaxOwnNumber + 1];
    // One lead byte stands before the digits of a called number, as in kCalledLead. The comparison
    // below is exact: an own number of 4711 does not match a called 04711.
    NumberDigits(called, calledCount, 1, digits, sizeof digits);
    // Only a call to our own number is taken: without one configured, none is,
    // or anybody who calls would get the manager's log-in.
    bool forUs = in.Ok() && !m_ownNumber.IsEmpty() && m_ownNumber == digits;
    // In CAPI, 0 accepts the call and 1 ignores it, which leaves it to other devices on the line.
    // A matching call gets 1 as well while another one is active.
    WORD reject = (forUs && !m_callActive) ? 0 : 1;
    if (reject == 0) {
        // Set on acceptance and not when the link is up, so a second call during the set-up is
        // already ignored.
        m_callActive = TRUE;
        m_plci = plci;
    } else {
        Trace("Incoming call ignored\n");
    }
    if (BuildConnectResponse(plci, reject))
        Put();
    // Ignored calls are reported too; lParam tells them apart, with 0 for a call that was taken.
    Report(WM_CAPI_CALL_INDICATED, WM_CAPI_CALL_INDICATED, reject);
}

void CCapiConnection::OnDataIndication(MessageReader& in)
{
    WORD number = in.Number();
    DataB3 data;
    // The copy has to be made before DATA_B3_RESP, because that response gives the block back to
    // the driver. The length check keeps the copy within one data block.
    if (ReadDataB3(in, data) && data.address && data.length <= MaxDataBlock) {
        memcpy(m_receive, reinterpret_cast<const void*>(data.address), data.length);
        Report(WM_CAPI_DATA, data.length, reinterpret_cast<LPARAM>(m_receive));
    } else {
        Trace("Data block of %d bytes dropped\n", int(data.length));
    }
    // A dropped block is answered as well: CAPI holds back further data once too many indications
    // stand unanswered.
    MessageWriter w(m_message, sizeof m_message);
    w.Header(WORD(m_applicationId), DATA_B3_RESP, number);
    w.Dword(data.ncci);
    w.Word(data.handle);
    if (w.Finish())
        Put();
}

void CCapiConnection::OnInfoIndication(MessageReader& in)
{
    WORD number = in.Number();
    DWORD identifier = in.Dword();
    WORD infoNumber = in.Word();
    const uint8_t* element;
    size_t count;
    in.Struct(element, count);
    if ((infoNumber == kChargeUnits || infoNumber == kChargeCurrency) && count >= 5)
        memcpy(m_charging, element + 1, sizeof m_charging);
    // Sent for any info element, also one whose content is not used, since CAPI expects a response
    // to each indication.
    Respond(INFO_RESP, number, identifier);
}
