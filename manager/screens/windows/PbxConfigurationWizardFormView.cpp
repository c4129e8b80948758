#include "PbxConfigurationWizardFormView.h"
#include "DBInterface.h"
#include "MainFrame.h"
#include "PbxViewInfo.h"
#include "StdSplitView.h"
#include "StdLdbh.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"
#include "ViewClassDirectory.h"

namespace {
using _PbxViewInfo::EView;
typedef CStdFormInterfaceControl Control;

enum : UINT { IconNext = 1858, IconBack = 1859, IconEnd = 1860, StyleIconButton = 7 };
// The bar's height on its template (dialog units), and the split bar above it (pixels).
constexpr int kBarHeightUnits = 26;
constexpr int kBarGap = 4;
// The language-change notice's code for a change of the shown language.
constexpr WPARAM kLanguageShown = 12;
CViewClassRegistration registration(RUNTIME_CLASS(CPbxConfigurationWizardFormView));
}  // namespace

IMPLEMENT_DYNCREATE(CPbxConfigurationWizardFormView, CStdEntryFormView)

BEGIN_MESSAGE_MAP(CPbxConfigurationWizardFormView, CStdEntryFormView)
    ON_BN_CLICKED(IDC_BACK, OnBack)
    ON_BN_CLICKED(IDC_NEXT, OnNext)
    ON_BN_CLICKED(IDC_END, OnEnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CPbxConfigurationWizardFormView::CPbxConfigurationWizardFormView()
    : CStdEntryFormView(static_cast<UINT>(IDD)), m_pageIndex(0), m_initialised(false), m_fitting(false)
{
}

void CPbxConfigurationWizardFormView::DoDataExchange(CDataExchange* exchange)
{
    CStdEntryFormView::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_NEXT, m_next);
    DDX_Control(exchange, IDC_END, m_end);
    DDX_Control(exchange, IDC_BACK, m_back);
}

// Showing a screen sends every window of the frame its initial update again: only the
// first one builds the buttons and shows the first screen.
void CPbxConfigurationWizardFormView::OnInitialUpdate()
{
    CStdEntryFormView::OnInitialUpdate();
    if (m_initialised)
        return;
    m_initialised = true;
    SetButtonTexts();
    AddButtonControls();
    ShowPage();
}

// The buttons' records: their icons and their enabled state.
void CPbxConfigurationWizardFormView::AddButtonControls()
{
    const struct {
        UINT controlId;
        UINT icon;
    } buttons[] = {{IDC_BACK, IconBack}, {IDC_NEXT, IconNext}, {IDC_END, IconEnd}};
    Control record;
    for (const auto& button : buttons) {
        record.SetKind(Control::EKindButton);
        record.m_controlId = button.controlId;
        record.AddFunction(Control::EFunctionDataState);
        record.m_exchangeMode = 1;
        record.m_windowClass = RUNTIME_CLASS(CStdButton);
        record.m_imageKind = StyleIconButton;
        record.m_imageId = button.icon;
        AddControl(record);
    }
    // The records take the windows attached above; the fill gives them their icons.
    CreateControls();
}

void CPbxConfigurationWizardFormView::SetButtonTexts()
{
    CStdLdbh* texts = AppLdbh();
    if (texts == nullptr)
        return;
    for (UINT id : {IDC_NEXT, IDC_BACK, IDC_END})
        if (CWnd* button = GetDlgItem(static_cast<int>(id)))
            texts->SetControlText(button);
}

void CPbxConfigurationWizardFormView::OnFormMessage(WPARAM code, LPARAM lParam)
{
    if (code == kLanguageShown)
        SetButtonTexts();
    CStdEntryFormView::OnFormMessage(code, lParam);
}

const EView* CPbxConfigurationWizardFormView::GetWizardViews()
{
    CTavrelDoc* document = GetTavrelDoc();
    CPbxViewInfo* registry = document != nullptr ? document->GetViewInfo() : nullptr;
    return registry != nullptr ? registry->GetWizardViews() : nullptr;
}

bool CPbxConfigurationWizardFormView::ShowPage()
{
    CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, GetParentFrame());
    CTavrelDoc* document = GetTavrelDoc();
    if (frame == nullptr)
        return false;
    const EView* views = GetWizardViews();
    if (views == nullptr)
        return frame->ShowView(document, _PbxViewInfo::EViewConfigurations);
    const bool shown = frame->ShowView(document, views[m_pageIndex]);
    FitBar();
    if (!shown)
        return false;
    if (views[m_pageIndex] == _PbxViewInfo::EViewNone)
        return false;
    CDBInterface::WriteGlobalInt(AppInDemoMode() ? "FirstTimeWizardDemo" : "FirstTimeWizard", 1);
    UpdateButtons();
    return true;
}

// The work split gives its last pane, this bar, what the screen above leaves, and each
// screen brings its own stored height: the bar takes the screen's height back to its own.
void CPbxConfigurationWizardFormView::FitBar()
{
    CStdSplitView* split = DYNAMIC_DOWNCAST(CStdSplitView, GetParent());
    if (m_fitting || split == nullptr || split->GetLayout()->GetPaneCount() != 2 ||
        split->GetLayout()->GetPaneWnd(1) != this)
        return;
    CRect bar(0, 0, 0, kBarHeightUnits);
    ::MapDialogRect(GetSafeHwnd(), &bar);
    CRect client;
    split->GetClientRect(&client);
    const int above = client.Height() - bar.Height() - kBarGap;
    if (above <= 0 || above == split->GetLayout()->GetPaneSize(0, true))
        return;
    m_fitting = true;
    split->GetLayout()->SetPaneSize(0, above);
    split->RecalcLayout();
    m_fitting = false;
}

void CPbxConfigurationWizardFormView::OnSize(UINT type, int cx, int cy)
{
    CStdEntryFormView::OnSize(type, cx, cy);
    if (m_initialised)
        FitBar();
}

void CPbxConfigurationWizardFormView::EnableButton(UINT controlId, bool enable)
{
    if (Control* record = GetControls()->FindControl(controlId))
        record->m_editable = enable;
    if (CWnd* button = GetDlgItem(static_cast<int>(controlId)))
        button->EnableWindow(enable);
}

// Back on every screen but the first; Next connects while the document is not ready,
// then moves on to every screen but the last.
void CPbxConfigurationWizardFormView::UpdateButtons()
{
    EnableButton(IDC_BACK, m_pageIndex > 0);
    CTavrelDoc* document = GetTavrelDoc();
    bool next = true;
    if (document != nullptr && document->IsReady()) {
        const EView* views = GetWizardViews();
        next = views != nullptr && views[m_pageIndex] != _PbxViewInfo::EViewNone &&
               views[m_pageIndex + 1] != _PbxViewInfo::EViewNone;
    }
    EnableButton(IDC_NEXT, next);
}

void CPbxConfigurationWizardFormView::OnBack()
{
    if (m_pageIndex <= 0)
        return;
    --m_pageIndex;
    if (!ShowPage())
        ++m_pageIndex;
}

void CPbxConfigurationWizardFormView::OnNext()
{
    CTavrelDoc* document = GetTavrelDoc();
    if (document == nullptr)
        return;
    if (!document->IsReady()) {
        document->Connect(true);
        UpdateButtons();
        return;
    }
    const EView* views = GetWizardViews();
    if (views == nullptr)
        return;
    const bool atEnd = m_pageIndex == -1 || views[m_pageIndex] == _PbxViewInfo::EViewNone;
    if (!atEnd)
        ++m_pageIndex;
    if (!ShowPage() && !atEnd)
        --m_pageIndex;
}

void CPbxConfigurationWizardFormView::OnEnd()
{
    if (CMainFrame* frame = DYNAMIC_DOWNCAST(CMainFrame, GetParentFrame()))
        frame->ClearView();
}
