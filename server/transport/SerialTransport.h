// CAPInterf: the transport to the telephone system over its serial line, through
// the serial-line driver SL_DRV, bound at run time by name. It opens driver channel
// 0, hands layer-3 frames to the driver and passes received frames and link events
// back to layer 3. Every close it is asked for ends in WM_L3_TRANSPORT_CLOSED.
#pragma once
#include <afx.h>
#include "ServerThread.h"
#include <vector>

#define WM_SLDRV_MESSAGE (WM_USER + 40)
#define WM_SLDRV_POOL_MESSAGE (WM_USER + 41)

class CAPInterf : public CServerThread {
    DECLARE_DYNCREATE(CAPInterf)
public:
    enum EState { Idle = 0, Starting, Opening, Open, Closing };
    enum { MaxFrame = 256, DefaultBaud = 57600, kRetryMs = 50 };

    CAPInterf();
    ~CAPInterf() override;

    // Set before the thread runs.
    void SetLayer3Thread(DWORD thread) { m_layer3Thread = thread; }
    static void SetDriverName(const char* name);   // default "SL_DRV.dll"
    static void SetTimerWindow(HWND window);         // the window that runs the driver's timers
    static void SetCommandLinePort(int port, DWORD baud);

    // "COM12" -> 12; anything else 0.
    static int ParsePortName(const char* name);
    // The port to use: command line, then the server setting, then the device registry.
    static int FindPort();

    BOOL InitInstance() override;
    int ExitInstance() override;

    EState GetState() const { return m_state; }

protected:
    afx_msg void OnStart(WPARAM, LPARAM);
    afx_msg void OnOpen(WPARAM, LPARAM);
    afx_msg void OnSend(WPARAM, LPARAM);
    afx_msg void OnClose(WPARAM, LPARAM);
    afx_msg void OnDriverMessage(WPARAM, LPARAM);
    afx_msg void OnDriverElement(WPARAM, LPARAM);
    afx_msg void OnRetryTimer(WPARAM timer, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    typedef BYTE(__cdecl* StartThreads)(HWND, DWORD, UINT, int, DWORD);
    typedef BYTE(__cdecl* StopThreads)(void);
    typedef BYTE(__cdecl* SendPoolMsg)(BYTE, BYTE, const BYTE*, WORD, WORD*);
    typedef void(__cdecl* RelPoolEle)(BYTE*);
    typedef BYTE(__cdecl* SendDataMsg)(BYTE, BYTE);
    typedef BYTE(__cdecl* SendDataMsg2)(BYTE, BYTE, BYTE, BYTE);

    void Report(UINT message, LPARAM lParam = 0);
    BOOL StartDriver();
    void StopDriver();
    void SendPending();
    void StopRetry();
    void ForgetRefused();

    HMODULE m_driver;
    StartThreads m_start;
    StopThreads m_stop;
    SendPoolMsg m_sendPool;
    RelPoolEle m_release;
    SendDataMsg m_sendData;
    SendDataMsg2 m_sendData2;

    DWORD m_layer3Thread;
    DWORD m_reportThread;
    EState m_state;
    bool m_driverRunning;
    // A frame the driver refused for want of pool elements: sent again on the next
    // confirmation or tick of the retry timer, and only then is layer 3 told it was sent.
    std::vector<BYTE> m_refused;
    bool m_waitForConfirm;
    UINT_PTR m_retryTimer;
};

// The transport factory layer 3 uses in the program.
CWinThread* CreateServerTransport(int type, DWORD layer3Thread);
