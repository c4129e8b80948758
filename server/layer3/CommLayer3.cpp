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
END_MESSAGE_MAP()

CCommLayer3::CCommLayer3()
    : m_state(Idle), m_typeInUse(int(g_activeConnectionType)), m_versionAccepted(FALSE),
      m_listeningReported(FALSE), m_transportFree(CreateEvent(NULL, FALSE, TRUE, NULL)),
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

void CCommLayer3::OpenTransport(int)
{
    m_typeInUse = int(g_activeConnectionType);
    m_listeningReported = FALSE;
    if (PostToTransport(WM_TRANSPORT_OPEN, m_nThreadID, 0)) {
        m_state = Opening;
    } else {
        PostToChannelManager(WM_CMIPC_LINK_FAILED);
        m_state = Idle;
    }
}

void CCommLayer3::SendVersion()
{
    const BYTE words[4] = {1, 0, 1, 0};
    CCmIpcFrame::Build(m_sendBuffer, PrimVersion, CCmIpcFrame::LinkChannel, words, 4);
    TakeTransportFree();
    if (!PostToTransport(WM_TRANSPORT_SEND, 0, reinterpret_cast<LPARAM>(&m_sendBuffer)))
        SetEvent(m_transportFree);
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
        OpenTransport(Opening);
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
            PostToTransport(WM_TRANSPORT_CLOSE, WM_CMIPC_CLOSE, 0);
            m_state = Closing;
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
    } else {
        // The transport ends in its closed state by itself; wait for that report.
        m_state = Closing;
    }
}

void CCommLayer3::OnClosed()
{
    TransportDone();
    if (m_state == Reopening) {
        OpenTransport(Opening);
        return;
    }
    PostToChannelManager(WM_CMIPC_LINK_DOWN);
    m_typeInUse = int(g_activeConnectionType);
    m_state = Idle;
}

void CCommLayer3::OnLinkMessage(WPARAM number, LPARAM lParam)
{
    UINT message = UINT(number);
    CByteArray* array = reinterpret_cast<CByteArray*>(lParam);
    switch (message) {
    case WM_L3_FLUSH:
        TransportDone();
        return;
    case WM_L3_FRAME_RECEIVED:
        OnFrameReceived(array);
        return;
    default:
        break;
    }
    bool request = message == WM_CMIPC_APP_DATA || message == WM_CMIPC_APP_CONTROL;
    switch (m_state) {
    case Idle:
        if (message == WM_L3_CONNECT || message == WM_CMIPC_SETTINGS_CHANGED)
            OpenTransport(Opening);
        break;
    case Opening:
        if (message == WM_CMIPC_CLOSE || message == WM_CMIPC_SETTINGS_CHANGED) {
            PostToTransport(WM_TRANSPORT_CLOSE, message, 0);
            m_state = message == WM_CMIPC_CLOSE ? Closing : Reopening;
        } else if (message == WM_L3_TRANSPORT_UP) {
            m_versionAccepted = FALSE;
            SendVersion();
            m_state = Version;
        } else if (message == WM_L3_TRANSPORT_FAILED) {
            PostToChannelManager(WM_CMIPC_LINK_FAILED);
            m_state = Idle;
        } else if (message == WM_L3_LISTENING) {
            m_listeningReported = TRUE;
            PostToChannelManager(WM_CMIPC_LINK_UP);
        } else if (message == WM_L3_LISTEN_FAILED) {
            // The ISDN transport has given up listening and is closed.
            PostToChannelManager(m_listeningReported ? WM_CMIPC_LINK_DOWN : WM_CMIPC_LINK_FAILED);
            TransportDone();
            m_state = Idle;
        }
        break;
    case Version:
    case Up:
        if (message == WM_CMIPC_CLOSE || message == WM_CMIPC_SETTINGS_CHANGED) {
            PostToTransport(WM_TRANSPORT_CLOSE, message, 0);
            m_state = message == WM_CMIPC_CLOSE ? Closing : Reopening;
        } else if (request) {
            if (m_state == Up)
                SendRequest(message, array);
            else
                m_queue.push_back({message, array});
            return;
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
        if (message == WM_CMIPC_SETTINGS_CHANGED)
            m_state = Reopening;
        else if (message == WM_L3_TRANSPORT_CLOSED || message == WM_L3_LISTEN_FAILED
                 || message == WM_L3_TRANSPORT_FAILED)
            OnClosed();  // every way the transport ends counts as closed
        else if (message == WM_L3_SEND_DONE)
            SetEvent(m_transportFree);
        break;
    }
    if (request)
        delete array;
}
