// How a list follows the cache: update hints and link notices, the count of data rows,
// the item and row maps in the six list modes, the value lists and sorting.
#include "StdListCtrlInterface.h"
#include "BindArray.h"
#include "LinkMessages.h"
#include "ListItemMap.h"
#include "PbxDataTypeSet.h"
#include "PbxRestrictDataType.h"
#include "StdFormInterface.h"
#include "StdSelection.h"
#include "StdViewUpdateHint.h"
#include "Udbh.h"
#include <algorithm>

namespace {
const UINT kBindCompanion = 1;
const BYTE kAttributeDropExcluded = 0x40;
}  // namespace

// The list view bound under the companion function of the group; null when none.
CStdListCtrlInterface* CStdListCtrlInterface::FindCompanionList(_PbxViewInfo::CBind* bind)
{
    _PbxViewInfo::CBindFunction* members = bind ? bind->FindFunction(kBindCompanion) : nullptr;
    // Members without an object, or whose window is not a list view, are passed over; the first
    // match wins.
    for (int i = 0; members && i < members->GetSize(); ++i) {
        CStdBindableInterface* member = members->ElementAt(i)->m_object;
        if (member && dynamic_cast<CListView*>(member->GetWnd()))
            if (CStdListCtrlInterface* list = dynamic_cast<CStdListCtrlInterface*>(member))
                return list;
    }
    return nullptr;
}

void CStdListCtrlInterface::OnUpdate(CView* sender, LPARAM code, CObject* object)
{
    CStdViewInterface::OnUpdate(sender, code, object);
    // Either a document or a cache is enough to go on; the update is dropped only when both are
    // missing.
    if (!GetTavrelDoc() && !GetListUdbh())
        return;
    CStdViewUpdateHint* hint = dynamic_cast<CStdViewUpdateHint*>(object);
    if (!hint)
        return;
    bool repaint = false;
    CWnd* wnd = GetWnd();
    const bool window = wnd && wnd->GetSafeHwnd();
    if (hint->HasType(CStdViewUpdateHint::hintEnable) && window) {
        CWnd* parent = wnd->GetParent();
        // A list whose parent is a form leaves its enabled state alone here.
        if (!parent || !dynamic_cast<CStdFormInterface*>(parent)) {
            wnd->EnableWindow(hint->m_enable);
            repaint = true;
        }
    }
    if (hint->HasType(CStdViewUpdateHint::hintBusy) && window)
        wnd->SendMessage(kFrameSetBusy, hint->m_busy, 0);
    _PbxViewInfo::CBindArray* binds = GetBindArray();
    _PbxViewInfo::CBind* bind = binds ? binds->FindBind(GetBindId()) : nullptr;
    // A selection hint counts only for a list bound under the companion function. When this branch
    // is taken, a value change carried by the same hint is not looked at.
    if (hint->HasType(CStdViewUpdateHint::hintSelectionChanged) && bind && bind->Contains(this, kBindCompanion)) {
        SelectCells(hint->m_selection);
    } else if (hint->HasType(CStdViewUpdateHint::hintValueChanged)) {
        // A hint without items means that anything may have changed. Otherwise the list reacts
        // only if one of the named items is among its import rows.
        bool reads = hint->m_items.GetSize() == 0;
        for (int i = 0; !reads && i < hint->m_items.GetSize(); ++i)
            for (int j = 0; !reads && j < m_importRows.GetSize(); ++j)
                reads = m_importRows[j].m_item == hint->m_items[i].m_item;
        if (reads) {
            OnItemsChanged(hint->m_items);
            if (hint->HasType(CStdViewUpdateHint::hintUndoRedo) && hint->m_items.GetSize() > 0)
                SelectRow(hint->m_items[0].m_row);
        }
    }
    if (repaint && window)
        wnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

void CStdListCtrlInterface::OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam)
{
    CStdViewInterface::OnPbxNotification(kind, notice, wParam, lParam);
    if (kind != 0 || static_cast<UINT>(notice) != WM_LINK_READ_ITEMS_DONE)
        return;
    // The columns are set up once the link has read its items. The closing step is posted, so it
    // runs after this notice has been dealt with.
    InitializeColumns();
    SetColumnImageLists();
    if (CWnd* wnd = GetWnd())
        if (wnd->GetSafeHwnd())
            wnd->PostMessage(kAfterInitialUpdate, 0, 0);
}

void CStdListCtrlInterface::OnItemsChanged(const CPbxCfgItemInfoArray& cells)
{
    if (!m_bActive)
        return;
    // The count comes first: SetRowCount refills m_itemMap, and BuildValueLists below walks that
    // map.
    SetRowCount(RefreshRows());
    CListCtrl* list = GetListWnd();
    const bool window = list && list->GetSafeHwnd();
    if (m_nRowMode == 1) {
        BuildRowMap();
        BuildValueLists();
        if (window) {
            list->RedrawItems(0, static_cast<int>(m_rows.size()) - 1);
            list->UpdateWindow();
        }
        return;
    }
    if (m_bDataColumns && !m_bDataColumnsBuilt)
        RebuildColumns();
    if (!GetListUdbh())
        return;
    // These modes are redrawn as a whole, without looking at which cells changed.
    if (m_nListMode >= 1 && m_nListMode <= 5) {
        if (window) {
            list->RedrawItems(0, list->GetItemCount());
            list->UpdateWindow();
        }
        return;
    }
    BuildRowMap();
    BuildValueLists();
    if (m_rowSourceItem != 0)
        return;
    // No cells named means that all may have changed, so every item is redrawn.
    if (cells.GetSize() == 0) {
        RedrawItems(0, GetControlItemCount() - 1);
        return;
    }
    std::vector<int> done;
    for (int i = 0; i < cells.GetSize(); ++i) {
        const CPbxCfgItemInfo& cell = cells[i];
        if (cell.m_item == 0 || !HasDataInfo(cell.m_item))
            continue;
        // Each row is redrawn once however many of its cells changed: cells in rows 4, 4 and 7
        // give two redraws.
        if (std::find(done.begin(), done.end(), cell.m_row) != done.end())
            continue;
        done.push_back(cell.m_row);
        const int item = RowToItem(cell.m_row);
        if (item >= 0)
            RedrawItems(item, item);
    }
}

int CStdListCtrlInterface::RefreshRows()
{
    // The sources are tried in order: import rows, the row map of modes 1 and 2, a restricted row
    // type, a list held in the cache, and last the highest row in use. The answer -1 means that no
    // count can be told; SetRowCount shows that as 0 items.
    if (!m_bActive)
        return -1;
    if (m_nRowMode == 1)
        return static_cast<int>(m_rows.size());
    CUdbh* udbh = GetListUdbh();
    if (!udbh)
        return -1;
    if (m_nListMode == 1 || m_nListMode == 2) {
        BuildRowMap();
        return static_cast<int>(m_rowMap.size());
    }
    if (CPbxRestrictDataType* rows = FindRestricted(m_rowDataType))
        return rows->GetIndexCount(GetDataTypes());
    if (m_rowSourceItem != 0) {
        if (!FindRestricted(udbh->GetValueDataType(m_rowSourceItem)))
            return -1;
        std::vector<long> values;
        if (!ReadIntList(m_rowSourceItem, m_rowSourceRow, m_rowSourceColumn, values))
            return -1;
        return static_cast<int>(values.size());
    }
    return GetRowCount();
}

// The longest column decides: if the highest rows of two columns' items are 3 and 7, the list has
// 8 rows. Columns without data info do not count, and with none at all the result is 0.
int CStdListCtrlInterface::GetRowCount()
{
    CUdbh* udbh = GetListUdbh();
    int count = 0;
    for (int i = 0; udbh && i < m_columns.GetSize(); ++i) {
        const CDataInfo* info = GetDataInfo(m_columns.GetColumn(i)->m_dataInfo);
        if (info && info->m_item)
            count = std::max(count, udbh->GetMaxRow(info->m_item) + 1);
    }
    return count;
}

void CStdListCtrlInterface::SetRowCount(int count)
{
    // Kept from before the change, so that the end of the method can tell a first fill from a
    // later update.
    const int oldCount = GetControlItemCount();
    int n = std::max(count, 0);
    if (m_rowDataType != 255) {
        m_itemMap.clear();
        if (CPbxRestrictDataType* rows = FindRestricted(m_rowDataType)) {
            const CPbxDataTypeSet* types = GetDataTypes();
            CString text;
            // Only values that Format accepts get an item: if it refuses 2 out of 0 to 4, the map
            // becomes 0, 1, 3, 4.
            for (int v = 0; v < rows->GetCount(types); ++v)
                if (rows->Format(types, text, v, false))
                    m_itemMap.push_back(v);
        }
    } else if (m_rowSourceItem != 0) {
        CUdbh* udbh = GetListUdbh();
        std::vector<long> values;
        if (udbh && FindRestricted(udbh->GetValueDataType(m_rowSourceItem)) &&
            ReadIntList(m_rowSourceItem, m_rowSourceRow, m_rowSourceColumn, values)) {
            m_itemMap.assign(values.begin(), values.end());
            // The list just read sets the count, in place of the one passed in, so that count and
            // map agree.
            n = static_cast<int>(values.size());
        }
    } else {
        ListItemMap::Follow(m_itemMap, count);
    }
    // The extra item for appending follows the data rows and has no entry in m_itemMap, so the
    // control can hold one item more than the map.
    if (m_functions.Has(FunctionAppendItem))
        ++n;
    CListCtrl* list = GetListWnd();
    // LVSICF_NOSCROLL keeps the scroll position when the count changes.
    if (list && list->GetSafeHwnd())
        list->SetItemCountEx(n, LVSICF_NOSCROLL);
    // The map may have been refilled in its natural order above, so the remembered sort is applied
    // again.
    if (m_bSorted)
        Sort(m_nSortColumn, m_bSortDescending);
    // A list that goes from empty to filled gets its first item selected, and the other views are
    // told.
    if (oldCount == 0 && n > 0) {
        SelectSingleItem(0);
        OnSelectionChanged();
    }
}

void CStdListCtrlInterface::BuildRowMap()
{
    if (!GetBind())
        return;
    // Emptied before anything is read: apart from a missing bind, which keeps the old map, a
    // failure leaves no rows rather than outdated ones.
    m_rowMap.clear();
    CColumn* first = GetDisplayColumn(0);
    CUdbh* udbh = GetListUdbh();
    if (!first || !udbh)
        return;
    const CDataInfo* info = GetDataInfo(first->m_dataInfo);
    const CTI_CFG_ID item = first->m_item;
    const CPbxDataTypeSet* types = GetDataTypes();
    const CTI_CFG_DATA_TYPE vt = info ? udbh->GetValueDataType(info->m_item) : 255;
    CPbxDataType* type = types && vt != 255 ? types->Find(info->m_item, vt) : nullptr;
    _PbxViewInfo::CBind* bind = GetBind();
    CStdListCtrlInterface* companion = FindCompanionList(bind);
    // The row selected in the companion list picks which row of the first column's item is read,
    // so this list shows the details of that selection. Without a companion it is row 0.
    const int companionRow = companion ? companion->GetSelectedRow() : 0;
    std::vector<long> list;
    const bool read = ReadIntList(item, companionRow, 0, list);
    bool built = false;
    // Modes 1 and 3 offer the values not yet held. With the accepted values 0 to 5 and a held list
    // of 2 and 4, the map becomes 0, 1, 3, 5.
    if (m_nListMode == 1 || m_nListMode == 3) {
        CPbxRestrictDataType* restricted = dynamic_cast<CPbxRestrictDataType*>(type);
        if (read && restricted) {
            CString text;
            const int wanted = restricted->GetIndexCount(types);
            // The scan stops as soon as the index count is reached, so values beyond it are not
            // formatted.
            for (int v = 0; v < restricted->GetCount(types) && static_cast<int>(m_rowMap.size()) < wanted; ++v)
                if (restricted->Format(types, text, v, false))
                    m_rowMap.push_back(v);
            for (long held : list)
                m_rowMap.erase(std::remove(m_rowMap.begin(), m_rowMap.end(), static_cast<int>(held)), m_rowMap.end());
            built = true;
        }
    } else if (m_nListMode == 2 || m_nListMode == 5) {
        // Modes 2 and 5 show the values that are held. Excluded ones are taken out and the shorter
        // list is written back without a notice and without a record. Any other mode leaves the
        // map empty.
        if (read) {
            bool changed = false;
            DropExcluded(item, list, &changed);
            if (changed)
                WriteIntList(item, companionRow, 0, list, false, true, false);
            m_rowMap.assign(list.begin(), list.end());
            built = true;
        }
    }
    if (built) {
        // The column's first row skips leading entries. The number is kept within the map: a first
        // row of 5 on a map of 3 entries drops 3, and a negative one drops none.
        const int drop = std::min(static_cast<int>(m_rowMap.size()), std::max(first->m_firstRow, 0));
        m_rowMap.erase(m_rowMap.begin(), m_rowMap.begin() + drop);
    }
}

void CStdListCtrlInterface::BuildValueLists()
{
    for (int c = 0; c < m_columns.GetSize(); ++c) {
        CColumn& col = *m_columns.GetColumn(c);
        if (col.m_drawKind != DrawKindValueList)
            continue;
        if (!GetBind() || !GetListUdbh())
            return;
        col.m_valueLists.clear();
        // Entry i belongs to m_itemMap[i], so the lists must be built again whenever the map
        // changes or is reordered.
        for (size_t i = 0; i < m_itemMap.size(); ++i) {
            std::vector<long> values;
            // A failed read ends the whole build and can leave this column with fewer lists than
            // the map has entries; the getters therefore test the index against the size.
            if (!ReadIntList(col.m_item, m_itemMap[i], 0, values))
                return;
            bool changed = false;
            DropExcluded(col.m_item, values, &changed);
            if (changed)
                WriteIntList(col.m_item, m_itemMap[i], 0, values, false, true, false);
            const int drop = std::min(static_cast<int>(values.size()), std::max(col.m_firstRow, 0));
            col.m_valueLists.push_back(std::vector<int>(values.begin() + drop, values.end()));
        }
    }
}

void CStdListCtrlInterface::GetRowOrder(CDWordArray& rows)
{
    rows.RemoveAll();
    // Modes 1 to 5 take their order from m_rowMap, the others from m_itemMap. ToggleCellCheck uses
    // this to visit the other rows of an exclusive item.
    if (m_nListMode >= 1 && m_nListMode <= 5) {
        for (int row : m_rowMap)
            rows.Add(static_cast<DWORD>(row));
        return;
    }
    for (int row : m_itemMap)
        rows.Add(static_cast<DWORD>(row));
}

void CStdListCtrlInterface::Sort(int column, bool descending)
{
    CBaseArray<int, int> selected;
    GetSelectedRows(selected);
    // Each row's text is read once, through the map as it stands before the sort.
    std::vector<CString> texts(m_itemMap.size());
    for (size_t i = 0; i < m_itemMap.size(); ++i)
        GetItemText(texts[i], static_cast<int>(i), column);
    ListItemMap::Sort(m_itemMap, texts, [this, column](int a, int b) { return CompareCells(a, b, column); },
                      descending);
    // Both follow the sort, because the value lists run parallel to m_itemMap in its new order.
    BuildRowMap();
    BuildValueLists();
    CListCtrl* list = GetListWnd();
    if (list && list->GetSafeHwnd()) {
        list->RedrawItems(0, list->GetItemCount() - 1);
        list->UpdateWindow();
    }
    SelectItems(selected);
    // Remembered so that SetRowCount can repeat the sort after it has refilled the map.
    m_bSortDescending = descending;
    m_nSortColumn = column;
    m_bSorted = true;
    OnSelectionChanged();
}

void CStdListCtrlInterface::Resort()
{
    CXTListCtrlBase* base = dynamic_cast<CXTListCtrlBase*>(GetWnd());
    // The control keeps an ascending flag while Sort expects a descending one, hence the negation.
    if (base)
        Sort(base->GetSortedCol(), !base->GetAscending());
}
