/*
 * Runs the server's properties dialog: it fills the controls from the settings, reacts while the
 * user edits, and checks and stores the entries on OK. A language choice takes effect at once and
 * is taken back on Cancel, while the other entries wait for OnOK. There the checks come first,
 * then the start settings, then the numbers, and last the connection type, which is passed to the
 * channel manager's thread by a posted message. Help requests from the keyboard and the mouse both
 * end in ShowHelp.
 */
#include "PropertiesDlg.h"
#include "ProgramFolder.h"
#include "BrenloApp.h"
#include "CmIpc.h"
#include "LinkValues.h"
#include "ServerSettings.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CPropertiesDlg, CServerDialog)
    ON_EN_CHANGE(IDC_CALLED, OnEditChanged)
    ON_EN_CHANGE(IDC_CALLER, OnEditChanged)
    ON_EN_CHANGE(IDC_PORT_EDIT, OnEditChanged)
    ON_BN_CLICKED(IDC_USB, OnUsb)
    ON_BN_CLICKED(IDC_ISDN, OnIsdn)
    ON_BN_CLICKED(IDC_ADVANCED, OnAdvanced)
    ON_CBN_SELCHANGE(IDC_LANGUAGE_LIST, OnLanguageSelected)
    ON_BN_CLICKED(IDC_OK_BUTTON, OnOkButton)
    ON_BN_CLICKED(IDC_CANCEL_BUTTON, OnCancelButton)
    ON_WM_HELPINFO()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {
const int kPortDigits = 4;
const char kHelpFile[] = "Gateway.hlp";
// The help context of a control: its id in the help file's range.
const DWORD kHelpContextBase = 0x80830000;

}  // namespace

// Any non-zero connection type is folded to 1, because OnOK compares m_connectionType with a radio
// choice that is either 0 or 1.
CPropertiesDlg::CPropertiesDlg(CWnd* parent, CCmIpc* channelManager, unsigned short port, int connectionType,
                               BOOL isdnAvailable)
    : CServerDialog(IDD_PROPERTIES, parent), m_channelManager(channelManager), m_port(port),
      m_connectionType(connectionType ? 1 : 0), m_selectedRadio(connectionType ? IDC_ISDN : IDC_USB),
      m_isdnAvailable(isdnAvailable), m_languageAtOpen(-1), m_restartChanges(FALSE), m_cleaning(FALSE)
{
}

BOOL CPropertiesDlg::OnInitDialog()
{
    CServerDialog::OnInitDialog();
    CBrenloApp* app = GetBrenloApp();
    CLdbh* language = app ? app->GetLanguage() : nullptr;
    // Taken before FillLanguages, which selects the row with this id; OnCancel later restores it.
    // Without a language object it is -1.
    m_languageAtOpen = language ? language->GetLanguageId() : -1;
    FillLanguages();
    Retranslate();

    SetDlgItemInt(IDC_PORT_EDIT, m_port, FALSE);
    CheckDlgButton(IDC_ADVANCED, BST_UNCHECKED);
    // The port stays locked until the advanced box is ticked; OnAdvanced then follows the box in
    // both directions.
    GetDlgItem(IDC_PORT_EDIT)->EnableWindow(FALSE);
    SelectConnection(m_connectionType);

    CServerSettings& settings = GetServerSettings();
    CString caller, called;
    settings.ReadStoredNumbers(caller, called);  // the stored ones, not a request's
    SetDlgItemText(IDC_CALLED, called);
    SetDlgItemText(IDC_CALLER, caller);
    SetDlgItemText(IDC_SERIAL_PORT, settings.GetComPort());
    CheckDlgButton(IDC_WAIT_FOR_CALL, settings.GetWorkingMode() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_REMOTE_MANAGERS, settings.GetAllowRemoteManagers() ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

void CPropertiesDlg::FillLanguages()
{
    CBrenloApp* app = GetBrenloApp();
    CLdbh* language = app ? app->GetLanguage() : nullptr;
    m_languages.clear();
    if (language)
        language->GetLanguages(m_languages, TRUE);
    CWnd* list = GetDlgItem(IDC_LANGUAGE_LIST);
    list->SendMessage(CB_RESETCONTENT);
    int selected = -1;
    for (size_t i = 0; i < m_languages.size(); ++i) {
        // Inserting at an explicit index keeps the rows in the order of m_languages, even in a
        // sorted list. OnLanguageSelected relies on this when it uses the row number as an index.
        list->SendMessage(CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(m_languages[i].m_szName));
        if (m_languages[i].m_nLanguageId == m_languageAtOpen)
            selected = int(i);
    }
    // With no matching language, selected is still -1, which leaves the list without a selection.
    list->SendMessage(CB_SETCURSEL, WPARAM(selected));
}

void CPropertiesDlg::Retranslate()
{
    // Each id names both a control and its text, so a control that is to follow the language has
    // to be listed here.
    static const UINT ids[] = {IDC_CONNECTION_GROUP, IDC_USB, IDC_ISDN, IDC_CALLED_LABEL, IDC_LANGUAGE_GROUP,
                               IDC_ADVANCED, IDC_PORT_LABEL, IDC_OK_BUTTON, IDC_CANCEL_BUTTON, IDC_CALLER_LABEL,
                               IDC_WAIT_FOR_CALL, IDC_SERIAL_PORT_LABEL, IDC_REMOTE_MANAGERS, IDC_REMOTE_NOTE};
    TranslateControls(ids, int(sizeof ids / sizeof ids[0]), IDD_PROPERTIES);
}

void CPropertiesDlg::SelectConnection(int type)
{
    // The two number edits can be used only with ISDN. Disabling them does not clear them, so
    // their contents are still stored on OK.
    m_selectedRadio = type ? IDC_ISDN : IDC_USB;
    CheckRadioButton(IDC_ISDN, IDC_USB, m_selectedRadio);
    GetDlgItem(IDC_CALLED)->EnableWindow(type != 0);
    GetDlgItem(IDC_CALLER)->EnableWindow(type != 0);
}

void CPropertiesDlg::CleanEdit(int id, int maxLength)
{
    CString text;
    GetDlgItemText(id, text);
    CString clean = CServerSettings::CleanNumber(text, maxLength);
    // Written back only when cleaning changed something, since setting the text also moves the
    // caret to the start and would disturb normal typing.
    if (clean != text)
        SetDlgItemText(id, clean);
}

// Every change of one of the three edits cleans all of them.
void CPropertiesDlg::OnEditChanged()
{
    if (m_cleaning)
        return;  // the change made by the cleaning itself
    // Setting an edit's text sends its change notification before the call returns, so the nested
    // OnEditChanged still finds the flag set. It must be cleared only after the last of the three
    // edits.
    m_cleaning = TRUE;
    CleanEdit(IDC_CALLED, CServerSettings::NumberMax);
    CleanEdit(IDC_CALLER, CServerSettings::NumberMax);
    CleanEdit(IDC_PORT_EDIT, kPortDigits);
    m_cleaning = FALSE;
}

void CPropertiesDlg::OnUsb() { SelectConnection(0); }

void CPropertiesDlg::OnIsdn() { SelectConnection(1); }

void CPropertiesDlg::OnAdvanced()
{
    GetDlgItem(IDC_PORT_EDIT)->EnableWindow(IsDlgButtonChecked(IDC_ADVANCED) == BST_CHECKED);
}

// A new language is applied at once; the open windows follow it.
void CPropertiesDlg::OnLanguageSelected()
{
    CBrenloApp* app = GetBrenloApp();
    CLdbh* language = app ? app->GetLanguage() : nullptr;
    if (!language)
        return;
    int row = int(GetDlgItem(IDC_LANGUAGE_LIST)->SendMessage(CB_GETCURSEL));
    // Without a selection the list answers -1, and the range check then passes -2 in place of a
    // language id.
    language->SetLanguage(row >= 0 && row < int(m_languages.size()) ? int(m_languages[row].m_nLanguageId) : -2);
    app->RefreshTrayIcon();
}

// Managers lose their channels when the connection type changes: ask first. The
// question is asked here, on the user-interface thread, never by the channel
// manager, whose thread must not wait for a click.
BOOL CPropertiesDlg::ConfirmConnectionChange()
{
    // Without a channel manager the state counts as Idle, so only an open channel leads to the
    // question.
    CCmIpc::EState state = m_channelManager ? m_channelManager->GetState() : CCmIpc::Idle;
    // A link that is waiting for a call, or being set up for one, counts as in use even while no
    // channel is open.
    if (!IsAnyChannelOpen() && state != CCmIpc::WaitConnecting && state != CCmIpc::WaitUp)
        return TRUE;
    CBrenloApp* app = GetBrenloApp();
    // Anything but OK is a refusal, and so is a missing application object. OnOK then keeps the
    // old connection type but still closes with the other entries stored.
    return app && app->ShowText(IDS_CHANGE_TYPE_WHILE_CONNECTED, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

// The settings read at start only; FALSE (dialog stays open) for a bad serial port.
BOOL CPropertiesDlg::StoreStartSettings()
{
    CServerSettings& settings = GetServerSettings();
    CString text, comPort;
    GetDlgItemText(IDC_SERIAL_PORT, text);
    // Checked before anything is written, so a refused serial port leaves all the start settings
    // as they were.
    if (!CServerSettings::NormalizeComPort(text, comPort)) {
        GetBrenloApp()->ShowText(IDS_PROPERTIES_SERIAL_PORT_INVALID, MB_OK | MB_ICONINFORMATION);
        GetDlgItem(IDC_SERIAL_PORT)->SetFocus();
        return FALSE;
    }
    if (comPort != settings.GetComPort())
        settings.SetComPort(comPort);
    BOOL allowRemote = IsDlgButtonChecked(IDC_REMOTE_MANAGERS) == BST_CHECKED;
    // Compared before storing, so that m_restartChanges is raised by a real change and not by
    // every OK.
    if (allowRemote != settings.GetAllowRemoteManagers()) {
        settings.SetAllowRemoteManagers(allowRemote);
        m_restartChanges = TRUE;
    }
    int workingMode = IsDlgButtonChecked(IDC_WAIT_FOR_CALL) == BST_CHECKED ? 1 : 0;
    if (workingMode != settings.GetWorkingMode()) {
        settings.SetWorkingMode(workingMode);
        m_restartChanges = TRUE;
    }
    return TRUE;
}

void CPropertiesDlg::OnOK()
{
    CBrenloApp* app = GetBrenloApp();
    CServerSettings& settings = GetServerSettings();
    int type = IsDlgButtonChecked(IDC_ISDN) == BST_CHECKED ? 1 : 0;
    // The radio goes back to USB and the dialog stays open, so a second OK continues with type 0
    // unless ISDN is chosen again.
    if (type == 1 && !m_isdnAvailable) {
        app->ShowText(IDS_PROPERTIES_CAPI_MISSING, MB_OK | MB_ICONINFORMATION);
        SelectConnection(0);
        return;
    }
    BOOL isNumber = FALSE;
    // A disabled edit is read too, so a port the user never unlocked passes through the same
    // check. An empty edit leaves isNumber FALSE and is refused.
    UINT port = GetDlgItemInt(IDC_PORT_EDIT, &isNumber, FALSE);
    if (!isNumber || port < CServerSettings::PortMin || port > CServerSettings::PortMax) {
        app->ShowText(IDS_PROPERTIES_PORT_RANGE, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_port = static_cast<unsigned short>(port);
    if (!StoreStartSettings())
        return;
    // Stored only once every entry was accepted: a refused port keeps the old numbers.
    CString number;
    GetDlgItemText(IDC_CALLED, number);
    settings.SetCalled(number);
    GetDlgItemText(IDC_CALLER, number);
    settings.SetCaller(number);
    // The choice is compared with the type in use, not the stored one, and the question is asked
    // only when they differ.
    if (type != m_connectionType && ConfirmConnectionChange()) {
        // Stored before the message is posted: the channel manager reads the new type from the
        // settings when it handles the message on its own thread.
        settings.SetConnectionType(type);
        if (m_channelManager)
            m_channelManager->PostThreadMessage(WM_CMIPC_SETTINGS_CHANGED, WM_CMIPC_SETTINGS_CHANGED, 0);
    }
    EndDialog(IDOK);
}

// Cancel takes back a language chosen meanwhile.
void CPropertiesDlg::OnCancel()
{
    // Leaves the application's list first, so that restoring the language need not relabel a
    // dialog that is about to close. OnDestroy unregisters once more.
    Unregister();
    CBrenloApp* app = GetBrenloApp();
    if (CLdbh* language = app ? app->GetLanguage() : nullptr) {
        if (language->GetLanguageId() != m_languageAtOpen)
            language->SetLanguage(m_languageAtOpen);
        app->RefreshTrayIcon();
    }
    EndDialog(IDCANCEL);
}

// This button and the cancel button lead to the same handlers the framework calls for IDOK and
// IDCANCEL, so Enter and Escape behave like them.
void CPropertiesDlg::OnOkButton() { OnOK(); }

void CPropertiesDlg::OnCancelButton() { OnCancel(); }

void CPropertiesDlg::ShowHelp(HWND control, UINT command)
{
    if (!control)
        return;
    CString helpFile = ProgramFolderFile(kHelpFile);
    if (helpFile.IsEmpty() || GetFileAttributesA(helpFile) == INVALID_FILE_ATTRIBUTES)
        return;  // no help installed: nothing to show
    DWORD id = DWORD(::GetDlgCtrlID(control));
    // WinHelp reads pairs of control id and context id up to a pair of zeros. Control 0x3E9 gets
    // the context 0x808303E9; the OR acts as an addition as long as the id fits into the low 16
    // bits.
    DWORD pairs[4] = {id, kHelpContextBase | id, 0, 0};
    ::WinHelpA(control, helpFile, command, reinterpret_cast<ULONG_PTR>(pairs));
}

BOOL CPropertiesDlg::OnHelpInfo(HELPINFO* help)
{
    // Only help for a window carries a window handle in hItemHandle; for a menu item it is a menu
    // handle, which ShowHelp could not use.
    if (help && help->iContextType == HELPINFO_WINDOW)
        ShowHelp(static_cast<HWND>(help->hItemHandle), HELP_WM_HELP);
    return TRUE;
}

void CPropertiesDlg::OnContextMenu(CWnd* window, CPoint point)
{
    HWND control = window ? window->GetSafeHwnd() : NULL;
    // A disabled control lets the click through to the dialog, so the locked port edit, for
    // example, is found by its position.
    if (control == m_hWnd) {
        // Over the dialog itself: the control under the point, if any.
        POINT client = point;
        ::ScreenToClient(m_hWnd, &client);
        control = ::ChildWindowFromPointEx(m_hWnd, client, CWP_SKIPINVISIBLE);
        // The search returns the dialog itself when no child lies under the point; NULL makes
        // ShowHelp do nothing.
        if (control == m_hWnd)
            control = NULL;
    }
    ShowHelp(control, HELP_CONTEXTMENU);
}
