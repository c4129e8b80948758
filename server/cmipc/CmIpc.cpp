#include "CmIpc.h"
#include "LinkFrame.h"
#include "ManagerMessage.h"
#include "ServerSettings.h"
#include "Trace.h"
#include "CommLayer3.h"
#include "CmIpcFrame.h"
#include "LinkValues.h"

IMPLEMENT_DYNCREATE(CCmIpc, CServerThread)

BEGIN_MESSAGE_MAP(CCmIpc, CServerThread)
    ON_THREAD_MESSAGE(WM_CMIPC_SYSTEM_DATA, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_LINK_DOWN, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_DATA, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_CLOSE, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_CONTROL, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_LINK_UP, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_LINK_FAILED, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_CLOSED, OnAppClosed)
    ON_THREAD_MESSAGE(WM_CMIPC_SETTINGS_CHANGED, OnSettingsChanged)
END_MESSAGE_MAP()

CCmIpc::CCmIpc()
    : m_state(Idle), m_basePort(0), m_allowRemote(false), m_portsSet(false), m_listening(0),
      m_ready(CreateEvent(NULL, TRUE, FALSE, NULL)), m_waitCounter(0),
      m_layer3(nullptr), m_transportFactory(nullptr), m_trayState(0)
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
    InterlockedExchange(&g_activeConnectionType, GetServerSettings().GetConnectionType());
    InterlockedExchange(&g_callWaitMode, GetServerSettings().GetWorkingMode());
    m_layer3 = static_cast<CCommLayer3*>(AfxBeginThread(RUNTIME_CLASS(CCommLayer3), THREAD_PRIORITY_NORMAL, 0,
                                                        CREATE_SUSPENDED));
    if (m_layer3) {
        m_layer3->m_bAutoDelete = FALSE;
        m_layer3->SetChannelManagerThread(m_nThreadID);
        m_layer3->SetTransportFactory(m_transportFactory);
        m_layer3->ResumeThread();
    }
    m_state = Idle;
    SetEvent(m_ready);
    return TRUE;
}

int CCmIpc::ExitInstance()
{
    ShutdownSlots();
    for (CByteArray* request : m_pending)
        delete request;
    m_pending.clear();
    if (m_layer3) {
        // Bounded: a layer 3 that hangs must not keep the server from ending. Its
        // object is deleted only once the thread has ended: a thread still running
        // would go on in freed memory. A hung one keeps it until the process ends.
        PostToLayer3(WM_L3_FLUSH);
        ::PostThreadMessage(m_layer3->m_nThreadID, WM_QUIT, 0, 0);
        if (WaitForSingleObject(m_layer3->m_hThread, 10000) == WAIT_OBJECT_0)
            delete m_layer3;
        m_layer3 = nullptr;
    }
    SignalQuitDone();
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
    if (number == WM_CMIPC_APP_CONTROL || number == WM_CMIPC_APP_DATA) {
        // Manager messages need the slot byte, and controls a group and code.
        if (!message || message->GetSize() < (number == WM_CMIPC_APP_CONTROL ? 3 : 1)
            || message->GetAt(0) >= SLOT_COUNT) {
            delete message;
            return;
        }
        if (number == WM_CMIPC_APP_CONTROL && OnPortQuery(*message)) {
            delete message;
            return;
        }
    }
    Dispatch(UINT(number), message);
}

void CCmIpc::PostToLayer3(UINT number, CByteArray* message)
{
    if (!m_layer3 || !::PostThreadMessage(m_layer3->m_nThreadID, number, number, reinterpret_cast<LPARAM>(message)))
        delete message;
}

void CCmIpc::Answer(const CByteArray& request, std::initializer_list<BYTE> payload)
{
    SendControl(payload.begin(), int(payload.size()), request[0], GetMessageConnection(&request));
}

void CCmIpc::AnswerAll(int slot, std::initializer_list<BYTE> payload)
{
    SendControl(payload.begin(), int(payload.size()), slot, 0);
}

namespace {
volatile HWND g_trayWindow = NULL;
volatile UINT g_trayMessage = 0;
}  // namespace

void CCmIpc::SetTrayWindow(HWND window, UINT message)
{
    g_trayMessage = message;
    g_trayWindow = window;
}

int CCmIpc::TrayStateOf(EState state)
{
    switch (state) {
    case Idle:
    case Closing:
        return 0;
    case LinkUp:
    case WaitUp:
    case DialUp:
        return 1;
    default:
        return 2;
    }
}

void CCmIpc::SetTray(int trayState)
{
    m_trayState = trayState;
    HWND window = g_trayWindow;
    if (window)
        ::PostMessage(window, g_trayMessage, WPARAM(trayState), 0);
}

int CCmIpc::CountSlotsWithConnections() const
{
    int count = 0;
    for (CSlotListenSocket* slot : m_slots)
        if (slot && slot->CountConnections() > 0)
            ++count;
    return count;
}

void CCmIpc::CloseAllChannels()
{
    for (int channel = 0; channel < SLOT_COUNT; ++channel)
        if (GetChannelState(channel) == CHANNEL_OPEN) {
            SetChannelState(channel, CHANNEL_CLOSED);
            AnswerAll(channel, {0, LinkControl::CLOSE_CHANNEL});
        }
}

CString CCmIpc::NumberField(const CByteArray& request, int field)
{
    int start = 3 + field * LinkControl::CALL_NUMBER_SIZE;
    CString text;
    for (int i = 0; i < LinkControl::CALL_NUMBER_SIZE && start + i < request.GetSize(); ++i) {
        char c = char(request[start + i]);
        if (!c)
            break;
        text += c;
    }
    return CServerSettings::CleanNumber(text);
}

void CCmIpc::StoreOwnNumber(const CByteArray& request)
{
    CString own = NumberField(request, 0);
    if (!own.IsEmpty())
        GetServerSettings().SetCallerInMemory(own);
}

void CCmIpc::StoreDialNumbers(const CByteArray& request)
{
    CString dial = NumberField(request, 1);
    if (dial.IsEmpty())
        return;
    GetServerSettings().SetCallerInMemory(NumberField(request, 0));
    GetServerSettings().SetCalledInMemory(dial);
}

bool CCmIpc::IsSameDialNumbers(const CByteArray& request) const
{
    CString dial = NumberField(request, 1);
    return !dial.IsEmpty() && dial == GetServerSettings().GetCalled()
           && NumberField(request, 0) == GetServerSettings().GetCaller();
}

void CCmIpc::ApplySettings()
{
    CServerSettings& settings = GetServerSettings();
    if (settings.GetConnectionType() == g_activeConnectionType) {
        if (g_callWaitMode == 1)
            InterlockedExchange(&g_callWaitMode, 0);
    } else if (settings.GetConnectionType() == 0) {
        CloseAllChannels();
        InterlockedExchange(&g_activeConnectionType, 0);
        PostToLayer3(WM_CMIPC_SETTINGS_CHANGED);
    } else {
        InterlockedExchange(&g_callWaitMode, 0);
        InterlockedExchange(&g_activeConnectionType, 1);
    }
    settings.RestoreNumbers();
}

// Answers every waiting request when the link did not come up.
void CCmIpc::DrainQueue(UINT, BYTE)
{
    while (!m_pending.empty()) {
        CByteArray* request = m_pending.front();
        m_pending.pop_front();
        BYTE group = request->GetAt(1), code = request->GetAt(2);
        if (group == GroupChannel && code == LinkControl::OPEN_CHANNEL)
            Answer(*request, {0, LinkControl::OPEN_CHANNEL_NACK, 30});
        else if (group == GroupCall && code == LinkControl::CALL_WAIT_REQ) {
            Answer(*request, {1, LinkControl::CALL_WAIT_NACK, 0});
            ApplySettings();
        } else if (group == GroupCall && code == 46) {
            Answer(*request, {1, 48, 0});
            ApplySettings();
        }
        delete request;
    }
}

void CCmIpc::ForwardSystemData(CByteArray* frame)
{
    unsigned channel = CCmIpcFrame::Channel(*frame);
    unsigned length = CCmIpcFrame::Length(*frame);
    if (channel < SLOT_COUNT && GetChannelState(int(channel)) == CHANNEL_OPEN) {
        if (length + CCmIpcFrame::HeaderSize == unsigned(frame->GetSize()) && length > 0
            && length <= LINK_MAX_DATA_PAYLOAD) {
            CByteArray* out = new CByteArray;
            out->SetSize(CLinkFrameHeader::Size + length);
            CLinkFrameHeader header;
            header.length = uint16_t(length);
            header.kind = Data;
            header.Write(out->GetData());
            memcpy(out->GetData() + CLinkFrameHeader::Size, frame->GetData() + CCmIpcFrame::HeaderSize, length);
            m_slots[channel]->SendToAll(out);
        } else {
            Trace("Tamanho da msg com bytes mais ou a menos .............");
        }
    }
    delete frame;
}

void CCmIpc::ForwardSystemPrimitive(CByteArray* frame)
{
    unsigned channel = CCmIpcFrame::Channel(*frame);
    unsigned primitive = CCmIpcFrame::Primitive(*frame);
    const BYTE* data = frame->GetData() + CCmIpcFrame::HeaderSize;
    bool hasWords = frame->GetSize() >= CCmIpcFrame::HeaderSize + 4 && CCmIpcFrame::Length(*frame) >= 4;
    if (channel >= SLOT_COUNT) {
        delete frame;
        return;
    }
    int slot = int(channel);
    switch (primitive) {
    case PrimOpenChannel:
        Trace("<-- CmIpc::OPEN_CHANNEL\n");
        AnswerAll(slot, {0, LinkControl::OPEN_CHANNEL});
        break;
    case PrimOpenChannelAck:
        Trace("<-- CmIpc::CTI_OPEN_CHN_ACK\n");
        if (hasWords)
            AnswerAll(slot, {0, LinkControl::CTI_OPEN_CHN_ACK, 0, data[0], data[1], data[2], data[3]});
        else
            AnswerAll(slot, {0, LinkControl::CTI_OPEN_CHN_ACK, 0, 0, 0, 0, 0});
        break;
    case PrimOpenChannelNack:
        Trace("<-- CmIpc::OPEN_CHANNEL_NACK\n");
        if (CCmIpcFrame::Length(*frame) == 4 && hasWords)
            AnswerAll(slot, {0, LinkControl::OPEN_CHANNEL_NACK, 33, data[0], data[1], data[2], data[3]});
        else
            AnswerAll(slot, {0, LinkControl::OPEN_CHANNEL_NACK, 32});
        break;
    case PrimCloseChannel:
        Trace("<-- CmIpc::CLOSE_CHANNEL\n");
        AnswerAll(slot, {0, LinkControl::CLOSE_CHANNEL});
        break;
    case PrimCloseChannelAck:
        Trace("<-- CmIpc::CLOSE_CHANNEL_ACK\n");
        AnswerAll(slot, {0, LinkControl::CLOSE_CHANNEL_ACK});
        if (g_activeConnectionType == 1 && g_callWaitMode == 0 && !IsAnyChannelOpen())
            PostThreadMessage(WM_CMIPC_CLOSE, WM_CMIPC_CLOSE, 0);
        break;
    case PrimCloseChannelNack:
        Trace("<-- CmIpc::CLOSE_CHANNEL_NACK\n");
        AnswerAll(slot, {0, LinkControl::CLOSE_CHANNEL_NACK});
        break;
    case PrimData:
        Trace("<-- CmIpc::CTI_DATA\n");
        break;
    case PrimOpenChannelInd:
        Trace("<-- CmIpc::OPEN_CHANNEL_IND\n");
        AnswerAll(slot, {0, LinkControl::OPEN_CHANNEL_IND});
        break;
    default:
        break;
    }
    delete frame;
}

void CCmIpc::OnControlInLinkUp(CByteArray* request)
{
    int slot = request->GetAt(0);
    BYTE group = request->GetAt(1), code = request->GetAt(2);
    if (group == GroupCall) {
        if (code == LinkControl::CALL_WAIT_REQ) {
            if (!g_isdnAvailable)
                Answer(*request, {1, LinkControl::CALL_WAIT_NACK, 3});
            else if (IsAnyChannelOpen())
                Answer(*request, {1, LinkControl::CALL_WAIT_NACK, 2});
            else {
                InterlockedExchange(&g_callWaitMode, 1);
                InterlockedExchange(&g_activeConnectionType, 1);
                StoreOwnNumber(*request);
                PostToLayer3(WM_CMIPC_SETTINGS_CHANGED);
                SetTray(2);
                m_pending.push_back(request);
                m_state = WaitConnecting;
                return;
            }
        } else if (code == 46) {  // CALL_DIAL_REQ
            if (!g_isdnAvailable)
                Answer(*request, {1, 48, 3});
            else if (!IsAnyChannelOpen()) {
                InterlockedExchange(&g_callWaitMode, 0);
                InterlockedExchange(&g_activeConnectionType, 1);
                StoreDialNumbers(*request);
                PostToLayer3(WM_CMIPC_SETTINGS_CHANGED);
                SetTray(2);
                m_pending.push_back(request);
                m_state = DialConnecting;
                return;
            } else if (IsSameDialNumbers(*request)) {
                Answer(*request, {1, 47});
                m_state = DialUp;
            } else {
                Answer(*request, {1, 48, 2});
            }
        } else if (code == 49) {
            Answer(*request, {1, 50});
            if (CountSlotsWithConnections() == 1) {
                CloseAllChannels();
                PostToLayer3(WM_CMIPC_CLOSE);
                m_state = Closing;
            }
        }
        delete request;
        return;
    }
    if (group == GroupChannel && code == LinkControl::CLOSE_CHANNEL && m_slots[slot]->CountConnections() >= 2) {
        // The channel stays open for the slot's other managers.
        Answer(*request, {0, LinkControl::CLOSE_CHANNEL_ACK});
        delete request;
        return;
    }
    if (group == GroupChannel && code == LinkControl::OPEN_CHANNEL && GetChannelState(slot) == CHANNEL_OPEN) {
        Answer(*request, {0, LinkControl::CTI_OPEN_CHN_ACK});
        delete request;
        return;
    }
    PostToLayer3(WM_CMIPC_APP_CONTROL, request);
}

void CCmIpc::Dispatch(UINT number, CByteArray* message)
{
    bool control = number == WM_CMIPC_APP_CONTROL;
    BYTE group = control ? message->GetAt(1) : 0;
    BYTE code = control ? message->GetAt(2) : 0;
    bool open = control && group == GroupChannel && code == LinkControl::OPEN_CHANNEL;
    bool waitReq = control && group == GroupCall && code == LinkControl::CALL_WAIT_REQ;
    bool dialReq = control && group == GroupCall && code == 46;
    bool channelOpen = message && message->GetSize() > 0 && GetChannelState(message->GetAt(0)) == CHANNEL_OPEN;
    bool linked = m_state == LinkUp || m_state == WaitUp || m_state == DialUp;

    if (number == WM_CMIPC_SYSTEM_DATA && linked) {
        ForwardSystemData(message);
        return;
    }
    if (number == WM_CMIPC_SYSTEM_PRIMITIVE && linked) {
        ForwardSystemPrimitive(message);
        return;
    }
    if (number == WM_CMIPC_APP_DATA) {
        if (linked && channelOpen)
            PostToLayer3(WM_CMIPC_APP_DATA, message);
        else
            delete message;
        return;
    }
    if (number == WM_CMIPC_CLOSE && m_state != Idle && m_state != Connecting && m_state != Closing) {
        CloseAllChannels();
        PostToLayer3(WM_CMIPC_CLOSE);
        m_state = Closing;
        return;
    }

    switch (m_state) {
    case Idle:
        if (open) {
            PostToLayer3(WM_L3_CONNECT);
            m_pending.push_back(message);
            SetTray(2);
            m_state = Connecting;
            return;
        }
        if (waitReq || dialReq) {
            if (!g_isdnAvailable) {
                Answer(*message, {1, BYTE(waitReq ? LinkControl::CALL_WAIT_NACK : 48), 3});
                break;
            }
            InterlockedExchange(&g_activeConnectionType, 1);
            InterlockedExchange(&g_callWaitMode, waitReq ? 1 : 0);
            if (waitReq)
                StoreOwnNumber(*message);
            else
                StoreDialNumbers(*message);
            m_pending.push_back(message);
            PostToLayer3(WM_L3_CONNECT);
            SetTray(2);
            m_state = waitReq ? WaitConnecting : DialConnecting;
            return;
        }
        if (number == WM_CMIPC_LINK_UP) {
            SetTray(1);
            m_state = LinkUp;
        }
        break;
    case Connecting:
        if (open) {
            m_pending.push_back(message);
            return;
        }
        if (waitReq || dialReq)
            Answer(*message, {1, BYTE(waitReq ? LinkControl::CALL_WAIT_NACK : 48), 2});
        else if (number == WM_CMIPC_LINK_UP) {
            SetTray(1);
            m_state = LinkUp;
            while (!m_pending.empty()) {
                CByteArray* request = m_pending.front();
                m_pending.pop_front();
                OnControlInLinkUp(request);
            }
        } else if (number == WM_CMIPC_LINK_FAILED) {
            DrainQueue(0, 30);
            SetTray(0);
            m_state = Idle;
        } else if (number == WM_CMIPC_CLOSE) {
            DrainQueue(0, 30);
            PostToLayer3(WM_CMIPC_CLOSE);
            m_state = Closing;
        }
        break;
    case LinkUp:
    case DialUp:
        if (number == WM_CMIPC_LINK_DOWN) {
            CloseAllChannels();
            if (m_state == DialUp)
                ApplySettings();
            SetTray(0);
            m_state = Idle;
        } else if (control) {
            if (m_state == DialUp && group == GroupCall && code != 49) {
                if (waitReq)
                    Answer(*message, {1, LinkControl::CALL_WAIT_NACK, 2});
                else if (dialReq)
                    Answer(*message, {1, 47});
                break;
            }
            OnControlInLinkUp(message);
            return;
        }
        break;
    case Closing:
        if (number == WM_CMIPC_LINK_DOWN) {
            ApplySettings();
            SetTray(0);
            m_state = Idle;
        } else if (open) {
            Answer(*message, {0, LinkControl::OPEN_CHANNEL_NACK, 30});
        } else if (waitReq || dialReq) {
            Answer(*message, {1, BYTE(waitReq ? LinkControl::CALL_WAIT_NACK : 48), 2});
        }
        break;
    case WaitConnecting:
    case DialConnecting: {
        bool waiting = m_state == WaitConnecting;
        if (control && group == GroupChannel) {
            Answer(*message, {0, LinkControl::CLOSE_CHANNEL, 30});
        } else if ((waiting && (waitReq || code == LinkControl::CALL_RELEASE_REQ) && group == GroupCall)
                   || (!waiting && (dialReq || code == 49) && group == GroupCall)) {
            m_pending.push_back(message);
            return;
        } else if (waitReq || dialReq) {
            Answer(*message, {1, BYTE(waitReq ? LinkControl::CALL_WAIT_NACK : 48), 2});
        } else if (number == WM_CMIPC_LINK_UP) {
            SetTray(1);
            m_state = waiting ? WaitUp : DialUp;
            while (!m_pending.empty()) {
                CByteArray* request = m_pending.front();
                m_pending.pop_front();
                BYTE c = request->GetAt(2);
                if (c == LinkControl::CALL_WAIT_REQ || c == 46) {
                    Answer(*request, {1, BYTE(c + 1)});
                    if (waiting)
                        ++m_waitCounter;
                } else if (c == LinkControl::CALL_RELEASE_REQ || c == 49) {
                    Answer(*request, {1, BYTE(c == 49 ? 50 : LinkControl::CALL_RELEASE_ACK)});
                    PostToLayer3(WM_CMIPC_CLOSE);
                    for (CByteArray* rest : m_pending)
                        delete rest;
                    m_pending.clear();
                    m_state = Closing;
                }
                delete request;
            }
        } else if (number == WM_CMIPC_LINK_FAILED) {
            DrainQueue(0, 0);
            SetTray(0);
            m_state = Idle;
        }
        break;
    }
    case WaitUp:
        if (number == WM_CMIPC_LINK_DOWN) {
            CloseAllChannels();  // the server goes on waiting for the next call
        } else if (waitReq) {
            Answer(*message, {1, LinkControl::CALL_WAIT_ACK});
            ++m_waitCounter;
        } else if (control && group == GroupCall && code == LinkControl::CALL_RELEASE_REQ) {
            Answer(*message, {1, LinkControl::CALL_RELEASE_ACK});
            if (--m_waitCounter <= 0) {
                m_waitCounter = 0;
                PostToLayer3(WM_CMIPC_CLOSE);
                CloseAllChannels();
                SetTray(0);
                m_state = Closing;
            }
        } else if (dialReq) {
            Answer(*message, {1, 48, 2});
        } else if (control && group != GroupCall) {
            PostToLayer3(WM_CMIPC_APP_CONTROL, message);
            return;
        }
        break;
    }
    delete message;
}

// The properties dialog stored a new connection type (after asking on the
// user-interface thread whether connected managers may lose their channels).
// The state is not changed here: the link's going down moves it.
void CCmIpc::OnSettingsChanged(WPARAM, LPARAM)
{
    if (GetServerSettings().GetConnectionType() == 0) {
        CloseAllChannels();
        InterlockedExchange(&g_activeConnectionType, 0);
    } else {
        InterlockedExchange(&g_callWaitMode, 0);
        InterlockedExchange(&g_activeConnectionType, 1);
    }
    PostToLayer3(WM_CMIPC_CLOSE);
}

void CCmIpc::OnAppClosed(WPARAM slot, LPARAM)
{
    if (slot >= SLOT_COUNT)
        return;
    if (GetChannelState(int(slot)) == CHANNEL_OPEN) {
        CByteArray* close = new CByteArray;
        close->SetSize(3);
        close->SetAt(0, BYTE(slot));
        close->SetAt(1, GroupChannel);
        close->SetAt(2, LinkControl::CLOSE_CHANNEL);
        Dispatch(WM_CMIPC_APP_CONTROL, close);
        SetChannelState(int(slot), CHANNEL_CLOSED);
    }
    if (g_activeConnectionType == 1 && !IsAnyChannelOpen() && m_state != WaitUp)
        Dispatch(WM_CMIPC_CLOSE, nullptr);
}
