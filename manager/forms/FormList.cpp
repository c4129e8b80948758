#include "FormList.h"
#include "BindArray.h"
#include "StdSelection.h"

// The list classes join with the editable lists; until then a form has no list.
#if __has_include("StdListView.h") && __has_include("StdListCtrl.h")
#error "CFormList: write the list calls"
#else
CFormList CFormList::OfView(CStdListView* /*view*/) { return CFormList(nullptr, nullptr); }
CFormList CFormList::OfControl(CWnd* /*window*/) { return CFormList(nullptr, nullptr); }
CStdListView* CFormList::AsListView(CStdViewInterface* /*object*/) { return nullptr; }
int CFormList::GetSelectedRow() const { return -1; }
int CFormList::GetSelectedItem() const { return -1; }
int CFormList::ItemToRow(int /*item*/) const { return -1; }
int CFormList::GetItemCount() const { return 0; }
void CFormList::GetSelectedItemRows(CTI_CFG_ID /*item*/, CDWordArray& rows) const { rows.RemoveAll(); }
int CFormList::GetSelectedItemIndex(CTI_CFG_ID /*item*/) const { return -1; }
void CFormList::GetSelectedCells(CStdSelection& /*cells*/) const {}
void CFormList::GetSelectedRows(CDWordArray& rows) const { rows.RemoveAll(); }
void CFormList::GetDisplayedRows(CDWordArray& rows) const { rows.RemoveAll(); }
bool CFormList::AllowsEdit(CTI_CFG_ID /*item*/, CTI_CFG_DATA_TYPE /*type*/) const { return true; }
bool CFormList::GetRow(int, CTI_CFG_ID&, int&, int&, UINT&) const { return false; }
void CFormList::Attach(CTavrelDoc* /*document*/) const {}
bool CFormList::IsActive() const { return false; }
void CFormList::SetColumnImageLists() const {}
void CFormList::Activate() const {}
void CFormList::Deactivate() const {}
void CFormList::OnUpdate(CView*, LPARAM, CObject*) const {}
#endif

#if !(__has_include("StdListView.h") && __has_include("StdListCtrl.h"))
// No list view can be a member of a group yet.
CStdListView* _PbxViewInfo::CBind::FindListView(UINT /*function*/) { return nullptr; }
#endif
