// A bounded soak of the server's link states: the channel manager, layer 3 and the
// real transports (SL_DRV on the simulator's serial line, the CAPI stand-in on its
// ISDN side) in this process, nine managers opening, using and closing channels at
// random for a minute while the connection type is switched between serial and ISDN
// under them. Every request must be answered, and at the end every manager gets
// its channel on the serial line.
#include <gtest/gtest.h>
#include "ChainHarness.h"
#include "CmIpc.h"
#include "LinkValues.h"
#include "ManagerClient.h"
#include "PbxSimulator.h"
#include "ProgramFolder.h"
#include "SerialTransport.h"
#include "TestFolder.h"
#include "Trace.h"
#include "ServerSettings.h"
#include "ThreadEnd.h"
#include <atomic>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

typedef CManagerClient::Bytes Bytes;

const DWORD kSoakMs = 60000;
const int kAnswerMs = 40000;  // an open may wait for a link that comes up over the version's retries
const char kPassword[] = "24680";

Bytes LogIn()
{
    Bytes m = {0, 0, 0, BYTE(strlen(kPassword))};
    for (const char* p = kPassword; *p; ++p)
        m.push_back(BYTE(*p - '0'));
    return m;
}

struct Tally {
    std::atomic<int> opens{0}, acks{0}, refusals{0}, data{0}, closes{0}, unanswered{0}, reconnects{0};
    std::vector<std::string> faults;
    CCriticalSection lock;
    void Fault(const std::string& text)
    {
        ++unanswered;
        CSingleLock hold(&lock, TRUE);
        if (faults.size() < 20)
            faults.push_back(std::to_string(GetTickCount()) + " " + text);
    }
};

// One manager on its own slot, with its own seed.
class SoakManager {
public:
    SoakManager(int slot, unsigned short port, Tally& tally) : m_slot(slot), m_port(port), m_tally(tally), m_random(1000 + slot) {}

    void Run(DWORD deadline)
    {
        while (LONG(deadline - GetTickCount()) > 0) {
            if (!m_connected && !Connect())
                continue;
            Cycle();
            Sleep(m_random() % 300);
        }
        m_client.Close();
        m_connected = false;
    }
    // The last open on the serial line: acknowledged, and the log-in answered.
    bool FinalOpen(std::string& why)
    {
        if (!m_connected && !Connect()) {
            why = "no connection";
            return false;
        }
        // Refused while the last change of type still takes the link down and up.
        Bytes answer;
        for (DWORD start = GetTickCount();; Sleep(500)) {
            Drain();
            if (!Request(OpenRequest(), answer, [](const Bytes& a, unsigned kind) {
                    return kind == 0 && a.size() >= 2 && a[0] == 0 && (a[1] == 21 || a[1] == 22);
                })) {
                why = "open unanswered";
                return false;
            }
            if (answer[1] == 21)
                break;
            if (GetTickCount() - start > DWORD(kAnswerMs)) {
                why = "open refused for good";
                return false;
            }
        }
        if (!Request(LogIn(), answer, [](const Bytes&, unsigned kind) { return kind == 1; }, 1)) {
            why = "log-in not answered";
            return false;
        }
        return true;
    }

private:
    static Bytes OpenRequest() { return {0, 20, 1, 0, 0, 0}; }

    bool Connect()
    {
        m_client.Close();
        m_connected = m_client.Connect(m_port);
        if (!m_connected)
            Sleep(200);
        return m_connected;
    }
    // Stale frames (answers to requests given up on, channel-closed notices) go.
    void Drain()
    {
        Bytes frame;
        unsigned kind;
        while (m_client.ReadFrame(frame, kind, 0))
            if (kind == 0 && frame == Bytes({0, 23}))
                m_channelOpen = false;
    }
    template <class IsAnswer>
    bool Request(const Bytes& payload, Bytes& answer, IsAnswer isAnswer, unsigned kind = 0)
    {
        if (!m_client.SendFrame(kind, payload))
            return false;
        for (DWORD start = GetTickCount();;) {
            int left = kAnswerMs - int(GetTickCount() - start);
            unsigned got = 0;
            if (left <= 0 || !m_client.ReadFrame(answer, got, left))
                return false;
            if (isAnswer(answer, got))
                return true;
            if (got == 0 && answer == Bytes({0, 23}))
                m_channelOpen = false;
        }
    }
    void Cycle()
    {
        Drain();
        Bytes answer;
        ++m_tally.opens;
        // Acknowledged, refused, or turned away while an ISDN link comes up.
        bool answered = Request(OpenRequest(), answer, [](const Bytes& a, unsigned kind) {
            return kind == 0 && a.size() >= 2 && a[0] == 0
                   && (a[1] == 21 || a[1] == 22 || (a[1] == 23 && a.size() == 3));
        });
        if (!answered) {
            m_tally.Fault("slot " + std::to_string(m_slot) + ": open unanswered");
            m_connected = false;
            return;
        }
        if (answer[1] != 21) {
            ++m_tally.refusals;
            return;
        }
        ++m_tally.acks;
        m_channelOpen = true;
        for (unsigned n = m_random() % 4; n > 0 && m_channelOpen; --n) {
            ++m_tally.data;
            bool gotData = Request(LogIn(), answer, [this](const Bytes& a, unsigned kind) {
                return kind == 1 || (kind == 0 && a == Bytes({0, 23}) && !(m_channelOpen = false));
            }, 1);
            if (!gotData) {
                m_tally.Fault("slot " + std::to_string(m_slot) + ": data unanswered");
                m_connected = false;
                return;
            }
        }
        if (!m_channelOpen)
            return;
        if (m_random() % 3 == 0) {  // the manager goes away with its channel open
            ++m_tally.reconnects;
            m_client.Close();
            m_connected = false;
            return;
        }
        ++m_tally.closes;
        bool closed = Request({0, 23}, answer, [](const Bytes& a, unsigned kind) {
            return kind == 0 && a.size() >= 2 && a[0] == 0 && (a[1] == 23 || a[1] == 24 || a[1] == 25);
        });
        if (!closed) {
            m_tally.Fault("slot " + std::to_string(m_slot) + ": close unanswered");
            m_connected = false;
        }
        m_channelOpen = false;
    }

    int m_slot;
    unsigned short m_port;
    Tally& m_tally;
    std::mt19937 m_random;
    CManagerClient m_client;
    bool m_connected = false;
    bool m_channelOpen = false;
};

// Lets the window thread's messages through while waiting: SL_DRV's timers run on
// the window this thread made.
void Pump(DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms;) {
        MSG msg;
        while (PeekMessage(&msg, NULL, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_ALLINPUT);
    }
}

// Runs each job on a thread of its own and pumps this thread's messages until all
// have finished.
void RunPumping(const std::vector<std::function<void()>>& jobs)
{
    std::atomic<size_t> finished{0};
    std::vector<std::thread> threads;
    for (const auto& job : jobs)
        threads.emplace_back([&finished, job] {
            job();
            ++finished;
        });
    while (finished < jobs.size())
        Pump(100);
    for (std::thread& thread : threads)
        thread.join();
}

}  // namespace

TEST(Soak, NineManagersWhileTheConnectionTypeChangesUnderThem)
{
    // The server's trace of this run, kept for a look when something goes unanswered.
    std::string traceFolder = MakeTestFolder("soak");
    WriteWholeFile(traceFolder + "\\trace.txt", "");
    SetTraceFolder(traceFolder.c_str());
    PbxSimulator sim;
    sim.SetEnvironment("PBXSIM_PASSWORD", kPassword);
    std::string error;
    ASSERT_TRUE(sim.Start("--handler pbx --data-set " + ChainHarness::BinFolder() + "/demo-data-set.txt"
                              + " --isdn-port 0 --password-env PBXSIM_PASSWORD",
                          error))
        << error;
    SetEnvironmentVariableA("CAPI_STANDIN_PORT", std::to_string(sim.ReadyNumber("isdn")).c_str());

    std::string key = "Software\\BrenloTests\\soak-" + std::to_string(GetCurrentProcessId()) + "\\Settings";
    UseServerSettingsKey(key.c_str());
    CServerSettings& settings = GetServerSettings();
    settings.SetConnectionType(0);
    settings.SetWorkingMode(0);
    settings.SetCaller("123");
    settings.SetCalled("4711");
    settings.SetCapiDriverFolder(ProgramFolder());
    settings.SetComPort(("COM" + std::to_string(sim.ComPort())).c_str());

    ASSERT_NE(TestBasePort(), 0) << "no free block of test ports";
    HWND timerWindow = CreateWindowA("STATIC", "soak timers", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    CAPInterf::SetTimerWindow(timerWindow);
    CCmIpc* cmipc = static_cast<CCmIpc*>(AfxBeginThread(RUNTIME_CLASS(CCmIpc), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    cmipc->m_bAutoDelete = FALSE;
    unsigned short base = TestBasePort();
    cmipc->SetSlotPorts(base, false);
    cmipc->SetTransportFactory(&CreateServerTransport);
    cmipc->ResumeThread();
    ASSERT_TRUE(cmipc->WaitReady(10000));
    ASSERT_EQ(cmipc->CountListeningSlots(), SLOT_COUNT);

    Tally tally;
    std::vector<std::unique_ptr<SoakManager>> managers;
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        managers.emplace_back(new SoakManager(slot, static_cast<unsigned short>(base + 2 * slot), tally));
    const DWORD deadline = GetTickCount() + kSoakMs;
    int changes = 0;
    std::vector<std::function<void()>> jobs;
    for (auto& manager : managers)
        jobs.push_back([&manager, deadline] { manager->Run(deadline); });
    // The connection type changes as the properties dialog changes it; the window
    // thread (this one) keeps the driver's timers going meanwhile.
    jobs.push_back([&] {
        std::mt19937 random(7);
        while (LONG(deadline - GetTickCount()) > 0) {
            Sleep(4000 + random() % 5000);
            settings.SetConnectionType(settings.GetConnectionType() == 0 ? 1 : 0);
            cmipc->PostThreadMessage(WM_CMIPC_SETTINGS_CHANGED, WM_CMIPC_SETTINGS_CHANGED, 0);
            ++changes;
        }
        settings.SetConnectionType(0);
        cmipc->PostThreadMessage(WM_CMIPC_SETTINGS_CHANGED, WM_CMIPC_SETTINGS_CHANGED, 0);
    });
    RunPumping(jobs);
    for (const std::string& fault : tally.faults)
        ADD_FAILURE() << fault;
    EXPECT_EQ(tally.unanswered.load(), 0);

    // Still serving: every manager gets its channel on the serial line.
    std::vector<std::string> why(SLOT_COUNT);
    std::vector<int> served(SLOT_COUNT, 0);
    jobs.clear();
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        jobs.push_back([&, slot] { served[slot] = managers[slot]->FinalOpen(why[slot]) ? 1 : 0; });
    RunPumping(jobs);
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        EXPECT_TRUE(served[slot]) << "slot " << slot << ": " << why[slot];
    printf("soak: %d s, %d connection-type changes, %d opens (%d acknowledged, %d refused), %d data requests, "
           "%d closes, %d managers gone with a channel open, %d unanswered\n",
           int(kSoakMs / 1000), changes, tally.opens.load(), tally.acks.load(), tally.refusals.load(),
           tally.data.load(), tally.closes.load(), tally.reconnects.load(), tally.unanswered.load());

    HANDLE done = CreateEvent(NULL, TRUE, FALSE, NULL);
    cmipc->PostThreadMessage(WM_CMIPC_CLOSE, WM_CMIPC_CLOSE, 0);
    cmipc->PostThreadMessage(WM_QUIT, 0, reinterpret_cast<LPARAM>(done));
    for (DWORD start = GetTickCount(); WaitForSingleObject(done, 0) != WAIT_OBJECT_0 && GetTickCount() - start < 20000;)
        Pump(50);
    AwaitThreadEnd(cmipc->m_hThread, 5000);
    CloseHandle(done);
    delete cmipc;
    DestroyWindow(timerWindow);
    sim.Stop();
}
