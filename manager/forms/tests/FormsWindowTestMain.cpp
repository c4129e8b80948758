// The window tests of the forms run with an application object, as the manager does.
#include <afx.h>
#include <commctrl.h>
#include <gtest/gtest.h>

namespace {
class CFormsTestApp : public CWinApp {
public:
    CFormsTestApp() : CWinApp("TavrelFormsTest") {}
};
CFormsTestApp theApp;
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_DATE_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    return RUN_ALL_TESTS();
}
