/*
 * Carries out connect and send commands for other threads on the one thread that owns the socket.
 * Each command brings a CLinkRequest with one reference, released once the command is completed; a
 * send-and-wait that was sent keeps it in m_waiting until its reply arrives or the thread ends.
 * Received frames are first matched against m_waiting by their leading two bytes, and the rest go
 * to the next sink. m_bBusy keeps a command from starting while another is still inside a socket
 * call that pumps messages.
 */
#include "SocketThread.h"
#include "KovSocket.h"
#include "LinkFrame.h"
#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CSocketThread, CWinThread)

BEGIN_MESSAGE_MAP(CSocketThread, CWinThread)
    ON_THREAD_MESSAGE(WM_SOCKET_CONNECT, OnConnect)
    ON_THREAD_MESSAGE(WM_SOCKET_SEND, OnSend)
    ON_THREAD_MESSAGE(WM_SOCKET_SEND_AND_WAIT, OnSendAndWait)
END_MESSAGE_MAP()

namespace {
// The send mode travels in bits 30-31 of the command word: 0 control, 2 data.
UINT FrameKindOfMode(WPARAM wParam) { return ((wParam >> 30) & 3) == 0 ? Control : Data; }
}  // namespace

CSocketThread::CSocketThread() : m_hStartEvent(NULL), m_pSocket(NULL), m_bBusy(false), m_pNextSink(NULL) {
    m_bAutoDelete = TRUE;
}

CSocketThread::~CSocketThread() {}

BOOL CSocketThread::InitInstance() {
    // MFC sets sockets up per thread and delivers their notifications on the thread that opened
    // them, so this belongs here and not in the constructor, which may run on another thread. The
    // start event follows, so the socket object exists once a starter is woken.
    AfxSocketInit();
    m_pSocket = new CKovSocket(this);
    if (m_hStartEvent != NULL)
        ::SetEvent(m_hStartEvent);
    return TRUE;
}

int CSocketThread::ExitInstance() {
    delete m_pSocket;  // closes the connection
    m_pSocket = NULL;
    // Senders still waiting for a reply learn at once that none will come.
    for (auto& entry : m_waiting) {
        entry.second->Complete(0);
        entry.second->Release();
    }
    m_waiting.clear();
    int result = CWinThread::ExitInstance();
    // The quit event is signalled last, when the socket is closed and the waiting senders have
    // been completed.
    HANDLE hQuitEvent = reinterpret_cast<HANDLE>(m_msgCur.lParam);
    if (m_msgCur.message == WM_QUIT && hQuitEvent != NULL)
        ::SetEvent(hQuitEvent);
    return result;
}

bool CSocketThread::RequeueWhenBusy(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_bBusy)
        return false;
    // Goes to the end of the queue with its reference untouched, so it may run after commands that
    // were posted later.
    PostThreadMessage(message, wParam, lParam);
    return true;
}

void CSocketThread::OnConnect(WPARAM wParam, LPARAM lParam) {
    if (RequeueWhenBusy(WM_SOCKET_CONNECT, wParam, lParam))
        return;
    m_bBusy = true;
    CLinkRequest* request = reinterpret_cast<CLinkRequest*>(lParam);
    DWORD result = 0;
    // A socket that already has a handle is not connected again; the result then stays 0.
    if (m_pSocket->m_hSocket == INVALID_SOCKET && request->GetLength() >= sizeof(CONNECT_TARGET)) {
        CONNECT_TARGET target;
        memcpy(&target, request->GetData(), sizeof target);
        // Ends the name even when all 256 bytes are filled: at most 255 characters count.
        target.host[sizeof target.host - 1] = 0;
        if (m_pSocket->Create(0, SOCK_STREAM, FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE, NULL) &&
            m_pSocket->Connect(target.host, target.port))
            result = 1;
    }
    request->Complete(result);
    request->Release();
    m_bBusy = false;
}

bool CSocketThread::SendFrame(UINT kind, const BYTE* pPayload, DWORD nLength) {
    if (m_pSocket == NULL || m_pSocket->m_hSocket == INVALID_SOCKET)
        return false;
    CLinkFrameHeader header;
    header.length = static_cast<uint16_t>(nLength & 0xFFFF);
    header.kind = static_cast<uint16_t>(kind);
    // Header and payload in one send: sent apart, the payload would wait for the
    // server's (delayed) acknowledgement of the header, up to 40 ms a frame.
    std::vector<BYTE> frame(CLinkFrameHeader::Size + nLength);
    header.Write(frame.data());
    if (nLength > 0)
        memcpy(frame.data() + CLinkFrameHeader::Size, pPayload, nLength);
    return m_pSocket->Send(frame.data(), (int)frame.size()) != SOCKET_ERROR;
}

void CSocketThread::OnSend(WPARAM wParam, LPARAM lParam) {
    if (RequeueWhenBusy(WM_SOCKET_SEND, wParam, lParam))
        return;
    m_bBusy = true;
    CLinkRequest* request = reinterpret_cast<CLinkRequest*>(lParam);
    bool sent = SendFrame(FrameKindOfMode(wParam), request->GetData(), request->GetLength());
    // On success the sender gets back the result value the request already carried; 0 means the
    // send failed.
    request->Complete(sent ? request->GetResult() : 0);
    // The sender may have let go already, so the block can be gone after this call.
    request->Release();
    m_bBusy = false;
}

void CSocketThread::OnSendAndWait(WPARAM wParam, LPARAM lParam) {
    if (RequeueWhenBusy(WM_SOCKET_SEND_AND_WAIT, wParam, lParam))
        return;
    m_bBusy = true;
    CLinkRequest* request = reinterpret_cast<CLinkRequest*>(lParam);
    // The low 16 bits are the id and bits 30-31 the mode: 0x80000105 is id 0x0105 sent as data.
    WORD id = static_cast<WORD>(wParam & 0xFFFF);
    UINT kind = FrameKindOfMode(wParam);
    // A control request is the two bytes of its group and code.
    if (kind == Control && request->GetLength() > 2)
        request->SetLength(2);
    if (m_waiting.count(id) != 0) {
        // The id is already awaited: the second request fails at once, the first keeps waiting.
        request->Complete(0);
        request->Release();
    } else if (!SendFrame(kind, request->GetData(), request->GetLength())) {
        request->Complete(0);
        request->Release();
    } else {
        m_waiting[id] = request;  // keeps the socket thread's reference
    }
    m_bBusy = false;
}

// Control and data frames are matched alike. True means the frame was used up as a reply and must
// not go to the next sink; a payload under two bytes cannot hold an id and is never matched.
bool CSocketThread::HandToWaitingSender(const BYTE* pPayload, int nLength) {
    if (m_waiting.empty() || nLength < 2)
        return false;
    // Low byte first: a payload that starts with the bytes 05 01 answers id 0x0105.
    WORD id = static_cast<WORD>(pPayload[0] | (pPayload[1] << 8));
    auto found = m_waiting.find(id);
    if (found == m_waiting.end())
        return false;
    CLinkRequest* request = found->second;
    m_waiting.erase(found);
    // The reply is copied whole, its two id bytes included, because pPayload is valid only during
    // this call.
    request->CompleteWithReply(pPayload, nLength);
    request->Release();
    return true;
}

void CSocketThread::OnDataFrame(const BYTE* pPayload, int nLength) {
    if (!HandToWaitingSender(pPayload, nLength) && m_pNextSink != NULL)
        m_pNextSink->OnDataFrame(pPayload, nLength);
}

void CSocketThread::OnControlFrame(const BYTE* pPayload, int nLength) {
    if (!HandToWaitingSender(pPayload, nLength) && m_pNextSink != NULL)
        m_pNextSink->OnControlFrame(pPayload, nLength);
}

void CSocketThread::OnConnectionClosed(int) {
    if (m_pNextSink != NULL)
        m_pNextSink->OnConnectionClosed(0);
}
