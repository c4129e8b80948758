// CComm: the manager's connection to the communication server. It keeps the
// server's address in the user's profile, opens a connection by starting the
// socket and incoming-message threads, starts the server program on this computer
// when it does not answer, sends frames and control messages, and closes.
//
// A CComm is used by one thread, the link thread; only the notice that the server
// closed the connection comes from another thread, as an interlocked flag.
#pragma once
#include <afx.h>
#include "BrenloMsgInterface.h"

class CIncMsgProcessor;

class CComm : public CObject {
    DECLARE_DYNAMIC(CComm)
public:
    enum ESendMode { Control = 0, Data = 2 };

    // The server's address in the profile section "Brenlo" ("Server", "Port").
    class CSettings {
    public:
        CSettings();
        CString GetServer() const;
        int GetPort() const;
        void SetServer(const CString& server);
        void SetPort(int port);
    };

    // Why the last ConnectOrStartServer could not start the server.
    enum EStartFailure {
        StartNotTried = 0,
        StartNotLocal,         // the host is not this computer, or cannot be resolved
        StartNoFolder,         // the server has recorded no folder
        StartProgramMissing,   // no server program in that folder
        StartLaunchFailed,     // the shell could not start it
        StartedButSilent,      // started, but it did not listen within the wait
        StartedAndConnected,
    };

    CComm();
    virtual ~CComm();

    bool Open(const CString& host, int port, CBrenloMsgInterface* pInterface);
    bool Close();
    bool Connect(CBrenloMsgInterface* pInterface);
    bool ConnectOrStartServer(const CString& host, int port, CBrenloMsgInterface* pInterface);

    // Writes one frame; the caller keeps the data.
    virtual bool Send(const void* pData, int nLength, ESendMode mode);
    // Writes one frame and waits for the reply whose first two bytes are nRequestId;
    // on success *ppData is a heap copy of the reply (delete[]) and *pLength its length.
    virtual bool SendAndWait(WORD nRequestId, BYTE** ppData, int* pLength, ESendMode mode);

    bool SendOpenChannel();
    bool SendCloseChannel();
    bool SendCallWait(const char* pszOwnNumber);
    bool SendCallRelease();
    bool SendPortQuery(BYTE slot);

    // A 50-byte control message with group and code set, the rest 0.
    static void MakeControlMessage(BYTE* pOut50, BYTE group, BYTE code);
    // CALL_WAIT_REQ with both numbers zero-padded to 24 bytes.
    static void MakeCallMessage(BYTE* pOut50, const char* pszOwnNumber, const char* pszSecondNumber);

    void ResetAddress();
    // Called by the incoming-message thread when the server closed its connection;
    // only the close of the connection still held makes the next open connect anew.
    void MarkClosedByServer(LONG nConnectionSerial) { ::InterlockedExchange(&m_nClosedByServer, nConnectionSerial); }
    // The number of the connection held (each connection gets a new one), 0 for none.
    LONG GetConnectionSerial() const { return m_nConnectionSerial; }

    CSettings& GetSettings() { return m_settings; }
    bool IsOpen() const { return m_nSocketThreadId != (DWORD)-1; }
    const CString& GetCurrentHost() const { return m_strHost; }
    int GetCurrentPort() const { return m_nPort; }
    EStartFailure GetLastStartFailure() const { return m_lastStartFailure; }

    // The settings key where the server records its folder (a test may point elsewhere).
    static CString GetServerSettingsKey();
    static void SetServerSettingsKey(const CString& key);
    // The program started when the server does not answer on this computer.
    static const char* ServerProgramName() { return "Brenlo.exe"; }
    // Send and thread waits, in milliseconds.
    static const DWORD WaitMs = 19000;

private:
    bool StartIncomingThread(CBrenloMsgInterface* pInterface);
    bool StartSocketThread(const CString& host, int port);
    bool StartServerProgram(const CString& host);
    static bool QuitThread(DWORD nThreadId);

    CIncMsgProcessor* m_pIncoming;
    CSettings m_settings;
    DWORD m_nSocketThreadId;
    DWORD m_nIncomingThreadId;
    CString m_strHost;
    int m_nPort;
    volatile LONG m_nClosedByServer;  // serial of the connection the server closed
    LONG m_nConnectionSerial;
    LONG m_nLastSerial;
    EStartFailure m_lastStartFailure;
};
