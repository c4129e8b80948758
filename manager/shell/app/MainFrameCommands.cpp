// The main frame's commands that are not the document's: backup and restore, factory
// configuration, system information, server settings and server mode, software
// update, folder list, restricted view tree and the wizard.
#include "MainFrame.h"

#include "BackupDialogFlow.h"
#include "BrenloCfgDialog.h"
#include "DatabaseBackup.h"
#include "MsgTransHdl.h"
#include "PbxParams.h"
#include "ServerWaitDlg.h"
#include "ShellIds.h"
#include "StdLdbh.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"

#include <msi.h>

namespace {

// Without a text handler the answer counts as IDNO. The callers go on only at IDYES, so a question
// that could not be shown never starts a restore, a factory reset or the restricted mode.
int Ask(UINT textId, UINT type)
{
    CStdLdbh* ldbh = AppLdbh();
    return ldbh ? ldbh->ShowMessage(textId, type, 0) : IDNO;
}

// The software-update tool's Windows Installer components, tried in this order.
const char* const kSoftwareUpdateComponents[] = {
    "{6A1C3E52-4B7F-4D0A-9C1E-2F5B8D3A7E01}",
    "{6A1C3E52-4B7F-4D0A-9C1E-2F5B8D3A7E02}",
    "{6A1C3E52-4B7F-4D0A-9C1E-2F5B8D3A7E03}",
};

// What the backup thread needs of the application: the connected system and texts.
class CShellBackupHost : public IBackupHost {
public:
    // Keeps the pointer only, so the document must outlive the host. Null is allowed:
    // GetConnectedParams then returns null, as it does while the document has no format.
    explicit CShellBackupHost(CTavrelDoc* doc) : m_doc(doc) {}
    const CPbxParams* GetConnectedParams() override
    {
        return m_doc && m_doc->GetPbxFormat() ? m_doc->GetPbxFormat()->GetParams() : NULL;
    }
    CString GetText(UINT id) override { return AppLdbh() ? AppLdbh()->GetText(id) : CString(); }
    void ShowMessage(UINT id, UINT type) override
    {
        if (AppLdbh())
            AppLdbh()->ShowMessage(id, type, 0);
    }
    void ShowText(const CString& text, UINT type) override { AfxMessageBox(text, type); }

private:
    CTavrelDoc* m_doc;
};

// One backup or restore thread, linked both ways with the real link for as long as it
// lives; it is always told to quit.
class CBackupRun {
public:
    // The thread is created suspended, so the host, the link and the auto-delete flag are all in
    // place before it runs its first instruction. If it cannot be created, Get() returns null and
    // the commands give up.
    explicit CBackupRun(CTavrelDoc* doc) : m_host(doc), m_backup(NULL), m_link(NULL)
    {
        CTavrelApp* app = CTavrelApp::GetApp();
        m_link = app ? app->GetMsgTransHdl() : NULL;
        m_backup = static_cast<CDatabaseBackup*>(
            AfxBeginThread(RUNTIME_CLASS(CDatabaseBackup), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        if (!m_backup)
            return;
        // MFC deletes a thread object by itself when the thread ends, unless this flag is cleared.
        // The destructor still needs the object for its handle and deletes it there.
        m_backup->m_bAutoDelete = FALSE;
        m_backup->SetHost(&m_host);
        m_backup->SetLinkThread(m_link);
        if (m_link)
            m_link->SetBackupThread(m_backup);
        m_backup->ResumeThread();
    }
    ~CBackupRun()
    {
        // The link forgets the thread before the thread is told to quit, so it holds no pointer to
        // an object about to be deleted. This must stay ahead of everything below.
        if (m_link)
            m_link->SetBackupThread(NULL);
        if (!m_backup)
            return;
        m_backup->SetLinkThread(NULL);
        m_backup->PostThreadMessage(WM_QUIT, 0, 0);
        ::WaitForSingleObject(m_backup->m_hThread, 10000);
        delete m_backup;
    }
    // Null when the thread could not be started. The run keeps ownership, so the pointer is good
    // only as long as the run lives.
    CDatabaseBackup* Get() { return m_backup; }

private:
    // The thread is given the address of this member, which is destroyed only after the
    // destructor's body has told the thread to quit.
    CShellBackupHost m_host;
    CDatabaseBackup* m_backup;
    CMsgTransHdl* m_link;
};

}  // namespace

// ---------------------------------------------------------------------------
// Backup and restore
// ---------------------------------------------------------------------------

// A run whose connection ended counts as failed. The connection is the document's:
// the application's connection state moves only in server mode and stays 0 after a
// normal log-in, where it ended every backup and restore as failed at once.
void CMainFrame::OnSaveBackup()
{
    CStdLdbh* ldbh = AppLdbh();
    // Lives until the function returns, so one thread serves both the dialogs and the transfer,
    // and every way out ends it.
    CBackupRun run(m_pDocument);
    if (!run.Get() || !ldbh)
        return;
    CString path;
    CStringArray info;
    // Each step needs the one before: leaving the dialogs or a failed start shows no transfer
    // dialog. The lambda is handed over so that the connection can be tested during the transfer,
    // not just once here.
    if (RunBackupDialogs(*ldbh, *run.Get(), this, path, info) && run.Get()->StartBackup(path, info))
        RunTransferDialog(*ldbh, *run.Get(), false, [this] { return !IsLinkConnected(); }, this);
}

void CMainFrame::OnRestoreBackup()
{
    // Asked before the run is made, so a refusal starts no thread.
    if (Ask(IDS_RESTORE_BACKUP_QUESTION, MB_ICONEXCLAMATION | MB_YESNO) != IDYES)
        return;
    CStdLdbh* ldbh = AppLdbh();
    CBackupRun run(m_pDocument);
    if (!run.Get() || !ldbh)
        return;
    CString path;
    int chosenType = 0;
    if (RunRestoreDialogs(*ldbh, *run.Get(), this, path, chosenType) && run.Get()->StartRestore(path, chosenType)) {
        RunTransferDialog(*ldbh, *run.Get(), true, [this] { return !IsLinkConnected(); }, this);
        // Reached once the transfer dialog has returned, whatever its result. Saving a backup has
        // no such step.
        StopProgress();
    }
}

void CMainFrame::OnFactoryConfiguration()
{
    // The second button, No, is the default, so pressing Enter at once does not reset the system.
    if (Ask(IDS_FACTORY_CONFIGURATION_QUESTION, MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2) != IDYES)
        return;
    // Must be set before the view changes: CloseCurrentView reads it and then closes the screen
    // without asking about pending changes. The close that goes through clears it again, so it
    // covers one switch only.
    m_bSkipConfirmation = true;
    if (m_pDocument)
        m_pDocument->FactoryReset();
    ShowView(m_pDocument, _PbxViewInfo::EViewEmpty);
}

void CMainFrame::OnUpdateNotDemoAndConnected(CCmdUI* pCmdUI) { pCmdUI->Enable(!AppInDemoMode() && IsLinkConnected()); }

// ---------------------------------------------------------------------------
// System information, server, software update
// ---------------------------------------------------------------------------

void CMainFrame::OnPbxInformation() { ShowView(m_pDocument, _PbxViewInfo::EViewPbxInformation); }

void CMainFrame::OnUpdateConnected(CCmdUI* pCmdUI) { pCmdUI->Enable(IsLinkConnected()); }

void CMainFrame::OnServerSettings()
{
    CTavrelApp* app = CTavrelApp::GetApp();
    if (!app)
        return;
    CBrenloCfgDialog dialog(app->GetConnectionHost());
    dialog.DoModal();
}

void CMainFrame::OnUpdateServerSettings(CCmdUI* pCmdUI) { pCmdUI->Enable(!AppInDemoMode() && !IsLinkConnected()); }

void CMainFrame::OnServerMode()
{
    CTavrelApp* app = CTavrelApp::GetApp();
    if (!app || !m_pDocument || !m_pDocument->GetUdbh())
        return;
    // Server mode is on before the dialog begins to wait. Only a cancelled wait sets the link
    // state to offline here; after any other result the state stays as it is when the dialog
    // closes.
    m_pDocument->GetUdbh()->SetServerMode(true);
    CServerWaitDlg dialog(app->GetConnectionHost());
    if (dialog.DoModal() == IDCANCEL)
        app->SetLinkState(LinkStateOffline);
}

void CMainFrame::OnUpdateServerMode(CCmdUI* pCmdUI)
{
    CTavrelApp* app = CTavrelApp::GetApp();
    // The connection and the application's link state are asked separately, because the latter
    // stays 0 after a normal log-in and so cannot stand for both.
    pCmdUI->Enable(!AppInDemoMode() && !IsLinkConnected() && app && app->GetLinkState() != LinkStateLoggedIn);
}

// Gives the path of the first component found on this computer, or an empty string when none is.
// It also decides whether the menu command is enabled, so each update of that command can ask
// Windows Installer once per component.
static CString SoftwareUpdatePath()
{
    for (const char* component : kSoftwareUpdateComponents) {
        char path[MAX_PATH] = {};
        // Windows Installer reads the buffer size from this variable and writes the path's length
        // back to it, so it has to be set anew for each component.
        DWORD size = MAX_PATH;
        if (::MsiLocateComponentA(component, path, &size) == INSTALLSTATE_LOCAL && path[0])
            return path;
    }
    return CString();
}

void CMainFrame::OnSoftwareUpdate()
{
    // Looked up again rather than taken from the menu's last update, since the tool may have been
    // removed in between. With an empty path nothing is started.
    const CString path = SoftwareUpdatePath();
    if (!path.IsEmpty())
        ::ShellExecuteA(NULL, "open", path, NULL, NULL, SW_SHOWNORMAL);
}

void CMainFrame::OnUpdateSoftwareUpdate(CCmdUI* pCmdUI) { pCmdUI->Enable(!SoftwareUpdatePath().IsEmpty()); }

// ---------------------------------------------------------------------------
// Folder list, restricted view tree, wizard, undo and indicators
// ---------------------------------------------------------------------------

void CMainFrame::OnFolderList() { ToggleFolderList(false); }

void CMainFrame::ToggleFolderList(bool onlyShow)
{
    CWinApp* app = AfxGetApp();
    // The stored value is 1 for hidden, and a missing entry counts as shown. With 0 stored, a
    // toggle hides the list and stores 1; the next one shows it and stores 0. With onlyShow the
    // list is shown and 0 stored in either case. OnCreateClient reads the same entry at the next
    // start.
    const bool hidden = app->GetProfileInt("View", "Folder List", 0) != 0;
    const bool hide = !onlyShow && !hidden;
    ShowTreePane(!hide);
    app->WriteProfileInt("View", "Folder List", hide ? 1 : 0);
}

LRESULT CMainFrame::OnCaptionClick(WPARAM, LPARAM)
{
    ToggleFolderList(true);
    return 0;
}

LRESULT CMainFrame::OnCaptionButton(WPARAM, LPARAM)
{
    ToggleFolderList(false);
    return 0;
}

void CMainFrame::OnRestrictedMode()
{
    // Only entering the mode is asked about; leaving it takes effect at once. The flag changes
    // before the tree is refilled, and a refusal leaves both as they were.
    if (m_bRestrictedMode) {
        m_bRestrictedMode = false;
    } else {
        if (Ask(IDS_RESTRICTED_MODE_QUESTION, MB_ICONEXCLAMATION | MB_YESNO) != IDYES)
            return;
        m_bRestrictedMode = true;
    }
    RefillTree();
}

void CMainFrame::OnWizard()
{
    // The flag is not changed here: OpenWizard and ClearView set it themselves, as either can be
    // stopped by the question about pending changes. The menu's check mark then still tells the
    // truth.
    if (m_bWizardShown)
        ClearView();
    else
        OpenWizard();
}

void CMainFrame::OnUpdateWizard(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsLinkConnected());
    pCmdUI->SetCheck(m_bWizardShown ? 1 : 0);
}

void CMainFrame::OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(ActiveViewCanUndo(false)); }

void CMainFrame::OnUpdateEditRedo(CCmdUI* pCmdUI) { pCmdUI->Enable(ActiveViewCanUndo(true)); }

void CMainFrame::OnUpdateIndicatorOnline(CCmdUI* pCmdUI)
{
    CStdLdbh* ldbh = AppLdbh();
    // MFC draws a status bar pane's text only while the pane is enabled.
    pCmdUI->Enable(TRUE);
    if (ldbh)
        pCmdUI->SetText(ldbh->GetText(IsLinkConnected() ? IDS_STATUS_ONLINE : IDS_STATUS_OFFLINE));
}

void CMainFrame::OnUpdateIndicatorMode(CCmdUI* pCmdUI)
{
    CStdLdbh* ldbh = AppLdbh();
    CTavrelApp* app = CTavrelApp::GetApp();
    pCmdUI->Enable(TRUE);
    if (!ldbh)
        return;
    // The order of the tests decides: demo mode wins over everything, then a server log-in, then a
    // plain connection. When the link state is logged in and IsLinkConnected() is true as well,
    // the pane shows the server text. With none of them the neutral text stays.
    UINT text = IDS_STATUS_MODE;
    if (AppInDemoMode())
        text = IDS_STATUS_DEMO;
    else if (app && app->GetLinkState() == LinkStateLoggedIn)
        text = IDS_MODE_SERVER;
    else if (IsLinkConnected())
        text = IDS_STATUS_NORMAL;
    pCmdUI->SetText(ldbh->GetText(text));
}
