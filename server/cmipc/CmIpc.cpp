#include "CmIpc.h"
#include "LinkFrame.h"
#include "ManagerMessage.h"
#include "ServerSettings.h"
#include "Trace.h"
#include "CommLayer3.h"
#include "CmIpcFrame.h"
#include "LinkValues.h"

IMPLEMENT_DYNCREATE(CCmIpc, CServerThread)

namespace {
// Layer 3 waits up to 5 s for each transport (the serial driver's stop among them).
const DWORD kLayer3ExitMs = 12000;
}  // namespace

BEGIN_MESSAGE_MAP(CCmIpc, CServerThread)
    ON_THREAD_MESSAGE(WM_CMIPC_SYSTEM_DATA, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_LINK_DOWN, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_DATA, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_CLOSE, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_CONTROL, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_LINK_UP, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_LINK_FAILED, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_LINK_LISTENING, OnLinkMessage)
    ON_THREAD_MESSAGE(WM_CMIPC_APP_CLOSED, OnAppClosed)
    ON_THREAD_MESSAGE(WM_CMIPC_SETTINGS_CHANGED, OnSettingsChanged)
END_MESSAGE_MAP()

CCmIpc::CCmIpc()
    : m_state(Idle), m_basePort(0), m_allowRemote(false), m_portsSet(false), m_listening(0),
      m_ready(CreateEvent(NULL, TRUE, FALSE, NULL)), m_waitCounter(0), m_callUp(false),
      m_layer3(nullptr), m_transportFactory(nullptr)
{
    for (auto& slot : m_slots)
        slot = nullptr;
    for (bool& opening : m_openInFlight)
        opening = false;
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
        // object goes only once its thread has ended; one still running is left to
        // the end of the process rather than deleted under it.
        PostToLayer3(WM_L3_FLUSH);
        if (::PostThreadMessage(m_layer3->m_nThreadID, WM_QUIT, 0, 0)
            && WaitForSingleObject(m_layer3->m_hThread, kLayer3ExitMs) == WAIT_OBJECT_0)
            delete m_layer3;
        else
            Trace("Layer 3 did not end in time; left running\n");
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

// Answers every queued request of a link that did not come up or is being closed,
// and empties the queue: an open gets OPEN_CHANNEL_NACK, a wait or dial request
// its NACK, a release its acknowledgement. TRUE when a wait or dial was among them.
bool CCmIpc::AnswerQueue()
{
    std::deque<CByteArray*> queue;
    queue.swap(m_pending);
    bool callRequest = false;
    for (CByteArray* request : queue) {
        BYTE group = request->GetAt(1), code = request->GetAt(2);
        if (group == GroupChannel && code == LinkControl::OPEN_CHANNEL) {
            Answer(*request, {GroupChannel, LinkControl::OPEN_CHANNEL_NACK, LinkControl::LINK_NOT_UP});
        } else if (group == GroupCall) {
            switch (code) {
            case LinkControl::CALL_WAIT_REQ:
            case LinkControl::CALL_DIAL_REQ:
                Answer(*request, {GroupCall, BYTE(code + 2), LinkControl::CALL_REFUSED_LINK_FAILED});
                callRequest = true;
                break;
            case LinkControl::CALL_RELEASE_REQ:
                Answer(*request, {GroupCall, LinkControl::CALL_RELEASE_ACK});
                break;
            case LinkControl::CALL_CMD_49:
                Answer(*request, {GroupCall, LinkControl::CALL_CMD_50});
                break;
            }
        }
        delete request;
    }
    return callRequest;
}

// A slot whose managers have all gone: its queued requests go with them, so that a
// late link does not open channels for nobody (and a new manager on the slot gets
// only its own answers).
void CCmIpc::DropQueuedRequests(int slot)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if ((*it)->GetAt(0) == slot) {
            delete *it;
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

void CCmIpc::SetState(EState state)
{
    m_state = state;
    if (state == Idle || state == Closing) {
        m_waitCounter = 0;
        m_callUp = false;
        RefuseOpensInFlight();
    }
}

// Opens the system has not answered when the link goes: their answers will never
// come, so they are refused here.
void CCmIpc::RefuseOpensInFlight()
{
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        if (m_openInFlight[slot]) {
            m_openInFlight[slot] = false;
            AnswerAll(slot, {GroupChannel, LinkControl::OPEN_CHANNEL_NACK, LinkControl::LINK_NOT_UP});
        }
}

// No manager uses or waits for the link: an ISDN link may be released.
bool CCmIpc::IsLinkUnused() const
{
    if (IsAnyChannelOpen() || !m_pending.empty())
        return false;
    for (bool opening : m_openInFlight)
        if (opening)
            return false;
    return true;
}

void CCmIpc::SendToLayer3(CByteArray* request)
{
    if (request->GetAt(1) == GroupChannel && request->GetAt(2) == LinkControl::OPEN_CHANNEL)
        m_openInFlight[request->GetAt(0)] = true;
    PostToLayer3(WM_CMIPC_APP_CONTROL, request);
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
    if (primitive == PrimOpenChannelAck || primitive == PrimOpenChannelNack)
        m_openInFlight[slot] = false;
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
        if (m_state != Closing && g_activeConnectionType == 1 && g_callWaitMode == 0 && IsLinkUnused()) {
            Trace("CmIpc: the dialled link is no longer used: released\n");
            PostThreadMessage(WM_CMIPC_CLOSE, WM_CMIPC_CLOSE, 0);
        }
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

namespace {
bool Is(const CByteArray* message, BYTE group, BYTE code)
{
    return message && message->GetSize() >= 3 && message->GetAt(1) == group && message->GetAt(2) == code;
}
bool IsOpen(const CByteArray* m) { return Is(m, GroupChannel, LinkControl::OPEN_CHANNEL); }
bool IsWait(const CByteArray* m) { return Is(m, GroupCall, LinkControl::CALL_WAIT_REQ); }
bool IsDial(const CByteArray* m) { return Is(m, GroupCall, LinkControl::CALL_DIAL_REQ); }
bool IsRelease(const CByteArray* m) { return Is(m, GroupCall, LinkControl::CALL_RELEASE_REQ); }
bool IsDialRelease(const CByteArray* m) { return Is(m, GroupCall, LinkControl::CALL_CMD_49); }
}  // namespace

// The NACK of a wait or dial request.
void CCmIpc::RefuseCall(const CByteArray& request, BYTE reason)
{
    BYTE nack = request[2] == LinkControl::CALL_WAIT_REQ ? LinkControl::CALL_WAIT_NACK : LinkControl::CALL_DIAL_NACK;
    Answer(request, {GroupCall, nack, reason});
}

// Closes channels and link at the managers' or the program's request.
void CCmIpc::CloseLink()
{
    CloseAllChannels();
    PostToLayer3(WM_CMIPC_CLOSE);
    SetState(Closing);
}

// A wait or dial request that brings up an ISDN link (from Idle: connect; with the
// USB link up: reopen with ISDN). FALSE, the request answered, without ISDN.
bool CCmIpc::StartCallLink(CByteArray* request, UINT layer3Message)
{
    if (!g_isdnAvailable) {
        RefuseCall(*request, LinkControl::CALL_REFUSED_NO_ISDN);
        return false;
    }
    bool waiting = IsWait(request);
    InterlockedExchange(&g_callWaitMode, waiting ? 1 : 0);
    InterlockedExchange(&g_activeConnectionType, 1);
    if (waiting)
        StoreOwnNumber(*request);
    else
        StoreDialNumbers(*request);
    RefuseOpensInFlight();  // the link they went on is replaced
    m_pending.push_back(request);
    PostToLayer3(layer3Message);
    SetTray(2);
    SetState(waiting ? WaitConnecting : DialConnecting);
    return true;
}

// The link is up (or, ISDN waiting, listening) in LinkUp, WaitUp or DialUp.
bool CCmIpc::OnLinked(UINT number, CByteArray* message)
{
    switch (number) {
    case WM_CMIPC_SYSTEM_DATA:
        ForwardSystemData(message);
        return true;
    case WM_CMIPC_SYSTEM_PRIMITIVE:
        ForwardSystemPrimitive(message);
        return true;
    case WM_CMIPC_APP_DATA:
        if (m_callUp && GetChannelState(message->GetAt(0)) == CHANNEL_OPEN) {
            PostToLayer3(WM_CMIPC_APP_DATA, message);
            return true;
        }
        return false;
    case WM_CMIPC_CLOSE:
        CloseLink();
        return false;
    case WM_CMIPC_LINK_UP:
        m_callUp = true;  // the system's call came
        return false;
    case WM_CMIPC_LINK_LISTENING:
        m_callUp = false;
        return false;
    case WM_CMIPC_LINK_DOWN:
        CloseAllChannels();
        RefuseOpensInFlight();
        if (m_state == WaitUp) {
            m_callUp = false;  // the server goes on waiting for the next call
            return false;
        }
        if (m_state == DialUp)
            ApplySettings();
        SetTray(0);
        SetState(Idle);
        return false;
    case WM_CMIPC_LINK_FAILED: {
        // Listening has ended: the link is gone, not waiting for another call.
        CloseAllChannels();
        bool callLink = m_state != LinkUp;
        SetTray(0);
        SetState(Idle);
        if (callLink)
            ApplySettings();
        return false;
    }
    case WM_CMIPC_APP_CONTROL:
        return message->GetAt(1) == GroupCall ? OnCallControlLinked(message) : OnChannelControlLinked(message);
    default:
        return false;
    }
}

bool CCmIpc::OnCallControlLinked(CByteArray* request)
{
    if (IsWait(request)) {
        if (m_state == WaitUp) {
            Answer(*request, {GroupCall, LinkControl::CALL_WAIT_ACK});
            ++m_waitCounter;
        } else if (m_state == DialUp || (g_isdnAvailable && IsAnyChannelOpen())) {
            RefuseCall(*request, LinkControl::CALL_REFUSED_NOT_NOW);
        } else {
            return StartCallLink(request, WM_CMIPC_SETTINGS_CHANGED);
        }
    } else if (IsDial(request)) {
        if (m_state == WaitUp)
            RefuseCall(*request, LinkControl::CALL_REFUSED_NOT_NOW);
        else if (m_state == DialUp)
            Answer(*request, {GroupCall, LinkControl::CALL_DIAL_ACK});
        else if (g_isdnAvailable && IsAnyChannelOpen()) {
            if (IsSameDialNumbers(*request)) {
                Answer(*request, {GroupCall, LinkControl::CALL_DIAL_ACK});
                m_state = DialUp;
            } else {
                RefuseCall(*request, LinkControl::CALL_REFUSED_NOT_NOW);
            }
        } else {
            return StartCallLink(request, WM_CMIPC_SETTINGS_CHANGED);
        }
    } else if (IsRelease(request) && m_state == WaitUp) {
        Answer(*request, {GroupCall, LinkControl::CALL_RELEASE_ACK});
        if (--m_waitCounter <= 0) {
            SetTray(0);
            CloseLink();
        }
    } else if (IsDialRelease(request) && m_state != WaitUp) {
        Answer(*request, {GroupCall, LinkControl::CALL_CMD_50});
        if (CountSlotsWithConnections() == 1)
            CloseLink();
    }
    return false;
}

bool CCmIpc::OnChannelControlLinked(CByteArray* request)
{
    int slot = request->GetAt(0);
    if (!m_callUp) {
        // ISDN only listens: no channel until the system's call is up.
        if (IsOpen(request))
            Answer(*request, {GroupChannel, LinkControl::OPEN_CHANNEL_NACK, LinkControl::LINK_NOT_UP});
        return false;
    }
    if (Is(request, GroupChannel, LinkControl::CLOSE_CHANNEL) && m_slots[slot]->CountConnections() >= 2) {
        // The channel stays open for the slot's other managers.
        Answer(*request, {GroupChannel, LinkControl::CLOSE_CHANNEL_ACK});
        return false;
    }
    if (IsOpen(request) && GetChannelState(slot) == CHANNEL_OPEN) {
        Answer(*request, {GroupChannel, LinkControl::CTI_OPEN_CHN_ACK});
        return false;
    }
    SendToLayer3(request);
    return true;
}

bool CCmIpc::OnIdle(UINT number, CByteArray* message)
{
    if (number == WM_CMIPC_LINK_UP || number == WM_CMIPC_LINK_LISTENING) {
        // A waiting ISDN link came up by itself.
        SetTray(1);
        m_state = LinkUp;
        m_callUp = number == WM_CMIPC_LINK_UP;
        return false;
    }
    if (IsOpen(message)) {
        PostToLayer3(WM_L3_CONNECT);
        m_pending.push_back(message);
        SetTray(2);
        SetState(Connecting);
        return true;
    }
    if (IsWait(message) || IsDial(message))
        return StartCallLink(message, WM_L3_CONNECT);
    return false;
}

bool CCmIpc::OnConnecting(UINT number, CByteArray* message)
{
    if (IsOpen(message)) {
        m_pending.push_back(message);
        return true;
    }
    if (IsWait(message) || IsDial(message)) {
        RefuseCall(*message, LinkControl::CALL_REFUSED_NOT_NOW);
    } else if (number == WM_CMIPC_LINK_UP || number == WM_CMIPC_LINK_LISTENING) {
        SetTray(1);
        m_state = LinkUp;
        m_callUp = number == WM_CMIPC_LINK_UP;
        // Taken off the queue first: nothing handled here can queue again.
        std::deque<CByteArray*> queue;
        queue.swap(m_pending);
        for (CByteArray* request : queue)
            if (!IsOpen(request) || !OnChannelControlLinked(request))
                delete request;  // only opens go on; what they did not keep is answered
    } else if (number == WM_CMIPC_LINK_FAILED) {
        AnswerQueue();
        SetTray(0);
        SetState(Idle);
    } else if (number == WM_CMIPC_CLOSE) {
        AnswerQueue();
        CloseLink();
    }
    return false;
}

bool CCmIpc::OnClosing(UINT number, CByteArray* message)
{
    if (number == WM_CMIPC_SYSTEM_PRIMITIVE && message) {
        // The system's answer to a close that crossed this close: layer 3 marked
        // the channel closed already, so the manager hears of it only here.
        unsigned primitive = CCmIpcFrame::Primitive(*message);
        if (primitive == PrimCloseChannelAck || primitive == PrimCloseChannelNack) {
            ForwardSystemPrimitive(message);
            return true;
        }
        return false;
    }
    if (number == WM_CMIPC_LINK_DOWN) {
        CloseAllChannels();  // one the system acknowledged while closing is closed too
        ApplySettings();
        SetTray(0);
        SetState(Idle);
    } else if (IsOpen(message)) {
        Answer(*message, {GroupChannel, LinkControl::OPEN_CHANNEL_NACK, LinkControl::LINK_NOT_UP});
    } else if (IsWait(message) || IsDial(message)) {
        RefuseCall(*message, LinkControl::CALL_REFUSED_NOT_NOW);
    }
    return false;
}

// WaitConnecting and DialConnecting: an ISDN link requested by a wait or a dial.
bool CCmIpc::OnCallConnecting(UINT number, CByteArray* message)
{
    bool waiting = m_state == WaitConnecting;
    bool control = number == WM_CMIPC_APP_CONTROL;
    if (control && message->GetAt(1) == GroupChannel) {
        // Waiting, every channel message is turned away; dialling, only an open.
        if (waiting || IsOpen(message))
            Answer(*message, {GroupChannel, LinkControl::CLOSE_CHANNEL, LinkControl::LINK_NOT_UP});
        return false;
    }
    if (waiting ? (IsWait(message) || IsRelease(message)) : (IsDial(message) || IsDialRelease(message))) {
        m_pending.push_back(message);
        return true;
    }
    if (IsWait(message) || IsDial(message)) {
        RefuseCall(*message, LinkControl::CALL_REFUSED_NOT_NOW);
    } else if (number == WM_CMIPC_LINK_UP || number == WM_CMIPC_LINK_LISTENING) {
        SetTray(1);
        m_state = waiting ? WaitUp : DialUp;
        m_callUp = number == WM_CMIPC_LINK_UP;
        OnCallLinkUp();
    } else if (number == WM_CMIPC_LINK_FAILED) {
        bool callRequest = AnswerQueue();
        SetTray(0);
        SetState(Idle);
        if (callRequest)
            ApplySettings();
    } else if (number == WM_CMIPC_CLOSE) {
        // The managers that asked have gone, or the program ends: every request
        // is answered now, and none is handed on to a later link.
        AnswerQueue();
        CloseLink();
    }
    return false;
}

// The requested ISDN link is up: the queued waits and dials are acknowledged, until
// a release among them closes the link again.
void CCmIpc::OnCallLinkUp()
{
    std::deque<CByteArray*> queue;
    queue.swap(m_pending);
    while (!queue.empty()) {
        CByteArray* request = queue.front();
        queue.pop_front();
        if (IsWait(request) || IsDial(request)) {
            Answer(*request, {GroupCall, BYTE(request->GetAt(2) + 1)});
            if (IsWait(request))
                ++m_waitCounter;
        } else if (IsRelease(request) || IsDialRelease(request)) {
            Answer(*request, {GroupCall, IsRelease(request) ? LinkControl::CALL_RELEASE_ACK : LinkControl::CALL_CMD_50});
            delete request;
            m_pending.swap(queue);
            AnswerQueue();
            CloseLink();
            return;
        }
        delete request;
    }
}

void CCmIpc::Dispatch(UINT number, CByteArray* message)
{
    EState before = m_state;
    bool kept = false;
    switch (m_state) {
    case Idle:
        kept = OnIdle(number, message);
        break;
    case Connecting:
        kept = OnConnecting(number, message);
        break;
    case LinkUp:
    case WaitUp:
    case DialUp:
        kept = OnLinked(number, message);
        break;
    case Closing:
        kept = OnClosing(number, message);
        break;
    case WaitConnecting:
    case DialConnecting:
        kept = OnCallConnecting(number, message);
        break;
    }
    if (m_state != before)
        Trace("%lu CmIpc: state %d -> %d on 0x%X\n", GetTickCount(), int(before), int(m_state), number);
    if (!kept)
        delete message;
}

// The properties dialog stored a new connection type (after asking on the
// user-interface thread whether connected managers may lose their channels). A link
// is closed whatever its state; its going down applies the new type.
void CCmIpc::OnSettingsChanged(WPARAM, LPARAM)
{
    Trace("%lu CmIpc: settings changed in state %d\n", GetTickCount(), int(m_state));
    if (GetServerSettings().GetConnectionType() == 0) {
        InterlockedExchange(&g_activeConnectionType, 0);
    } else {
        InterlockedExchange(&g_callWaitMode, 0);
        InterlockedExchange(&g_activeConnectionType, 1);
    }
    AnswerQueue();
    if (m_state != Idle) {
        CloseLink();
        return;
    }
    // Without a link nothing waits to be closed: the server stays Idle and serves
    // the next open with the new type at once, instead of refusing every open until
    // layer 3 has said it had nothing to close. Layer 3 is told all the same (a
    // transport still ending after a failed link opens again with the new type);
    // its WM_CMIPC_LINK_DOWN is dropped, in Idle as in Connecting.
    CloseAllChannels();
    PostToLayer3(WM_CMIPC_CLOSE);
    ApplySettings();
}

void CCmIpc::OnAppClosed(WPARAM slot, LPARAM)
{
    if (slot >= SLOT_COUNT)
        return;
    DropQueuedRequests(int(slot));
    m_openInFlight[slot] = false;
    if (GetChannelState(int(slot)) == CHANNEL_OPEN) {
        CByteArray* close = new CByteArray;
        close->SetSize(3);
        close->SetAt(0, BYTE(slot));
        close->SetAt(1, GroupChannel);
        close->SetAt(2, LinkControl::CLOSE_CHANNEL);
        Dispatch(WM_CMIPC_APP_CONTROL, close);
        SetChannelState(int(slot), CHANNEL_CLOSED);
    }
    // An ISDN link nobody uses any more is released; one that other managers still
    // wait for, or open channels on, is kept.
    if (g_activeConnectionType == 1 && m_state != WaitUp && m_state != Idle && m_state != Closing
        && IsLinkUnused()) {
        Trace("CmIpc: the last manager of the ISDN link has gone: released\n");
        Dispatch(WM_CMIPC_CLOSE, nullptr);
    }
}
