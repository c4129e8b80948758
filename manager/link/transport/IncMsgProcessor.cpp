/*
 * Moves frames from the socket thread to the message interface on a thread of its own. The
 * COMM_EVENT calls run on the socket thread and only copy and post; the message map then runs the
 * handlers here. A payload belongs to the queue until a handler passes it to the interface, which
 * then has to free it; without an interface the handler frees it.
 */
#include "IncMsgProcessor.h"
#include "Comm.h"

IMPLEMENT_DYNCREATE(CIncMsgProcessor, CWinThread)

BEGIN_MESSAGE_MAP(CIncMsgProcessor, CWinThread)
    ON_THREAD_MESSAGE(WM_INCMSG_DATA, OnData)
    ON_THREAD_MESSAGE(WM_INCMSG_CONTROL, OnControl)
    ON_THREAD_MESSAGE(WM_INCMSG_CLOSED, OnClosed)
END_MESSAGE_MAP()

CIncMsgProcessor::CIncMsgProcessor() : m_hStartEvent(NULL), m_pInterface(NULL), m_pComm(NULL), m_nConnectionSerial(0) {
    m_bAutoDelete = TRUE;
}

LONG CIncMsgProcessor::GetCallingConnectionSerial() {
    CIncMsgProcessor* self = DYNAMIC_DOWNCAST(CIncMsgProcessor, AfxGetThread());
    return self != NULL ? self->m_nConnectionSerial : 0;
}

CIncMsgProcessor::~CIncMsgProcessor() {}

void CIncMsgProcessor::SetTargets(CBrenloMsgInterface* pInterface, CComm* pComm) {
    m_pInterface = pInterface;
    m_pComm = pComm;
}

BOOL CIncMsgProcessor::InitInstance() {
    if (m_hStartEvent != NULL)
        ::SetEvent(m_hStartEvent);
    return TRUE;
}

int CIncMsgProcessor::ExitInstance() {
    // Payloads still queued are freed with the queue's end.
    MSG msg;
    // The range leaves out WM_INCMSG_CLOSED, whose lParam is a close code and not a block to free.
    while (::PeekMessage(&msg, NULL, WM_INCMSG_DATA, WM_INCMSG_CONTROL, PM_REMOVE))
        delete[] reinterpret_cast<BYTE*>(msg.lParam);
    int result = CWinThread::ExitInstance();
    // WM_QUIT may carry an event handle in its lParam. It is signalled last, so whoever waits on
    // it finds the queued payloads already freed.
    HANDLE hQuitEvent = reinterpret_cast<HANDLE>(m_msgCur.lParam);
    if (m_msgCur.message == WM_QUIT && hQuitEvent != NULL)
        ::SetEvent(hQuitEvent);
    return result;
}

void CIncMsgProcessor::PostCopy(UINT message, const BYTE* pPayload, int nLength) {
    // An empty frame still gets a one-byte block, so the handlers have a real pointer to pass on.
    BYTE* copy = new BYTE[nLength > 0 ? nLength : 1];
    if (nLength > 0)
        memcpy(copy, pPayload, nLength);
    // Ownership passes with the message only when the post succeeds.
    if (!PostThreadMessage(message, (WPARAM)nLength, reinterpret_cast<LPARAM>(copy)))
        delete[] copy;
}

void CIncMsgProcessor::OnDataFrame(const BYTE* pPayload, int nLength) { PostCopy(WM_INCMSG_DATA, pPayload, nLength); }

void CIncMsgProcessor::OnControlFrame(const BYTE* pPayload, int nLength) {
    PostCopy(WM_INCMSG_CONTROL, pPayload, nLength);
}

void CIncMsgProcessor::OnConnectionClosed(int nCode) { PostThreadMessage(WM_INCMSG_CLOSED, 0, nCode); }

void CIncMsgProcessor::OnData(WPARAM wParam, LPARAM lParam) {
    BYTE* payload = reinterpret_cast<BYTE*>(lParam);
    if (m_pInterface != NULL)
        m_pInterface->OnDataMessage(payload, (int)wParam);
    else
        delete[] payload;
}

void CIncMsgProcessor::OnControl(WPARAM wParam, LPARAM lParam) {
    BYTE* payload = reinterpret_cast<BYTE*>(lParam);
    if (m_pInterface != NULL)
        m_pInterface->OnControlMessage(payload, (int)wParam);
    else
        delete[] payload;
}

// Marks the close with this thread's own serial before telling the interface: a late close of
// connection 3 marks 3, not a newer connection 4.
void CIncMsgProcessor::OnClosed(WPARAM, LPARAM) {
    // The next open of the same address must connect again.
    if (m_pComm != NULL)
        m_pComm->MarkClosedByServer(m_nConnectionSerial);
    if (m_pInterface != NULL)
        m_pInterface->OnClose();
}
