/*
 * Shows the rows of the numbering plan held by the document without keeping a copy of them. Row
 * count, text, tip and icon each start from GetPlan, so a missing document or plan leads to an
 * empty list and not to a stale pointer. The kind of a plan row doubles as the index of the one
 * column that row fills, and both text and icon lookups test it.
 */
#include "NumberingPlanCheckListView.h"
#include "NumberingPlan.h"
#include "PbxViewInfo.h"
#include "StdViewUpdateHint.h"
#include "TavrelDoc.h"
#include "TextIds.h"

IMPLEMENT_DYNCREATE(CNumberingPlanCheckListView, CStdListView)

CNumberingPlanCheckListView::CNumberingPlanCheckListView() {}

const CNumberingPlan* CNumberingPlanCheckListView::GetPlan()
{
    CTavrelDoc* document = GetTavrelDoc();
    return document ? document->GetNumberingPlan() : nullptr;
}

void CNumberingPlanCheckListView::OnUpdate(CView* sender, LPARAM hint, CObject* object)
{
    CStdListView::OnUpdate(sender, hint, object);
    // A dynamic_cast of a null object yields null, so updates sent without a hint object stop at
    // the next test.
    CStdViewUpdateHint* update = dynamic_cast<CStdViewUpdateHint*>(object);
    if (!update || !update->HasType(CStdViewUpdateHint::hintCheckNumberingPlan))
        return;
    const CNumberingPlan* plan = GetPlan();
    SetRowCount(plan ? plan->GetRowCount() : 0);
}

void CNumberingPlanCheckListView::AddPlanColumn(UINT caption, int imageList)
{
    CColumn column;
    column.m_captionId = caption;
    column.m_width = kColumnWidth;
    column.m_imageListId = imageList;
    AddColumn(column, true);
}

bool CNumberingPlanCheckListView::CreateColumns()
{
    AddPlanColumn(IDS_NUMBERING_PLAN_CONFLICTING_NUMBER, ImageListSingle);
    AddPlanColumn(IDS_NUMBERING_PLAN_REFERENCE, ImageListValues);
    return true;
}

int CNumberingPlanCheckListView::RefreshRows()
{
    const CNumberingPlan* plan = GetPlan();
    return plan ? plan->GetRowCount() : 0;
}

bool CNumberingPlanCheckListView::GetPlanText(CString& text, int row, int column)
{
    const CNumberingPlan* plan = GetPlan();
    // Row kind and column are compared directly: a row of kind 0 has text in column 0 only, and
    // one of kind 1 in column 1 only.
    if (!plan || plan->GetRowKind(row) != column)
        return false;
    return plan->GetRowText(text, row);
}

bool CNumberingPlanCheckListView::GetCellText(CString& text, int row, int listColumn)
{
    text.Empty();
    // The result is ignored because text is already empty: a cell that holds nothing still counts
    // as answered, with blank text. GetCellTipText passes the false on instead.
    GetPlanText(text, row, listColumn);
    return true;
}

bool CNumberingPlanCheckListView::GetCellTipText(CString& text, int item, int column)
{
    return GetPlanText(text, ItemToRow(item), column);
}

int CNumberingPlanCheckListView::GetCellImage(int item, int column)
{
    const CNumberingPlan* plan = GetPlan();
    const int row = ItemToRow(item);
    CColumn* col = GetDisplayColumn(column);
    CPbxViewInfo* registry = GetListViewInfo();
    // The null tests come first, since the kind can only be asked of an existing plan. A cell
    // outside the column of its row's kind gets -1, as does one without a column description or
    // view info.
    if (!plan || !col || !registry || plan->GetRowKind(row) != column)
        return -1;
    const int state = IsCellSelected(item, column) ? 1 : 0;
    const bool group = plan->GetRowKind(row) == 0;
    // A group row has no data type of its own, so it is looked up with PBX_NO_TYPE and kGroupIcon.
    // Other rows use their key as the data type and pass 0 for the icon value.
    const CTI_CFG_DATA_TYPE key = group ? PBX_NO_TYPE : static_cast<CTI_CFG_DATA_TYPE>(plan->GetRowKey(row));
    return registry->GetImageIndex(static_cast<EImageList>(col->m_imageListId), GetDataTypes(), key, state,
                                   group ? kGroupIcon : 0);
}

bool CNumberingPlanCheckListView::SortList(int, bool) { return false; }
