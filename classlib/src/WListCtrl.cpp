/*
 * Inserts items and sets texts in a list control with UTF-16 strings, by sending it the wide
 * messages directly. The InsertItem versions fill in defaults and end in the one that sends
 * LVM_INSERTITEMW.
 */
#include "tolbak/WListCtrl.h"

int CWListCtrl::InsertItem(const LVITEMW* item)
{
    return (int)SendMessage(LVM_INSERTITEMW, 0, (LPARAM)item);
}

int CWListCtrl::InsertItem(UINT mask, int index, const unsigned short* text, UINT state, UINT stateMask, int image,
                           LPARAM data)
{
    LVITEMW item = {};
    // The control reads only the fields named in mask.
    item.mask = mask;
    item.iItem = index;
    item.state = state;
    item.stateMask = stateMask;
    item.pszText = (LPWSTR)text;
    item.iImage = image;
    item.lParam = data;
    return InsertItem(&item);
}

int CWListCtrl::InsertItem(int index, const unsigned short* text)
{
    return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0);
}

BOOL CWListCtrl::SetItemText(int index, int subItem, const unsigned short* text)
{
    LVITEMW item = {};
    item.iSubItem = subItem;
    item.pszText = (LPWSTR)text;
    // The row travels in wParam, so iItem stays unset.
    return (BOOL)SendMessage(LVM_SETITEMTEXTW, (WPARAM)index, (LPARAM)&item);
}
