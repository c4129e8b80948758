/*
 * Shows system details by writing label texts computed by SystemInformation into the controls of a
 * dialog template. Fill does the work and keeps no state, so it can be repeated: it runs when the
 * view is first set up and again when the language notice carries code 12. The document's
 * parameters are read anew on each run.
 */
#include "AdvancedPbxInfoFormView.h"
#include "FormMessages.h"
#include "PbxFormat.h"
#include "PbxViewInfo.h"
#include "StdLdbh.h"
#include "SystemInformation.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "ViewClassDirectory.h"

namespace {
// The language-change notice's code for a change of the shown language.
constexpr WPARAM kLanguageShown = 12;
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedPbxInfoFormView));
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedPbxInfoFormView, CFormView)

BEGIN_MESSAGE_MAP(CAdvancedPbxInfoFormView, CFormView)
    ON_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
END_MESSAGE_MAP()

CAdvancedPbxInfoFormView::CAdvancedPbxInfoFormView() : CFormView(static_cast<UINT>(IDD)) {}

void CAdvancedPbxInfoFormView::OnInitialUpdate()
{
    // The base call runs DoDataExchange, which attaches m_picture to its control; the bitmap can
    // only be set after that.
    CFormView::OnInitialUpdate();
    m_picture.SetBitmap(IDB_PICTURE);
    Fill();
}

void CAdvancedPbxInfoFormView::DoDataExchange(CDataExchange* exchange)
{
    CFormView::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_PICTURE, m_picture);
}

void CAdvancedPbxInfoFormView::Fill()
{
    // Each pointer is taken only if the one before it exists. Without an application or a document
    // the labels are still asked for, with null parameters, null types and version index 0.
    CTavrelApp* app = CTavrelApp::GetApp();
    CTavrelDoc* document = app != nullptr ? app->GetDocument() : nullptr;
    CPbxFormat* format = document != nullptr ? document->GetPbxFormat() : nullptr;
    CStdLdbh* texts = app != nullptr ? app->GetLdbh() : nullptr;
    const CPbxParams* params = format != nullptr ? format->GetParams() : nullptr;
    const int versionIndex =
        document != nullptr && document->GetViewInfo() != nullptr ? document->GetViewInfo()->GetVersionIndex() : 0;
    for (const SystemInformation::Label& label :
         SystemInformation::GetLabels(params, format != nullptr ? format->GetDataTypeSet() : nullptr, versionIndex)) {
        CWnd* control = GetDlgItem(label.controlId);
        if (control == nullptr)
            continue;
        if (texts != nullptr)
            texts->SetControlTextWithSuffix(control, label.value);
        else
            control->SetWindowText(label.value);
    }
}

LRESULT CAdvancedPbxInfoFormView::OnLanguageChanged(WPARAM wParam, LPARAM)
{
    if (wParam == kLanguageShown)
        Fill();
    return 0;
}
