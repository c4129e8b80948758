/*
 * Puts a preview of the selected backup file into the system's open and save dialogs. The dialog
 * object passes its own address to the hook, which ties the companion to the extension window as a
 * property when that window is initialised. Later selection changes find the companion through
 * that property, ask the file dialog for the path and let the backup object read the file's
 * information.
 */
#include "DatabaseBackupDlg.h"
#include "BackupDialogIds.h"
#include "BackupDialogTexts.h"
#include "DatabaseBackup.h"
#include "Ldbh.h"
#include "TextIds.h"

namespace {
const char kCompanionProperty[] = "DialogWrapObject";
const int kMaxPreviewPath = 1024;
}  // namespace

CDatabaseBackupDlg::CDatabaseBackupDlg(CLdbh& texts, CDatabaseBackup* backup)
    : m_pBackup(backup), m_strExtension(".bup"), m_texts(texts)
{
}

void CDatabaseBackupDlg::OnInitExtension(HWND extension)
{
    ::SetDlgItemTextA(extension, IDC_BACKUP_PREVIEW_LABEL, GetBackupLabel(m_texts, IDS_BACKUP_PREVIEW_LABEL));
}

void CDatabaseBackupDlg::OnNotify(HWND extension, const OFNOTIFYA& notify)
{
    if (notify.hdr.code != CDN_SELCHANGE)
        return;
    char path[kMaxPreviewPath + 1] = "";
    // The extension is a child of the real file dialog, which is the window that answers this
    // message. A result not above 0 gives an empty path, which clears the preview.
    const LRESULT length = ::SendMessageA(::GetParent(extension), CDM_GETFILEPATH, kMaxPreviewPath,
                                          reinterpret_cast<LPARAM>(path));
    UpdatePreview(extension, length > 0 ? CString(path) : CString());
}

void CDatabaseBackupDlg::UpdatePreview(HWND extension, const CString& path)
{
    m_strPath = path;
    CString lower = path;
    lower.MakeLower();
    const int at = lower.Find(m_strExtension);
    const int nameStart = lower.ReverseFind('\\') + 1;
    // At least one character must stand before the extension in the file name: "C:\a\.bup" gives 5
    // and 5 and is cleared, "C:\a\x.BUP" gives 6 and 5 and is read.
    if (at < 0 || at <= nameStart) {
        ::SetDlgItemTextA(extension, IDC_BACKUP_PREVIEW, "");
        return;
    }
    CStringArray info;
    if (m_pBackup == nullptr || !m_pBackup->ReadFileInfo(path, info)) {
        ::SetDlgItemTextA(extension, IDC_BACKUP_PREVIEW, m_texts.GetText(IDS_BACKUP_PREVIEW_INVALID));
        return;
    }
    // Reached only after a successful read, so m_info keeps the last readable file's texts when a
    // later selection is cleared or refused.
    m_info.Copy(info);
    ::SetDlgItemTextA(extension, IDC_BACKUP_PREVIEW, FormatBackupPreview(m_texts, m_pBackup->GetBackupType(), info));
}

UINT_PTR CALLBACK BackupFileDialogHook(HWND extension, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        // Of the messages handled here only this one carries the OPENFILENAME, so the companion is
        // stored on the window for those that follow.
        const OPENFILENAMEA* ofn = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        CBackupFileDialog* dialog = reinterpret_cast<CBackupFileDialog*>(ofn->lCustData);
        ::SetPropA(extension, kCompanionProperty, &dialog->m_companion);
        dialog->m_companion.OnInitExtension(extension);
        return 0;
    }
    if (message == WM_NOTIFY) {
        CDatabaseBackupDlg* companion = static_cast<CDatabaseBackupDlg*>(::GetPropA(extension, kCompanionProperty));
        if (companion != nullptr)
            companion->OnNotify(extension, *reinterpret_cast<const OFNOTIFYA*>(lParam));
        return 0;
    }
    // A window's properties have to be removed before it is gone.
    if (message == WM_DESTROY)
        ::RemovePropA(extension, kCompanionProperty);
    return 0;
}

namespace {

CString FilterText(CLdbh& texts)
{
    CString filter = texts.GetText(IDS_BACKUP_FILE_FILTER);
    return filter.IsEmpty() ? CString("Backup Files (*.bup)|*.bup|All files (*.*)|*.*|") : filter;
}

}  // namespace

CBackupFileDialog::CBackupFileDialog(bool open, CLdbh& texts, CDatabaseBackup* backup, const CString& fileName,
                                     CWnd* parent)
    : CFileDialog(open ? TRUE : FALSE, open ? NULL : ".bup", fileName.IsEmpty() ? NULL : (LPCTSTR)fileName,
                  // The folder browsed to never becomes the program's working folder.
                  OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_NOCHANGEDIR |
                      (open ? OFN_FILEMUSTEXIST : 0),
                  FilterText(texts), parent),
      m_companion(texts, backup)
{
    m_ofn.lpTemplateName = MAKEINTRESOURCEA(GetPreviewTemplateId());
    m_ofn.lpfnHook = BackupFileDialogHook;
    // The hook gets back to this object through its address, so the object must stay in place
    // while the dialog runs.
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
}

UINT CBackupFileDialog::GetPreviewTemplateId()
{
    OSVERSIONINFOA version = {sizeof(version)};
    if (::GetVersionExA(&version) && version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 5)
        return IDD_BACKUP_FILE_PREVIEW;
    return IDD_BACKUP_FILE_PREVIEW_SMALL;
}
