// The view tests run with the manager's application object: its Tab handling moves
// the focus between panes, and its language object answers the document's questions
// as the test says. Its profile lives under a registry key of this process alone.
#include "ViewsTestApp.h"
#include <gtest/gtest.h>
#include <shlwapi.h>

CViewsTestApp theViewsApp;

CViewsTestApp::CViewsTestApp() : m_texts(new CAnsweringLdbh)
{
    UseLanguage(m_texts, true);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    char key[64];
    wsprintfA(key, "TavrelViewsTests-%lu", ::GetCurrentProcessId());
    theViewsApp.SetRegistryKey(key);
    const int result = RUN_ALL_TESTS();
    ::SHDeleteKeyA(HKEY_CURRENT_USER, CString("Software\\") + key);
    return result;
}
