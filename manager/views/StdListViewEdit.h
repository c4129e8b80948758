// The edit that opens inside a text or number cell of a list view. It is the forms'
// bound edit with two changes: the list view sees every message first (so that Tab,
// Enter, the arrows and the loss of focus move between cells or close the editor),
// and a click into it does not activate the frame.
#pragma once
#include "StdEdit.h"

class CStdListViewEdit : public CStdEdit {
    DECLARE_DYNCREATE(CStdListViewEdit)
public:
    CStdListViewEdit() {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsListCellEditor() const override { return true; }
    afx_msg int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    DECLARE_MESSAGE_MAP()
};
