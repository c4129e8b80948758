// The link's tests run with an application object whose profile lives under a
// registry key of this process alone, so that test processes side by side do not
// share the server address.
#include <afx.h>
#include <gtest/gtest.h>
#include <shlwapi.h>
#include "Comm.h"

namespace {
class CLinkTestApp : public CWinApp {
public:
    CLinkTestApp() : CWinApp("TavrelLinkTest") {}
};
CLinkTestApp theApp;
char g_key[64];
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    AfxSocketInit();
    wsprintfA(g_key, "TavrelLinkTests-%lu", ::GetCurrentProcessId());
    theApp.SetRegistryKey(g_key);
    // A test that finds no server on this computer must not start the real one: the
    // server's settings key of this process names no program folder, so none is started.
    char serverKey[128];
    wsprintfA(serverKey, "Software\\%s\\Server", g_key);
    CComm::SetServerSettingsKey(serverKey);
    int result = RUN_ALL_TESTS();
    char path[128];
    wsprintfA(path, "Software\\%s", g_key);
    ::SHDeleteKeyA(HKEY_CURRENT_USER, path);
    return result;
}
