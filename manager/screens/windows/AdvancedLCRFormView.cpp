/*
 * Adapts the general time interval form to the LCR screen by giving it this dialog's control ids
 * and adding two buttons that create and delete tables. Adding and deleting intervals stays with
 * the base class, which reaches the time table through FindTable. That search goes by way of the
 * bind group to the tab view, then to its current page and that page's first pane.
 */
#include "AdvancedLCRFormView.h"
#include "AdvancedLCRTableCommands.h"
#include "AdvancedLCRView.h"
#include "BindArray.h"
#include "LcrRuleStore.h"
#include "StdTabView.h"
#include "TavrelDoc.h"
#include "TimeIntervalTable.h"
#include "ViewClassDirectory.h"

namespace {
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedLCRFormView));
typedef CStdFormInterfaceControl Control;
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedLCRFormView, CTimeIntervalFormView)

const CTimeIntervalFormView::CLayout CAdvancedLCRFormView::kLayout = {
    IDD, LcrViews::TimeTable, IDC_WEEKDAY, IDC_INITIAL_TIME, IDC_FINAL_TIME, IDC_ADD, IDC_DELETE,
    "LCRDay", "LCRInitialHour", "LCRInitialMinute", "LCRFinalHour", "LCRFinalMinute",
};

CAdvancedLCRFormView::CAdvancedLCRFormView() : CTimeIntervalFormView(kLayout)
{
    SetViewId(LcrViews::Form);
}

void CAdvancedLCRFormView::DoDataExchange(CDataExchange* exchange)
{
    CTimeIntervalFormView::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_CREATE_TAB, m_createTab);
    DDX_Control(exchange, IDC_DELETE_TAB, m_deleteTab);
}

// "Create new tab" stays usable without a table; the rest follows whether one exists.
void CAdvancedLCRFormView::AddControls()
{
    AddButtonControl(IDC_CREATE_TAB, false);
    AddIntervalControls({IDC_DELETE_TAB, IDC_DELETE, IDC_ADD},
                        {IDC_GROUP, IDC_INITIAL_CAPTION, IDC_FINAL_CAPTION, IDC_DAY_CAPTION}, CLcrRuleStore::TypeWeekdays,
                        true);
}

bool CAdvancedLCRFormView::BuildControls()
{
    // The base class builds its controls before the two icons are set. SetUpButton works on the
    // button members that DoDataExchange attaches to the dialog's controls.
    CTimeIntervalFormView::BuildControls();
    SetUpButton(m_createTab, IconCreateTab);
    SetUpButton(m_deleteTab, IconDeleteTab);
    return true;
}

void CAdvancedLCRFormView::GetImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    rows.AddId(ItemTableNames);
}

// IDC_CREATE_TAB is left out on purpose of this list: with no table left, it is the way to get one
// again. Ids without a window in the dialog are skipped.
void CAdvancedLCRFormView::EnableTableControls(bool enable)
{
    for (UINT id : {IDC_DELETE_TAB, IDC_DELETE, IDC_ADD, IDC_GROUP, IDC_INITIAL_CAPTION, IDC_FINAL_CAPTION,
                    IDC_DAY_CAPTION, IDC_WEEKDAY, IDC_INITIAL_TIME, IDC_FINAL_TIME})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(enable);
}

// The time table of the selected tab: the form stands below all tabs.
ITimeIntervalTable* CAdvancedLCRFormView::FindTable()
{
    _PbxViewInfo::CBindArray* binds = GetBindArray();
    _PbxViewInfo::CBind* bind = binds != nullptr ? binds->FindBind(GetBindId()) : nullptr;
    // The search stops at the first group member that has a tab view. No bind, no tab view or no
    // pages gives null, so callers must expect to have no table.
    CStdTabView* tabs = nullptr;
    for (int i = 0; bind != nullptr && tabs == nullptr && i < bind->GetSize(); ++i)
        if (CStdBindableInterface* member = bind->ElementAt(i)->FindByView(LcrViews::TabView))
            tabs = DYNAMIC_DOWNCAST(CStdTabView, member->GetWnd());
    if (tabs == nullptr || tabs->GetPageCount() == 0)
        return nullptr;
    CAdvancedLCRView* page = DYNAMIC_DOWNCAST(CAdvancedLCRView, tabs->GetPage(tabs->GetCurrentPage()));
    // The pane is a window pointer and ITimeIntervalTable a separate interface, so this needs the
    // C++ cast; DYNAMIC_DOWNCAST handles only classes derived from CObject. Pane 0 must stay the
    // time table.
    return page != nullptr ? dynamic_cast<ITimeIntervalTable*>(page->GetLayout()->GetPaneWnd(0)) : nullptr;
}

// Clicks on the two tab buttons are finished here and return true, so the base class does not see
// them. Other controls, other notifications and clicks without a document go on to the base class.
bool CAdvancedLCRFormView::OnButtonCommand(Control& record, WPARAM wParam, LPARAM lParam)
{
    CTavrelDoc* document = GetTavrelDoc();
    if (HIWORD(wParam) == BN_CLICKED && document != nullptr && record.m_controlId == IDC_CREATE_TAB) {
        AdvancedLCRTableCommands::CreateTable(this, *document);
        return true;
    }
    if (HIWORD(wParam) == BN_CLICKED && document != nullptr && record.m_controlId == IDC_DELETE_TAB) {
        AdvancedLCRTableCommands::DeleteTable(this, *document);
        return true;
    }
    return CTimeIntervalFormView::OnButtonCommand(record, wParam, lParam);
}
