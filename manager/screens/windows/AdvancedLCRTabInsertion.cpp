/*
 * Builds the name dialog from control records: the edit field, two labels and the OK button are
 * recorded first, and CreateControls then acts on the records. The length limit and the focus are
 * set after that step, on the finished edit field. The name reaches m_name through the data
 * exchange, and the caller reads it with GetName once DoModal has returned IDOK.
 */
#include "AdvancedLCRTabInsertion.h"
#include "PbxTextSource.h"
#include "ScreenControlRecords.h"
#include "StdButton.h"
#include "StdEdit.h"

namespace {
typedef CStdFormInterfaceControl Control;
}

CAdvancedLCRTabInsertion::CAdvancedLCRTabInsertion(CTavrelDoc* document, CWnd* parent)
    : CStdDialog(IDD, document, parent)
{
}

BOOL CAdvancedLCRTabInsertion::OnInitDialog()
{
    CStdDialog::OnInitDialog();
    Control name;
    name.SetKind(Control::EKindEdit);
    name.m_controlId = IDC_NAME;
    name.AddFunction(Control::EFunctionEditValue);
    name.AddFunction(Control::EFunctionAlphanumeric);
    name.m_windowClass = RUNTIME_CLASS(CStdEdit);
    AddControl(name);
    for (UINT label : {1831u, 1048u}) {
        AddLabelRecord(this, label);
        const CString caption = PbxGetText(label);
        // An empty text leaves the label as the dialog template has it.
        if (!caption.IsEmpty())
            SetDlgItemText(label, caption);
    }
    Control ok;
    ok.SetKind(Control::EKindButton);
    ok.m_controlId = IDOK;
    ok.m_exchangeMode = 1;
    ok.m_windowClass = RUNTIME_CLASS(CStdButton);
    ok.AddFunction(Control::EFunctionDataState);
    AddControl(ok);
    CreateControls();
    const CString caption = PbxGetText(TextCaption);
    if (!caption.IsEmpty())
        SetWindowText(caption);
    if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(IDC_NAME))) {
        edit->LimitText(kMaxNameLength);
        GotoDlgCtrl(edit);
    }
    return FALSE;  // the focus is set
}

void CAdvancedLCRTabInsertion::DoDataExchange(CDataExchange* exchange)
{
    CStdDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_NAME, m_name);
    // MFC expects a DDV check directly after the DDX call of its control. It also catches text set
    // by code, which LimitText does not restrict.
    DDV_MaxChars(exchange, m_name, kMaxNameLength);
}
