/*
 * Runs the serial-line driver from one message thread: layer 3's requests, the driver's events and
 * the retry ticks all arrive as thread messages, so m_state changes without a lock. An open starts
 * the driver, whose link indication leads to the channel open request, and the driver's
 * confirmation of that makes the transport Open. Outgoing frames are copied and held until the
 * driver accepts them; incoming ones are copied into arrays that the receiving thread then owns. A
 * close waits for the driver's confirmation once the channel open was requested, otherwise it ends
 * at once. The factory at the end picks this thread or the ISDN one.
 */
#include "SerialTransport.h"
#include "CapiInterf.h"
#include "Layer3Messages.h"
#include "ServerSettings.h"
#include "ServerNotice.h"
#include "TextIds.h"
#include "Trace.h"
#include <sl_drv.h>
#include "ProgramFolder.h"

IMPLEMENT_DYNCREATE(CAPInterf, CServerThread)

BEGIN_MESSAGE_MAP(CAPInterf, CServerThread)
    ON_THREAD_MESSAGE(WM_TRANSPORT_START, OnStart)
    ON_THREAD_MESSAGE(WM_TRANSPORT_OPEN, OnOpen)
    ON_THREAD_MESSAGE(WM_TRANSPORT_SEND, OnSend)
    ON_THREAD_MESSAGE(WM_TRANSPORT_CLOSE, OnClose)
    ON_THREAD_MESSAGE(WM_SLDRV_MESSAGE, OnDriverMessage)
    ON_THREAD_MESSAGE(WM_SLDRV_POOL_MESSAGE, OnDriverElement)
    ON_THREAD_MESSAGE(WM_TIMER, OnRetryTimer)
END_MESSAGE_MAP()

namespace {
// These settings are shared by all transports. The name is read in the constructor, so a change
// reaches only objects made later; the window, port and rate are read at each driver start.
CString g_driverName = "SL_DRV.dll";
HWND g_timerWindow = NULL;
int g_commandLinePort = 0;
DWORD g_commandLineBaud = 0;
const char kPortsKey[] = "SYSTEM\\CurrentControlSet\\Enum\\Root\\Ports";
}  // namespace

void CAPInterf::SetDriverName(const char* name) { g_driverName = name; }
void CAPInterf::SetTimerWindow(HWND window) { g_timerWindow = window; }
// A port of 0 or less leaves the choice to FindPort's other sources, and a rate of 0 means
// DefaultBaud. The rate applies wherever the port came from.
void CAPInterf::SetCommandLinePort(int port, DWORD baud)
{
    g_commandLinePort = port;
    g_commandLineBaud = baud;
}

CAPInterf::CAPInterf()
    : m_driver(NULL), m_start(nullptr), m_stop(nullptr), m_sendPool(nullptr), m_release(nullptr),
      m_sendData(nullptr), m_sendData2(nullptr), m_layer3Thread(0), m_reportThread(0), m_state(Idle),
      m_driverRunning(false), m_waitForConfirm(false), m_retryTimer(0)
{
    // From the program's own folder, never by the search path: a DLL of that name
    // in the current directory or on PATH must not be loaded in its place.
    m_driver = LoadLibraryExA(ProgramFolderFile(g_driverName), NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!m_driver) {
        // Reported to layer 3, and shown by the application's thread, not this one.
        Trace("Error while loading SL_DRV.DLL\n");
        PostServerNotice(IDS_SLDRV_LOAD_FAILED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    Trace("LoadLibrary:  SL_DRV.DLL ");
    m_start = reinterpret_cast<StartThreads>(GetProcAddress(m_driver, "dev_start_threads"));
    m_stop = reinterpret_cast<StopThreads>(GetProcAddress(m_driver, "dev_stop_threads"));
    m_sendPool = reinterpret_cast<SendPoolMsg>(GetProcAddress(m_driver, "dev_send_pool_msg"));
    m_release = reinterpret_cast<RelPoolEle>(GetProcAddress(m_driver, "dev_rel_pool_ele"));
    m_sendData = reinterpret_cast<SendDataMsg>(GetProcAddress(m_driver, "dev_send_data_msg"));
    m_sendData2 = reinterpret_cast<SendDataMsg2>(GetProcAddress(m_driver, "dev_send_data_msg2"));
    // All six entry points or none: while m_driver is set, every pointer can be called. Without it
    // StartDriver refuses, so the thread still runs and answers each open with a failure.
    if (!m_start || !m_stop || !m_sendPool || !m_release || !m_sendData || !m_sendData2) {
        FreeLibrary(m_driver);
        m_driver = NULL;
    }
}

CAPInterf::~CAPInterf()
{
    // The driver has to stop before its library is unloaded. After ExitInstance this call does
    // nothing, because m_driverRunning is already false.
    StopDriver();
    if (m_driver) {
        if (FreeLibrary(m_driver))
            Trace("FreeLibrary:  SL_DRV.DLL ");
        else
            Trace("FreeLibrary:  SL_DRV.DLL erro no. %d!", int(GetLastError()));
    }
}

BOOL CAPInterf::InitInstance()
{
    PostThreadMessage(WM_TRANSPORT_START, WM_TRANSPORT_START, 0);
    return TRUE;
}

int CAPInterf::ExitInstance()
{
    StopRetry();
    StopDriver();
    SignalQuitDone();
    return CWinThread::ExitInstance();
}

// The prefix is case-sensitive and atoi stops at the first non-digit: "COM7:" gives 7, "com7"
// gives 0.
int CAPInterf::ParsePortName(const char* name)
{
    if (!name || strncmp(name, "COM", 3) != 0)
        return 0;
    return atoi(name + 3);
}

int CAPInterf::FindPort()
{
    if (g_commandLinePort > 0)
        return g_commandLinePort;
    CString setting = GetServerSettings().GetComPort();
    // A setting that is present decides alone: if it cannot be parsed the result is 0, and the
    // registry is not searched.
    if (!setting.IsEmpty())
        return ParsePortName(setting);
    HKEY ports;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kPortsKey, 0, KEY_READ, &ports) != ERROR_SUCCESS)
        return 0;
    int port = 0;
    // A match does not end the scan, so the last one wins: matching devices on COM3 and then COM5
    // give 5. A key that cannot be read ends it with the port found so far.
    for (DWORD index = 0;; ++index) {
        char name[129];
        // Set anew on each round, since the call overwrites it with the length of the name it
        // returned.
        DWORD nameLength = sizeof name;
        if (RegEnumKeyExA(ports, index, name, &nameLength, NULL, NULL, NULL, NULL) != ERROR_SUCCESS)
            break;
        HKEY device;
        if (RegOpenKeyExA(ports, name, 0, KEY_READ, &device) != ERROR_SUCCESS)
            break;
        // Zero-filled and offered one byte short, so the text stays terminated even if the
        // registry value is not.
        char text[101] = {0};
        DWORD size = sizeof text - 1;
        bool described = RegQueryValueExA(device, "DeviceDesc", NULL, NULL, reinterpret_cast<BYTE*>(text), &size)
                         == ERROR_SUCCESS;
        bool matches = described && (_stricmp(text, "Ortavi K470 virtual serial interface") == 0);
        if (matches) {
            char portName[101] = {0};
            DWORD portSize = sizeof portName - 1;
            HKEY parameters;
            bool found = RegOpenKeyExA(device, "Device Parameters", 0, KEY_READ, &parameters) == ERROR_SUCCESS;
            if (found) {
                found = RegQueryValueExA(parameters, "PortName", NULL, NULL, reinterpret_cast<BYTE*>(portName),
                                         &portSize) == ERROR_SUCCESS;
                RegCloseKey(parameters);
            }
            if (found)
                port = ParsePortName(portName);
            else
                described = false;
        }
        RegCloseKey(device);
        if (!described)
            break;
    }
    RegCloseKey(ports);
    return port;
}

// Before the first open has named a thread, reports go to the layer-3 thread. The message number
// is repeated in wParam.
void CAPInterf::Report(UINT message, LPARAM lParam)
{
    ::PostThreadMessage(m_reportThread ? m_reportThread : m_layer3Thread, message, message, lParam);
}

BOOL CAPInterf::StartDriver()
{
    if (!m_driver)
        return FALSE;
    int port = FindPort();
    if (port <= 0)
        return FALSE;
    DWORD baud = g_commandLineBaud ? g_commandLineBaud : DWORD(DefaultBaud);
    Trace("*-*-*-*-*-*-*-*-Port: %d", port);
    m_driverRunning = m_start(g_timerWindow, m_nThreadID, WM_SLDRV_MESSAGE, port, baud) != 0;
    return m_driverRunning;
}

// Can be called in any state: the flag lets m_stop run only once for each successful start.
void CAPInterf::StopDriver()
{
    if (m_driverRunning && m_stop)
        m_stop();
    m_driverRunning = false;
}

// Unlike Report, this carries the status in wParam, and it goes straight to the layer-3 thread
// because no open has named another yet.
void CAPInterf::OnStart(WPARAM, LPARAM)
{
    ::PostThreadMessage(m_layer3Thread, WM_L3_SERIAL_STATUS,
                        m_driver ? TRANSPORT_DRIVER_LOADED : TRANSPORT_DRIVER_MISSING, 0);
}

void CAPInterf::OnOpen(WPARAM reportThread, LPARAM)
{
    // Every open is answered: an open transport is up already, one that opens
    // reports when done, one that closes cannot open now.
    m_reportThread = DWORD(reportThread);
    if (m_state == Open) {
        Report(WM_L3_TRANSPORT_UP);
        return;
    }
    // The open under way will report to the thread just stored.
    if (m_state == Opening)
        return;
    if (m_state == Closing) {
        Report(WM_L3_TRANSPORT_FAILED);
        return;
    }
    // Reached when Idle or Starting. A driver still waiting for its link indication is stopped
    // first, so a repeated open starts it afresh.
    StopDriver();
    if (StartDriver()) {
        m_state = Starting;
    } else {
        m_state = Idle;
        Report(WM_L3_TRANSPORT_FAILED, 5);
    }
}

// Needs a frame in m_refused and the state Open. OnSend, the retry timer and the driver's
// confirmation all come through here.
void CAPInterf::SendPending()
{
    WORD freeCount = 0;
    BYTE sent = m_sendPool(0, AP_DAT_OUT, m_refused.data(), WORD(m_refused.size()), &freeCount);
    if (sent) {
        m_refused.clear();
        StopRetry();
    } else if (!m_retryTimer) {
        // Elements come back as the line takes frames; no confirmation need come.
        m_retryTimer = SetTimer(NULL, 0, kRetryMs, NULL);
    }
    // A low pool (or a refused frame) waits for the driver's next confirmation.
    m_waitForConfirm = !sent || freeCount < 9;
    // With 9 elements free layer 3 is told at once. With 8 an accepted frame has already left
    // m_refused, but the report waits for DV_DAT_CNF.
    if (!m_waitForConfirm)
        Report(WM_L3_SEND_DONE);
}

void CAPInterf::OnRetryTimer(WPARAM timer, LPARAM)
{
    // A tick already queued when the timer was killed still arrives; its number no longer matches
    // and it is dropped.
    if (timer != m_retryTimer)
        return;
    if (m_state == Open && !m_refused.empty())
        SendPending();
    else
        StopRetry();
}

void CAPInterf::StopRetry()
{
    if (m_retryTimer)
        KillTimer(NULL, m_retryTimer);
    // Zero lets SendPending set a new timer for the next refused frame.
    m_retryTimer = 0;
}

// The link is gone: a frame still refused goes with it.
void CAPInterf::ForgetRefused()
{
    m_refused.clear();
    m_waitForConfirm = false;
    StopRetry();
}

void CAPInterf::OnSend(WPARAM, LPARAM buffer)
{
    const CByteArray* frame = reinterpret_cast<const CByteArray*>(buffer);
    // A frame of 256 bytes passes, one of 257 is dropped.
    if (m_state != Open || !frame || frame->GetSize() > MaxFrame || frame->GetSize() == 0) {
        // Nothing to send here; layer 3 must never wait for ever.
        if (frame && frame->GetSize() > MaxFrame)
            Trace("Frame of %d bytes not sent: too long\n", int(frame->GetSize()));
        Report(WM_L3_SEND_DONE);
        return;
    }
    // The caller's array is only copied, not freed. The copy replaces any frame still held, so the
    // sender must wait for WM_L3_SEND_DONE before the next one.
    m_refused.assign(frame->GetData(), frame->GetData() + frame->GetSize());
    SendPending();
}

void CAPInterf::OnClose(WPARAM, LPARAM)
{
    ForgetRefused();
    switch (m_state) {
    case Open:
        m_sendData(0, AP_CLO_REQ);
        m_state = Closing;
        break;
    case Opening:
        // Closed once the driver's open has run its course.
        m_sendData(0, AP_CLO_REQ);
        m_state = Closing;
        break;
    case Closing:
        break;  // its DV_CLO_CNF reports the close
    default:
        // In Idle or Starting no channel open was requested, so there is no confirmation to wait
        // for.
        StopDriver();
        m_state = Idle;
        Report(WM_L3_TRANSPORT_CLOSED);
        break;
    }
}

// Each event counts only in the state that expects it. A DV_OPE_CNF arriving after OnClose has
// moved to Closing is ignored, for example, so no up report follows the close.
void CAPInterf::OnDriverMessage(WPARAM wParam, LPARAM lParam)
{
    SlDrvShortMessage message = SlDrvUnpackShort(wParam, lParam);
    switch (message.primitive) {
    case DV_LNK_IND:
        if (m_state == Starting) {
            m_sendData2(0, AP_OPE_REQ, 0x80, 0);
            m_state = Opening;
        }
        break;
    case DV_OPE_CNF:
        if (m_state == Opening) {
            m_state = Open;
            Report(WM_L3_TRANSPORT_UP, lParam);
        }
        break;
    case DV_OPE_REJ:
        if (m_state == Opening) {
            Report(WM_L3_TRANSPORT_FAILED, 0);
            StopDriver();
            m_state = Idle;
        }
        break;
    case DV_CLO_IND:
        // Layer 3 gets two reports here: the failure now, and the close once DV_CLO_CNF answers
        // the request.
        if (m_state == Opening) {
            Report(WM_L3_TRANSPORT_FAILED, 0);
            m_sendData(0, AP_CLO_REQ);
            m_state = Closing;
        } else if (m_state == Open) {
            ForgetRefused();
            m_sendData(0, AP_CLO_REQ);
            Report(WM_L3_TRANSPORT_LOST, lParam);
            m_state = Closing;
        }
        break;
    case DV_CLO_CNF:
        if (m_state == Closing) {
            // An open that layer 3 posts in reply queues behind this handler, so it finds the
            // transport Idle.
            Report(WM_L3_TRANSPORT_CLOSED, lParam);
            StopDriver();
            m_state = Idle;
        }
        break;
    case DV_DAT_CNF:
        // The flag drops confirmations of frames already reported, so layer 3 gets no second
        // WM_L3_SEND_DONE for one frame. It is cleared first because SendPending may set it again.
        if (m_state == Open && m_waitForConfirm) {
            m_waitForConfirm = false;
            if (!m_refused.empty())
                SendPending();
            else
                Report(WM_L3_SEND_DONE);
        }
        break;
    default:
        break;
    }
}

void CAPInterf::OnDriverElement(WPARAM wParam, LPARAM lParam)
{
    BYTE* element = SlDrvUnpackElement(wParam, lParam);
    if (!element)
        return;
    // Frames outside the Open state are dropped, but their element still reaches the release
    // below; an early return here would keep it from the driver.
    if (element[0] == DV_DAT_IN && m_state == Open) {
        // An element length of 10 gives 8 bytes to copy; lengths of 2 or less carry nothing and
        // are skipped.
        int length = int(SlDrvElementLength(element)) - 2;
        if (length > 0 && length <= MaxFrame) {
            CByteArray* frame = new CByteArray;
            frame->SetSize(length);
            memcpy(frame->GetData(), element + SLDRV_ELEMENT_DATA, length);
            // Posted directly, as Report hides whether the post succeeded: on success the receiver
            // owns the array, on failure it is deleted here.
            if (!::PostThreadMessage(m_reportThread, WM_L3_FRAME_RECEIVED, WM_L3_FRAME_RECEIVED,
                                     reinterpret_cast<LPARAM>(frame)))
                delete frame;
        }
    }
    if (m_release)
        m_release(element);
}

CWinThread* CreateServerTransport(int type, DWORD layer3Thread)
{
    if (type == 1)
        return CreateIsdnTransport(layer3Thread);
    if (type != 0)
        return nullptr;
    // Created suspended so that the layer-3 thread is set before OnStart posts the driver status
    // to it. A transport is returned even if the driver did not load; that status tells.
    CAPInterf* transport = static_cast<CAPInterf*>(
        AfxBeginThread(RUNTIME_CLASS(CAPInterf), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    if (!transport)
        return nullptr;
    transport->SetLayer3Thread(layer3Thread);
    transport->ResumeThread();
    return transport;
}
