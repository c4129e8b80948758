// The properties dialog: opened from the tray icon with its template, it shows the
// stored settings, cleans what is typed, refuses a port out of range, ISDN without
// CAPI and a bad serial port, saves what is confirmed so that it is there at the
// next start, asks before a connection change cuts managers off, and takes back a
// language chosen meanwhile when cancelled.
#include <gtest/gtest.h>
#include <string>
#include "BrenloWnd.h"
#include "CmIpc.h"
#include "LinkValues.h"
#include "PropertiesDlg.h"
#include "ServerSettings.h"
#include "resource.h"
#include "test_app_harness.h"

namespace {

// Windows language identifiers, 0x409 and 0x407.
const int kEnglish = 1033;
const int kGerman = 1031;

// The helpers are static and find the dialog themselves, because they are called from steps that
// run while the dialog is open.
class PropertiesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The channel table is global: a channel opened by one test would make the next one's
        // connection change ask its question.
        ResetChannelTable();
        StopTestApp();
    }
    // The pairs are stored before the application starts, so it reads them as it would at any
    // start. English is then set because the tests compare English texts.
    void Start(const std::vector<std::pair<const char*, const char*>>& stored = {})
    {
        ASSERT_TRUE(StartTestApp(stored));
        ASSERT_TRUE(theApp.GetChannelManager()->WaitReady(10000));
        theApp.GetLanguage()->SetLanguage(kEnglish);
        DispatchPending();
    }
    // Opens the dialog as a double click on the tray icon does; the steps run in it.
    static void OpenWithSteps(std::vector<std::function<void()>> steps)
    {
        // Handed over before the dialog opens, since they run while it is up. The last step has to
        // press OK or Cancel so that the dialog can close.
        theApp.RunSteps(steps);
        CBrenloWnd* window = dynamic_cast<CBrenloWnd*>(theApp.m_pMainWnd);
        window->GetTrayIcon().OnTrayNotification(IDR_TRAY, WM_LBUTTONDBLCLK);
        EXPECT_TRUE(theApp.WaitStepsDone());
    }
    static CPropertiesDlg* Dialog()
    {
        // Looked up on each call, so no pointer is kept beyond the dialog's life; a missing dialog
        // is recorded as a failure.
        CPropertiesDlg* dialog = FindOpenDialog<CPropertiesDlg>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    }
    // Replaces the whole text. The edit control notifies the dialog of the change as it does for
    // typing, so the cleaning has run when this returns.
    static void Type(int id, const char* text) { Dialog()->SetDlgItemText(id, text); }
    // Sent, not posted: the dialog has handled the click when this returns, and the next line can
    // read its effect.
    static void Click(int id) { ::SendMessage(::GetDlgItem(Dialog()->GetSafeHwnd(), id), BM_CLICK, 0, 0); }
    // Radio buttons are chosen as a click does: checked, then the parent told.
    static void Choose(int id)
    {
        Dialog()->CheckRadioButton(IDC_ISDN, IDC_USB, id);
        // CheckRadioButton only moves the mark and notifies nobody, so the dialog's handler has to
        // be called by this message.
        Dialog()->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    // Posted, so the step ends before the dialog handles the button. What a step wants to read
    // from the dialog must be read before this call, or in a later step if it is the result.
    static void PressOk() { Dialog()->PostMessage(WM_COMMAND, MAKEWPARAM(IDC_OK_BUTTON, BN_CLICKED), 0); }
    static void PressCancel() { Dialog()->PostMessage(WM_COMMAND, MAKEWPARAM(IDC_CANCEL_BUTTON, BN_CLICKED), 0); }
    static bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(Dialog()->GetSafeHwnd(), id)) != FALSE; }
    static bool Checked(int id) { return Dialog()->IsDlgButtonChecked(id) == BST_CHECKED; }
};

}  // namespace

TEST_F(PropertiesTest, ShowsTheStoredSettingsAndOpensOnlyOnce)
{
    Start({{"Caller", "4930"}, {"Called", "0815"}, {"ComPort", "COM4"}});
    std::string caption, port, called, caller, serial, note;
    // Each starts with the opposite of the expected value, so a step that never ran cannot pass
    // the checks.
    bool usb = false, numbersEnabled = true, portEnabled = true, remote = true;
    size_t openDialogs = 0;
    OpenWithSteps({
        [&] {
            caption = WindowText(Dialog()->GetSafeHwnd());
            port = ItemText(Dialog(), IDC_PORT_EDIT);
            called = ItemText(Dialog(), IDC_CALLED);
            caller = ItemText(Dialog(), IDC_CALLER);
            serial = ItemText(Dialog(), IDC_SERIAL_PORT);
            note = ItemText(Dialog(), IDC_REMOTE_NOTE);
            usb = Checked(IDC_USB) && !Checked(IDC_ISDN);
            // True if either edit is enabled, so the check below proves that both are disabled.
            numbersEnabled = Enabled(IDC_CALLED) || Enabled(IDC_CALLER);
            portEnabled = Enabled(IDC_PORT_EDIT);
            remote = Checked(IDC_REMOTE_MANAGERS);
            theApp.OnProperties();  // a second open does nothing
            openDialogs = theApp.GetRegisteredDialogs().size();
            Click(IDC_ADVANCED);
            // Joins two checks in one flag: it stays false only if the edit was disabled before
            // the click on Advanced Settings and is enabled after it.
            portEnabled = portEnabled || !Enabled(IDC_PORT_EDIT);
            PressCancel();
        },
    });
    EXPECT_EQ(caption, "Ortavi K470 Communication Server Properties");
    EXPECT_EQ(port, std::to_string(AppTestBasePort()));
    EXPECT_EQ(called, "0815");
    EXPECT_EQ(caller, "4930");
    EXPECT_EQ(serial, "COM4");
    EXPECT_NE(note.find("127.0.0.1"), std::string::npos) << note;
    EXPECT_TRUE(usb);
    EXPECT_FALSE(numbersEnabled) << "USB disables the ISDN numbers";
    EXPECT_FALSE(portEnabled) << "the port edit follows Advanced Settings";
    EXPECT_FALSE(remote) << "managers from other computers are refused by default";
    EXPECT_EQ(openDialogs, 1u);
    EXPECT_FALSE(theApp.IsPropertiesOpen());
    // Neither the second open nor the cancel showed a message.
    EXPECT_TRUE(theApp.m_messages.empty());
}

TEST_F(PropertiesTest, TypedTextIsCleanedAndAConfirmedChangeIsStored)
{
    Start();
    std::string called, port;
    OpenWithSteps({
        [&] {
            // The cleaning is read back before OK is pressed: the letter goes, which leaves 1234,
            // and 43210 is cut to 4321.
            Type(IDC_CALLED, "12a34");
            Type(IDC_PORT_EDIT, "43210");
            called = ItemText(Dialog(), IDC_CALLED);
            port = ItemText(Dialog(), IDC_PORT_EDIT);
            // Typed again in its clean form; 4321 lies within the accepted range of 1025 to 5000.
            Type(IDC_PORT_EDIT, "4321");
            // Only the digits are kept, 4930555, and the serial port below is stored in capitals
            // as COM7.
            Type(IDC_CALLER, "+49 (30) 555");
            Type(IDC_SERIAL_PORT, "com7");
            // Both boxes start unchecked, so one click each switches them on.
            Click(IDC_REMOTE_MANAGERS);
            Click(IDC_WAIT_FOR_CALL);
            PressOk();
        },
    });
    EXPECT_EQ(called, "1234");
    EXPECT_EQ(port, "4321");  // a fifth digit is cut
    // The port and the switch for remote managers both changed, yet only the port's message comes.
    // The switch alone brings a different text, as the last of the settings tests shows.
    ASSERT_EQ(theApp.m_messages.size(), 1u);
    EXPECT_EQ(theApp.m_messages[0],
              "The new Socket Port value will be applied only when the Ortavi K470 Communication Server restarts.");
    // Stored, as the next start reads it.
    CServerSettings stored(TestSettingsKey().c_str());
    EXPECT_EQ(stored.GetSocketPort(), 4321);
    EXPECT_EQ(stored.GetCalled(), "1234");
    EXPECT_EQ(stored.GetCaller(), "4930555");
    EXPECT_EQ(stored.GetComPort(), "COM7");
    EXPECT_TRUE(stored.GetAllowRemoteManagers());
    EXPECT_EQ(stored.GetWorkingMode(), 1);
    EXPECT_EQ(stored.GetConnectionType(), 0);
}

TEST_F(PropertiesTest, RefusedInputKeepsTheDialogOpen)
{
    Start();
    // The ports sit on both sides of each limit: 1024 and 5001 are refused, 1025 and 5000
    // accepted. An empty port is refused like one out of range.
    struct Case {
        const char* port;
        const char* serial;
        bool isdn;
        const char* message;  // NULL: accepted
    } cases[] = {
        {"1024", "", false, "The Socket Port range is only valid between 1025 and 5000."},
        {"5001", "", false, "The Socket Port range is only valid between 1025 and 5000."},
        {"", "", false, "The Socket Port range is only valid between 1025 and 5000."},
        {"3100", "LPT1", false,
         "The serial port must be given as COM1 to COM255, or left empty to find it automatically."},
        {"3100", "", true, "Error while loading CAPI.DLL"},
        {"1025", "", false, nullptr},
        {"5000", "COM255", false, nullptr},
    };
    int attempt = 0;
    // Holds what the settings must contain after each case. It changes only when a case is
    // accepted, so the five refused cases must all leave the first value in place.
    std::string storedCalled = ReadTestSetting("Called");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port) + " " + c.serial);
        // Each case looks at the first message, so those of the case before must go.
        theApp.m_messages.clear();
        // Every case types a number of its own, 1001 for the first and 1006 for the first accepted
        // one, so a value stored by a refused case would be noticed.
        std::string called = std::to_string(1000 + ++attempt);
        bool stillOpen = false, backToUsb = false;
        // Opened directly, without ISDN whatever the machine offers.
        CPropertiesDlg dialog(theApp.m_pMainWnd, theApp.GetChannelManager(), 3100, 0, FALSE);
        // Two steps, because OK is posted: the first ends before the dialog handles it, and the
        // second sees the outcome.
        theApp.RunSteps({
            [&] {
                Type(IDC_PORT_EDIT, c.port);
                Type(IDC_SERIAL_PORT, c.serial);
                Type(IDC_CALLED, called.c_str());
                if (c.isdn)
                    Choose(IDC_ISDN);
                PressOk();
            },
            [&] {
                // Asked directly and not through Dialog(), which would record a failure when an
                // accepted case has closed the dialog as it should.
                stillOpen = FindOpenDialog<CPropertiesDlg>() != nullptr;
                if (stillOpen) {
                    // After the refused ISDN the choice must be back on USB, with the ISDN numbers
                    // disabled again.
                    backToUsb = Checked(IDC_USB) && !Enabled(IDC_CALLED);
                    // The refused dialog is still modal; without this DoModal below would not
                    // return.
                    PressCancel();
                }
            },
        });
        // Blocks until the dialog closes; the steps given above run in its message loop.
        dialog.DoModal();
        EXPECT_TRUE(theApp.WaitStepsDone());
        // The numbers are stored only with everything else accepted.
        if (!c.message)
            storedCalled = called;
        EXPECT_EQ(ReadTestSetting("Called"), storedCalled);
        if (c.message) {
            ASSERT_GE(theApp.m_messages.size(), 1u);
            EXPECT_EQ(theApp.m_messages[0], c.message);
            EXPECT_TRUE(stillOpen);
            if (c.isdn) {
                EXPECT_TRUE(backToUsb);
            }
        } else {
            EXPECT_FALSE(stillOpen);
            // The dialog object is a local of this loop and outlives its window, so the confirmed
            // port can still be read from it.
            EXPECT_EQ(dialog.GetPort(), atoi(c.port));
        }
    }
}

TEST_F(PropertiesTest, ConnectionChangeAsksWhileManagersHaveChannelsAndTellsTheChannelManager)
{
    Start({{"ConnectionType", "1"}});  // ISDN in use
    // In this setting 1 stands for ISDN and 0 for USB; the start has taken the stored value over
    // as the active type.
    EXPECT_EQ(g_activeConnectionType, 1);

    // A manager has a channel: the question comes first; Cancel keeps ISDN.
    SetChannelState(5, CHANNEL_OPEN);
    // The reply to the next question the application asks; here it declines the change.
    theApp.m_answers = {IDCANCEL};
    OpenWithSteps({[&] {
        Choose(IDC_USB);
        PressOk();
    }});
    ASSERT_EQ(theApp.m_messages.size(), 1u);
    EXPECT_EQ(theApp.m_messages[0],
              "There is(are) application(s) connected. Are you sure you want to change connection type?");
    // Declining must leave both the stored setting and the type in use alone.
    EXPECT_EQ(ReadTestSetting("ConnectionType"), "1");
    EXPECT_EQ(g_activeConnectionType, 1);

    // Confirmed: stored, and the channel manager switches to USB, closing channels.
    theApp.m_messages.clear();
    OpenWithSteps({[&] {
        Choose(IDC_USB);
        PressOk();
    }});
    // Only the question again: this change needs no restart, so no message about one follows.
    EXPECT_EQ(theApp.m_messages.size(), 1u);
    EXPECT_EQ(ReadTestSetting("ConnectionType"), "0");
    // The switch is made on the channel manager's thread after the dialog has closed, so it is
    // waited for, at most 5 seconds. The wait on that thread's handle serves as a pause of 10 ms
    // for each turn.
    DWORD start = GetTickCount();
    while (g_activeConnectionType != 0 && GetTickCount() - start < 5000)
        WaitForSingleObject(theApp.GetChannelManager()->m_hThread, 10);
    EXPECT_EQ(g_activeConnectionType, 0);
    // Read as soon as the new type shows, so the channel has to be closed by then.
    EXPECT_EQ(GetChannelState(5), CHANNEL_CLOSED);
}

TEST_F(PropertiesTest, ChosenLanguageRelabelsTheDialogAndCancelTakesItBack)
{
    Start();
    std::string cancelBefore, cancelAfter;
    int languageMeanwhile = 0;
    OpenWithSteps({
        [&] {
            cancelBefore = ItemText(Dialog(), IDC_CANCEL_BUTTON);
            CWnd* list = Dialog()->GetDlgItem(IDC_LANGUAGE_LIST);
            char name[64] = {0};
            // The entry is found by its name, so the test does not depend on the order of the
            // list; -1 means that it is missing.
            int german = -1;
            for (int i = 0; i < int(list->SendMessage(CB_GETCOUNT)); ++i) {
                list->SendMessage(CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
                if (std::string(name) == "Deutsch")
                    german = i;
            }
            ASSERT_GE(german, 0);
            list->SendMessage(CB_SETCURSEL, german);
            // CB_SETCURSEL sends no notification, so the dialog is told of the selection here as a
            // user's choice would tell it.
            Dialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LANGUAGE_LIST, CBN_SELCHANGE),
                                  reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
        },
        [&] {
            cancelAfter = ItemText(Dialog(), IDC_CANCEL_BUTTON);
            // The language changes for the whole application at once, before OK; that is why
            // Cancel has something to take back.
            languageMeanwhile = theApp.GetLanguage()->GetLanguageId();
            PressCancel();
        },
    });
    EXPECT_EQ(cancelBefore, "Cancel");
    EXPECT_EQ(cancelAfter, "Abbrechen");
    EXPECT_EQ(languageMeanwhile, kGerman);
    EXPECT_EQ(theApp.GetLanguage()->GetLanguageId(), kEnglish);
}

TEST_F(PropertiesTest, RemoteManagersSwitchIsKeptAndTakesEffectAtTheNextStart)
{
    Start();
    OpenWithSteps({[&] {
        Click(IDC_REMOTE_MANAGERS);
        PressOk();
    }});
    // Without a port change the general text about changed settings comes, and only once.
    ASSERT_EQ(theApp.m_messages.size(), 1u);
    EXPECT_EQ(theApp.m_messages[0],
              "The changed settings will be applied only when the Ortavi K470 Communication Server restarts.");
    EXPECT_EQ(ReadTestSetting("AllowRemoteManagers"), "1");
}

namespace {
// One child control of the dialog as measured. For all but one-line labels the two widths stay 0,
// so the comparison of them passes without a special case.
struct ControlBox {
    int id;
    bool groupBox;
    RECT rect;  // in the dialog's client coordinates
    std::string text;
    int needs = 0;  // a one-line label's width for its text (with a check box's mark)
    int has = 0;
};

// Labels, check boxes and radio buttons of one line show their whole text: a
// translation longer than the English one must not lose its end.
void MeasureOneLineLabel(HWND control, const char* className, ControlBox& box)
{
    LONG style = GetWindowLongA(control, GWL_STYLE);
    bool isStatic = lstrcmpiA(className, "Static") == 0;
    // The low four bits of a button's style hold its kind. For other classes they mean something
    // else, so the value is used only together with the class name.
    LONG kind = style & 0x0F;
    // What remains of the Button class are check boxes and radio buttons, whose mark takes width
    // away from the text.
    bool isMark = lstrcmpiA(className, "Button") == 0 && kind != BS_GROUPBOX && kind != BS_PUSHBUTTON &&
                  kind != BS_DEFPUSHBUTTON;
    char text[512] = {0};
    GetWindowTextA(control, text, sizeof text);
    if ((!isStatic && !isMark) || !text[0])
        return;
    RECT client;
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    // A fresh device context has the system font; without the control's own font the measured
    // width would be wrong. The old font is selected back before the release.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(control, WM_GETFONT, 0, 0)));
    RECT line = {0, 0, 0, 0};
    // DT_CALCRECT draws nothing and sets the rectangle to the size the text needs on one line.
    DrawTextA(dc, text, -1, &line, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    if (client.bottom >= 2 * line.bottom)
        return;  // a text of several lines: the note has its own check
    box.text = text;
    box.needs = line.right + (isMark ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0);
    box.has = client.right;
}

BOOL CALLBACK CollectControl(HWND control, LPARAM context)
{
    auto* boxes = reinterpret_cast<std::vector<ControlBox>*>(context);
    HWND dialog = GetParent(control);
    // Only the style bits are tested here; a static control may have the same ones, so the class
    // name is checked below before the control counts as a group box.
    ControlBox box = {GetDlgCtrlID(control), (GetWindowLongA(control, GWL_STYLE) & 0x0F) == BS_GROUPBOX, {}};
    char className[16] = {0};
    GetClassNameA(control, className, sizeof className);
    box.groupBox = box.groupBox && lstrcmpiA(className, "Button") == 0;
    GetWindowRect(control, &box.rect);
    // GetWindowRect gives screen coordinates, which NULL stands for; the rectangle is converted as
    // its two corner points.
    MapWindowPoints(NULL, dialog, reinterpret_cast<POINT*>(&box.rect), 2);
    MeasureOneLineLabel(control, className, box);
    boxes->push_back(box);
    // Keeps the enumeration going; FALSE would end it at this control.
    return TRUE;
}

// The height a static text needs, wrapped to its width, in the dialog's font.
int NeededTextHeight(HWND control)
{
    RECT rect;
    GetClientRect(control, &rect);
    char text[512] = {0};
    GetWindowTextA(control, text, sizeof text);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(control, WM_GETFONT, 0, 0)));
    // The rectangle comes in with the control's width; the text is wrapped to it and the bottom
    // moved to the height it takes, which is returned.
    DrawTextA(dc, text, -1, &rect, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return rect.bottom - rect.top;
}
}  // namespace

TEST_F(PropertiesTest, TemplateControlsNeitherOverlapNorClipTheNoteInEitherLanguage)
{
    Start();
    // The dialog is opened anew for each language, with empty results, so the layouts are not
    // mixed.
    for (int language : {kEnglish, kGerman}) {
        std::vector<ControlBox> boxes;
        RECT client = {};
        int noteNeeds = 0, noteHas = 0;
        OpenWithSteps({
            [&] { theApp.GetLanguage()->SetLanguage(language); },
            [&] {
                // Measured in a step after the language change, when the labels already have their
                // new texts.
                HWND dialog = Dialog()->GetSafeHwnd();
                GetClientRect(dialog, &client);
                EnumChildWindows(dialog, &CollectControl, reinterpret_cast<LPARAM>(&boxes));
                HWND note = GetDlgItem(dialog, IDC_REMOTE_NOTE);
                noteNeeds = NeededTextHeight(note);
                RECT rect;
                GetClientRect(note, &rect);
                // A client rectangle starts at 0, so its bottom is the height.
                noteHas = rect.bottom;
                PressCancel();
            },
        });
        SCOPED_TRACE(language);
        EXPECT_LE(noteNeeds, noteHas) << "the note on remote managers is cut";
        for (const ControlBox& box : boxes) {
            EXPECT_LE(box.needs, box.has) << "\"" << box.text << "\" is cut";
            EXPECT_TRUE(box.rect.left >= 0 && box.rect.top >= 0 && box.rect.right <= client.right
                        && box.rect.bottom <= client.bottom)
                << box.id;
            for (const ControlBox& other : boxes) {
                RECT overlap;
                // All boxes lie in one vector, so comparing addresses takes each pair once and
                // skips a box against itself: three boxes give three pairs. Group boxes are left
                // out because they surround other controls by design.
                if (&other <= &box || box.groupBox || other.groupBox)
                    continue;
                // Controls that only touch at an edge share no area and pass.
                EXPECT_FALSE(IntersectRect(&overlap, &box.rect, &other.rect)) << box.id << " and " << other.id;
            }
        }
    }
}
