// The in-place editor that an editable list box opens over an entry: the forms' item
// edit joined with their edit check, so that the entry is checked as it is typed by
// the rules of the box's bound item, and a refused change puts back the last
// accepted text and caret.
#pragma once
#include "StdBaseItemEdit.h"
#include "StdEditInterface.h"

class CStdItemEdit : public CStdBaseItemEdit, public CStdEditInterface {
public:
    CStdItemEdit(CWnd* parent, const RECT& rect, const CString& text, DWORD browseStyle, BOOL selfDeleting);
    virtual ~CStdItemEdit();

    CWnd* GetWnd() override { return this; }
    // The record whose functions and item check the text (the list box's own).
    void SetRecord(const CStdFormInterfaceControl& record) { m_ownRecord = record; }

protected:
    void PostNcDestroy() override;
    afx_msg void OnChange();
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The caret where the user left it, so that a refused change restores it there.
    void KeepSelection();
};
