// CSocketThread owns the socket of one connection to the communication server: it
// connects, writes frames for other threads, reads and cuts incoming bytes into
// frames, and gives a reply to the sender that waits for it; every other frame
// goes on to the next sink (the incoming-message thread).
#pragma once
#include <afx.h>
#include <map>
#include "CommEvent.h"
#include "LinkRequest.h"

class CKovSocket;

// Commands to the socket thread; lParam is a CLinkRequest* that carries one
// reference for the socket thread. The numbers are local to this thread.
constexpr UINT WM_SOCKET_CONNECT = 0xC00;        // request data: CSocketThread::CONNECT_TARGET
constexpr UINT WM_SOCKET_SEND_AND_WAIT = 0xC01;  // wParam: mode << 30 | request id
constexpr UINT WM_SOCKET_SEND = 0xC02;           // wParam: mode << 30

class CSocketThread : public CWinThread, public COMM_EVENT {
    DECLARE_DYNCREATE(CSocketThread)
public:
    struct CONNECT_TARGET {
        char host[256];
        UINT port;
    };

    CSocketThread();
    virtual ~CSocketThread();

    void SetStartEvent(HANDLE hEvent) { m_hStartEvent = hEvent; }
    void SetNextSink(COMM_EVENT* pSink) { m_pNextSink = pSink; }

    BOOL InitInstance() override;
    int ExitInstance() override;

    // COMM_EVENT, called by the socket on this thread.
    void OnDataFrame(const BYTE* pPayload, int nLength) override;
    void OnControlFrame(const BYTE* pPayload, int nLength) override;
    void OnConnectionClosed(int nCode) override;

protected:
    afx_msg void OnConnect(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSend(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSendAndWait(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // True when a command is already being carried out: the message is queued again.
    bool RequeueWhenBusy(UINT message, WPARAM wParam, LPARAM lParam);
    bool SendFrame(UINT kind, const BYTE* pPayload, DWORD nLength);
    bool HandToWaitingSender(const BYTE* pPayload, int nLength);

    HANDLE m_hStartEvent;
    CKovSocket* m_pSocket;
    std::map<WORD, CLinkRequest*> m_waiting;
    bool m_bBusy;
    COMM_EVENT* m_pNextSink;
};
