// A list control whose items are inserted and changed with UTF-16 text, whatever
// the code page of the program.
#pragma once
#include "tolbak/export.h"
#include <afx/listctrl.h>

class TOLBAK_API CWListCtrl : public CListCtrl
{
public:
    using CListCtrl::InsertItem;
    using CListCtrl::SetItemText;

    // The new index, or -1.
    int InsertItem(const LVITEMW* item);
    int InsertItem(UINT mask, int index, const unsigned short* text, UINT state, UINT stateMask, int image,
                   LPARAM data);
    int InsertItem(int index, const unsigned short* text);
    BOOL SetItemText(int index, int subItem, const unsigned short* text);
};
