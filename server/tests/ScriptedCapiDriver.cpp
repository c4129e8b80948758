/*
 * Plays a CAPI driver from the global g_script: puts are recorded and answered from putResults,
 * gets are served from handOut first and then from toGet. ScriptedDriver packs the entry points
 * into a CCapiDriver, and all drivers it returns share the one script.
 */
#include "ScriptedCapiDriver.h"

CapiScript g_script;

namespace {

DWORD WINAPI FakeRegister(DWORD, DWORD, DWORD, DWORD, DWORD* id)
{
    *id = 7;
    return 0;
}
DWORD WINAPI FakeRelease(DWORD) { return 0; }
DWORD WINAPI FakePut(DWORD, LPVOID message)
{
    const uint8_t* m = static_cast<const uint8_t*>(message);
    // The first two bytes of a message hold its total length, low byte first: 1E 00 records 30
    // bytes.
    g_script.put.emplace_back(m, m + (m[0] | m[1] << 8));
    if (g_script.putResults.empty())
        return 0;
    DWORD result = g_script.putResults.front();
    g_script.putResults.pop_front();
    return result;
}
DWORD WINAPI FakeGet(DWORD, LPVOID* message)
{
    if (g_script.handOut != nullptr) {
        *message = const_cast<uint8_t*>(g_script.handOut);
        g_script.handOut = nullptr;
        return 0;
    }
    if (g_script.toGet.empty())
        return capi::InfoQueueEmpty;
    // The copy in current keeps the pointer handed out valid after pop_front, until a later get
    // from toGet replaces it.
    g_script.current = g_script.toGet.front();
    g_script.toGet.pop_front();
    *message = g_script.current.data();
    return 0;
}
DWORD WINAPI FakeInstalled() { return 0; }
DWORD WINAPI FakeProfile(LPVOID buffer, DWORD controller)
{
    uint8_t* b = static_cast<uint8_t*>(buffer);
    b[0] = 1;
    b[1] = 0;
    // The B channel count is filled in for controller 1 only; other numbers get just the
    // controller count.
    if (controller == 1) {
        b[2] = uint8_t(g_script.bChannels);
        b[3] = 0;
    }
    return 0;
}

}  // namespace

CCapiDriver ScriptedDriver()
{
    CCapiDriver driver;
    driver.capiRegister = FakeRegister;
    driver.capiRelease = FakeRelease;
    driver.putMessage = FakePut;
    driver.getMessage = FakeGet;
    driver.installed = FakeInstalled;
    driver.getProfile = FakeProfile;
    return driver;
}
