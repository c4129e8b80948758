/*
 * Gives a form one handle on a list that may be absent, so callers need not test a pointer first.
 * The factories hand the constructor one object in two roles, the list interface for queries and
 * commands and the window that Attach needs. Calls pass straight through to the list; without one,
 * commands do nothing and queries give a neutral answer, such as -1 for an index or 0 for a count.
 * FindListView is the separate step that picks a list view from the objects bound to a function.
 */
#include "FormList.h"
#include "BindArray.h"
#include "StdListCtrl.h"
#include "StdListView.h"
#include "StdSelection.h"
#include "TavrelDoc.h"

namespace {

void Copy(const CBaseArray<int, int>& from, CDWordArray& to)
{
    // Earlier content is dropped, so the result holds the source indexes alone and in their order.
    // An index of -1 would be stored as 0xFFFFFFFF and turns back into -1 when the reader casts it
    // to int.
    to.RemoveAll();
    for (int i = 0; i < from.GetSize(); ++i)
        to.Add(static_cast<DWORD>(*from.ElementAt(i)));
}

} // namespace

CFormList CFormList::OfControl(CWnd* window)
{
    // A null window and a window of another class both give null here, and so a CFormList whose
    // Exists is false.
    CStdListCtrl* control = dynamic_cast<CStdListCtrl*>(window);
    return CFormList(control, control);
}

int CFormList::GetSelectedRow() const { return m_list != nullptr ? m_list->GetSelectedRow() : -1; }

int CFormList::GetSelectedItem() const { return m_list != nullptr ? m_list->GetSelectedItem() : -1; }

int CFormList::ItemToRow(int item) const { return m_list != nullptr ? m_list->ItemToRow(item) : -1; }

int CFormList::GetItemCount() const
{
    CListCtrl* window = m_list != nullptr ? m_list->GetListWnd() : nullptr;
    // The count is asked of the window itself, so a list whose window is not created yet counts as
    // empty.
    return window != nullptr && window->GetSafeHwnd() != nullptr ? window->GetItemCount() : 0;
}

void CFormList::GetSelectedItemRows(CTI_CFG_ID item, CDWordArray& rows) const
{
    rows.RemoveAll();
    if (m_list == nullptr)
        return;
    CBaseArray<int, int> selected;
    m_list->GetSelectedItemRowsOf(item, selected);
    Copy(selected, rows);
}

int CFormList::GetSelectedItemIndex(CTI_CFG_ID item) const
{
    return m_list != nullptr ? m_list->GetSelectedItemIndex(item) : -1;
}

void CFormList::GetSelectedCells(CStdSelection& cells) const
{
    // Unlike the row queries, this leaves the caller's selection as it was when there is no list.
    if (m_list != nullptr)
        m_list->GetSelectedCells(cells);
}

void CFormList::GetSelectedRows(CDWordArray& rows) const
{
    rows.RemoveAll();
    if (m_list == nullptr)
        return;
    CBaseArray<int, int> selected;
    m_list->GetSelectedRows(selected);
    Copy(selected, rows);
}

void CFormList::GetDisplayedRows(CDWordArray& rows) const
{
    rows.RemoveAll();
    if (m_list != nullptr)
        m_list->GetRowOrder(rows);
}

bool CFormList::AllowsEdit(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type) const
{
    return m_list == nullptr || !m_list->HasDataInfo(item) || m_list->CanEditItem(item, type, true);
}

bool CFormList::GetRow(int index, CTI_CFG_ID& item, int& row, int& column, UINT& textId) const
{
    CStdListCtrlInterface::CRow description;
    // On false the outputs keep the caller's values, so callers set them beforehand.
    if (m_list == nullptr || index < 0 || !m_list->GetRow(index, description))
        return false;
    item = description.m_item;
    row = description.m_row;
    column = description.m_column;
    textId = description.m_captionId;
    return true;
}

void CFormList::Attach(CTavrelDoc* document) const
{
    if (CStdListCtrl* control = dynamic_cast<CStdListCtrl*>(m_control))
        control->SetDocument(document);
}

bool CFormList::IsActive() const { return m_list != nullptr && m_list->IsActive(); }

void CFormList::SetColumnImageLists() const
{
    if (m_list != nullptr)
        m_list->SetColumnImageLists();
}

void CFormList::Activate() const
{
    if (m_list != nullptr)
        m_list->Activate();
}

void CFormList::Deactivate() const
{
    if (m_list != nullptr)
        m_list->Deactivate();
}

void CFormList::OnUpdate(CView* sender, LPARAM code, CObject* hint) const
{
    if (m_list != nullptr)
        m_list->OnUpdate(sender, code, hint);
}

// The list views are the form lists' windows.
CFormList CFormList::OfView(CStdListView* view) { return CFormList(view, view); }
CStdListView* CFormList::AsListView(CStdViewInterface* object) { return dynamic_cast<CStdListView*>(object); }
CStdListView* _PbxViewInfo::CBind::FindListView(UINT function)
{
    CBindFunction* members = FindFunction(function);
    // The first bound object that is a list view wins, and a function without bindings skips the
    // loop.
    for (int i = 0; members != nullptr && i < members->GetSize(); ++i)
        if (CStdListView* view = dynamic_cast<CStdListView*>(members->ElementAt(i)->m_object))
            return view;
    return nullptr;
}
