// The save, information, type and transfer dialogs opened from their templates and
// driven with real keys and mouse: what they show, refuse and hand on.
#include "BackupDialogFlow.h"
#include "BackupDialogIds.h"
#include "DatabaseBackup.h"
#include "BackupDialogTestApp.h"
#include "DatabaseBackupInfoDlg.h"
#include "DatabaseBackupSaveDlg.h"
#include "DatabaseBackupTypeDlg.h"
#include "DatabaseTransferDlg.h"
#include "Input.h"
#include "Screenshot.h"
#include "TextIds.h"
#include <gtest/gtest.h>
#include <shlwapi.h>

namespace {

// The save dialog with its two seams recorded: the file dialog and the question.
class CTestSaveDlg : public CDatabaseBackupSaveDlg {
public:
    explicit CTestSaveDlg(CLdbh& texts) : CDatabaseBackupSaveDlg(texts, nullptr) {}
    std::vector<std::string> asked;
    // Starts as No, so a test has to opt in before a file may be replaced. A step can change it
    // while the dialog is up, as both run on one thread.
    int answer = IDNO;
    // Left empty, it stands for a file dialog that was cancelled.
    CString chosenPath;
    CStringArray chosenInfo;

protected:
    // A cancelled choice returns false and leaves path and info as they were. Copy replaces the
    // whole array, so texts from an earlier choice do not pile up behind the new ones.
    bool ChooseFile(CString& path, CStringArray& info) override
    {
        if (chosenPath.IsEmpty())
            return false;
        path = chosenPath;
        info.Copy(chosenInfo);
        return true;
    }
    int Ask(const CString& text, UINT) override
    {
        // Kept as a copy, because the reference is good for this call alone and the test reads the
        // text after the dialog has closed.
        asked.push_back((LPCTSTR)text);
        return answer;
    }
};

// Replaces the whole text at once, whatever the dialog offered and wherever the caret stands;
// TypeText would insert at the caret instead.
void SetName(HWND dialog, const char* name) { ::SetDlgItemTextA(dialog, IDC_BACKUP_SAVE_NAME, name); }

// Presses Enter with the focus in the name field. On a focused push button such as Browse, Enter
// would press that button instead of the default one. The window may be gone on return, so callers
// test it before they use it further.
void PressOk(HWND dialog)
{
    ::SetForegroundWindow(dialog);
    ::SetFocus(FindControl(dialog, IDC_BACKUP_SAVE_NAME));
    // Lets the activation and focus change be handled before the key arrives, since a real key
    // goes to whichever window has the focus then.
    Pump(50);
    wintest::PressKey(VK_RETURN);
    // Time for the dialog to check the name and either refuse or close, so the caller can look at
    // the outcome at once.
    Pump(200);
}

class BackupDialogTest : public ::testing::Test {
protected:
    // The stored values go first, so a folder kept by one test is not offered in the next. A
    // missing key or a folder that already exists makes these calls fail without harm, and their
    // results are not looked at.
    void SetUp() override
    {
        ::SHDeleteKeyA(HKEY_CURRENT_USER, theTestApp.GetRegistryBase());
        ::CreateDirectoryA("C:\\bk", NULL);
    }
    // The file goes before the folder because RemoveDirectory takes away empty folders only. A
    // test that writes another file here has to delete it too.
    void TearDown() override
    {
        ::DeleteFileA("C:\\bk\\old.bup");
        ::RemoveDirectoryA("C:\\bk");
    }
    // A new fixture object is built for each test, so the list of shown messages starts empty.
    CRecordingLdbh texts;
};

// ---------------------------------------------------------------------------
// Save dialog

TEST_F(BackupDialogTest, SaveDialogShowsItsTextsAndOffersOkWhileASectionIsChosen)
{
    CTestSaveDlg dialog(texts);
    std::vector<std::string> seen;
    std::vector<bool> okEnabled;
    // The step may fill the locals by reference because RunWithStep returns after the dialog has
    // closed. It ends by posting Cancel instead of sending it, so the step returns before the
    // dialog starts to close.
    int result = RunWithStep(IDC_BACKUP_SAVE_NAME, [&] { return (int)dialog.DoModal(); }, [&](HWND d) {
        char caption[128];
        ::GetWindowTextA(d, caption, sizeof caption);
        seen = {caption,
                ControlText(d, IDC_BACKUP_SAVE_PROMPT),
                ControlText(d, IDC_BACKUP_SAVE_NAME_LABEL),
                ControlText(d, IDC_BACKUP_SAVE_NAME),
                ControlText(d, IDC_BACKUP_SAVE_BROWSE),
                ControlText(d, IDC_BACKUP_SAVE_TYPE_GROUP),
                ControlText(d, IDC_BACKUP_SAVE_SYSTEM),
                ControlText(d, IDC_BACKUP_SAVE_STATION)};
        // The first entry tells whether both boxes are ticked, not the state of OK; the three
        // after it are OK's state following each click.
        okEnabled.push_back(IsControlChecked(d, IDC_BACKUP_SAVE_SYSTEM) && IsControlChecked(d, IDC_BACKUP_SAVE_STATION));
        wintest::SaveScreenshot(d, "backup_save_dialog");
        // Leaves Station alone ticked, which is enough for OK.
        ClickControl(d, IDC_BACKUP_SAVE_SYSTEM);
        okEnabled.push_back(IsControlEnabled(d, IDOK));
        // Now neither box is ticked, the one combination in which OK has to be off.
        ClickControl(d, IDC_BACKUP_SAVE_STATION);
        okEnabled.push_back(IsControlEnabled(d, IDOK));
        ClickControl(d, IDC_BACKUP_SAVE_STATION);
        okEnabled.push_back(IsControlEnabled(d, IDOK));
        ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ((std::vector<std::string>{"Save Backup", "Type the backup file name.", "File Name: ", "", "Browse...",
                                        "Type", "System", "Station"}),
              seen);
    // Both boxes start selected; OK follows them: one, none, one again.
    EXPECT_EQ((std::vector<bool>{true, true, false, true}), okEnabled);
}

TEST_F(BackupDialogTest, SaveDialogOffersTheStoredFolderAndRefusesItUnchanged)
{
    // Written before the dialog is built, so the value is there whether the constructor or the
    // opening reads it.
    theTestApp.WriteProfileString("Backup", "Path", "C:\\bk");
    CTestSaveDlg dialog(texts);
    std::string offered;
    bool openAfterOk = false;
    int result = RunWithStep(IDC_BACKUP_SAVE_NAME, [&] { return (int)dialog.DoModal(); }, [&](HWND d) {
        // The folder C:\bk is offered as C:\bk\.bup: a folder and an extension with nothing
        // between them, which is why OK refuses it as it stands.
        offered = ControlText(d, IDC_BACKUP_SAVE_NAME);
        PressOk(d);
        // IsWindow comes first because an accepted name would have destroyed the window.
        openAfterOk = ::IsWindow(d) && ::IsWindowVisible(d);
        // The name typed before the extension: End, four to the left, "net".
        ::SetFocus(FindControl(d, IDC_BACKUP_SAVE_NAME));
        wintest::PressKey(VK_END);
        // End puts the caret at 10, after C:\bk\.bup, and drops any selection that typing would
        // overwrite. Four steps left bring it to 6, just behind the last backslash, so the result
        // is C:\bk\net.bup.
        for (int i = 0; i < 4; ++i)
            wintest::PressKey(VK_LEFT);
        TypeText("net");
        // The type adds up the ticked boxes, 1 for System and 2 for Station. Clearing System takes
        // 3 down to 2.
        ClickControl(d, IDC_BACKUP_SAVE_SYSTEM);
        PressOk(d);
    });
    EXPECT_EQ("C:\\bk\\.bup", offered);
    EXPECT_TRUE(openAfterOk);
    // One entry in all: the first OK was refused, and the second went through without a message.
    EXPECT_EQ((std::vector<UINT>{IDS_BACKUP_FILE_NAME_INVALID}), texts.shown);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("C:\\bk\\net.bup", std::string(dialog.m_strFileName));
    EXPECT_EQ(2, dialog.m_nBackupType);  // station only
    // The same folder was stored beforehand, so this shows that accepting a name neither clears
    // the value nor puts the full file name in its place.
    EXPECT_EQ("C:\\bk", std::string(theTestApp.GetProfileString("Backup", "Path", "")));
}

TEST_F(BackupDialogTest, SaveDialogRefusesBadNamesInWords)
{
    struct Case {
        const char* name;
        UINT refusal;
    };
    // SetUp has made C:\bk, so the second name is refused for its missing file part and not for
    // its folder. The row of blanks checks that spaces do not count as a name.
    const Case cases[] = {
        {"C:\\nowhere\\x.bup", IDS_BACKUP_PATH_MISSING},  // the folder is looked up, not opened
        {"C:\\bk\\", IDS_BACKUP_FILE_NAME_INVALID},
        {"x.bup", IDS_BACKUP_FILE_NAME_INVALID},
        {"\\x.bup", IDS_BACKUP_FILE_NAME_INVALID},  // the root exists; a name needs a folder before it
        {"   ", IDS_BACKUP_FILE_NAME_INVALID},
    };
    for (const Case& c : cases) {
        // A recorder for each case, so the comparison below sees the messages of this name alone.
        CRecordingLdbh caseTexts;
        CTestSaveDlg dialog(caseTexts);
        // Starts as the failing value, so a step that did not run cannot pass.
        bool stayed = false;
        RunWithStep(IDC_BACKUP_SAVE_NAME, [&] { return (int)dialog.DoModal(); }, [&](HWND d) {
            SetName(d, c.name);
            PressOk(d);
            stayed = ::IsWindowVisible(d) != FALSE;
            ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(stayed) << c.name;
        // The whole list is compared, so a second message for the same OK fails as well as a
        // missing one.
        EXPECT_EQ((std::vector<UINT>{c.refusal}), caseTexts.shown) << c.name;
    }
}

TEST_F(BackupDialogTest, SaveDialogAsksBeforeReplacingAFileAndNoKeepsItOpen)
{
    // The question depends on the file being there, so an empty one will do. It is closed before
    // the dialog opens, leaving no handle that could block the check or the deletion in TearDown.
    CFile old("C:\\bk\\old.bup", CFile::modeCreate | CFile::modeWrite);
    old.Close();
    CTestSaveDlg dialog(texts);
    bool stayed = false;
    int result = RunWithStep(IDC_BACKUP_SAVE_NAME, [&] { return (int)dialog.DoModal(); }, [&](HWND d) {
        SetName(d, "C:\\bk\\old.bup");
        PressOk(d);
        stayed = ::IsWindowVisible(d) != FALSE;
        // The first OK met the answer No and left the dialog open. The same name is now confirmed
        // with Yes, which closes it.
        dialog.answer = IDYES;
        PressOk(d);
    });
    EXPECT_TRUE(stayed);
    // Two questions mean that the earlier No was not remembered for the name. It is an ASSERT
    // because the next line reads the first entry.
    ASSERT_EQ(2u, dialog.asked.size());
    EXPECT_EQ("C:\\bk\\old.bup already exists.\nDo you want to replace it?", dialog.asked[0]);
    EXPECT_EQ(IDOK, result);
    // Neither box was touched, so both sections count: 1 + 2 = 3.
    EXPECT_EQ(3, dialog.m_nBackupType);
}

TEST_F(BackupDialogTest, BrowsePutsTheChosenFileAndItsTextsIntoTheSaveDialog)
{
    CTestSaveDlg dialog(texts);
    // A path that is not empty makes ChooseFile report a choice; the two texts travel along with
    // it.
    dialog.chosenPath = "C:\\bk\\chosen.bup";
    dialog.chosenInfo.Add("Co");
    dialog.chosenInfo.Add("Au");
    std::string name;
    RunWithStep(IDC_BACKUP_SAVE_NAME, [&] { return (int)dialog.DoModal(); }, [&](HWND d) {
        ClickControl(d, IDC_BACKUP_SAVE_BROWSE);
        name = ControlText(d, IDC_BACKUP_SAVE_NAME);
        ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ("C:\\bk\\chosen.bup", name);
    // The dialog was cancelled, yet the texts taken over from the file remain in m_info. The
    // ASSERT protects the index below.
    ASSERT_EQ(2, dialog.m_info.GetSize());
    EXPECT_EQ("Au", std::string(dialog.m_info[1]));
}

TEST_F(BackupDialogTest, TheBackupCommandsDialogsHandTheirChoicesToTheThread)
{
    CDatabaseBackup backup;
    CString path;
    CStringArray info;
    // One call opens two dialogs in turn. The step given here runs once, for the save dialog; the
    // information dialog needs the step queued inside it.
    bool confirmed = RunWithStep(IDC_BACKUP_SAVE_NAME, [&] { return (int)RunBackupDialogs(texts, backup, NULL, path, info); },
                                 [&](HWND d) {
                                     SetName(d, "C:\\bk\\flow.bup");
                                     ClickControl(d, IDC_BACKUP_SAVE_SYSTEM);
                                     // Queued before OK is pressed, because the information dialog
                                     // follows from that OK. It may run after this outer step has
                                     // returned, so it must not refer to the outer step's own
                                     // variables.
                                     QueueStep(IDC_BACKUP_INFO_COMMENTS, [&](HWND i) {
                                         ::SetForegroundWindow(i);
                                         ::SetFocus(FindControl(i, IDC_BACKUP_INFO_COMPANY));
                                         // The newline is typed as Enter, which in this
                                         // single-line field confirms the dialog.
                                         TypeText("acme\n");
                                     });
                                     PressOk(d);
                                 });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ("C:\\bk\\flow.bup", std::string(path));
    EXPECT_EQ(CDatabaseBackup::BackupStation, backup.GetBackupType());
    // Company, author and product have a place each, and comment lines would follow them. No
    // comment was typed, so the count is 3.
    ASSERT_EQ(3, info.GetSize());
    EXPECT_EQ("acme", std::string(info[0]));
}

// ---------------------------------------------------------------------------
// Information dialog

TEST_F(BackupDialogTest, InformationDialogShowsTheDefaultsAndStoresOneTextPerCommentLine)
{
    CDatabaseBackupInfoDlg dialog(texts);
    // m_info carries the defaults in and the result out. With two texts given, product and
    // comments start empty.
    dialog.m_info.Add("Co");
    dialog.m_info.Add("Au");
    std::vector<std::string> seen;
    int result = RunWithStep(IDC_BACKUP_INFO_COMMENTS, [&] { return (int)dialog.DoModal(); }, [&](HWND d) {
        seen = {ControlText(d, IDC_BACKUP_INFO_PROMPT),    ControlText(d, IDC_BACKUP_INFO_COMPANY_LABEL),
                ControlText(d, IDC_BACKUP_INFO_COMPANY),   ControlText(d, IDC_BACKUP_INFO_AUTHOR),
                ControlText(d, IDC_BACKUP_INFO_PRODUCT),   ControlText(d, IDC_BACKUP_INFO_COMMENTS)};
        ::SetForegroundWindow(d);
        ::SetFocus(FindControl(d, IDC_BACKUP_INFO_COMMENTS));
        // In the comments field a newline starts a new line. This makes three lines, the middle
        // one empty, and the stored result keeps just one and two.
        TypeText("one\n\ntwo");
        wintest::SaveScreenshot(d, "backup_info_dialog");
        ::SetFocus(FindControl(d, IDC_BACKUP_INFO_PRODUCT));
        // Enter is typed in the product field, since in the comments it would add a line instead
        // of confirming.
        TypeText("k470\n");
    });
    EXPECT_EQ((std::vector<std::string>{
                  "Type the information about the backup file.\nThis information is displayed during backup restoration.",
                  "Company: ", "Co", "Au", "", ""}),
              seen);
    EXPECT_EQ(IDOK, result);
    // Three fixed fields and two comment lines make 5. The ASSERT keeps the loop from reading
    // beyond a shorter array.
    ASSERT_EQ(5, dialog.m_info.GetSize());
    const char* expected[] = {"Co", "Au", "k470", "one", "two"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], std::string(dialog.m_info[i])) << i;
}

// ---------------------------------------------------------------------------
// Type dialog

TEST_F(BackupDialogTest, TypeDialogOffersTheFileSectionsAndReturnsTheChosenOnes)
{
    struct Case {
        int fileType;
        bool system, station;      // selected and enabled at the start
        int clicked;               // box cleared before OK, 0 none
        bool okAfterClick;
        int chosen;
    };
    // The type is a sum of 1 for system and 2 for station. Clearing System in a file of type 3
    // leaves 2, clearing Station leaves 1. A file of type 1 has no station box to fall back on, so
    // clearing System turns OK off; the last value of that row is not compared.
    const Case cases[] = {
        {3, true, true, IDC_BACKUP_TYPE_SYSTEM, true, 2},
        {3, true, true, IDC_BACKUP_TYPE_STATION, true, 1},
        {3, true, true, 0, true, 3},
        {1, true, false, IDC_BACKUP_TYPE_SYSTEM, false, 1},
    };
    for (const Case& c : cases) {
        CDatabaseBackupTypeDlg dialog(texts, c.fileType);
        std::vector<bool> start;
        bool ok = false;
        std::string caption;
        int result = RunWithStep(IDC_BACKUP_TYPE_SYSTEM, [&] { return (int)dialog.DoModal(); }, [&](HWND d) {
            char text[64];
            ::GetWindowTextA(d, text, sizeof text);
            caption = text;
            start = {IsControlChecked(d, IDC_BACKUP_TYPE_SYSTEM), IsControlEnabled(d, IDC_BACKUP_TYPE_SYSTEM),
                     IsControlChecked(d, IDC_BACKUP_TYPE_STATION), IsControlEnabled(d, IDC_BACKUP_TYPE_STATION)};
            if (c.clicked)
                ClickControl(d, c.clicked);
            ok = IsControlEnabled(d, IDOK);
            // With OK off, Enter could not end the dialog and the modal loop would stay up, so
            // that case leaves through Cancel.
            if (ok) {
                ::SetForegroundWindow(d);
                wintest::PressKey(VK_RETURN);
                Pump(100);
            } else {
                ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
            }
        });
        EXPECT_EQ("Backup Type", caption);
        // Ticked and enabled go together for each section: type 1 gives true, true, false, false.
        EXPECT_EQ((std::vector<bool>{c.system, c.system, c.station, c.station}), start) << c.fileType;
        EXPECT_EQ(c.okAfterClick, ok) << c.fileType << " " << c.clicked;
        if (c.okAfterClick) {
            EXPECT_EQ(IDOK, result);
            EXPECT_EQ(c.chosen, dialog.m_nBackupType);
        }
    }
}

// ---------------------------------------------------------------------------
// Transfer dialog

class CScriptedState : public IBackupTransferState {
public:
    // Plain integers are enough: the step writes them and the dialog's timer reads them on the
    // same thread.
    int progress = 0;
    int logState = -1;
    int GetProgress() override { return progress; }
    int GetLogState() override { return logState; }
};

// Asks the control itself, so the tests compare what the bar shows and not the number handed to
// the dialog.
int BarPosition(HWND d) { return (int)::SendMessageA(FindControl(d, IDC_BACKUP_TRANSFER_PROGRESS), PBM_GETPOS, 0, 0); }

TEST_F(BackupDialogTest, TransferDialogFollowsTheRunAndOffersCloseOnlyAtItsEnd)
{
    struct Case {
        bool restore;
        // 100 stands for a finished run, -1 for a failed one.
        int end;  // the last progress
        int logState;
        const char* caption;
        const char* running;
        const char* ended;
    };
    // For a finished restore the log state picks the closing text: 11, 9 and 0 each have their
    // own. The backup and the failed restore carry -1. In the first long text the escape \xb4 ends
    // before the t, which is no hexadecimal digit.
    const Case cases[] = {
        {false, 100, -1, "Save Backup", "Receiving information from Ortavi K470", "Data transfer finished"},
        {true, 100, 11, "Restore Backup", "Sending information to Ortavi K470",
         "The restoring of the backup file finished successfully. Some telephones data present in the backup file "
         "weren\xb4t restored because these telephones are not present in the Ortavi K470 anymore."},
        {true, 100, 9, "Restore Backup", "Sending information to Ortavi K470",
         "The restoring of the backup file finished successfully. Some configurations from the backup file are not "
         "supported by this Ortavi K470 version."},
        {true, 100, 0, "Restore Backup", "Sending information to Ortavi K470",
         "The restoring of the backup file finished with errors. Some configurations could not be updated in the "
         "Ortavi K470."},
        {true, -1, -1, "Restore Backup", "Sending information to Ortavi K470", ""},
    };
    for (const Case& c : cases) {
        CScriptedState state;
        CDatabaseTransferDlg dialog(texts, c.restore, state);
        std::string caption, running, ended;
        int bar = 0, endBar = 0;
        // Each flag starts as the opposite of what is expected, so a step that does not run fails
        // the checks.
        bool closeWhileRunning = true, stayedOnEscape = false, closeAtEnd = false;
        int result = RunWithStep(IDC_BACKUP_TRANSFER_PROGRESS, [&] { return (int)dialog.DoModal(); }, [&](HWND d) {
            char text[64];
            ::GetWindowTextA(d, text, sizeof text);
            caption = text;
            running = ControlText(d, IDC_BACKUP_TRANSFER_STATUS);
            // The dialog learns of the new value at its next tick. Waiting 700 ms spans a 500 ms
            // period wherever in it the wait begins.
            state.progress = 34;
            Pump(700);  // one tick of the half-second timer
            bar = BarPosition(d);
            closeWhileRunning = IsControlEnabled(d, IDOK);
            ::SetForegroundWindow(d);
            // Escape would cancel an ordinary dialog; this one has to stay while the run goes on.
            wintest::PressKey(VK_ESCAPE);
            Pump(100);
            stayedOnEscape = ::IsWindowVisible(d) != FALSE;
            // The picture names are fixed, so a single row takes them and the others do not
            // overwrite it.
            if (c.restore && c.logState == 11)
                wintest::SaveScreenshot(d, "backup_transfer_running");
            // Both values change before messages are handled again, so no tick can see the end
            // without its log state.
            state.progress = c.end;
            state.logState = c.logState;
            Pump(700);
            ended = ControlText(d, IDC_BACKUP_TRANSFER_STATUS);
            endBar = BarPosition(d);
            closeAtEnd = IsControlEnabled(d, IDOK);
            if (c.restore && c.logState == 11)
                wintest::SaveScreenshot(d, "backup_transfer_ended");
            ClickControl(d, IDOK);
        });
        EXPECT_EQ(c.caption, caption);
        EXPECT_EQ(c.running, running);
        EXPECT_EQ(34, bar);
        EXPECT_FALSE(closeWhileRunning);
        EXPECT_TRUE(stayedOnEscape);
        EXPECT_EQ(c.ended, ended) << c.logState;
        // A failed run reports -1, which must not reach the bar: it stays at the last real value,
        // 34.
        EXPECT_EQ(c.end < 0 ? 34 : 100, endBar);
        EXPECT_TRUE(closeAtEnd);
        EXPECT_EQ(IDOK, result);
    }
}

TEST_F(BackupDialogTest, ARunWhoseLinkIsLostEndsAsFailedAndCanBeClosed)
{
    CDatabaseBackup backup;  // never started: it stays at 0 as a run whose link went silent
    bool linkLost = false;
    // The state asks the lambda for the link, and the lambda reads the local flag, so the step can
    // cut the link in the middle of the run.
    CBackupThreadTransferState state(backup, [&] { return linkLost; });
    CDatabaseTransferDlg dialog(texts, false, state);
    bool closeWhileLinked = true, closeWhenLost = false;
    std::string status;
    int result = RunWithStep(IDC_BACKUP_TRANSFER_PROGRESS, [&] { return (int)dialog.DoModal(); }, [&](HWND d) {
        // This first wait shows that a run standing at 0 with its link up does not free the button
        // by itself; only the flag differs in the second wait.
        Pump(700);
        closeWhileLinked = IsControlEnabled(d, IDOK);
        linkLost = true;
        Pump(700);
        closeWhenLost = IsControlEnabled(d, IDOK);
        status = ControlText(d, IDC_BACKUP_TRANSFER_STATUS);
        ClickControl(d, IDOK);
    });
    EXPECT_FALSE(closeWhileLinked);
    EXPECT_TRUE(closeWhenLost);
    // The same empty closing text as for the restore that ends at -1 above.
    EXPECT_EQ("", status);
    EXPECT_EQ(IDOK, result);
}

}  // namespace
