/*
 * Runs a dialog that takes a password twice and has PasswordRules check it and write it to the
 * target cell. OnOK moves the edits into the members, calls Apply and closes unless Apply refuses
 * the texts. The members are wiped on OK, on Cancel and in the destructor, the edits in OnDestroy.
 * m_closing keeps the change handlers still while the code itself rewrites the edits.
 */
#include "PasswordEntryDialog.h"
#include "PasswordRules.h"
#include "StdDDX.h"
#include "StdLdbh.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "UdbhScreenCells.h"

IMPLEMENT_DYNAMIC(CPasswordEntryDialog, CStdDialog)

BEGIN_MESSAGE_MAP(CPasswordEntryDialog, CStdDialog)
    ON_WM_DESTROY()
    ON_EN_CHANGE(IDC_NEW_PASSWORD, OnNewPasswordChanged)
    ON_EN_CHANGE(IDC_CONFIRMATION, OnConfirmationChanged)
END_MESSAGE_MAP()

CPasswordEntryDialog::CPasswordEntryDialog(UINT templateId, CTavrelDoc* document, CTI_CFG_ID item, int row, int column,
                                           CWnd* parent)
    : CStdDialog(templateId, document, parent), m_item(item), m_row(row), m_column(column),
      m_requiredLength(PasswordRules::kLength)
{
}

CPasswordEntryDialog::~CPasswordEntryDialog()
{
    // Wipes once more, in case a data exchange has refilled the members since OnOK or OnCancel.
    WipeTexts();
}

BOOL CPasswordEntryDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetItemText(this, IDCANCEL, 1056);
    return TRUE;
}

void CPasswordEntryDialog::DoDataExchange(CDataExchange* exchange)
{
    CStdDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_NEW_PASSWORD, m_password);
    DDX_Text(exchange, IDC_CONFIRMATION, m_confirmation);
}

void CPasswordEntryDialog::OnOK()
{
    UpdateData(TRUE);
    CTavrelDoc* document = GetTavrelDoc();
    // Without a document to write to, OK does nothing and the dialog stays open.
    if (document == nullptr || document->GetUdbh() == nullptr || document->GetPbxFormat() == nullptr)
        return;
    CUdbhScreenCells cells(*document->GetUdbh(), *document->GetPbxFormat());
    const UINT refusal = PasswordRules::Apply(cells, GetTargetItem(), m_row, m_column, m_password, m_confirmation);
    if (refusal == PasswordRules::TextWrongLength) {
        // Apply has emptied (and overwritten) both texts.
        m_closing = true;
        // Writing the emptied texts raises change notifications, which m_closing makes the
        // handlers ignore.
        UpdateData(FALSE);
        m_closing = false;
        GotoDlgCtrl(GetDlgItem(IDC_NEW_PASSWORD));
        if (CStdLdbh* texts = CTavrelApp::GetApp() != nullptr ? CTavrelApp::GetApp()->GetLdbh() : nullptr)
            texts->ShowMessage(refusal, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // After a mismatch the dialog stays open and the edits are not rewritten here, so the user can
    // correct one of them.
    if (refusal == PasswordRules::TextMismatch) {
        AfxMessageBox(GetText(refusal), MB_OK);
        return;
    }
    WipeTexts();
    CStdDialog::OnOK();
}

void CPasswordEntryDialog::OnCancel()
{
    WipeTexts();
    CStdDialog::OnCancel();
}

void CPasswordEntryDialog::OnDestroy()
{
    // Set before the wipes, because each SetWindowText raises EN_CHANGE and OnConfirmationChanged
    // would read the edits back into the members. The edits still exist here: a parent gets
    // WM_DESTROY before its children are destroyed.
    m_closing = true;
    WipeEdit(IDC_NEW_PASSWORD);
    WipeEdit(IDC_CONFIRMATION);
    CStdDialog::OnDestroy();
}

void CPasswordEntryDialog::OnNewPasswordChanged()
{
    if (!m_closing)
        CStdDDX::FilterDigits(GetDlgItem(IDC_NEW_PASSWORD));
}

void CPasswordEntryDialog::OnConfirmationChanged()
{
    if (m_closing)
        return;
    UpdateData(TRUE);
    CStdDDX::FilterDigits(GetDlgItem(IDC_CONFIRMATION));
}

void CPasswordEntryDialog::WipeTexts()
{
    PasswordRules::Wipe(m_password);
    PasswordRules::Wipe(m_confirmation);
}

// The edit keeps its text in a buffer of its own: a text of the same length written
// over it lands in that buffer before the edit is emptied.
void CPasswordEntryDialog::WipeEdit(UINT controlId)
{
    CWnd* edit = GetDlgItem(controlId);
    if (edit == nullptr)
        return;
    const int length = edit->GetWindowTextLength();
    if (length > 0)
        edit->SetWindowText(CString(' ', length));
    edit->SetWindowText("");
    CStdDDX::ForgetEdit(edit->GetSafeHwnd());
}

CString CPasswordEntryDialog::GetText(UINT id)
{
    CStdLdbh* texts = CTavrelApp::GetApp() != nullptr ? CTavrelApp::GetApp()->GetLdbh() : nullptr;
    return texts != nullptr ? texts->GetText(id) : CString();
}

void CPasswordEntryDialog::SetItemText(CWnd* dialog, UINT controlId, UINT textId)
{
    if (CWnd* control = dialog->GetDlgItem(controlId))
        control->SetWindowText(GetText(textId));
}
