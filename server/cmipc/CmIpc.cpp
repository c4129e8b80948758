#include "CmIpc.h"
#include "LinkFrame.h"
#include "ManagerMessage.h"
#include "ServerSettings.h"
#include "Trace.h"

IMPLEMENT_DYNCREATE(CCmIpc, CWinThread)

BEGIN_MESSAGE_MAP(CCmIpc, CWinThread)
    ON_THREAD_MESSAGE(WM_CMIPC_SYSTEM_DATA, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_LINK_DOWN, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_DATA, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_CLOSE, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_CONTROL, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_LINK_UP, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_LINK_FAILED, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_CLOSED, OnAppClosed)
END_MESSAGE_MAP()

CCmIpc::CCmIpc()
    : m_state(Idle), m_basePort(0), m_allowRemote(false), m_portsSet(false), m_listening(0),
      m_quitEvent(NULL), m_ready(CreateEvent(NULL, TRUE, FALSE, NULL))
{
    for (auto& slot : m_slots)
        slot = nullptr;
}

CCmIpc::~CCmIpc()
{
    ShutdownSlots();
    CloseHandle(m_ready);
}

void CCmIpc::SetSlotPorts(UINT basePort, bool allowRemote)
{
    m_basePort = basePort;
    m_allowRemote = allowRemote;
    m_portsSet = true;
}

BOOL CCmIpc::InitInstance()
{
    AfxSocketInit();
    if (!m_portsSet) {
        m_basePort = GetServerSettings().GetSocketPort();
        m_allowRemote = GetServerSettings().GetAllowRemoteManagers() != FALSE;
    }
    for (int i = 0; i < SLOT_COUNT; ++i) {
        m_slots[i] = new CSlotListenSocket(m_nThreadID, i);
        if (m_slots[i]->CreateAndListen(m_basePort + 2 * i, m_allowRemote))
            ++m_listening;
    }
    m_state = Idle;
    SetEvent(m_ready);
    return TRUE;
}

// The quit message carries the event to signal once everything is shut down.
BOOL CCmIpc::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd == NULL && pMsg->message == WM_QUIT)
        m_quitEvent = reinterpret_cast<HANDLE>(pMsg->lParam);
    return CWinThread::PreTranslateMessage(pMsg);
}

int CCmIpc::ExitInstance()
{
    if (!m_quitEvent && m_msgCur.message == WM_QUIT)
        m_quitEvent = reinterpret_cast<HANDLE>(m_msgCur.lParam);
    ShutdownSlots();
    if (m_quitEvent)
        SetEvent(m_quitEvent);
    return CWinThread::ExitInstance();
}

void CCmIpc::ShutdownSlots()
{
    for (auto& slot : m_slots) {
        delete slot;
        slot = nullptr;
    }
}

void CCmIpc::SendControl(const BYTE* payload, int n, int slot, UINT connectionId)
{
    if (slot < 0 || slot >= SLOT_COUNT || !m_slots[slot] || n <= 0 || n > LINK_MAX_CONTROL_PAYLOAD)
        return;
    CByteArray* frame = new CByteArray;
    frame->SetSize(CLinkFrameHeader::Size + n);
    CLinkFrameHeader header;
    header.length = uint16_t(n);
    header.kind = Control;
    header.Write(frame->GetData());
    memcpy(frame->GetData() + CLinkFrameHeader::Size, payload, n);
    if (connectionId)
        m_slots[slot]->SendToConnection(connectionId, frame);
    else
        m_slots[slot]->SendToAll(frame);
}

// A port query is answered to the manager that asked; other port-group messages
// are dropped. FALSE for messages of the other groups.
bool CCmIpc::OnPortQuery(const CByteArray& message)
{
    if (message.GetSize() < 2 || message[1] != GroupPort)
        return false;
    if (message.GetSize() < 4 || message[2] != LinkControl::PORT_QUERY)
        return true;
    int asking = message[0];
    int queried = message[3];
    BYTE answer;
    if (queried >= SLOT_COUNT)
        answer = 2;
    else if (g_slotTakesSeveral[queried])
        answer = 0;
    else
        answer = (m_slots[queried] && m_slots[queried]->CountConnections() > 0) ? 1 : 0;
    BYTE payload[3] = {GroupPort, LinkControl::PORT_QUERY_ANSWER, answer};
    SendControl(payload, sizeof payload, asking, GetMessageConnection(&message));
    return true;
}

void CCmIpc::OnLinkMessage(WPARAM number, LPARAM lParam)
{
    CByteArray* message = reinterpret_cast<CByteArray*>(lParam);
    if (number == WM_CMIPC_APP_CONTROL && message && message->GetSize() > 0
        && message->GetAt(0) < SLOT_COUNT)
        OnPortQuery(*message);
    delete message;
}

void CCmIpc::OnAppClosed(WPARAM, LPARAM) {}
