// CComboBoxEx: the extended combo box, whose items carry images of an image list.
#pragma once
#include "afx/window.h"
#include "afx/gdi_imagelist.h"
#include "afx/controls.h"
#include <commctrl.h>

// The inline members send CBEM_ messages to the control, which holds the items itself; the object
// adds no data of its own. InsertItem, GetItem and SetItem exchange a COMBOBOXEXITEMA whose mask
// tells which fields count and whose iItem picks the item, -1 meaning the end on insertion.
// DeleteItem(int) hides the owner-draw DeleteItem of CComboBox.
class AFX_API CComboBoxEx : public CComboBox {
    DECLARE_DYNAMIC(CComboBoxEx)
public:
    CComboBoxEx() {}
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int InsertItem(const COMBOBOXEXITEMA* pCBItem) { return (int)SendMessage(CBEM_INSERTITEMA, 0, (LPARAM)pCBItem); }
    int DeleteItem(int iIndex) { return (int)SendMessage(CBEM_DELETEITEM, (WPARAM)iIndex); }
    BOOL GetItem(COMBOBOXEXITEMA* pCBItem) { return (BOOL)SendMessage(CBEM_GETITEMA, 0, (LPARAM)pCBItem); }
    BOOL SetItem(const COMBOBOXEXITEMA* pCBItem) { return (BOOL)SendMessage(CBEM_SETITEMA, 0, (LPARAM)pCBItem); }
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const { return CImageList::FromHandle((HIMAGELIST)SendMessage(CBEM_GETIMAGELIST)); }
    CComboBox* GetComboBoxCtrl() { return static_cast<CComboBox*>(CWnd::FromHandle((HWND)SendMessage(CBEM_GETCOMBOCONTROL))); }
    CEdit* GetEditCtrl() { return static_cast<CEdit*>(CWnd::FromHandle((HWND)SendMessage(CBEM_GETEDITCONTROL))); }
    DWORD GetExtendedStyle() const { return (DWORD)SendMessage(CBEM_GETEXTENDEDSTYLE); }
    // Just the bits set in dwExMask change; a mask of 0 applies dwExStyles as a whole. Returns the
    // previous styles.
    DWORD SetExtendedStyle(DWORD dwExMask, DWORD dwExStyles) { return (DWORD)SendMessage(CBEM_SETEXTENDEDSTYLE, dwExMask, (LPARAM)dwExStyles); }
};
