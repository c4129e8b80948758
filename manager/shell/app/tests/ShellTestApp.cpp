/*
 * Runs the tests inside an MFC application set up by hand, with its profile under a registry key
 * named after the process id and deleted once the last test has run.
 */
#include "ShellTestApp.h"
#include <gtest/gtest.h>
#include <shlwapi.h>

namespace {
// Empty until main fills it; the 17-character prefix, at most ten digits and the terminator fit.
char g_registryKey[64];
}  // namespace

CShellTestApp theTestApp;

CShellTestApp::CShellTestApp() : m_texts(new CRecordingLdbh) { UseLanguage(m_texts, true); }

CString CShellTestApp::GetRegistryBase() const { return CString("Software\\") + g_registryKey; }

void CShellTestApp::AcknowledgeNotice(CUdbh* udbh, WPARAM kind, MSG* block)
{
    acknowledged.push_back(std::make_pair(kind, block->message));
    CTavrelApp::AcknowledgeNotice(udbh, kind, block);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    wsprintfA(g_registryKey, "TavrelShellTests-%lu", ::GetCurrentProcessId());
    theTestApp.SetRegistryKey(g_registryKey);
    const int result = RUN_ALL_TESTS();
    ::SHDeleteKeyA(HKEY_CURRENT_USER, theTestApp.GetRegistryBase());
    return result;
}
