// CMsgTraffic: the message layer of the link thread. It runs the connect sequence
// with the port probe, wraps outgoing data messages in their header, and takes
// every incoming control message, data message and connection close apart.
//
// What the transport delivers on its incoming-message thread is not handled there:
// it is posted to the link thread, which owns the connection and every member the
// handlers change, and taken apart there (HandleControl, DispatchData, HandleClose).
#pragma once
#include <afx.h>
#include "BrenloMsgInterface.h"

class CComm;
class CMsgTransHdl;

// Incoming traffic forwarded to the link thread: wParam the number of the
// connection it came on, lParam a heap CLinkIncoming (none for a close).
constexpr UINT WM_LINK_INCOMING_CONTROL = 0xC60;
constexpr UINT WM_LINK_INCOMING_DATA = 0xC61;
constexpr UINT WM_LINK_INCOMING_CLOSED = 0xC62;

// One received payload on its way to the link thread; it owns the payload.
struct CLinkIncoming {
    BYTE* payload;
    int length;
    // Hands the payload over (the receiver frees it) and frees this record.
    static BYTE* Take(LPARAM lParam, int* pLength);
};

class CMsgTraffic : public CBrenloMsgInterface {
public:
    CMsgTraffic();
    virtual ~CMsgTraffic();

    void SetOwner(CMsgTransHdl* pOwner) { m_pOwner = pOwner; }
    // The thread that handles what arrives (the link thread's id).
    void SetHandlerThread(DWORD nThreadId) { m_nHandlerThreadId = nThreadId; }

    // 1 the port probe was sent; 0 done; -1 no connection could be made.
    int Connect(bool bProbe, bool bOpenChannel);
    // Takes over the data block (new BYTE[], or none).
    void SendData(int nCode, BYTE* pData, int nLength);
    bool Disconnect();
    bool SendCloseChannel();
    bool SendCallWait();
    bool SendCallRelease();

    CComm* GetComm() { return m_pComm; }
    CComm* GetOrCreateComm();

    // CBrenloMsgInterface, on the incoming-message thread: forwarded to the link thread.
    void OnControlMessage(BYTE* pPayload, int nLength) override;
    void OnDataMessage(BYTE* pPayload, int nLength) override;
    void OnClose() override;

    // On the link thread. Both take the payload over and free it.
    void HandleControl(BYTE* pPayload, int nLength);
    // Takes one control message apart; the bytes stay the caller's.
    void TakeControlMessage(const BYTE* pPayload, int nLength);
    void DispatchData(BYTE* pPayload, int nLength);
    // Takes one data message apart and hands it to the link thread; the bytes stay
    // the caller's (the mutation tests hand in guarded blocks).
    void TakeDataMessage(const BYTE* pPayload, int nLength);
    void HandleClose();
    // On the link thread: whether traffic that came on this connection belongs to
    // the connection held now. What a connection that has since been closed (the
    // probe connection, a lost connection) still reported is dropped, so that it
    // cannot be taken for an answer or a loss of the session that followed.
    bool IsCurrentConnection(LONG nConnectionSerial) const;
    // The close of the connection held is handled once.
    bool TakeCloseOf(LONG nConnectionSerial);

    // Builds one data message: big-endian code and length, then the data.
    static void BuildDataMessage(int nCode, const BYTE* pData, int nLength, BYTE* pOut);

    enum { HeaderSize = 4 };

private:
    void Forward(UINT message, BYTE* pPayload, int nLength);

    CComm* m_pComm;
    CMsgTransHdl* m_pOwner;
    DWORD m_nHandlerThreadId;
    LONG m_nClosedConnection;  // the connection whose close was handled last
};
