// What a form asks of a list: its companion list view, the list bound under function 1
// of its group, or a list control embedded in the form. A CFormList without a list
// answers as a list with nothing selected.
#pragma once
#include "PbxTypes.h"
#include <afx.h>

class CObject;
class CStdListCtrlInterface;
class CStdListView;
class CStdViewInterface;
class CStdSelection;
class CTavrelDoc;
class CView;

class CFormList {
public:
    static CFormList OfView(CStdListView* view);
    // The object as a list view (a form list is its own companion list); null when it is none.
    static CStdListView* AsListView(CStdViewInterface* object);
    // An embedded list control (a CStdListCtrl); none for any other window.
    static CFormList OfControl(CWnd* window);

    bool Exists() const { return m_list != nullptr; }
    int GetSelectedRow() const;
    int GetSelectedItem() const;
    int ItemToRow(int item) const;
    int GetItemCount() const;
    void GetSelectedItemRows(CTI_CFG_ID item, CDWordArray& rows) const;
    int GetSelectedItemIndex(CTI_CFG_ID item) const;
    void GetSelectedCells(CStdSelection& cells) const;
    void GetSelectedRows(CDWordArray& rows) const;
    void GetDisplayedRows(CDWordArray& rows) const;
    // The list lets a control of the item be enabled: it shows no such item, or its
    // selection has something of the item to edit.
    bool AllowsEdit(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type) const;
    // The row description of a data row: the cell it shows and its caption's text id.
    bool GetRow(int index, CTI_CFG_ID& item, int& row, int& column, UINT& textId) const;

    // An embedded list control joins the form's document.
    void Attach(CTavrelDoc* document) const;
    bool IsActive() const;
    void SetColumnImageLists() const;
    void Activate() const;
    void Deactivate() const;
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) const;

private:
    CFormList(CStdListCtrlInterface* list, CWnd* control) : m_list(list), m_control(control) {}

    CStdListCtrlInterface* m_list;
    CWnd* m_control;
};
