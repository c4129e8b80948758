// The view tests run with an application object whose profile lies under a registry
// key of its own (pane sizes are stored there).
#include <afx.h>
#include <gtest/gtest.h>

namespace {
class CViewsTestApp : public CWinApp {
public:
    CViewsTestApp() : CWinApp("TavrelViewsTest") {}
};
CViewsTestApp theApp;
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    theApp.SetRegistryKey("Ortavi Tests");
    return RUN_ALL_TESTS();
}
