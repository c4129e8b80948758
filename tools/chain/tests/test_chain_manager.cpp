// The manager Tavrel.exe over the whole serial chain, used as a person uses it: the
// real Brenlo, SL_DRV and the telephone-system simulator behind it, the manager
// started with its command line and driven through its windows with real input.
// The simulator's store is the reference.
#include "BackupContents.h"
#include "DumpTable.h"
#include "KnownDifferences.h"
#include "ManagerChainFixture.h"

#include <gtest/gtest.h>
#include <shlwapi.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace managerchain;

// The file classes read the backup files: the framework wants its application.
class CChainManagerTestApp : public CWinApp {
public:
    CChainManagerTestApp() : CWinApp("TavrelChainManagerTest") {}
};
CChainManagerTestApp theApp;

// The backup dialogs' controls.
const int kBackupFileName = 1102;
const int kBackupInfoCompany = 1104;
const int kTransferProgress = 1103;
const int kTransferStatus = 1105;
const int kRestoreTypeSystem = 1833;
const int kFileDialogName = 1148;  // the open dialog's file name box (cmb13)
const int kFilePreview = 1130;     // the information box the open dialog's extension adds
const DWORD kTransferLimitMs = 90000;

using Texts = std::vector<std::string>;

// What a person reads in the backup dialogs and the numbering-plan check window, in one
// language (texts in the programs' code page, 1252), and the menu paths there.
struct CChainLanguage {
    const char* folder;  // the pictures' folder: screenshots/chain-dialogs/<folder>/
    Texts saveMenu, restoreMenu, checkMenu, otherLanguageMenu;
    Texts saveDialog, infoDialog, restoreDialog, typeDialog;
    Texts preview;  // lines of the open dialog's information on the backup written here
    const char* saveTransfer;     // the transfer dialog's caption and text while it runs
    const char* receiving;
    const char* restoreTransfer;
    const char* sending;
    const char* checkCaption;
    Texts checkColumns;
};

const CChainLanguage kEnglish = {
    "en",
    {"File", "&Save Backup..."},
    {"File", "&Restore Backup..."},
    {"Tools", "&Numbering Plan Validation"},
    {"Tools", "&Language", "#0"},
    {"Save Backup", "Type the backup file name.", "File Name:", "Browse...", "Type", "System", "Station", "OK", "Cancel"},
    {"Save Backup", "Type the information about the backup file.", "Company:", "Author:", "Product:", "Comments:", "OK",
     "Cancel"},
    {"Information:"},  // the rest of the open dialog is the system's, in its language
    {"Backup Type", "Please select the backup items you wish to restore:", "System Configurations",
     "Station Configurations (User defined)", "OK", "Cancel"},
    {"Type: System and Station", "Company: Chain"},
    "Save Backup",
    "Receiving information from Ortavi K470",
    "Restore Backup",
    "Sending information to Ortavi K470",
    "Numbering Plan Validation",
    {"Conflicting Number", "Reference"},
};

const CChainLanguage kGerman = {
    "de",
    {"Datei", "Sicherung &speichern..."},
    {"Datei", "Sicherung &wiederherstellen..."},
    {"Extras", "&Rufnummernplan pr\xFC" "fen"},
    {"Extras", "&Sprache", "#1"},
    {"Sicherung speichern", "Geben Sie den Namen der Sicherungsdatei ein.", "Dateiname:", "Durchsuchen...", "Typ",
     "System", "Nebenstelle", "OK", "Abbrechen"},
    {"Sicherung speichern", "Geben Sie die Informationen zur Sicherungsdatei ein.", "Firma:", "Autor:", "Produkt:",
     "Kommentare:", "OK", "Abbrechen"},
    {"Informationen:"},
    {"Sicherungstyp", "Bitte w\xE4" "hlen Sie die Sicherungsteile, die Sie wiederherstellen m\xF6" "chten:",
     "Systemkonfigurationen", "Nebenstellenkonfigurationen (benutzerdefiniert)", "OK", "Abbrechen"},
    {"Typ: System und Nebenstelle", "Firma: Chain"},
    "Sicherung speichern",
    "Informationen werden von der Ortavi K470 empfangen",
    "Sicherung wiederherstellen",
    "Informationen werden an die Ortavi K470 gesendet",
    "Rufnummernplan pr\xFC" "fen",
    {"Kollidierende Rufnummer", "Referenz"},
};

std::string Trimmed(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

// Every text a window shows: its caption and its descendants' texts, each line apart
// (a prompt of two lines, the information box's lines), trailing blanks cut.
Texts ShownTexts(HWND window)
{
    Texts lines;
    Texts whole{wintest::WindowText(window)};
    for (HWND child : wintest::FindChildren(window, wintest::WindowQuery{}))
        whole.push_back(wintest::WindowText(child));
    for (const std::string& text : whole) {
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(Trimmed(text.substr(start, end - start)));
        lines.push_back(Trimmed(text.substr(start)));
    }
    return lines;
}

std::string Joined(const Texts& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += "\"" + text + "\" ";
    return joined;
}

// A picture of the window as screenshots/chain-dialogs/<language>/NN-<name>.png, checked
// not blank and for the texts a person must read there.
void PhotographAndRead(HWND window, const CChainLanguage& language, int place, const char* name, const Texts& texts)
{
    SCOPED_TRACE(std::string(language.folder) + " " + name);
    wintest::WaitForIdle(window);
    char picture[MAX_PATH];
    std::snprintf(picture, sizeof picture, "chain-dialogs/%s/%02d-%s", language.folder, place, name);
    EXPECT_FALSE(wintest::SaveScreenshot(window, picture).empty());
    EXPECT_GT(wintest::ClientColourCount(window), 1) << "the window is blank";
    const Texts shown = ShownTexts(window);
    for (const std::string& text : texts)
        EXPECT_TRUE(std::find(shown.begin(), shown.end(), text) != shown.end())
            << "\"" << text << "\" is not shown; the window shows " << Joined(shown);
}

class ManagerChainTest : public ManagerChainFixture {
protected:
    // The transfer dialog photographed while it runs (its caption and text read) and at
    // its end, then closed: the text it ended with.
    std::string FinishTransfer(const CChainLanguage& language, int place, const char* caption, const char* running)
    {
        HWND transfer = DialogWith(m_manager->Id(), kTransferProgress);
        EXPECT_TRUE(transfer != NULL) << "the transfer dialog opened";
        if (!transfer)
            return std::string();
        HWND close = ::GetDlgItem(transfer, IDOK);
        if (!::IsWindowEnabled(close)) {
            PhotographAndRead(transfer, language, place, "transfer-running", {caption});
            const std::string status = Trimmed(wintest::WindowText(::GetDlgItem(transfer, kTransferStatus)));
            if (!::IsWindowEnabled(close))
                EXPECT_EQ(running, status) << "what the running transfer says";
        }
        const bool ended = WaitFor([&] { return ::IsWindowEnabled(close) != FALSE; }, kTransferLimitMs);
        EXPECT_TRUE(ended) << "the transfer ended";
        const std::string text = wintest::WindowText(::GetDlgItem(transfer, kTransferStatus));
        PhotographAndRead(transfer, language, place + 1, "transfer-done", {caption});
        ClickControl(transfer, IDOK);
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(transfer); }, 5000));
        return text;
    }

    // The open dialog of a restore with the backup file chosen in its list, as a person
    // picks it: the folder typed into the name box, then the file clicked, which fills
    // the information box of the dialog's own extension.
    void ChooseBackupFile(HWND open, const std::string& path)
    {
        HWND name = wintest::FindChild(::GetDlgItem(open, kFileDialogName), wintest::WindowQuery{"Edit", -1, nullptr});
        TypeInto(name ? name : ::GetDlgItem(open, kFileDialogName), m_folder);
        wintest::PressKey(VK_RETURN);
        const std::string file = path.substr(path.rfind('\\') + 1);
        int row = -1;
        HWND list = NULL;
        ASSERT_TRUE(WaitFor(
            [&] {
                list = wintest::FindChild(open, wintest::WindowQuery{"SysListView32", -1, nullptr});
                for (int r = 0; list && r < wintest::ListRowCount(list); ++r)
                    if (wintest::ListCell(list, r, 0).compare(0, 5, file, 0, 5) == 0)
                        row = r;
                return row >= 0;
            },
            10000))
            << "the list shows " << file;
        RECT cell;
        ASSERT_TRUE(wintest::ListCellRect(list, row, 0, cell));
        wintest::ClickClientPoint(list, POINT{cell.left + 12, (cell.top + cell.bottom) / 2});
        HWND preview = wintest::FindChild(open, wintest::WindowQuery{nullptr, kFilePreview, nullptr});
        ASSERT_TRUE(preview != NULL) << "the dialog has its information box";
        EXPECT_TRUE(WaitFor([&] { return !wintest::WindowText(preview).empty(); }, 10000))
            << "the chosen file's information is shown";
    }

    // Tools > Language: the menus follow.
    void SwitchLanguage(const CChainLanguage& from, const CChainLanguage& to)
    {
        ASSERT_TRUE(wintest::ChooseMenuItem(m_frame, from.otherLanguageMenu));
        EXPECT_TRUE(WaitFor(
            [&] {
                const Texts bar = wintest::MenuBarTexts(m_frame);
                return !bar.empty() && bar[0] == to.saveMenu[0];
            },
            10000))
            << "the menu bar follows the language";
        ASSERT_TRUE(wintest::WaitForReady(m_frame));
    }

    // A visible top-level window of the manager whose caption starts with this text.
    HWND TopWindowCalled(const std::string& caption)
    {
        for (HWND top = ::GetTopWindow(NULL); top; top = ::GetWindow(top, GW_HWNDNEXT)) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(top, &owner);
            if (owner == m_manager->Id() && ::IsWindowVisible(top) && wintest::WindowText(top).compare(0, caption.size(), caption) == 0)
                return top;
        }
        return NULL;
    }

    // Tools > Numbering Plan Validation: the check window opens with its groups of
    // conflicting numbers (a message on empty numbers, when one comes first, is read
    // and closed); photographed and closed with Alt+F4.
    void PhotographNumberingPlanCheck(const CChainLanguage& language, int place)
    {
        SCOPED_TRACE(language.folder);
        // The command is enabled once the whole configuration is read: it is chosen
        // again while no window opens.
        HWND check = NULL;
        DWORD chosen = 0;
        const bool opened = WaitFor(
            [&] {
                if (::GetTickCount() - chosen > 5000) {
                    wintest::ChooseMenuItem(m_frame, language.checkMenu);
                    chosen = ::GetTickCount();
                }
                check = TopWindowCalled(language.checkCaption);
                HWND box = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr});
                if (box && ::GetDlgItem(box, IDOK) && !::GetDlgItem(box, IDCANCEL)) {
                    std::printf("the check told: %s\n", MessageText(box).c_str());
                    PhotographAndRead(box, language, place, "numbering-plan-notice", {});
                    ClickControl(box, IDOK);
                }
                return check != NULL;
            },
            60000);
        if (!opened) {
            Describe(language.folder[0] == 'd' ? "chain_manager_check_de_not_open" : "chain_manager_check_en_not_open");
            for (HWND top = ::GetTopWindow(NULL); top; top = ::GetWindow(top, GW_HWNDNEXT)) {
                DWORD owner = 0;
                ::GetWindowThreadProcessId(top, &owner);
                if (owner == m_manager->Id() && ::IsWindowVisible(top))
                    std::printf("window %s \"%s\"\n", wintest::ClassName(top).c_str(), wintest::WindowText(top).c_str());
            }
        }
        ASSERT_TRUE(opened) << "the check window opened";
        wintest::WaitForReady(check);
        HWND list = wintest::FindChild(check, wintest::WindowQuery{"SysListView32", -1, nullptr});
        ASSERT_TRUE(list != NULL) << "the check window shows its list";
        Texts columns;
        for (int column = 0; column < wintest::ListColumnCount(list); ++column)
            columns.push_back(wintest::ListColumnText(list, column));
        EXPECT_EQ(language.checkColumns, columns);
        const int rows = wintest::ListRowCount(list);
        EXPECT_GT(rows, 1) << "a group of conflicting numbers and its numbers";
        for (int row = 0; row < rows && row < 6; ++row)
            std::printf("check row %d: %s | %s\n", row, wintest::ListCell(list, row, 0).c_str(),
                        wintest::ListCell(list, row, 1).c_str());
        PhotographAndRead(check, language, place + 1, "numbering-plan-check", {language.checkCaption});
        ::SetForegroundWindow(check);
        wintest::WaitForIdle(check);
        wintest::PressKeyWith(VK_MENU, VK_F4);
        EXPECT_TRUE(WaitFor([&] { return !::IsWindow(check) || !::IsWindowVisible(check); }, 10000))
            << "Alt+F4 closes the check window";
        ASSERT_TRUE(wintest::WaitForReady(m_frame));
    }

    // Clicks the part of a control that the frame shows: a screen's form may be wider
    // than the work area (the LCR form's right-hand buttons are cut at the frame's edge).
    void ClickShownPart(HWND control)
    {
        RECT button, frame, shown;
        ::GetWindowRect(control, &button);
        ::GetWindowRect(m_frame, &frame);
        ASSERT_TRUE(::IntersectRect(&shown, &button, &frame)) << "the control is within the frame";
        wintest::ClickAt(POINT{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2});
    }
    // Adds an interval to the night-service week on its screen: the weekday the form
    // shows, from the hour `from` to the hour `to` (the pickers' hour fields stepped up
    // from 00:00 with the arrow key), then Add.
    void AddNightInterval(int from, int to);
    // The tool bar's Update button is enabled: something is pending.
    bool UpdateEnabled();
    // Writes what is pending with File > Update, and waits until the write has ended.
    bool UpdateSystem();
};


// The night-service form's controls.
const int kNightWeekday = 1100;
const int kNightInitialTime = 1061;
const int kNightFinalTime = 1062;
const int kNightAdd = 1063;
// The LCR form's button that creates a table, and the name box of its dialog.
const int kLcrCreateTable = 1630;
const int kLcrTableName = 1632;
// The passwords page's programming-password button and the change dialog's two boxes.
const int kProgrammingPassword = 1625;
const int kNewPassword = 175;
const int kPasswordConfirmation = 174;
const int kUpdateCommand = 32774;  // File > Update and its tool-bar button
const std::vector<std::string> kScheduleEntry = {"Night Service", "Schedule"};
const std::vector<std::string> kPhonebookEntry = {"Phonebook"};

void ManagerChainTest::AddNightInterval(int initialSteps, int finalSteps)
{
    HWND weekday = ScreenControl(kNightWeekday);
    ASSERT_TRUE(weekday != NULL) << "the night-service form is shown";
    for (auto step : {std::make_pair(kNightInitialTime, initialSteps), std::make_pair(kNightFinalTime, finalSteps)}) {
        HWND picker = ScreenControl(step.first);
        ASSERT_TRUE(picker != NULL);
        RECT rc;
        ::GetClientRect(picker, &rc);
        wintest::ClickClientPoint(picker, POINT{8, (rc.top + rc.bottom) / 2});  // its hour field
        wintest::WaitForIdle(picker);
        for (int i = 0; i < step.second; ++i)
            wintest::PressKey(VK_UP);
        wintest::WaitForIdle(picker);
    }
    HWND add = ScreenControl(kNightAdd);
    ASSERT_TRUE(add != NULL);
    wintest::Click(add);
    wintest::WaitForIdle(add);
}

bool ManagerChainTest::UpdateEnabled()
{
    for (HWND bar : wintest::FindChildren(m_frame, wintest::WindowQuery{"ToolbarWindow32", -1, nullptr}))
        if (::SendMessageA(bar, TB_COMMANDTOINDEX, kUpdateCommand, 0) >= 0)
            return ::SendMessageA(bar, TB_ISBUTTONENABLED, kUpdateCommand, 0) != 0;
    return false;
}

bool ManagerChainTest::UpdateSystem()
{
    if (!WaitFor([&] { return UpdateEnabled(); }, 20000)) {
        Describe("chain_manager_nothing_to_update");
        return false;
    }
    const long long written = m_chain.Simulator().Stat("pbx_written");
    // Update's key, F5, once the frame has the keys (a click on its status bar, where a
    // click changes nothing).
    wintest::Click(::GetDlgItem(m_frame, kStatusBar));
    wintest::WaitForIdle(m_frame);
    wintest::PressKey(VK_F5);
    if (!WaitFor([&] { return m_chain.Simulator().Stat("pbx_written") > written; }, 60000)) {
        Describe("chain_manager_update_failed");
        return false;
    }
    return wintest::WaitForReady(m_frame, 800, 60000);
}

}  // namespace

// "/P:" and "/C:YES" log in without a question; a backup chosen from the File menu
// writes a file that holds the store; after changes to the store a restore chosen
// from the menu makes the store what it was. Every dialog on the way is photographed
// into screenshots/chain-dialogs/ and read, in English and, after Tools > Language,
// in German: the save and information dialogs, the open dialog with the chosen file's
// information, the type dialog, the transfer while it runs and at its end, and the
// numbering-plan check window with the conflicting numbers of the demonstration data
// (extension numbers that begin with a one-digit code).
TEST_F(ManagerChainTest, ABackupFromTheMenuHoldsTheStoreAndItsRestoreUndoesChanges)
{
    ASSERT_TRUE(StartLoggedIn()) << "the manager logged in by itself";
    EXPECT_TRUE(wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr}) == NULL)
        << "no dialog is left open after the log-in";
    wintest::SaveScreenshot(m_frame, "chain_manager_online");
    // The store as it stands after the log-in, before anything else asks the system:
    // the reference the backup and the restore are held against (the check below
    // writes nothing).
    const std::string original = SimulatorStoreText(m_chain);
    ASSERT_FALSE(original.empty());
    PhotographNumberingPlanCheck(kEnglish, 10);

    // The backup: file name, both sections, the information page, the transfer.
    const std::string path = m_folder + "\\whole.bup";
    ASSERT_TRUE(wintest::ChooseMenuItem(m_frame, kEnglish.saveMenu));
    HWND save = DialogWith(m_manager->Id(), kBackupFileName);
    ASSERT_TRUE(save != NULL) << "the save dialog opened";
    TypeInto(::GetDlgItem(save, kBackupFileName), path);
    PhotographAndRead(save, kEnglish, 1, "backup-save", kEnglish.saveDialog);
    ClickControl(save, IDOK);
    HWND info = DialogWith(m_manager->Id(), kBackupInfoCompany);
    ASSERT_TRUE(info != NULL) << "the information dialog opened";
    TypeInto(::GetDlgItem(info, kBackupInfoCompany), "Chain");
    PhotographAndRead(info, kEnglish, 2, "backup-information", kEnglish.infoDialog);
    ClickControl(info, IDOK);
    const std::string backupEnd = FinishTransfer(kEnglish, 3, kEnglish.saveTransfer, kEnglish.receiving);
    EXPECT_FALSE(backupEnd.empty()) << "the transfer says how it ended";

    if (backupEnd.empty()) {
        // A failed run says why in its log.
        std::ifstream log((m_folder + "\\whole.log").c_str());
        std::printf("log: %s\n", std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()).c_str());
        Describe("chain_manager_backup_failed");
    }
    DWORD systemStart = 0, stationStart = 0;
    ASSERT_TRUE(ReadBackupOffsets(path.c_str(), systemStart, stationStart)) << "the file " << path << " reads";
    ASSERT_NE(0u, systemStart);
    ASSERT_NE(0u, stationStart);
    const BackupContents file = ReadBackup(path.c_str(), systemStart, stationStart);
    for (const CellDifference& difference :
         Compare(DumpTable(StoreLines(original, "cell ")), DumpTable(file.cells)))
        if (!ExplainDifference(difference))
            ADD_FAILURE() << "backup: " << difference.Text();
    EXPECT_EQ(StoreLines(original, "station "), file.stations) << "the file holds the store's stations";
    EXPECT_EQ(0, m_chain.Simulator().Stat("pbx_written")) << "a backup writes nothing";

    // The restore's dialogs in English up to the type dialog, which is cancelled:
    // nothing is written.
    for (const CChainLanguage* language : {&kEnglish, &kGerman}) {
        const bool german = language == &kGerman;
        if (german) {
            SwitchLanguage(kEnglish, kGerman);
            PhotographNumberingPlanCheck(kGerman, 10);
            // The German save and information dialogs; Cancel on the second ends the
            // backup before anything is read.
            ASSERT_TRUE(wintest::ChooseMenuItem(m_frame, kGerman.saveMenu));
            save = DialogWith(m_manager->Id(), kBackupFileName);
            ASSERT_TRUE(save != NULL) << "the German save dialog opened";
            TypeInto(::GetDlgItem(save, kBackupFileName), m_folder + "\\german.bup");
            PhotographAndRead(save, kGerman, 1, "backup-save", kGerman.saveDialog);
            ClickControl(save, IDOK);
            info = DialogWith(m_manager->Id(), kBackupInfoCompany);
            ASSERT_TRUE(info != NULL) << "the German information dialog opened";
            PhotographAndRead(info, kGerman, 2, "backup-information", kGerman.infoDialog);
            ClickControl(info, IDCANCEL);
            ASSERT_TRUE(wintest::WaitForReady(m_frame));
            // Changes the system takes; the German restore below undoes them.
            ASSERT_EQ("OK set", m_chain.Simulator().Command("set 131 0 0 number 99"));
            ASSERT_EQ("OK set", m_chain.Simulator().Command("set 202 4 0 text \"Nobody\""));
            ASSERT_NE(original, SimulatorStoreText(m_chain));
        }
        ASSERT_TRUE(wintest::ChooseMenuItem(m_frame, language->restoreMenu));
        HWND question = DialogWith(m_manager->Id(), IDYES);
        ASSERT_TRUE(question != NULL) << "the restore asks first";
        PhotographAndRead(question, *language, 5, "restore-question", {});
        ClickControl(question, IDYES);
        HWND open = DialogWith(m_manager->Id(), kFileDialogName);
        ASSERT_TRUE(open != NULL) << "the open dialog opened";
        ChooseBackupFile(open, path);
        Texts openTexts = language->restoreDialog;
        openTexts.insert(openTexts.end(), language->preview.begin(), language->preview.end());
        PhotographAndRead(open, *language, 6, "restore-open", openTexts);
        ClickControl(open, IDOK);
        HWND type = DialogWith(m_manager->Id(), kRestoreTypeSystem);
        ASSERT_TRUE(type != NULL) << "a file of both sections asks which to restore";
        PhotographAndRead(type, *language, 7, "restore-type", language->typeDialog);
        ClickControl(type, german ? IDOK : IDCANCEL);
        if (german)
            FinishTransfer(kGerman, 8, kGerman.restoreTransfer, kGerman.sending);
        ASSERT_TRUE(wintest::WaitForReady(m_frame));
    }

    const std::string restored = SimulatorStoreText(m_chain);
    EXPECT_GT(m_chain.Simulator().Stat("pbx_written"), 0) << "the restore wrote to the system";
    EXPECT_EQ(StoreLines(original, "station "), StoreLines(restored, "station "));
    for (const CellDifference& difference :
         Compare(DumpTable(StoreLines(original, "cell ")), DumpTable(StoreLines(restored, "cell "))))
        if (!ExplainDifference(difference))
            ADD_FAILURE() << "restore: " << difference.Text();
    wintest::SaveScreenshot(m_frame, "chain_manager_after_restore");

    // The restore ends the session (the system starts again): back to English offline.
    SwitchLanguage(kGerman, kEnglish);
}

// Edits on the administration screens, made with real input, reach the simulator's
// store when written, on one start of the manager: a night-service interval (item
// 108) after the save question that a tree click asks (Cancel stays on the screen
// with the edit, Yes writes it, then the screen switches), and a new LCR table (item
// 109, written at once).
TEST_F(ManagerChainTest, EditsOnTheAdministrationScreensReachTheStoreWhenWritten)
{
    ASSERT_TRUE(StartLoggedIn());

    // The night service: Tuesday (the form's first choice), 10:00 to 10:59.
    ASSERT_TRUE(OpenScreen(kScheduleEntry)) << "the night-service schedule opened";
    const std::string schedule = StoreItem(108);
    AddNightInterval(10, 11);
    wintest::SaveScreenshot(m_frame, "chain_manager_night_interval");
    EXPECT_EQ(0, m_chain.Simulator().Stat("pbx_written")) << "an edit is not written by itself";

    // A click on another entry asks first; Cancel stays where the edit is.
    ASSERT_TRUE(ClickTreeEntry(kPhonebookEntry));
    HWND question = WaitForMessageBox(IDCANCEL);
    ASSERT_TRUE(question != NULL) << "leaving the screen with an edit asks first";
    ASSERT_TRUE(::GetDlgItem(question, IDYES) && ::GetDlgItem(question, IDNO));
    std::printf("the manager asked: %s\n", MessageText(question).c_str());
    wintest::SaveScreenshot(question, "chain_manager_save_question");
    ClickControl(question, IDCANCEL);
    ASSERT_TRUE(wintest::WaitForReady(m_frame));
    EXPECT_EQ("Schedule", wintest::SelectedTreeText(Tree())) << "Cancel stays on the screen";
    EXPECT_TRUE(ScreenControl(kNightAdd) != NULL) << "the night-service form is still shown";
    EXPECT_EQ(schedule, StoreItem(108)) << "Cancel writes nothing";

    // Yes writes the edit, then the screen switches.
    ASSERT_TRUE(ClickTreeEntry(kPhonebookEntry));
    question = WaitForMessageBox(IDYES);
    ASSERT_TRUE(question != NULL) << "the question is asked again";
    ClickControl(question, IDYES);
    if (!WaitFor([&] { return wintest::SelectedTreeText(Tree()) == "Phonebook"; }, 60000)) {
        Describe("chain_manager_save_yes_failed");
        FAIL() << "after the write the screen did not switch";
    }
    ASSERT_TRUE(wintest::WaitForReady(m_frame, 800, 60000));
    const std::string written = StoreItem(108);
    std::printf("item 108 before: %s\nitem 108 after: %s\n", schedule.c_str(), written.c_str());
    EXPECT_NE(schedule, written) << "the interval is in the store";
    EXPECT_NE(std::string::npos, written.find("10001059")) << "Tuesday 10:00 to 10:59";
    EXPECT_TRUE(ScreenControl(kNightAdd) == NULL) << "the night-service form is gone";
    wintest::SaveScreenshot(m_frame, "chain_manager_switched_after_write");

    // A new LCR table is written at once.
    ASSERT_TRUE(OpenScreen({"LCR"})) << "the LCR screen opened";
    const std::string tables = StoreItem(109);
    HWND create = ScreenControl(kLcrCreateTable);
    ASSERT_TRUE(create != NULL);
    ClickShownPart(create);
    HWND naming = DialogWith(m_manager->Id(), kLcrTableName);
    if (!naming)
        Describe("chain_manager_lcr_no_name_dialog");
    ASSERT_TRUE(naming != NULL) << "a new table asks for its name";
    TypeInto(::GetDlgItem(naming, kLcrTableName), "West");
    ClickControl(naming, IDOK);
    if (!WaitFor([&] { return StoreItem(109) != tables; }, 60000)) {
        Describe("chain_manager_lcr_table_failed");
        FAIL() << "the new table did not reach the store";
    }
    const std::string newTables = StoreItem(109);
    std::printf("item 109 before: %s\nitem 109 after: %s\n", tables.c_str(), newTables.c_str());
    EXPECT_NE(std::string::npos, newTables.find("\"West\"")) << "the table's name is in the store";
    // The screen's notice of corrected destination codes comes when their values
    // arrive, which over the chain can be after the new table: it is read and closed.
    if (!WaitForScreen()) {
        Describe("chain_manager_lcr_not_ready");
        FAIL() << "the frame did not become ready after the new table";
    }
    wintest::SaveScreenshot(m_frame, "chain_manager_lcr_table_created");
}

// The programming password (item 51), typed twice into the masked boxes of its dialog
// and written with Update (F5), reaches the store; neither it nor the item that holds
// it is ever printed.
TEST_F(ManagerChainTest, AProgrammingPasswordReachesTheStoreAndIsNeverPrinted)
{
    ASSERT_TRUE(StartLoggedIn());
    // The programming password: typed twice into the masked boxes, written with Update.
    // Neither it nor the item that holds it is ever printed.
    const char newPassword[] = "97531";
    ASSERT_TRUE(OpenScreen({"System Settings", "Passwords"})) << "the passwords page opened";
    const std::string password = StoreItem(51);
    HWND change = ScreenControl(kProgrammingPassword);
    ASSERT_TRUE(change != NULL);
    wintest::Click(change);
    HWND dialog = DialogWith(m_manager->Id(), kNewPassword);
    ASSERT_TRUE(dialog != NULL) << "the change-password dialog opened";
    for (int box : {kNewPassword, kPasswordConfirmation})
        ASSERT_TRUE(TypeInto(::GetDlgItem(dialog, box), newPassword, true)) << "the masked box took every key";
    wintest::SaveScreenshot(dialog, "chain_manager_password_masked");
    ClickControl(dialog, IDOK);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(dialog); }, 10000)) << "the dialog closed";
    // Update's key goes to the page's button, which has the focus again. The system
    // settings' pages may check the numbering plan before a write: a question about
    // conflicts is answered No, which writes all the same.
    ASSERT_TRUE(WaitFor([&] { return UpdateEnabled(); }, 20000)) << "the password is pending";
    const long long written = m_chain.Simulator().Stat("pbx_written");
    wintest::PressKey(VK_F5);
    ASSERT_TRUE(WaitFor(
        [&] {
            HWND question = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr});
            if (question && ::GetDlgItem(question, IDNO))
                ClickControl(question, IDNO);
            return m_chain.Simulator().Stat("pbx_written") > written;
        },
        60000))
        << "the password was written";
    ASSERT_TRUE(wintest::WaitForReady(m_frame, 800, 60000));
    const std::string changed = StoreItem(51);
    EXPECT_TRUE(changed != password) << "the password's item changed in the store";
    EXPECT_TRUE(changed.find(newPassword) != std::string::npos) << "the store holds the new password";
}

// Brenlo ends while an edit is pending: the manager tells the user and keeps the edit;
// closing now asks before giving it up (No stays). Once the server runs again, a
// log-in with a wrong password is told in words and leaves the manager usable; the
// log-in with the right one reads the same system, the edit is pending again (leaving
// its screen asks) and Yes writes it.
TEST_F(ManagerChainTest, AnEditPendingWhenTheServerDiesIsKeptAndWrittenAfterTheNextLogIn)
{
    ASSERT_TRUE(StartLoggedIn());
    ASSERT_TRUE(OpenScreen(kScheduleEntry)) << "the night-service schedule opened";
    const std::string schedule = StoreItem(108);
    AddNightInterval(12, 13);  // Tuesday 12:00 to 12:59

    m_chain.KillServer();
    HWND message = WaitForMessageBox(IDOK);
    ASSERT_TRUE(message != NULL) << "the manager tells that the connection is gone";
    const std::string said = MessageText(message);
    EXPECT_FALSE(said.empty());
    std::printf("the manager said: %s\n", said.c_str());
    ClickControl(message, IDOK);
    EXPECT_TRUE(WaitFor([&] { return ConnectionText() != "Online"; }, 10000)) << "it shows itself offline";
    wintest::SaveScreenshot(m_frame, "chain_manager_offline_with_edit");

    // Closing now would give the kept edit up: the manager asks, and No keeps it.
    ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'X'));
    HWND drop = WaitForMessageBox(IDNO);
    if (!drop)
        Describe("chain_manager_close_kept_not_asked");
    ASSERT_TRUE(drop != NULL) << "closing with a kept edit asks first";
    std::printf("closing asked: %s\n", MessageText(drop).c_str());
    wintest::SaveScreenshot(drop, "chain_manager_close_kept_question");
    ClickControl(drop, IDNO);
    EXPECT_FALSE(m_manager->WaitForExit(1000)) << "No keeps the manager running";
    ASSERT_TRUE(wintest::WaitForReady(m_frame));

    std::string error;
    ASSERT_TRUE(m_chain.RestartServer(error)) << error;
    // A wrong password: told in words, and the manager takes the next log-in.
    ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'C'));
    HWND login = DialogWith(m_manager->Id(), kLoginPassword);
    ASSERT_TRUE(login != NULL) << "Connect asks for the password";
    LogInWith(login, "13579");
    HWND refusal = NULL;
    ASSERT_TRUE(WaitFor(
        [&] {
            refusal = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr});
            return refusal && !::GetDlgItem(refusal, kLoginPassword) && ::GetDlgItem(refusal, IDOK);
        },
        60000))
        << "a wrong password is told";
    const std::string refused = MessageText(refusal);
    std::printf("a wrong password: %s\n", refused.c_str());
    EXPECT_GT(refused.size(), 10u) << "told in words";
    wintest::SaveScreenshot(refusal, "chain_manager_wrong_password");
    ClickControl(refusal, IDOK);
    EXPECT_NE("Online", ConnectionText());

    login = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr});
    if (!login || !::GetDlgItem(login, kLoginPassword)) {
        ASSERT_TRUE(wintest::WaitForReady(m_frame)) << "the manager takes input again";
        ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'C'));
        login = DialogWith(m_manager->Id(), kLoginPassword);
    }
    ASSERT_TRUE(login != NULL) << "the password is asked again";
    LogInWith(login, kPassword);
    if (!WaitFor([&] { return ConnectionText() == "Online"; }, 60000)) {
        Describe("chain_manager_relogin_failed");
        FAIL() << "the log-in after the restart did not connect";
    }
    EXPECT_EQ(schedule, StoreItem(108)) << "nothing was written unasked";

    // The kept edit is pending again from the log-in on (its item comes with the first
    // read): Update is enabled, and the first tree click asks; Yes writes the kept edit.
    EXPECT_TRUE(WaitFor([&] { return UpdateEnabled(); }, 20000)) << "the kept edit is pending again";
    const bool ready = WaitForScreen();
    if (!ready)
        Describe("chain_manager_after_relogin");
    ASSERT_TRUE(ready) << "nothing asks before the user leaves a screen";
    ASSERT_TRUE(ClickTreeEntry({"Ortavi K470 Information"}));
    HWND question = WaitForMessageBox(IDYES);
    if (!question)
        Describe("chain_manager_kept_edit_not_pending");
    ASSERT_TRUE(question != NULL) << "the kept edit is pending again";
    ClickControl(question, IDYES);
    if (!WaitFor([&] { return StoreItem(108).find("12001259") != std::string::npos; }, 60000)) {
        Describe("chain_manager_kept_edit_not_written");
        FAIL() << "the kept edit was not written";
    }
    EXPECT_TRUE(WaitFor([&] { return wintest::SelectedTreeText(Tree()) == "Ortavi K470 Information"; }, 60000));
}

// The line cut as an update goes out (the cut, longer than the link's retries, comes
// just before F5): the manager tells the user that the connection is gone and keeps the
// edit; once the line is back a log-in with the password reads the same system, the
// edit is pending again (leaving its screen asks) and Yes writes it.
TEST_F(ManagerChainTest, AnUpdateCutByTheLineKeepsItsEditAndWritesItAfterTheNextLogIn)
{
    ASSERT_TRUE(StartLoggedIn());
    ASSERT_TRUE(OpenScreen(kScheduleEntry)) << "the night-service schedule opened";
    AddNightInterval(16, 17);  // Tuesday 16:00 to 16:59
    ASSERT_TRUE(WaitFor([&] { return UpdateEnabled(); }, 20000)) << "the edit is pending";

    const DWORD cutMs = 8000;
    const DWORD cutStart = ::GetTickCount();
    ASSERT_TRUE(m_chain.CutLine(cutMs));
    wintest::Click(::GetDlgItem(m_frame, kStatusBar));
    wintest::WaitForIdle(m_frame);
    wintest::PressKey(VK_F5);
    // What the manager tells (the lost connection, the edit kept), each read and closed.
    std::string told;
    for (HWND box = WaitForMessageBox(IDOK, 60000); box; box = WaitForMessageBox(IDOK, 5000)) {
        if (::GetDlgItem(box, IDCANCEL))
            break;
        const std::string said = MessageText(box);
        std::printf("the manager said: %s\n", said.c_str());
        if (told.empty())
            wintest::SaveScreenshot(box, "chain_manager_update_cut");
        told += said;
        ClickControl(box, IDOK);
        if (!WaitFor([&] { return !::IsWindow(box); }, 5000))
            break;
    }
    EXPECT_FALSE(told.empty()) << "the manager tells that the connection is gone";
    EXPECT_TRUE(WaitFor([&] { return ConnectionText() != "Online"; }, 30000)) << "it shows itself offline";
    std::printf("item 108 after the cut: %s\n", StoreItem(108).c_str());

    // Past the cut, a log-in with the password (the line may need a moment to come back:
    // a refusal is read and the log-in tried again).
    const DWORD elapsed = ::GetTickCount() - cutStart;
    if (elapsed < cutMs)
        ::Sleep(cutMs - elapsed + 500);
    for (int attempt = 0; attempt < 3 && ConnectionText() != "Online"; ++attempt) {
        ASSERT_TRUE(wintest::WaitForReady(m_frame)) << "the manager takes input again";
        ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'C'));
        HWND login = DialogWith(m_manager->Id(), kLoginPassword);
        ASSERT_TRUE(login != NULL) << "Connect asks for the password";
        LogInWith(login, kPassword);
        WaitFor(
            [&] {
                HWND box = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr});
                if (box && ::GetDlgItem(box, IDOK) && !::GetDlgItem(box, IDCANCEL) && !::GetDlgItem(box, kLoginPassword)) {
                    std::printf("the log-in told: %s\n", MessageText(box).c_str());
                    ClickControl(box, IDOK);
                    return true;
                }
                return ConnectionText() == "Online";
            },
            60000);
    }
    if (ConnectionText() != "Online") {
        Describe("chain_manager_login_after_cut_failed");
        FAIL() << "no log-in after the cut";
    }

    EXPECT_TRUE(WaitFor([&] { return UpdateEnabled(); }, 20000)) << "the kept edit is pending again";
    if (!WaitForScreen())
        Describe("chain_manager_after_cut_relogin");
    ASSERT_TRUE(ClickTreeEntry({"Ortavi K470 Information"}));
    HWND question = WaitForMessageBox(IDYES);
    if (!question)
        Describe("chain_manager_cut_edit_not_pending");
    ASSERT_TRUE(question != NULL) << "the kept edit is pending again";
    ClickControl(question, IDYES);
    if (!WaitFor([&] { return StoreItem(108).find("16001659") != std::string::npos; }, 60000)) {
        Describe("chain_manager_cut_edit_not_written");
        FAIL() << "the kept edit was not written";
    }
}

// A telephone system whose firmware matches no family the manager knows: the manager
// says so in words, logs out and stays usable (Connect asks for the password again).
TEST_F(ManagerChainTest, ASystemOfAnUnknownFamilyIsToldAndTheManagerStaysUsable)
{
    // The simulator serves the demonstration data set with a firmware text of a newer family.
    m_chain.Stop();
    const std::string demo = ChainHarness::BinFolder() + "/demo-data-set.txt";
    const std::string unknown = ChainHarness::BinFolder() + "/unknown-family-data-set.txt";
    std::ifstream in(("Z:" + demo).c_str(), std::ios::binary);  // the Unix root is drive Z:
    ASSERT_TRUE(in.good()) << demo;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t firmware = text.find("\"QS73T5.");
    ASSERT_NE(std::string::npos, firmware);
    text.replace(firmware + 1, 9, "QS73T5.99");
    std::ofstream(("Z:" + unknown).c_str(), std::ios::binary) << text;
    ChainOptions options;
    options.password = kPassword;
    options.dataSet = unknown;
    std::string error;
    ASSERT_TRUE(m_chain.Start(options, error)) << error;
    WriteProfile("Brenlo", "Port", m_chain.SocketPort());

    m_manager.reset(new wintest::CManagerProcess(std::string("/P:") + kPassword + " /C:YES"));
    m_frame = m_manager->WaitForFrame();
    ASSERT_TRUE(m_frame != NULL);
    HWND message = WaitForMessageBox(IDOK, 60000);
    ASSERT_TRUE(message != NULL) << "the manager tells that it does not know the system";
    const std::string said = MessageText(message);
    std::printf("the manager said: %s\n", said.c_str());
    EXPECT_NE(std::string::npos, said.find("newer")) << said;
    wintest::SaveScreenshot(message, "chain_manager_unknown_family");
    ClickControl(message, IDOK);
    EXPECT_TRUE(WaitFor([&] { return ConnectionText() != "Online" && !ConnectionText().empty(); }, 30000))
        << "it shows itself offline: " << ConnectionText();
    ASSERT_TRUE(wintest::WaitForReady(m_frame, 800, 30000)) << "the manager takes input again";
    ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'C'));
    HWND login = DialogWith(m_manager->Id(), kLoginPassword);
    ASSERT_TRUE(login != NULL) << "Connect asks for the password";
    ClickControl(login, kLoginCancel);
    ::DeleteFileA(("Z:" + unknown).c_str());
}

// Exit while logged in with an edit not written: the manager asks; Cancel keeps it
// running with the edit, Yes writes the edit and ends only once the write is done: the
// store holds the edit, the manager logs out of the system, keeps its window's
// placement in its profile and ends.
TEST_F(ManagerChainTest, ClosedWithAnEditItAsksAndYesWritesItBeforeItLogsOutKeepsItsPlacementAndEnds)
{
    ASSERT_TRUE(StartLoggedIn());
    ASSERT_TRUE(OpenScreen(kScheduleEntry)) << "the night-service schedule opened";
    const std::string schedule = StoreItem(108);
    AddNightInterval(14, 15);  // Tuesday 14:00 to 14:59
    WINDOWPLACEMENT shown = {sizeof shown};
    ASSERT_TRUE(::GetWindowPlacement(m_frame, &shown));
    for (int answer : {IDCANCEL, IDYES}) {
        ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'X'));
        HWND question = WaitForMessageBox(answer);
        if (!question)
            Describe("chain_manager_close_not_asked");
        ASSERT_TRUE(question != NULL) << "closing with an edit not written asks first";
        ASSERT_TRUE(::GetDlgItem(question, IDYES) && ::GetDlgItem(question, IDNO) && ::GetDlgItem(question, IDCANCEL));
        if (answer == IDCANCEL) {
            std::printf("the manager asked: %s\n", MessageText(question).c_str());
            wintest::SaveScreenshot(question, "chain_manager_close_question");
            ClickControl(question, IDCANCEL);
            ASSERT_TRUE(wintest::WaitForReady(m_frame));
            EXPECT_FALSE(m_manager->WaitForExit(1000)) << "Cancel keeps the manager running";
            EXPECT_EQ("Online", ConnectionText());
            EXPECT_EQ(schedule, StoreItem(108)) << "Cancel writes nothing";
            EXPECT_TRUE(UpdateEnabled()) << "the edit is still pending";
        } else {
            ClickControl(question, IDYES);
        }
    }
    const long long requests = m_chain.Simulator().Stat("pbx_requests");
    DWORD code = 1;
    if (!m_manager->WaitForExit(60000, &code)) {
        Describe("chain_manager_exit_failed");
        FAIL() << "the manager did not end";
    }
    EXPECT_EQ(0u, code);
    EXPECT_NE(std::string::npos, StoreItem(108).find("14001459")) << "the edit was written before the end";
    EXPECT_GT(m_chain.Simulator().Stat("pbx_requests"), requests) << "it wrote and logged out of the system";

    WINDOWPLACEMENT kept = {};
    DWORD size = sizeof kept, type = 0;
    const std::string settings = std::string(wintest::CKeptProfile::Key()) + "\\Settings";
    ASSERT_EQ(ERROR_SUCCESS, ::SHGetValueA(HKEY_CURRENT_USER, settings.c_str(), "WindowPos", &type, &kept, &size));
    ASSERT_EQ(sizeof kept, size);
    EXPECT_TRUE(::EqualRect(&shown.rcNormalPosition, &kept.rcNormalPosition)) << "the placement it had is kept";
}

// Brenlo ends as by a crash while the manager is logged in: the manager tells the
// user, shows itself offline, and once the server runs again a log-in from the File
// menu with the typed password connects again.
TEST_F(ManagerChainTest, AServerThatDiesIsToldAndALogInAfterItsRestartConnectsAgain)
{
    ASSERT_TRUE(StartLoggedIn());
    m_chain.KillServer();
    HWND message = NULL;
    ASSERT_TRUE(WaitFor(
        [&] {
            message = wintest::FindTopWindow(m_manager->Id(), wintest::WindowQuery{"#32770", -1, nullptr});
            return message != NULL;
        },
        30000))
        << "the manager tells that the connection is gone";
    std::string said;
    for (HWND child : wintest::FindChildren(message, wintest::WindowQuery{"Static", -1, nullptr}))
        said += wintest::WindowText(child);
    EXPECT_FALSE(said.empty());
    std::printf("the manager said: %s\n", said.c_str());
    wintest::SaveScreenshot(message, "chain_manager_server_lost");
    ClickControl(message, IDOK);
    EXPECT_TRUE(WaitFor([&] { return ConnectionText() != "Online"; }, 10000)) << "it shows itself offline";

    std::string error;
    ASSERT_TRUE(m_chain.RestartServer(error)) << error;
    ASSERT_TRUE(ChooseMenu(m_frame, 'F', 'C'));
    HWND login = DialogWith(m_manager->Id(), kLoginPassword);
    ASSERT_TRUE(login != NULL) << "Connect asks for the password";
    EXPECT_EQ("", wintest::WindowText(::GetDlgItem(login, kLoginPassword))) << "the command line's password was wiped";
    LogInWith(login, kPassword);
    if (!WaitFor([&] { return ConnectionText() == "Online"; }, 60000)) {
        Describe("chain_manager_relogin_failed");
        FAIL() << "the log-in after the restart did not connect";
    }
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    return RUN_ALL_TESTS();
}
