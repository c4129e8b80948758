// The window bases' tests run with an application object that keeps its profile under
// a registry key of its own; the cases never write the keys they expect missing.
#include <afx.h>
#include <gtest/gtest.h>

namespace {
class CBaseTestApp : public CWinApp {
public:
    CBaseTestApp() : CWinApp("TavrelWindowBasesTest") {}
};
CBaseTestApp theApp;
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    theApp.SetRegistryKey("Ortavi Tests");
    return RUN_ALL_TESTS();
}
