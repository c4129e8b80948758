/*
 * Keeps one tab page for each named LCR table and rebuilds the whole set from the cache instead of
 * patching single tabs. A change of the name item arrives in OnUpdate, which queues it during an
 * export and otherwise calls RebuildTabs; an activation without pages calls it too. The rebuild
 * announces the old pages as deactivated, removes them, adds the new ones and restores the
 * selection. On the way it switches the table controls of the form, found through the shared bind
 * group.
 */
#include "AdvancedLCRTabView.h"
#include "AdvancedLCRView.h"
#include "LcrScreenSupport.h"
#include "LcrTables.h"
#include "TavrelDoc.h"
#include "ViewMessages.h"

typedef CStdViewUpdateHint Hint;

IMPLEMENT_DYNCREATE(CAdvancedLCRTabView, CStdTabView)

BEGIN_MESSAGE_MAP(CAdvancedLCRTabView, CStdTabView)
    ON_MESSAGE(WM_STD_AFTER_ACTIVATE, OnAfterActivate)
END_MESSAGE_MAP()

CAdvancedLCRTabView::CAdvancedLCRTabView() { SetViewId(LcrViews::TabView); }

void CAdvancedLCRTabView::GetImportRows(CMsgUsrIPbxIImportRowArray& rows) { rows.AddId(LcrTables::ItemTableName); }

void CAdvancedLCRTabView::OnUpdate(CView* sender, LPARAM code, CObject* hintObject)
{
    CStdTabView::OnUpdate(sender, code, hintObject);
    if (hintObject == nullptr || !hintObject->IsKindOf(RUNTIME_CLASS(CStdViewUpdateHint)))
        return;
    Hint* hint = static_cast<Hint*>(hintObject);
    if (!hint->HasType(Hint::hintValueChanged))
        return;
    bool tables = false;
    for (int i = 0; i < hint->GetItems().GetSize() && !tables; ++i)
        tables = hint->GetItems()[i].m_item == LcrTables::ItemTableName;
    if (!tables)
        return;
    CTavrelDoc* document = GetTavrelDoc();
    if (document != nullptr && document->IsExporting()) {
        // During an export the tabs stay as they are, and sender, code and hint are queued for
        // later.
        QueuePendingUpdate(CStdViewUpdate(sender, code, hintObject));
        return;
    }
    RebuildTabs();
}

// The first activation finds item 109 cached already when another screen read it.
LRESULT CAdvancedLCRTabView::OnAfterActivate(WPARAM focus, LPARAM lParam)
{
    if (GetPageCount() == 0)
        RebuildTabs();
    return CStdTabView::OnAfterActivate(focus, lParam);
}

void CAdvancedLCRTabView::EnableTableControls(bool enable)
{
    _PbxViewInfo::CBind* group = GetBind();
    CView* form = group != nullptr ? group->FindView(LcrViews::Form, 0) : nullptr;
    if (ILcrTableControls* controls = dynamic_cast<ILcrTableControls*>(form))
        controls->EnableTableControls(enable);
}

void CAdvancedLCRTabView::RebuildTabs()
{
    CTavrelDoc* document = GetTavrelDoc();
    if (document == nullptr || document->GetUdbh() == nullptr || document->GetPbxFormat() == nullptr)
        return;
    // This is a page position, not a table row, and must be read before the tabs go. With position
    // 2 selected out of three pages and one table deleted, two pages remain, 2 is out of range and
    // position 0 is taken.
    const int selected = GetCurrentPage();
    for (int page = 0; page < GetPageCount(); ++page) {
        Hint leave;
        leave.AddType(Hint::hintDeactivateView);
        // The hint carries a pointer to the page, so this loop has to run before RemoveAllTabs.
        leave.m_deactivatedView = GetPage(page);
        document->UpdateAllViews(nullptr, 0, &leave);
    }
    RemoveAllTabs();
    CUdbhScreenCells cells(*document->GetUdbh(), *document->GetPbxFormat());
    int count = 0;
    for (int row = 0; row < cells.GetTypeCount(LcrTables::TypeTables); ++row) {
        CString name;
        if (!cells.GetText(LcrTables::ItemTableName, row, 0, name))
            continue;
        // Empty names get no tab, so positions and rows can differ: the names "A", "" and "B" give
        // pages 0 and 1 for the tables 0 and 2. That is why each page is told its row.
        if (!name.IsEmpty() && AddTab(row, name))
            ++count;
        if (count == 0)
            EnableTableControls(false);
        else if (count == 1)
            EnableTableControls(true);
    }
    if (GetPageCount() == 0)
        return;
    // The page left was deactivated above: selecting again asks nothing.
    const int page = selected >= 0 && selected < GetPageCount() ? selected : 0;
    SetActiveView(page);
    if (IsActive())
        OnPageSelected(page, false);
}

bool CAdvancedLCRTabView::AddTab(int table, const CString& name)
{
    if (!AddView(name, RUNTIME_CLASS(CAdvancedLCRView), CStdTabView::GetDocument(), nullptr, -1, -1))
        return false;
    // AddView appends, so the new page is the last view only until another one is added.
    CAdvancedLCRView* page = DYNAMIC_DOWNCAST(CAdvancedLCRView, GetPage(GetViewCount() - 1));
    if (page == nullptr)
        return false;
    page->SetTableIndex(table);
    page->SetTableName(name);
    return true;
}
