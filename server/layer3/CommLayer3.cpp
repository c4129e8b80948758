#include "CommLayer3.h"
#include "CmIpcFrame.h"
#include "LinkValues.h"
#include "SlotMessages.h"
#include "ServerNotice.h"
#include "TextIds.h"
#include "Trace.h"

IMPLEMENT_DYNCREATE(CCommLayer3, CServerThread)

BEGIN_MESSAGE_MAP(CCommLayer3, CServerThread)
    ON_THREAD_MESSAGE(WM_L3_CONNECT, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_SETTINGS_CHANGED, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_CLOSE, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_DATA, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_CONTROL, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_L3_FLUSH, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_L3_SERIAL_STATUS, OnSerialStatus)
    ON_THREAD_MESSAGE(WM_L3_CAPI_STATUS, OnCapiStatus)
    ON_THREAD_MESSAGE(WM_CAPI_SET_OWN_NUMBER, OnSetOwnNumber)
    ON_THREAD_MESSAGE(WM_L3_TRANSPORT_UP, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_L3_TRANSPORT_FAILED, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_L3_LISTENING, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_L3_LISTEN_FAILED, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_L3_SEND_DONE, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_L3_FRAME_RECEIVED, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_L3_TRANSPORT_LOST, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_L3_TRANSPORT_CLOSED, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_TIMER, OnTimer)
END_MESSAGE_MAP()

namespace {
// The system answers CTI_VERSION within milliseconds; a frame lost to a layer-2
// re-establishment, or a system that never answers, must not hold the managers'
// opens for ever.
UINT g_versionIntervalMs = 3000;
int g_versionAttempts = 3;
}  // namespace

void CCommLayer3::SetVersionRetry(UINT intervalMs, int attempts)
{
    g_versionIntervalMs = intervalMs;
    g_versionAttempts = attempts > 0 ? attempts : 1;
}

CCommLayer3::CCommLayer3()
    : m_state(Idle), m_typeInUse(int(g_activeConnectionType)), m_versionAccepted(FALSE),
      m_versionTimer(0), m_versionSent(0), m_transportFree(CreateEvent(NULL, FALSE, TRUE, NULL)),
      m_cmipcThread(0), m_factory(nullptr)
{
    m_transports[0] = m_transports[1] = nullptr;
}

CCommLayer3::~CCommLayer3()
{
    FreeQueue();
    CloseHandle(m_transportFree);
}

BOOL CCommLayer3::InitInstance()
{
    for (int type = 0; type < TransportCount; ++type)
        m_transports[type] = m_factory ? m_factory(type, m_nThreadID) : nullptr;
    m_state = Idle;
    return TRUE;
}

// The transports are told to quit and awaited (bounded), so that none of them
// still reads the send buffer when this object goes.
int CCommLayer3::ExitInstance()
{
    StopVersionTimer();
    for (CWinThread*& transport : m_transports) {
        if (transport)
            QuitAndWait(transport->m_nThreadID, 5000);
        transport = nullptr;
    }
    FreeQueue();
    SignalQuitDone();
    return CWinThread::ExitInstance();
}

BOOL CCommLayer3::PostToTransport(UINT message, WPARAM wParam, LPARAM lParam)
{
    CWinThread* transport = (m_typeInUse >= 0 && m_typeInUse < TransportCount) ? m_transports[m_typeInUse] : nullptr;
    return transport && ::PostThreadMessage(transport->m_nThreadID, message, wParam, lParam);
}

void CCommLayer3::PostToChannelManager(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!wParam)
        wParam = message;
    if (!::PostThreadMessage(m_cmipcThread, message, wParam, lParam) && lParam)
        delete reinterpret_cast<CByteArray*>(lParam);
}

void CCommLayer3::OpenTransport()
{
    m_typeInUse = int(g_activeConnectionType);
    // The state is set before the open is posted: whoever sees the transport's open
    // (the transport's thread, a test) finds this layer opening, not in its last state.
    m_state = Opening;
    if (!PostToTransport(WM_TRANSPORT_OPEN, m_nThreadID, 0)) {
        PostToChannelManager(WM_CMIPC_LINK_FAILED);
        m_state = Idle;
    }
}

// Closes the transport; one that is gone counts as closed at once.
void CCommLayer3::CloseTransport(UINT cause, EState next)
{
    m_state = next;
    if (!PostToTransport(WM_TRANSPORT_CLOSE, cause, 0))
        OnClosed();
}

void CCommLayer3::SendVersion()
{
    const BYTE words[4] = {1, 0, 1, 0};
    CCmIpcFrame::Build(m_sendBuffer, PrimVersion, CCmIpcFrame::LinkChannel, words, 4);
    if (!PostToTransport(WM_TRANSPORT_SEND, 0, reinterpret_cast<LPARAM>(&m_sendBuffer)))
        SetEvent(m_transportFree);
    ++m_versionSent;
    if (!m_versionTimer)
        m_versionTimer = SetTimer(NULL, 0, g_versionIntervalMs, NULL);
}

void CCommLayer3::StopVersionTimer()
{
    if (m_versionTimer)
        KillTimer(NULL, m_versionTimer);
    m_versionTimer = 0;
}

void CCommLayer3::OnTimer(WPARAM timer, LPARAM)
{
    if (timer == m_versionTimer)
        OnVersionTimer();
}

// No answer in time: CTI_VERSION again (when the last one has left), and after the
// last attempt the link failed, so that the managers' queued opens are answered.
void CCommLayer3::OnVersionTimer()
{
    if (m_state != Version || m_versionAccepted) {
        StopVersionTimer();
        return;
    }
    if (m_versionSent >= g_versionAttempts) {
        StopVersionTimer();
        Trace("No version answer from the telephone system: link failed\n");
        PostToChannelManager(WM_CMIPC_LINK_FAILED);
        CloseTransport(WM_CMIPC_CLOSE, Closing);
        return;
    }
    if (TakeTransportFree())
        SendVersion();
    else
        ++m_versionSent;  // the transport still holds the last one
}

void CCommLayer3::SendStart()
{
    CCmIpcFrame::Build(m_sendBuffer, PrimStart, CCmIpcFrame::LinkChannel, nullptr, 0);
    if (!PostToTransport(WM_TRANSPORT_SEND, 0, reinterpret_cast<LPARAM>(&m_sendBuffer)))
        SetEvent(m_transportFree);
}

// Sends a manager request when the transport is free, else queues it.
void CCommLayer3::SendRequest(UINT number, CByteArray* request)
{
    if (!TakeTransportFree()) {
        m_queue.push_back({number, request});
        return;
    }
    BOOL built = number == WM_CMIPC_APP_DATA ? CCmIpcFrame::BuildData(m_sendBuffer, *request)
                                             : CCmIpcFrame::BuildPrimitive(m_sendBuffer, *request);
    delete request;
    if (!built || !PostToTransport(WM_TRANSPORT_SEND, number, reinterpret_cast<LPARAM>(&m_sendBuffer))) {
        SetEvent(m_transportFree);
        SendNextQueued();
    }
}

void CCommLayer3::SendNextQueued()
{
    if (m_queue.empty())
        return;
    QueuedRequest next = m_queue.front();
    m_queue.pop_front();
    SendRequest(next.number, next.message);
}

void CCommLayer3::FreeQueue()
{
    for (QueuedRequest& request : m_queue)
        delete request.message;
    m_queue.clear();
}

void CCommLayer3::TransportDone()
{
    SetEvent(m_transportFree);
    FreeQueue();
}

void CCommLayer3::OnTransportStatus(int type, WPARAM status)
{
    if (type == TransportIsdn)
        InterlockedExchange(&g_isdnAvailable, status == TRANSPORT_DRIVER_LOADED ? 1 : 0);
    if (status == TRANSPORT_DRIVER_MISSING) {
        CWinThread*& transport = m_transports[type];
        if (transport)
            ::PostThreadMessage(transport->m_nThreadID, WM_QUIT, 0, 0);
        transport = nullptr;
        return;
    }
    // With ISDN in waiting mode the server waits for the system's call at once.
    if (type == TransportIsdn && status == TRANSPORT_DRIVER_LOADED && m_state == Idle
        && g_activeConnectionType == 1 && g_callWaitMode == 1)
        OpenTransport();
}

// The status reports carry the status, not their number, in wParam.
void CCommLayer3::OnSerialStatus(WPARAM status, LPARAM) { OnTransportStatus(TransportSerial, status); }
void CCommLayer3::OnCapiStatus(WPARAM status, LPARAM) { OnTransportStatus(TransportIsdn, status); }

void CCommLayer3::OnSetOwnNumber(WPARAM, LPARAM)
{
    if (CWinThread* isdn = m_transports[TransportIsdn])
        ::PostThreadMessage(isdn->m_nThreadID, WM_CAPI_SET_OWN_NUMBER, WM_CAPI_SET_OWN_NUMBER, 0);
}

void CCommLayer3::OnFrameReceived(CByteArray* frame)
{
    if (m_state == Up) {
        BOOL primitive = CCmIpcFrame::Classify(*frame);
        PostToChannelManager(WM_CMIPC_SYSTEM_DATA, primitive ? WM_CMIPC_SYSTEM_PRIMITIVE : WM_CMIPC_SYSTEM_DATA,
                             reinterpret_cast<LPARAM>(frame));
        return;
    }
    if (m_state == Version && CCmIpcFrame::IsVersionFrame(*frame)) {
        if (CCmIpcFrame::IsVersionAccepted(*frame)) {
            PostToChannelManager(WM_CMIPC_LINK_UP);
            m_versionAccepted = TRUE;
            if (TakeTransportFree()) {
                SendStart();
                m_state = Up;
            }
        } else {
            // Shown by the application's thread: a box here would stop the link.
            Trace("The Brenlo isn't compatible with the Ortavi K470.\n");
            PostServerNotice(IDS_SERVER_INCOMPATIBLE);
            PostToChannelManager(WM_CMIPC_LINK_FAILED);
            CloseTransport(WM_CMIPC_CLOSE, Closing);
        }
    }
    delete frame;
}

void CCommLayer3::OnLost()
{
    TransportDone();
    if (g_callWaitMode == 1) {
        PostToChannelManager(WM_CMIPC_LINK_DOWN);
        m_state = Opening;
        return;
    }
    // The channel manager learnt of the link only once the version was accepted:
    // before that the link failed to come up, and the opens it holds are answered.
    if (m_state == Version && !m_versionAccepted)
        PostToChannelManager(WM_CMIPC_LINK_FAILED);
    // The transport ends in its closed state by itself; wait for that report.
    m_state = Closing;
}

void CCommLayer3::OnClosed()
{
    TransportDone();
    if (m_state == Reopening) {
        OpenTransport();
        return;
    }
    PostToChannelManager(WM_CMIPC_LINK_DOWN);
    m_typeInUse = int(g_activeConnectionType);
    m_state = Idle;
}

void CCommLayer3::OnRequest(UINT number, CByteArray* request)
{
    if (m_state == Up)
        SendRequest(number, request);
    else if (m_state == Version)
        m_queue.push_back({number, request});  // sent in order once the link is up
    else
        delete request;
}

void CCommLayer3::OnLinkMessage(WPARAM number, LPARAM lParam)
{
    EState before = m_state;
    OnLinkMessageInState(number, lParam);
    if (m_state != before)
        Trace("%lu Layer 3: state %d -> %d on 0x%X\n", GetTickCount(), int(before), int(m_state), UINT(number));
}

void CCommLayer3::OnLinkMessageInState(WPARAM number, LPARAM lParam)
{
    UINT message = UINT(number);
    CByteArray* array = reinterpret_cast<CByteArray*>(lParam);
    switch (message) {
    case WM_L3_FLUSH:
        TransportDone();
        return;
    case WM_L3_FRAME_RECEIVED:
        OnFrameReceived(array);
        break;
    case WM_CMIPC_APP_DATA:
    case WM_CMIPC_APP_CONTROL:
        OnRequest(message, array);
        break;
    default:
        OnLinkEvent(message);
        break;
    }
    if (m_state != Version)
        StopVersionTimer();
}

void CCommLayer3::OnLinkEvent(UINT message)
{
    bool close = message == WM_CMIPC_CLOSE || message == WM_CMIPC_SETTINGS_CHANGED;
    EState afterClose = message == WM_CMIPC_CLOSE ? Closing : Reopening;
    switch (m_state) {
    case Idle:
        if (message == WM_L3_CONNECT || message == WM_CMIPC_SETTINGS_CHANGED)
            OpenTransport();
        else if (message == WM_CMIPC_CLOSE)
            PostToChannelManager(WM_CMIPC_LINK_DOWN);  // nothing to close: the channel manager waits for this
        break;
    case Opening:
        if (close) {
            CloseTransport(message, afterClose);
        } else if (message == WM_L3_TRANSPORT_UP) {
            m_versionAccepted = FALSE;
            m_versionSent = 0;
            TakeTransportFree();
            SendVersion();
            m_state = Version;
        } else if (message == WM_L3_TRANSPORT_FAILED) {
            PostToChannelManager(WM_CMIPC_LINK_FAILED);
            m_state = Idle;
        } else if (message == WM_L3_LISTENING) {
            PostToChannelManager(WM_CMIPC_LINK_LISTENING);
        } else if (message == WM_L3_LISTEN_FAILED) {
            // The ISDN transport has given up listening and is closed: the link is
            // gone for good, not waiting for the next call.
            PostToChannelManager(WM_CMIPC_LINK_FAILED);
            TransportDone();
            m_state = Idle;
        }
        break;
    case Version:
    case Up:
        if (close) {
            CloseTransport(message, afterClose);
        } else if (message == WM_L3_SEND_DONE) {
            SetEvent(m_transportFree);
            if (m_state == Version && m_versionAccepted && TakeTransportFree()) {
                SendStart();
                m_state = Up;
            } else if (m_state == Up) {
                SendNextQueued();
            }
        } else if (message == WM_L3_TRANSPORT_LOST) {
            OnLost();
        }
        break;
    case Closing:
    case Reopening:
        if (message == WM_CMIPC_SETTINGS_CHANGED || message == WM_L3_CONNECT)
            m_state = Reopening;  // opened again once the transport has closed
        else if (message == WM_CMIPC_CLOSE)
            m_state = Closing;
        else if (message == WM_L3_TRANSPORT_CLOSED || message == WM_L3_LISTEN_FAILED
                 || message == WM_L3_TRANSPORT_FAILED)
            OnClosed();  // every way the transport ends counts as closed
        else if (message == WM_L3_SEND_DONE)
            SetEvent(m_transportFree);
        break;
    }
}
