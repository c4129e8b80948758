// The manager's dialogs and its language switch, as a person meets them: every dialog
// the manager opens from its menus before and after a log-in, in German (a fresh
// profile's language) and in English, photographed into screenshots/dialogs/<language>/
// and checked for its texts; Tools > Language switches the menus, the tool bar, the
// status bar, the navigation tree and the screen's caption over and back. The dialogs
// the screens open from their buttons follow the demonstration log-in. Backup, restore
// and the numbering-plan check are disabled there (tools/chain's manager tests open them).
#include "Driver.h"
#include "Input.h"
#include "ManagerSession.h"
#include <shlwapi.h>
#include "Screenshot.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <stdio.h>
#include <string>
#include <vector>

namespace {

using tour::CKeptProfile;
using tour::CManagerProcess;
using Texts = std::vector<std::string>;

// A dialog opened from the menu: the path there, its caption, texts it must show, and
// the button that closes it.
struct CDialogVisit {
    const char* name;
    Texts menuPath;
    const char* caption;
    Texts texts;
    const char* closeButton;
    // A message the dialog brings up over itself (part of its text), answered with OK
    // before the dialog is closed; null when none.
    const char* notice = nullptr;
};

// A dialog a screen opens from one of its buttons: the screen's tree entry, the
// button's control id, and what the dialog shows; closed with its Cancel button.
struct CScreenDialogVisit {
    const char* name;
    const char* screen;
    int button;
    const char* caption;
    Texts texts;
    const char* closeButton;
};

const int kProgrammingPasswordButton = 1625;  // the Passwords screen's first "Password" button
const int kRemotePasswordButton = 1613;       // the first external number's "Password" button

// What a person reads in one language (texts in the programs' code page, 1252).
struct CLanguage {
    const char* folder;
    Texts menuBar;
    Texts languageMenu;     // Tools > Language
    const char* position;  // this language's item there, by name (the languages carry no letter)
    const char* connectButton;
    const char* idlePrompt;
    const char* idleCaption;  // the caption bar before a screen is chosen
    Texts passwordPath;
    std::vector<CDialogVisit> dialogs;  // opened while no telephone system is connected
    std::vector<CScreenDialogVisit> screenDialogs;  // opened from screens after the log-in
};

const CLanguage kGerman = {
    "de",
    {"Datei", "Bearbeiten", "Ansicht", "Extras", "Hilfe"},
    {"Extras", "&Sprache"},
    "#0",
    "Verbinden",
    "Dr\xFC" "cken Sie F1, um Hilfe zu erhalten.",
    "Konfigurationen",
    {"Datei", "&Verbinden"},
    {
        {"password", {"Datei", "&Verbinden"}, "Passwort", {"Ortavi K470 Manager", "Passwort:", "Demo-Modus", "OK", "Abbrechen"}, "Abbrechen"},
        {"server-address", {"Extras", "&BrenloServer-Konfiguration..."}, nullptr, {"Konfiguration", "Adresse:", "Port:", "OK", "Abbrechen"}, "Abbrechen"},
        {"wait", {"Extras", "Server&modus"}, "Server-Modus", {"Warten auf den Anruf, der den Kommunikationskanal zwischen dem Manager und der Ortavi K470 \xF6" "ffnet.", "Abbrechen"}, "Abbrechen",
         "Die Verbindung zur Ortavi K470 war nicht m\xF6" "glich."},
        {"about", {"Hilfe", "&Info \xFC" "ber Ortavi K470 Manager..."}, "Info \xFC" "ber Ortavi K470 Manager", {"Ortavi K470 Manager", "Verwaltungsprogramm der Telefonanlage Ortavi K470."}, "OK"},
    },
    {
        {"change-password", "Passw\xF6" "rter", kProgrammingPasswordButton, "Passwort \xE4" "ndern", {"Passwort:", "Passwort best\xE4" "tigen:", "OK", "Abbrechen"}, "Abbrechen"},
        {"remote-administration-password", "Fernwartung", kRemotePasswordButton, "Passwort", {"Externe Rufnummer:", "Neues Passwort:", "Passwort best\xE4" "tigen:", "OK", "Abbrechen"}, "Abbrechen"},
    },
};

const CLanguage kEnglish = {
    "en",
    {"File", "Edit", "View", "Tools", "Help"},
    {"Tools", "&Language"},
    "#1",
    "Connect",
    "For Help, press F1",
    "Configurations",
    {"File", "&Connect"},
    {
        {"password", {"File", "&Connect"}, "Password", {"Ortavi K470 Manager", "Password:", "Demo Mode", "OK", "Cancel"}, "Cancel"},
        {"server-address", {"Tools", "BrenloServer &Configuration..."}, nullptr, {"Configuration", "Address:", "Port:", "OK", "Cancel"}, "Cancel"},
        {"wait", {"Tools", "Server &Mode"}, "Server Mode", {"Waiting for the call to open the communication channel between the Manager and the Ortavi K470.", "Cancel"}, "Cancel",
         "It was not possible to connect to the Ortavi K470."},
        {"about", {"Help", "&About Ortavi K470 Manager..."}, "About Ortavi K470 Manager", {"Ortavi K470 Manager", "Administration program of the Ortavi K470 telephone system."}, "OK"},
    },
    {
        {"change-password", "Passwords", kProgrammingPasswordButton, "Change Password", {"Password:", "Confirm Password:", "OK", "Cancel"}, "Cancel"},
        {"remote-administration-password", "Remote Administration", kRemotePasswordButton, "Password", {"External Number:", "New Password:", "Confirm Password:", "OK", "Cancel"}, "Cancel"},
    },
};

// Where the tour stands, on the test's output as it goes: a tour ended by its time
// limit shows the step it was in (the waits say on the error output what they missed).
void Step(const std::string& step)
{
    printf("dialog tour: %s\n", step.c_str());
    fflush(stdout);
}

// Every text a dialog shows: its caption and its controls' texts.
Texts DialogTexts(HWND hDialog)
{
    Texts texts{wintest::WindowText(hDialog)};
    for (HWND hChild : wintest::FindChildren(hDialog, wintest::WindowQuery{}))
        texts.push_back(wintest::WindowText(hChild));
    return texts;
}

bool Contains(const Texts& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string Joined(const Texts& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += "\"" + text + "\" ";
    return joined;
}

// The message box the manager shows over hDialog: its words must say what went wrong
// (contain notice); photographed and answered with OK.
void AnswerNotice(const CManagerProcess& manager, HWND hDialog, const char* notice, const std::string& picture)
{
    HWND hNotice = NULL;
    for (int i = 0; i < 300 && !hNotice; ++i) {
        ::Sleep(50);
        for (HWND h = ::GetTopWindow(NULL); h && !hNotice; h = ::GetWindow(h, GW_HWNDNEXT)) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(h, &owner);
            if (owner == manager.Id() && h != hDialog && ::IsWindowVisible(h) && wintest::ClassName(h) == "#32770")
                hNotice = h;
        }
    }
    ASSERT_TRUE(hNotice != NULL) << "no message told what went wrong within 15 s (a visible dialog box of the manager other than \""
                                 << wintest::WindowText(hDialog) << "\")";
    wintest::WaitForIdle(hNotice);
    Texts shown = DialogTexts(hNotice);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& text) { return text.find(notice) != std::string::npos; }))
        << "the message does not say \"" << notice << "\": " << Joined(shown);
    EXPECT_FALSE(wintest::SaveScreenshot(hNotice, picture.c_str()).empty());
    HWND hOk = wintest::FindChild(hNotice, wintest::WindowQuery{"Button", IDOK, nullptr});
    ASSERT_TRUE(hOk != NULL);
    wintest::Click(hOk);
    for (int i = 0; i < 100 && ::IsWindow(hNotice); ++i)
        ::Sleep(50);
    EXPECT_FALSE(::IsWindow(hNotice));
    ::Sleep(300);
}

// The dialog just opened (caption: null for any), waited for, checked for its texts and
// photographed as dialogs/<language>/NN-<name>: NULL when it did not open.
HWND CheckAndPhotographDialog(const CManagerProcess& manager, const CLanguage& language, const char* caption,
                              const Texts& texts, int place, const char* name, std::string& picture)
{
    HWND hDialog = manager.WaitForDialog(caption, 10000);
    if (!hDialog) {
        ADD_FAILURE() << "the dialog \"" << (caption ? caption : "(any caption)") << "\" did not open within 10 s";
        return NULL;
    }
    wintest::WaitForIdle(hDialog);
    Texts shown = DialogTexts(hDialog);
    for (const std::string& text : texts)
        EXPECT_TRUE(Contains(shown, text)) << "\"" << text << "\" is not shown; the dialog shows " << Joined(shown);
    picture = tour::PictureName((std::string("dialogs/") + language.folder).c_str(), place, name);
    EXPECT_FALSE(wintest::SaveScreenshot(hDialog, picture.c_str()).empty());
    EXPECT_GT(wintest::ClientColourCount(hDialog), 1) << "the dialog is blank";
    return hDialog;
}

// Closes the dialog with its button (by text): the manager must be usable again.
void CloseDialogWith(HWND hDialog, const char* button, HWND hFrame)
{
    // A dialog that ends with its notice may still be on its way out (its buttons gone
    // first): it is given a moment before its own button is looked for.
    HWND hClose = NULL;
    for (int i = 0; i < 60 && ::IsWindow(hDialog); ++i) {
        hClose = wintest::FindChild(hDialog, wintest::WindowQuery{"Button", -1, button});
        if (hClose)
            break;
        ::Sleep(50);
    }
    if (!::IsWindow(hDialog))
        return;  // the dialog ended with its notice
    ASSERT_TRUE(hClose != NULL) << "no button " << button;
    wintest::Click(hClose);
    for (int i = 0; i < 100 && ::IsWindow(hDialog); ++i)
        ::Sleep(50);
    EXPECT_FALSE(::IsWindow(hDialog)) << button << " did not close the dialog";
    EXPECT_TRUE(wintest::WaitForIdle(hFrame));
}

// Opens the dialog from the menu, checks and photographs it, and closes it with its
// button.
void VisitDialog(const CManagerProcess& manager, HWND hFrame, const CLanguage& language, const CDialogVisit& visit, int place)
{
    SCOPED_TRACE(std::string(language.folder) + " " + visit.name);
    Step(std::string(language.folder) + ": the dialog " + visit.name + " from the menu " + Joined(visit.menuPath));
    ASSERT_TRUE(wintest::ChooseMenuItem(hFrame, visit.menuPath)) << "no menu item " << Joined(visit.menuPath);
    std::string picture;
    HWND hDialog = CheckAndPhotographDialog(manager, language, visit.caption, visit.texts, place, visit.name, picture);
    if (!hDialog)
        return;
    if (visit.notice)
        AnswerNotice(manager, hDialog, visit.notice, picture + "-notice");
    CloseDialogWith(hDialog, visit.closeButton, hFrame);
}

// Chooses the screen in the navigation tree with the mouse, clicks its button, checks
// and photographs the dialog it opens, and cancels it: nothing is written.
void VisitScreenDialog(const CManagerProcess& manager, HWND hFrame, HWND hTree, const CLanguage& language,
                       const CScreenDialogVisit& visit, int place)
{
    SCOPED_TRACE(std::string(language.folder) + " " + visit.name);
    Step(std::string(language.folder) + ": the dialog " + visit.name + " from the screen \"" + visit.screen + "\"");
    const std::vector<wintest::TreeEntry> entries = wintest::TreeEntries(hTree);
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const wintest::TreeEntry& e) { return e.text == visit.screen; });
    ASSERT_TRUE(entry != entries.end()) << "no screen \"" << visit.screen << "\" in the tree";
    ASSERT_TRUE(wintest::ChooseTreeEntry(hTree, entry->path)) << "the screen \"" << visit.screen << "\" was not chosen";
    HWND hButton = wintest::WaitForChild(hFrame, wintest::WindowQuery{"Button", visit.button, nullptr}, 10000);
    ASSERT_TRUE(hButton != NULL) << "the screen shows no button " << visit.button << " within 10 s";
    ASSERT_TRUE(wintest::WaitForReady(hButton)) << "the button " << visit.button << " did not become ready";
    wintest::Click(hButton);
    std::string picture;
    if (HWND hDialog = CheckAndPhotographDialog(manager, language, visit.caption, visit.texts, place, visit.name, picture))
        CloseDialogWith(hDialog, visit.closeButton, hFrame);
}

void VisitScreenDialogs(const CManagerProcess& manager, HWND hFrame, HWND hTree, const CLanguage& language, int place)
{
    for (const CScreenDialogVisit& visit : language.screenDialogs)
        VisitScreenDialog(manager, hFrame, hTree, language, visit, ++place);
}

HWND FrameChild(HWND hFrame, const char* className)
{
    return wintest::FindChild(hFrame, wintest::WindowQuery{className, -1, nullptr});
}

// The frame's own texts in the language: menu bar, tool bar, status bar's idle text.
void ExpectFrameIn(HWND hFrame, const CLanguage& language)
{
    SCOPED_TRACE(language.folder);
    EXPECT_EQ(language.menuBar, wintest::MenuBarTexts(hFrame));
    Texts buttons;
    for (HWND hToolBar : wintest::FindChildren(hFrame, wintest::WindowQuery{"ToolbarWindow32", -1, nullptr})) {
        Texts texts = wintest::ToolBarTexts(hToolBar);
        buttons.insert(buttons.end(), texts.begin(), texts.end());
    }
    EXPECT_TRUE(Contains(buttons, language.connectButton)) << Joined(buttons);
    HWND hStatusBar = FrameChild(hFrame, "msctls_statusbar32");
    ASSERT_TRUE(hStatusBar != NULL);
    EXPECT_EQ(language.idlePrompt, wintest::StatusBarText(hStatusBar, 0));
}

// Before a log-in the caption bar names the configurations, in the language.
void ExpectIdleCaptionIn(HWND hFrame, const CLanguage& language)
{
    HWND hCaption = tour::CaptionBar(hFrame);
    ASSERT_TRUE(hCaption != NULL);
    EXPECT_EQ(language.idleCaption, wintest::WindowText(hCaption));
}

void SwitchLanguage(HWND hFrame, const CLanguage& from, const CLanguage& to)
{
    Texts path = from.languageMenu;
    path.push_back(to.position);
    Step(std::string("the language switch from ") + from.folder + " to " + to.folder);
    ASSERT_TRUE(wintest::ChooseMenuItem(hFrame, path)) << "no menu item " << Joined(path);
    EXPECT_TRUE(wintest::WaitFor([&] { return wintest::MenuBarTexts(hFrame) == to.menuBar; }, 5000))
        << "the menu bar did not change to " << Joined(to.menuBar) << " within 5 s: " << Joined(wintest::MenuBarTexts(hFrame));
    wintest::WaitForIdle(hFrame);
}

Texts TreeTexts(HWND hTree)
{
    Texts texts;
    for (const wintest::TreeEntry& entry : wintest::TreeEntries(hTree))
        texts.push_back(entry.text);
    return texts;
}


}  // namespace

TEST(DialogTour, EveryDialogInGermanAndEnglishAndTheLanguageSwitchOverAndBack)
{
    CKeptProfile profile;
    tour::MarkFirstTimeWizardSeen();  // this tour is about the dialogs and languages
    CManagerProcess manager;
    // A fresh profile starts in German with the password dialog: Cancel leaves the
    // manager offline, where the server's dialogs can be opened.
    Step("the start: the password dialog, cancelled");
    HWND hPassword = manager.WaitForDialog();
    ASSERT_TRUE(hPassword != NULL) << "the password dialog did not open within 20 s";
    wintest::WaitForIdle(hPassword);
    wintest::Click(wintest::FindChild(hPassword, wintest::WindowQuery{"Button", tour::kPasswordCancel, nullptr}));
    HWND hFrame = NULL;
    for (int i = 0; i < 200 && (!hFrame || manager.WaitForDialog(nullptr, 0)); ++i) {
        ::Sleep(50);
        hFrame = manager.Frame();
    }
    ASSERT_TRUE(hFrame != NULL) << "no main window without a dialog over it within 10 s after Cancel";
    ASSERT_TRUE(wintest::WaitForIdle(hFrame));

    ExpectFrameIn(hFrame, kGerman);
    for (const CLanguage* language : {&kGerman, &kEnglish}) {
        if (language == &kEnglish) {
            SwitchLanguage(hFrame, kGerman, kEnglish);
            ExpectFrameIn(hFrame, kEnglish);
        }
        ExpectIdleCaptionIn(hFrame, *language);
        int place = 0;
        for (const CDialogVisit& visit : language->dialogs)
            VisitDialog(manager, hFrame, *language, visit, ++place);
        EXPECT_FALSE(wintest::SaveScreenshot(hFrame, tour::PictureName((std::string("dialogs/") + language->folder).c_str(), ++place, "frame-offline").c_str()).empty());
    }

    // A log-in with a password while no server answers: the manager says so in words
    // and stays usable (the demonstration log-in below goes through the same menu).
    {
        SCOPED_TRACE("log-in without a server");
        Step("a log-in with a password while no server answers");
        ASSERT_TRUE(wintest::ChooseMenuItem(hFrame, kEnglish.passwordPath));
        hPassword = manager.WaitForDialog("Password", 10000);
        ASSERT_TRUE(hPassword != NULL) << "the password dialog did not open within 10 s";
        wintest::WaitForIdle(hPassword);
        HWND hEdit = wintest::FindChild(hPassword, wintest::WindowQuery{"Edit", -1, nullptr});
        ASSERT_TRUE(hEdit != NULL);
        wintest::Click(hEdit);
        wintest::TypeText("12345");
        wintest::WaitForIdle(hPassword);
        wintest::Click(wintest::FindChild(hPassword, wintest::WindowQuery{"Button", tour::kPasswordOk, nullptr}));
        AnswerNotice(manager, hPassword, "Ortavi K470", "dialogs/en/06-log-in-without-server");
        for (int i = 0; i < 100 && manager.WaitForDialog(nullptr, 0); ++i)
            ::Sleep(50);
        EXPECT_TRUE(manager.WaitForDialog(nullptr, 0) == NULL) << "a dialog stayed open";
        EXPECT_TRUE(wintest::WaitForIdle(hFrame));
    }

    // Logged in to the demonstration system (in English), with a screen chosen: the
    // switch to German and back re-reads the tree, the caption and the frame's texts.
    Step("the log-in to the demonstration system");
    ASSERT_TRUE(wintest::ChooseMenuItem(hFrame, kEnglish.passwordPath));
    hPassword = manager.WaitForDialog("Password", 10000);
    ASSERT_TRUE(hPassword != NULL) << "the password dialog did not open within 10 s";
    HWND hTree = tour::LogInToDemonstrationSystem(manager, hPassword);
    ASSERT_TRUE(hTree != NULL) << "no filled navigation tree within 30 s of the log-in";
    // The status bar follows once the whole data set is read.
    HWND hStatusBar = FrameChild(hFrame, "msctls_statusbar32");
    Texts parts;
    for (int i = 0; i < 200 && !Contains(parts, "Online"); ++i) {
        ::Sleep(100);
        parts.clear();
        for (int part = 0; part < wintest::StatusBarPartCount(hStatusBar); ++part)
            parts.push_back(wintest::StatusBarText(hStatusBar, part));
    }
    EXPECT_TRUE(Contains(parts, "Online")) << "the status bar did not say \"Online\" within 20 s: " << Joined(parts);
    EXPECT_TRUE(Contains(parts, "Demo")) << Joined(parts);

    // The first screen of the tree (a folder of its own shows no caption).
    HWND hCaption = tour::CaptionBar(hFrame);
    ASSERT_TRUE(hCaption != NULL);
    Step("the first screen of the tree");
    for (const wintest::TreeEntry& entry : wintest::TreeEntries(hTree)) {
        ASSERT_TRUE(wintest::ChooseTreeEntry(hTree, entry.path)) << "the tree entry \"" << entry.text << "\" was not chosen";
        wintest::WaitForIdle(hFrame);
        if (!wintest::WindowText(hCaption).empty())
            break;
    }
    const Texts english = TreeTexts(hTree);
    const std::string englishCaption = wintest::WindowText(hCaption);
    EXPECT_TRUE(Contains(english, englishCaption)) << "caption \"" << englishCaption << "\"";
    wintest::SaveScreenshot(hFrame, "dialogs/en/10-demonstration-system");

    SwitchLanguage(hFrame, kEnglish, kGerman);
    ExpectFrameIn(hFrame, kGerman);
    const Texts german = TreeTexts(hTree);
    EXPECT_EQ(english.size(), german.size());
    EXPECT_NE(english, german) << "the tree kept its English texts";
    const std::string germanCaption = wintest::WindowText(hCaption);
    EXPECT_TRUE(Contains(german, germanCaption)) << "caption \"" << germanCaption << "\" is no German tree entry";
    wintest::SaveScreenshot(hFrame, "dialogs/de/10-demonstration-system");

    SwitchLanguage(hFrame, kGerman, kEnglish);
    ExpectFrameIn(hFrame, kEnglish);
    EXPECT_EQ(english, TreeTexts(hTree));
    EXPECT_EQ(englishCaption, wintest::WindowText(hCaption));

    // The dialogs the screens open from their buttons, in English and then in German.
    VisitScreenDialogs(manager, hFrame, hTree, kEnglish, 10);
    SwitchLanguage(hFrame, kEnglish, kGerman);
    ExpectFrameIn(hFrame, kGerman);
    VisitScreenDialogs(manager, hFrame, hTree, kGerman, 10);
}
