// CCapiConnection: the server's one ISDN connection to the telephone system
// through a CAPI 2.0 driver. It registers a CAPI application, listens for or
// places one call, runs one B3 connection with the default B protocols, carries
// layer-3 frames as B3 data blocks, answers every indication, and reports what
// matters to the ISDN transport's thread as WM_CAPI_ thread messages. It is used
// only on that thread.
#pragma once
#include <afx.h>
#include "Capi20.h"
#include "CapiDriver.h"

// Events posted to the reporting thread (each its own message number).
#define WM_CAPI_CALL_INDICATED (WM_USER + 45)   // 0x42D: a CONNECT_IND was answered (not used)
#define WM_CAPI_UP_INCOMING (WM_USER + 46)      // 0x42E: B3 connection up on a call taken
#define WM_CAPI_UP_OUTGOING (WM_USER + 47)      // 0x42F: B3 connection up on a call placed
#define WM_CAPI_DATA (WM_USER + 48)             // 0x430: wParam length, lParam the receive buffer
#define WM_CAPI_CLEARED (WM_USER + 49)          // 0x431: call cleared, or dialling refused
#define WM_CAPI_LISTENING (WM_USER + 50)        // 0x432: listen confirmed
#define WM_CAPI_LISTEN_ENDED (WM_USER + 51)     // 0x433: listening ended or refused
#define WM_CAPI_GIVEN_UP (WM_USER + 52)         // 0x434: the driver's queue failed; release and start over
#define WM_CAPI_DATA_CONFIRMED (WM_USER + 53)   // 0x435: a data block was confirmed

class CCapiConnection {
public:
    enum EFlag {
        FlagRegistered = 0x1, FlagOutgoingCall = 0x2, FlagB3DisconnectInitiated = 0x4, FlagB3Active = 0x8,
        FlagListenStartRequested = 0x10, FlagListening = 0x20, FlagListenStopRequested = 0x80
    };
    enum {
        MessageBufferSize = 128, ReceiveBufferSize = 600, DataBlocks = 30, MaxDataBlock = 530,
        MaxOwnNumber = 299, RegisterBufferSize = 3072,
        // A queue that stays full for QueueFullRetries * QueueFullWaitMs counts as failed.
        QueueFullRetries = 20, QueueFullWaitMs = 5
    };

    // driver: entry points to use (tests); null loads "CAPI2032.DLL". The own
    // number starts as the server setting "Caller".
    explicit CCapiConnection(const CCapiDriver* driver = nullptr, const char* libraryName = "CAPI2032.DLL");
    ~CCapiConnection();
    CCapiConnection(const CCapiConnection&) = delete;
    CCapiConnection& operator=(const CCapiConnection&) = delete;

    BOOL IsLoaded() const { return m_driver.IsComplete(); }
    // Loaded, and the driver says it is installed (a driver with no ISDN behind it is not).
    BOOL IsInstalled() const { return IsLoaded() && m_driver.installed() == 0; }
    void SetReportThread(DWORD thread) { m_reportThread = thread; }
    void SetMainWindow(HWND window) { m_mainWindow = window; }

    // Digits only are kept; FALSE (and the number unchanged) when it is longer
    // than MaxOwnNumber characters.
    BOOL SetOwnNumber(const char* number);
    const CString& GetOwnNumber() const { return m_ownNumber; }
    // The own number fits every message that carries it (CONNECT_RESP, and
    // CONNECT_REQ with the number to dial).
    BOOL OwnNumberFits(const char* numberToDial = "");

    BOOL Register();
    BOOL ListenStart();
    BOOL ListenStop();
    BOOL Dial(HWND window, const char* number);
    BOOL SendData(const BYTE* data, int count);
    // Clears the B3 connection (DISCONNECT_B3_REQ on the NCCI).
    BOOL Disconnect();
    // Clears the physical connection (DISCONNECT_REQ on the PLCI), for a call
    // that has no B3 connection yet.
    BOOL DisconnectCall();
    void Release();
    // Fetches and handles one waiting message; FALSE when none was waiting.
    BOOL Poll();

    DWORD GetFlags() const { return m_flags; }
    DWORD GetPlci() const { return m_plci; }
    DWORD GetNcci() const { return m_ncci; }
    DWORD GetController() const { return m_controller; }
    BOOL IsCallActive() const { return m_callActive; }
    const BYTE* GetChargingInfo() const { return m_charging; }

private:
    DWORD ChooseController();
    WORD NextNumber();
    // Puts the message in m_message; retries a full queue a bounded number of
    // times and gives the connection up when the queue stays full or overflowed.
    DWORD Put();
    void Report(UINT event, WPARAM wParam = 0, LPARAM lParam = 0);
    void TraceInfo(unsigned info);
    BOOL BuildConnectRequest(const char* number);
    BOOL BuildConnectResponse(DWORD plci, WORD reject);

    void Handle(const BYTE* message);
    void OnConnectIndication(capi::MessageReader& in);
    void OnDataIndication(capi::MessageReader& in);
    void OnListenConfirmation(capi::MessageReader& in);
    void OnInfoIndication(capi::MessageReader& in);
    void Respond(WORD command, WORD number, DWORD identifier);

    CCapiDriver m_driver;
    bool m_ownsLibrary;
    CString m_ownNumber;
    DWORD m_reportThread;
    HWND m_mainWindow;
    HWND m_dialWindow;

    // The connection record.
    DWORD m_applicationId;
    WORD m_messageNumber;
    DWORD m_controller;
    DWORD m_plci;
    DWORD m_ncci;
    DWORD m_flags;
    bool m_handleInUse[DataBlocks];
    int m_registrations;
    BYTE m_charging[4];
    BOOL m_callActive;
    bool m_givenUp;

    BYTE m_message[MessageBufferSize];
    BYTE m_receive[ReceiveBufferSize];
    BYTE m_sendBlocks[DataBlocks][MaxDataBlock];  // a block stays here until its DATA_B3_CONF
};
