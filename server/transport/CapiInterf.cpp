/*
 * Runs the ISDN transport as a thread of its own between layer 3 and the CAPI connection. Layer 3
 * posts requests to open, send and close; a timer polls the driver, and the connection posts its
 * events back to this same thread. Each handler checks m_state, which leads from Idle through
 * Listening or Dialling to Connected and Disconnecting, so an event that comes too late for its
 * state is dropped. Results go out as WM_L3_ messages, and one frame at a time may await its
 * confirmation.
 */
#include "CapiInterf.h"
#include "Layer3Messages.h"
#include "LinkValues.h"
#include "ServerSettings.h"
#include "Trace.h"

IMPLEMENT_DYNCREATE(CCAPIInterf, CServerThread)

BEGIN_MESSAGE_MAP(CCAPIInterf, CServerThread)
    ON_THREAD_MESSAGE(WM_TRANSPORT_START, OnStart)
    ON_THREAD_MESSAGE(WM_TRANSPORT_OPEN, OnOpen)
    ON_THREAD_MESSAGE(WM_TRANSPORT_SEND, OnSend)
    ON_THREAD_MESSAGE(WM_TRANSPORT_CLOSE, OnClose)
    ON_THREAD_MESSAGE(WM_CAPI_SET_OWN_NUMBER, OnSetOwnNumber)
    ON_THREAD_MESSAGE(WM_CAPI_UP_INCOMING, OnUp)
    ON_THREAD_MESSAGE(WM_CAPI_UP_OUTGOING, OnUp)
    ON_THREAD_MESSAGE(WM_CAPI_DATA, OnData)
    ON_THREAD_MESSAGE(WM_CAPI_CLEARED, OnCleared)
    ON_THREAD_MESSAGE(WM_CAPI_LISTENING, OnListening)
    ON_THREAD_MESSAGE(WM_CAPI_LISTEN_ENDED, OnListenEnded)
    ON_THREAD_MESSAGE(WM_CAPI_DATA_CONFIRMED, OnDataConfirmed)
    ON_THREAD_MESSAGE(WM_CAPI_GIVEN_UP, OnGivenUp)
END_MESSAGE_MAP()

namespace {
// These settings are shared by all transports. The driver name is read in the constructor, so it
// must be set before the transport is created; the close guard is read at each timer tick while
// closing.
CString g_driverName = "CAPI2032.DLL";
HWND g_mainWindow = NULL;
DWORD g_closeGuardMs = CCAPIInterf::CloseGuardMs;
const LPARAM kNotStarted = 6;  // registration, listening or dialling did not start
const LPARAM kCallFailed = 0;
}  // namespace

void CCAPIInterf::SetDriverName(const char* name) { g_driverName = name; }
void CCAPIInterf::SetMainWindow(HWND window) { g_mainWindow = window; }
void CCAPIInterf::SetCloseGuard(DWORD milliseconds) { g_closeGuardMs = milliseconds; }

CCAPIInterf::CCAPIInterf()
    : m_capi(new CCapiConnection(nullptr, g_driverName)), m_timer(nullptr), m_pollPeriod(DefaultPollPeriod),
      m_layer3Thread(0), m_reportThread(0), m_state(Idle), m_sendOutstanding(false), m_closeStarted(0),
      m_clearRequested(false)
{
}

CCAPIInterf::~CCAPIInterf()
{
    // ExitInstance leaves both pointers null, so these deletes matter only for an object whose
    // thread did not get that far.
    delete m_capi;
    delete m_timer;
}

BOOL CCAPIInterf::InitInstance()
{
    // The constructor runs before the thread is created, so the thread ID can first be handed over
    // here.
    m_capi->SetReportThread(m_nThreadID);
    PostThreadMessage(WM_TRANSPORT_START, WM_TRANSPORT_START, 0);
    return TRUE;
}

// The timer window and the CAPI registration belong to this thread: both end here.
int CCAPIInterf::ExitInstance()
{
    // Polling stops before the timer and the connection are deleted, because the timer calls back
    // into this object. The pointers are then cleared, as the handlers test them.
    Shutdown();
    delete m_timer;
    m_timer = nullptr;
    delete m_capi;
    m_capi = nullptr;
    SignalQuitDone();
    return CWinThread::ExitInstance();
}

// Goes to the thread named by the last open, or to layer 3 while none has been named. wParam
// repeats the message number.
void CCAPIInterf::Report(UINT message, LPARAM lParam)
{
    ::PostThreadMessage(m_reportThread ? m_reportThread : m_layer3Thread, message, message, lParam);
}

BOOL CCAPIInterf::StartPolling()
{
    if (m_pollPeriod < 1 || m_pollPeriod > 50)
        m_pollPeriod = FallbackPollPeriod;
    // Created on first use rather than in the constructor, so that its window belongs to this
    // thread.
    if (!m_timer)
        m_timer = new CTimer;
    return m_timer->Start(PollTimer, m_pollPeriod, this) != 0;
}

void CCAPIInterf::StopPolling()
{
    if (m_timer)
        m_timer->Stop(PollTimer);
}

// Returns to Idle from whatever state was reached. m_reportThread is kept, so callers can still
// report the outcome afterwards.
void CCAPIInterf::Shutdown()
{
    StopPolling();
    if (m_capi)
        m_capi->Release();
    m_sendOutstanding = false;
    m_state = Idle;
}

void CCAPIInterf::ReportSendDone()
{
    m_sendOutstanding = false;
    Report(WM_L3_SEND_DONE);
}

void CCAPIInterf::OnTimer(UINT timerId, unsigned)
{
    if (timerId != PollTimer || !m_capi)
        return;
    m_capi->Poll();
    if (m_state != Disconnecting)
        return;
    // A call cleared before its PLCI was known is cleared as soon as it is.
    if (!m_capi->GetNcci() && m_capi->GetPlci() && !(m_capi->GetFlags() & CCapiConnection::FlagB3Active)
        && m_closeStarted && !m_clearRequested) {
        // A refused request leaves the flag false, so the next tick tries again.
        m_clearRequested = m_capi->DisconnectCall() != FALSE;
    }
    if (GetTickCount() - m_closeStarted > g_closeGuardMs) {
        Trace("ISDN clearing not confirmed; closed anyway\n");
        // Shutdown sets Idle, so a clearing that still arrives is ignored and the close is not
        // reported twice.
        Shutdown();
        Report(WM_L3_TRANSPORT_CLOSED);
    }
}

// Bypasses Report: the status is meant for layer 3 itself, and wParam carries the status instead
// of the message number.
void CCAPIInterf::OnStart(WPARAM, LPARAM)
{
    ::PostThreadMessage(m_layer3Thread, WM_L3_CAPI_STATUS,
                        m_capi && m_capi->IsInstalled() ? TRANSPORT_DRIVER_LOADED : TRANSPORT_DRIVER_MISSING, 0);
}

void CCAPIInterf::OnSetOwnNumber(WPARAM, LPARAM)
{
    if (m_capi)
        m_capi->SetOwnNumber(GetServerSettings().GetCaller());
}

BOOL CCAPIInterf::OpenListening()
{
    if (m_capi->GetOwnNumber().IsEmpty()) {
        // Every caller would otherwise reach the managers' log-in.
        Trace("No own ISDN number: the server does not wait for calls\n");
        return FALSE;
    }
    if (!m_capi->OwnNumberFits()) {
        Trace("Own ISDN number too long\n");
        return FALSE;
    }
    // The order matters: listening needs a registration, and its confirmation is only fetched by
    // polling. If a step fails, the later ones are skipped and Shutdown undoes the earlier ones.
    if (!m_capi->Register() || !StartPolling() || !m_capi->ListenStart()) {
        Shutdown();
        return FALSE;
    }
    // Setting the state after the request is early enough, since the connection's events are
    // posted and wait for this handler to return.
    m_state = Listening;
    return TRUE;
}

BOOL CCAPIInterf::OpenDialling()
{
    CString number = GetServerSettings().GetCalled();
    if (number.IsEmpty() || !m_capi->OwnNumberFits(number)) {
        Trace("No ISDN number to dial, or the numbers are too long\n");
        return FALSE;
    }
    if (!m_capi->Register() || !StartPolling() || !m_capi->Dial(g_mainWindow, number)) {
        Shutdown();
        return FALSE;
    }
    m_state = Dialling;
    return TRUE;
}

void CCAPIInterf::OnOpen(WPARAM reportThread, LPARAM)
{
    if (m_state != Idle || !m_capi)
        return;
    m_reportThread = DWORD(reportThread);
    m_capi->SetMainWindow(g_mainWindow);
    m_capi->SetOwnNumber(GetServerSettings().GetCaller());
    if (g_callWaitMode == 1) {
        if (!OpenListening())
            Report(WM_L3_LISTEN_FAILED, kNotStarted);
    } else if (!OpenDialling()) {
        Report(WM_L3_TRANSPORT_FAILED, kNotStarted);
    }
}

void CCAPIInterf::OnSend(WPARAM, LPARAM buffer)
{
    const CByteArray* frame = reinterpret_cast<const CByteArray*>(buffer);
    // Outside a call, or a frame no data block can carry: nothing is sent, and
    // layer 3 must still hear that its buffer is free.
    if (m_state != Connected || m_sendOutstanding || !frame || frame->GetSize() == 0
        || frame->GetSize() > CCapiConnection::MaxDataBlock) {
        Report(WM_L3_SEND_DONE);
        return;
    }
    if (m_capi->SendData(frame->GetData(), int(frame->GetSize())))
        m_sendOutstanding = true;
    else
        ReportSendDone();  // the frame is lost; a failed driver is reported on its own
}

void CCAPIInterf::BeginClose()
{
    m_state = Disconnecting;
    // The lowest bit is set so that the value is never zero, which OnTimer takes as no close
    // begun.
    m_closeStarted = GetTickCount() | 1;
    m_clearRequested = false;
}

void CCAPIInterf::OnClose(WPARAM, LPARAM)
{
    switch (m_state) {
    case Idle:
        Report(WM_L3_TRANSPORT_CLOSED);
        break;
    case Listening:
        m_capi->ListenStop();
        Shutdown();
        Report(WM_L3_TRANSPORT_CLOSED);
        break;
    case Dialling:
        // No B3 connection exists yet: the call itself is cleared, now or as
        // soon as the driver has named it.
        BeginClose();
        if (m_capi->GetPlci())
            m_clearRequested = m_capi->DisconnectCall() != FALSE;
        break;
    case Connected:
        BeginClose();
        // Tries the B3 connection first, then the call itself. If both requests are refused, no
        // confirmation can be expected, so the close is reported at once.
        if (!m_capi->Disconnect() && !(m_clearRequested = m_capi->DisconnectCall() != FALSE)) {
            Shutdown();
            Report(WM_L3_TRANSPORT_CLOSED);
        }
        break;
    case Disconnecting:
        break;  // its clearing reports the close
    }
}

// Serves two messages, so wParam must hold the event number to tell a call taken from one placed.
void CCAPIInterf::OnUp(WPARAM event, LPARAM)
{
    if ((m_state == Listening && event == WM_CAPI_UP_INCOMING) || (m_state == Dialling && event == WM_CAPI_UP_OUTGOING)) {
        m_state = Connected;
        m_sendOutstanding = false;
        Report(WM_L3_TRANSPORT_UP);
    } else if (m_state == Disconnecting) {
        m_clearRequested = m_capi->DisconnectCall() != FALSE;  // came up while we were closing
    }
}

void CCAPIInterf::OnData(WPARAM length, LPARAM buffer)
{
    if (m_state != Connected || !buffer || length == 0 || length > CCapiConnection::ReceiveBufferSize)
        return;
    // The connection has a single receive buffer, so the frame is copied before it goes to another
    // thread. The receiver owns the copy once the post succeeds.
    CByteArray* frame = new CByteArray;
    frame->SetSize(INT_PTR(length));
    memcpy(frame->GetData(), reinterpret_cast<const BYTE*>(buffer), length);
    if (!::PostThreadMessage(m_reportThread, WM_L3_FRAME_RECEIVED, WM_L3_FRAME_RECEIVED, reinterpret_cast<LPARAM>(frame)))
        delete frame;
}

void CCAPIInterf::OnDataConfirmed(WPARAM, LPARAM)
{
    if (m_state == Connected && m_sendOutstanding)
        ReportSendDone();
}

void CCAPIInterf::OnListening(WPARAM, LPARAM)
{
    if (m_state == Listening)
        Report(WM_L3_LISTENING);
}

void CCAPIInterf::OnListenEnded(WPARAM, LPARAM)
{
    // After a requested stop the state is already Idle, so only an unexpected end is reported as a
    // failure.
    if (m_state != Listening)
        return;
    Shutdown();
    Report(WM_L3_LISTEN_FAILED, kNotStarted);
}

void CCAPIInterf::OnCleared(WPARAM, LPARAM)
{
    switch (m_state) {
    case Dialling:
        Shutdown();
        Report(WM_L3_TRANSPORT_FAILED, kCallFailed);
        break;
    case Connected:
        m_sendOutstanding = false;
        Report(WM_L3_TRANSPORT_LOST);
        if (g_callWaitMode == 1) {
            m_state = Listening;  // the registration listens on for the next call
        } else {
            Shutdown();
            Report(WM_L3_TRANSPORT_CLOSED);
        }
        break;
    case Disconnecting:
        if (g_callWaitMode == 1)
            m_capi->ListenStop();
        Shutdown();
        Report(WM_L3_TRANSPORT_CLOSED);
        break;
    // While listening, a call cleared before its B3 connection came up changes nothing, and the
    // transport waits for the next one.
    default:
        break;
    }
}

// The driver's queue failed: the registration is given up and the transport
// ends where layer 3 expects it for the state it was in.
void CCAPIInterf::OnGivenUp(WPARAM, LPARAM)
{
    // Both values are saved first because Shutdown resets them.
    EState was = m_state;
    bool sendWasOutstanding = m_sendOutstanding;
    Shutdown();
    switch (was) {
    case Listening:
        Report(WM_L3_LISTEN_FAILED, kNotStarted);
        break;
    case Dialling:
        Report(WM_L3_TRANSPORT_FAILED, kCallFailed);
        break;
    case Connected:
        if (sendWasOutstanding)
            Report(WM_L3_SEND_DONE);
        Report(WM_L3_TRANSPORT_LOST);
        if (g_callWaitMode != 1)
            Report(WM_L3_TRANSPORT_CLOSED);
        else if (!OpenListening())
            Report(WM_L3_LISTEN_FAILED, kNotStarted);
        break;
    case Disconnecting:
        Report(WM_L3_TRANSPORT_CLOSED);
        break;
    default:
        break;
    }
}

CWinThread* CreateIsdnTransport(DWORD layer3Thread)
{
    CCAPIInterf* transport = static_cast<CCAPIInterf*>(
        AfxBeginThread(RUNTIME_CLASS(CCAPIInterf), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!transport)
        return nullptr;
    // The thread is still suspended, so layer 3's ID is in place before OnStart posts the driver
    // status to it.
    transport->SetLayer3Thread(layer3Thread);
    transport->ResumeThread();
    return transport;
}
