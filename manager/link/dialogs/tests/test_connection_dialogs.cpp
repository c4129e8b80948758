// The connection dialogs opened from their templates and driven as a user would:
// what they show, what they refuse, and what they hand to the application.
#include "BrenloCfgDialog.h"
#include "ConnectionDialogIds.h"
#include "DialogTestApp.h"
#include "Ldbh.h"
#include "PasswordDialog.h"
#include "ServerWaitDlg.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Messages are recorded instead of shown, so no message box stops a test.
class CRecordingLdbh : public CLdbh {
public:
    struct Shown {
        UINT id;
        UINT type;
    };
    std::vector<Shown> shown;
    int ShowMessage(UINT id, UINT type, UINT) override {
        shown.push_back(Shown{id, type});
        return IDOK;
    }
};

// The application side, as the dialogs see it; every call is written to a log.
class CTestHost : public IConnectionDialogHost {
public:
    CRecordingLdbh ldbh;
    CString startPassword;
    bool autoLogin = false;
    // The connection states the wait dialog reads, one a call; the last one stays.
    std::vector<int> linkStates = {0};
    size_t linkStateReads = 0;
    std::vector<std::string> calls;

    CLdbh& GetLdbh() override { return ldbh; }
    CString GetStartPassword() override { return startPassword; }
    bool TakeAutoLogin() override {
        bool was = autoLogin;
        autoLogin = false;
        return was;
    }
    void SetDemoMode(bool demo) override { calls.push_back(demo ? "demo on" : "demo off"); }
    bool LogIn(const CString& password, bool demo) override {
        calls.push_back(std::string("log in '") + (LPCTSTR)password + "'" + (demo ? " demo" : ""));
        return true;
    }
    int GetLinkState() override {
        size_t index = linkStateReads < linkStates.size() ? linkStateReads : linkStates.size() - 1;
        ++linkStateReads;
        return linkStates[index];
    }
    void SetServerMode(bool on) override {
        calls.push_back(on ? "server mode on" : "server mode off");
        linkStates = {on ? 1 : 0};
        linkStateReads = 0;
    }
    void OpenChannelOnCurrentConnection() override { calls.push_back("open channel"); }

    std::vector<UINT> ShownIds() const {
        std::vector<UINT> ids;
        for (const auto& s : ldbh.shown)
            ids.push_back(s.id);
        return ids;
    }
};

std::string Text(CWnd& dialog, int nID) {
    CString text;
    dialog.GetDlgItemText(nID, text);
    return (LPCTSTR)text;
}

std::string Caption(CWnd& dialog) {
    CString text;
    dialog.GetWindowText(text);
    return (LPCTSTR)text;
}

bool IsEnabled(CWnd& dialog, int nID) { return ::IsWindowEnabled(::GetDlgItem(dialog.m_hWnd, nID)) != FALSE; }

void Command(CWnd& dialog, int nID) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }

class ConnectionDialogTest : public ::testing::Test {
protected:
    void SetUp() override { theTestApp.ClearServerProfile(); }
    CTestHost host;
};

// ---------------------------------------------------------------------------
// Server address

TEST_F(ConnectionDialogTest, ServerAddressDialogShowsLocalhostAnd3100ForAnEmptyProfile) {
    CBrenloCfgDialog dialog(host);
    std::vector<std::string> seen;
    int result = theTestApp.RunModal(dialog, [&](CDialog& d) {
        seen = {Caption(d), Text(d, IDC_BRENLO_CFG_GROUP), Text(d, IDC_BRENLO_CFG_ADDRESS_LABEL),
                Text(d, IDC_BRENLO_CFG_PORT_LABEL), Text(d, IDC_BRENLO_CFG_SERVER), Text(d, IDC_BRENLO_CFG_PORT)};
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ((std::vector<std::string>{"BrenloServer Configuration", "Configuration", "Address:", "Port:", "localhost",
                                        "3100"}),
              seen);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ConnectionDialogTest, ServerAddressDialogShowsTheStoredAddress) {
    theTestApp.WriteProfileString("Brenlo", "Server", "pbx-host");
    theTestApp.WriteProfileInt("Brenlo", "Port", 4100);
    CBrenloCfgDialog dialog(host);
    std::string server, port;
    theTestApp.RunModal(dialog, [&](CDialog& d) {
        server = Text(d, IDC_BRENLO_CFG_SERVER);
        port = Text(d, IDC_BRENLO_CFG_PORT);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ("pbx-host", server);
    EXPECT_EQ("4100", port);
}

TEST_F(ConnectionDialogTest, OkIsEnabledOnlyWhileBothEditsHoldText) {
    CBrenloCfgDialog dialog(host);
    std::vector<bool> enabled;
    theTestApp.RunModal(dialog, [&](CDialog& d) {
        enabled.push_back(IsEnabled(d, IDOK));
        d.SetDlgItemText(IDC_BRENLO_CFG_SERVER, "");
        enabled.push_back(IsEnabled(d, IDOK));
        d.SetDlgItemText(IDC_BRENLO_CFG_SERVER, "x");
        d.SetDlgItemText(IDC_BRENLO_CFG_PORT, "");
        enabled.push_back(IsEnabled(d, IDOK));
        d.SetDlgItemText(IDC_BRENLO_CFG_PORT, "1");
        enabled.push_back(IsEnabled(d, IDOK));
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ((std::vector<bool>{true, false, false, true}), enabled);
}

TEST_F(ConnectionDialogTest, PortTextsAreAcceptedOnlyAsDigitsFrom1025To5000) {
    struct Case {
        const char* port;
        bool accepted;
    } cases[] = {{"1025", true}, {"5000", true}, {"3100", true},    {"1024", false},        {"5001", false},
                 {"12a4", false}, {" 1200", false}, {"1200 ", false}, {"99999999999", false}, {"-1200", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        theTestApp.ClearServerProfile();
        CTestHost caseHost;
        CBrenloCfgDialog dialog(caseHost);
        int result = theTestApp.RunModal(dialog, [&](CDialog& d) {
            d.SetDlgItemText(IDC_BRENLO_CFG_SERVER, "pbx-host");
            d.SetDlgItemText(IDC_BRENLO_CFG_PORT, c.port);
            Command(d, IDOK);
            // A refused port keeps the dialog open; this ends it then.
            d.PostMessage(WM_COMMAND, IDCANCEL);
        });
        if (c.accepted) {
            EXPECT_EQ(IDOK, result);
            EXPECT_TRUE(caseHost.ldbh.shown.empty());
            EXPECT_EQ((std::vector<std::string>{"open channel"}), caseHost.calls);
            EXPECT_STREQ("pbx-host", theTestApp.GetProfileString("Brenlo", "Server"));
            EXPECT_EQ(atoi(c.port), (int)theTestApp.GetProfileInt("Brenlo", "Port", 0));
        } else {
            EXPECT_EQ(IDCANCEL, result);
            ASSERT_EQ(1u, caseHost.ldbh.shown.size());
            EXPECT_EQ((UINT)IDS_SERVER_CONFIG_PORT_RANGE, caseHost.ldbh.shown[0].id);
            EXPECT_EQ((UINT)MB_ICONINFORMATION, caseHost.ldbh.shown[0].type);
            EXPECT_TRUE(caseHost.calls.empty());
            EXPECT_STRNE("pbx-host", theTestApp.GetProfileString("Brenlo", "Server"));
        }
    }
}

TEST_F(ConnectionDialogTest, PortParsingTable) {
    struct Case {
        const char* text;
        int port;  // 0: refused
    } cases[] = {{"1025", 1025}, {"05000", 5000}, {"", 0}, {"0", 0}, {"5000000000000", 0}, {"+2000", 0}, {"2e3", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int port = 0;
        EXPECT_EQ(c.port != 0, CBrenloCfgDialog::ParsePort(c.text, &port));
        if (c.port != 0) {
            EXPECT_EQ(c.port, port);
        }
    }
}

// ---------------------------------------------------------------------------
// Password

TEST_F(ConnectionDialogTest, PasswordDialogShowsItsTextsAndTheCommandLinePassword) {
    host.startPassword = "12345";
    CPasswordDialog dialog(host);
    std::vector<std::string> seen;
    bool editEnabled = false;
    theTestApp.RunModal(dialog, [&](CDialog& d) {
        seen = {Caption(d),
                Text(d, IDC_PASSWORD_PRODUCT),
                Text(d, IDC_PASSWORD_LABEL),
                Text(d, IDC_PASSWORD_DEMO_MODE),
                Text(d, IDC_PASSWORD_OK),
                Text(d, IDC_PASSWORD_CANCEL),
                Text(d, IDC_PASSWORD_EDIT)};
        editEnabled = IsEnabled(d, IDC_PASSWORD_EDIT);
        Command(d, IDC_PASSWORD_CANCEL);
    });
    EXPECT_EQ((std::vector<std::string>{"Password", "Ortavi K470 Manager", "Password:", "Demo Mode", "OK", "Cancel",
                                        "12345"}),
              seen);
    EXPECT_TRUE(editEnabled);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ConnectionDialogTest, PasswordOfFiveCharactersLogsIn) {
    CPasswordDialog dialog(host);
    LONG editStyle = 0;
    int result = theTestApp.RunModal(dialog, [&](CDialog& d) {
        editStyle = ::GetWindowLongA(::GetDlgItem(d.m_hWnd, IDC_PASSWORD_EDIT), GWL_STYLE);
        d.SetDlgItemText(IDC_PASSWORD_EDIT, "54321");
        Command(d, IDC_PASSWORD_OK);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_NE(0, editStyle & ES_PASSWORD);
    EXPECT_EQ((std::vector<std::string>{"demo off", "log in '54321'"}), host.calls);
    EXPECT_TRUE(host.ldbh.shown.empty());
}

TEST_F(ConnectionDialogTest, PasswordOfAnotherLengthOrNotAllDigitsIsRefusedAndTheEditGetsTheFocus) {
    const char* wrong[] = {"", "1234", "123456", "abcde", "1234a", " 1234"};
    for (const char* password : wrong) {
        SCOPED_TRACE(password);
        CTestHost caseHost;
        CPasswordDialog dialog(caseHost);
        bool focusInEdit = false;
        int result = theTestApp.RunModal(dialog, [&](CDialog& d) {
            d.SetDlgItemText(IDC_PASSWORD_EDIT, password);
            Command(d, IDC_PASSWORD_OK);
            focusInEdit = ::GetFocus() == ::GetDlgItem(d.m_hWnd, IDC_PASSWORD_EDIT);
            d.PostMessage(WM_COMMAND, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_TRUE(focusInEdit);
        ASSERT_EQ(1u, caseHost.ldbh.shown.size());
        EXPECT_EQ((UINT)IDS_PASSWORD_INCORRECT, caseHost.ldbh.shown[0].id);
        EXPECT_EQ((UINT)MB_ICONINFORMATION, caseHost.ldbh.shown[0].type);
        // The demonstration flag is set before the check; no log-in follows.
        EXPECT_EQ((std::vector<std::string>{"demo off"}), caseHost.calls);
    }
}

TEST_F(ConnectionDialogTest, DemoModeDisablesThePasswordAndLogsInWithoutOne) {
    CPasswordDialog dialog(host);
    std::vector<bool> editEnabled;
    int result = theTestApp.RunModal(dialog, [&](CDialog& d) {
        HWND demo = ::GetDlgItem(d.m_hWnd, IDC_PASSWORD_DEMO_MODE);
        ::SendMessageA(demo, BM_CLICK, 0, 0);
        editEnabled.push_back(IsEnabled(d, IDC_PASSWORD_EDIT));
        ::SendMessageA(demo, BM_CLICK, 0, 0);
        editEnabled.push_back(IsEnabled(d, IDC_PASSWORD_EDIT));
        ::SendMessageA(demo, BM_CLICK, 0, 0);
        Command(d, IDC_PASSWORD_OK);
        d.PostMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<bool>{false, true}), editEnabled);
    EXPECT_EQ((std::vector<std::string>{"demo on", "log in '' demo"}), host.calls);
    EXPECT_TRUE(host.ldbh.shown.empty());
}

TEST_F(ConnectionDialogTest, AutomaticLogInConfirmsOnceWithTheCommandLinePassword) {
    host.startPassword = "24680";
    host.autoLogin = true;
    CPasswordDialog first(host);
    int firstResult = theTestApp.RunModal(first, [](CDialog& d) { d.PostMessage(WM_COMMAND, IDCANCEL); });
    EXPECT_EQ(IDOK, firstResult);
    EXPECT_EQ((std::vector<std::string>{"demo off", "log in '24680'"}), host.calls);
    EXPECT_FALSE(host.autoLogin);

    // The next log-in asks again.
    CPasswordDialog second(host);
    int secondResult = theTestApp.RunModal(second, [](CDialog& d) { Command(d, IDC_PASSWORD_CANCEL); });
    EXPECT_EQ(IDCANCEL, secondResult);
    EXPECT_EQ(2u, host.calls.size());
}

// ---------------------------------------------------------------------------
// Server wait

TEST_F(ConnectionDialogTest, WaitDialogEndsWhenTheCallCame) {
    // Waiting for three ticks, then the call came (state 2).
    host.linkStates = {1, 1, 1, 2};
    CServerWaitDlg dialog(host);
    std::vector<std::string> seen;
    int lower = -1, upper = -1;
    int result = theTestApp.RunModal(dialog, [&](CDialog& d) {
        seen = {Caption(d), Text(d, IDC_SERVER_WAIT_TEXT), Text(d, IDCANCEL)};
        CProgressCtrl* progress = static_cast<CProgressCtrl*>(d.GetDlgItem(IDC_SERVER_WAIT_PROGRESS));
        progress->GetRange(lower, upper);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ((std::vector<std::string>{"Server Mode",
                                        "Waiting for the call to open the communication channel between the Manager "
                                        "and the Ortavi K470.",
                                        "Cancel"}),
              seen);
    EXPECT_EQ(0, lower);
    EXPECT_EQ(100, upper);
    EXPECT_EQ(3, dialog.GetPosition());
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ConnectionDialogTest, WaitDialogEndsWhenTheWaitWasRefused) {
    host.linkStates = {1, 0};
    CServerWaitDlg dialog(host);
    EXPECT_EQ(IDOK, theTestApp.RunModal(dialog, [](CDialog&) {}));
    EXPECT_EQ(1, dialog.GetPosition());
}

TEST_F(ConnectionDialogTest, CancelInTheWaitDialogLeavesServerModeAndStateOffline) {
    host.linkStates = {1};
    CServerWaitDlg dialog(host);
    int result = theTestApp.RunModal(dialog, [](CDialog& d) { d.PostMessage(WM_COMMAND, IDCANCEL); });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ((std::vector<std::string>{"server mode off"}), host.calls);
    EXPECT_EQ(0, host.GetLinkState());
}

}  // namespace
