// CIncMsgProcessor receives every frame that no sender waits for, as a heap copy,
// and hands it to the link's message interface on its own thread, so that slow
// handling never holds up the socket.
#pragma once
#include <afx.h>
#include "BrenloMsgInterface.h"
#include "CommEvent.h"

class CComm;

constexpr UINT WM_INCMSG_DATA = 0xC01;     // wParam length, lParam heap payload
constexpr UINT WM_INCMSG_CONTROL = 0xC02;  // wParam length, lParam heap payload
constexpr UINT WM_INCMSG_CLOSED = 0xC03;   // lParam the close code

class CIncMsgProcessor : public CWinThread, public COMM_EVENT {
    DECLARE_DYNCREATE(CIncMsgProcessor)
public:
    CIncMsgProcessor();
    virtual ~CIncMsgProcessor();

    void SetTargets(CBrenloMsgInterface* pInterface, CComm* pComm);
    // The number of the connection this thread serves (given by CComm, never 0).
    void SetConnectionSerial(LONG nSerial) { m_nConnectionSerial = nSerial; }
    LONG GetConnectionSerial() const { return m_nConnectionSerial; }
    // The connection served by the calling thread when it is an incoming-message
    // thread, else 0: the message interface tags what it receives with it, so that
    // reports of a connection that has since been closed can be told apart.
    static LONG GetCallingConnectionSerial();
    void SetStartEvent(HANDLE hEvent) { m_hStartEvent = hEvent; }

    BOOL InitInstance() override;
    int ExitInstance() override;

    // COMM_EVENT, called on the socket thread: copies and posts to this thread.
    void OnDataFrame(const BYTE* pPayload, int nLength) override;
    void OnControlFrame(const BYTE* pPayload, int nLength) override;
    void OnConnectionClosed(int nCode) override;

protected:
    afx_msg void OnData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnControl(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClosed(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void PostCopy(UINT message, const BYTE* pPayload, int nLength);

    HANDLE m_hStartEvent;
    CBrenloMsgInterface* m_pInterface;
    CComm* m_pComm;
    LONG m_nConnectionSerial;
};
