// The editable list as a control on a form (a bound control of kind 9): the toolkit's
// list control joined with the list core. It selects whole rows and holds no texts;
// the form gives it the document and forwards its update hints.
#pragma once
#include "StdListCtrlInterface.h"

class CStdListCtrl : public CXTListCtrl, public CStdListCtrlInterface {
    DECLARE_DYNCREATE(CStdListCtrl)
public:
    // The list core's cell operations, not the control's own of the same names.
    using CStdListCtrlInterface::GetItemText;
    using CStdListCtrlInterface::HitTest;
    using CStdListCtrlInterface::RedrawItems;
    using CStdListCtrlInterface::GetColumn;

    explicit CStdListCtrl(bool mostDerived = true);
    virtual ~CStdListCtrl();

    void SetDocument(CTavrelDoc* document) { m_document = document; }
    CTavrelDoc* GetTavrelDoc() override { return m_document; }
    CWnd* GetWnd() override { return this; }

    bool InitializeColumns() override;
    bool IsRowSelection() override { return true; }
    bool IsEditorClosed() override { return true; }
    CListCtrl* GetListWnd() override { return this; }
    bool SubclassHeader(bool bBoldFont = false) override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override { CStdListCtrlInterface::DrawItem(draw); }

protected:
    afx_msg BOOL OnItemChanged(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnGetDispInfo(NMHDR* header, LRESULT* result);
    afx_msg BOOL OnColumnClick(NMHDR* header, LRESULT* result);
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnEnable(BOOL enable);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CTavrelDoc* m_document;
};
