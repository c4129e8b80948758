// The edit of forms: every change is checked by the value exchange's rules for the
// edit's control record, and a refused change puts back the last accepted text and
// caret. As the in-cell editor of a list it also takes the clipboard keys.
#pragma once
#include <afx.h>
#include "StdEditInterface.h"

class CStdEdit : public CEdit, public CStdEditInterface {
    DECLARE_DYNCREATE(CStdEdit)
public:
    CStdEdit();
    virtual ~CStdEdit();

    CWnd* GetWnd() override { return this; }

protected:
    // Whether the edit serves a list view as its in-cell editor (clipboard keys).
    virtual bool IsListCellEditor() const;
    void PostNcDestroy() override;
    afx_msg void OnChange();
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void KeepSelection();

    bool m_controlHeld;
};
