// The backup's tests run with an application object (the framework's threads need
// one) and in a folder of their own, where each case makes and removes its files.
#include <afx.h>
#include <gtest/gtest.h>

namespace {
class CBackupTestApp : public CWinApp {
public:
    CBackupTestApp() : CWinApp("TavrelBackupTest") {}
};
CBackupTestApp theApp;
}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
