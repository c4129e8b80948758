#include "DialogTestApp.h"
#include <gtest/gtest.h>
#include <shlwapi.h>

namespace {
const UINT WM_TEST_STEP = WM_APP + 77;
char g_registryKey[64];
}  // namespace

BEGIN_MESSAGE_MAP(CDialogTestApp, CWinApp)
    ON_THREAD_MESSAGE(WM_TEST_STEP, OnTestStep)
END_MESSAGE_MAP()

CDialogTestApp theTestApp;

CDialogTestApp::CDialogTestApp() : CWinApp("TavrelDialogTest"), m_pDialog(NULL) {}

int CDialogTestApp::RunModal(CDialog& dialog, std::function<void(CDialog&)> step) {
    m_pDialog = &dialog;
    m_step = step;
    // Thread messages reach the application's map from inside the modal loop.
    ::PostThreadMessageA(::GetCurrentThreadId(), WM_TEST_STEP, 0, 0);
    int result = dialog.DoModal();
    m_pDialog = NULL;
    m_step = nullptr;
    return result;
}

void CDialogTestApp::OnTestStep(WPARAM, LPARAM) {
    if (m_pDialog != NULL && m_pDialog->GetSafeHwnd() != NULL && m_step)
        m_step(*m_pDialog);
}

CString CDialogTestApp::GetRegistryBase() const { return CString("Software\\") + g_registryKey; }

void CDialogTestApp::ClearServerProfile() {
    ::SHDeleteKeyA(HKEY_CURRENT_USER, GetRegistryBase() + "\\" + m_pszAppName + "\\Brenlo");
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    AfxSocketInit();
    wsprintfA(g_registryKey, "TavrelDialogTests-%lu", ::GetCurrentProcessId());
    theTestApp.SetRegistryKey(g_registryKey);
    int result = RUN_ALL_TESTS();
    ::SHDeleteKeyA(HKEY_CURRENT_USER, theTestApp.GetRegistryBase());
    return result;
}
