// A list box that draws its entries in the toolkit's colours and font, without
// flicker. Owner drawing needs the styles from creation on: a box created by the
// program gets them at once, a subclassed box of a dialog template is made anew with
// them in its set-up.
#pragma once
#include <afx.h>

class CStdListBox : public CListBox {
    DECLARE_DYNAMIC(CStdListBox)
public:
    CStdListBox();
    virtual ~CStdListBox();

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    // The set-up once the window exists; true when it ran now.
    virtual bool OnSetUp();
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg LRESULT OnRestyle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

    // Makes the subclassed window anew with the owner-draw styles, keeping its place,
    // entries and item data.
    bool RecreateOwnerDrawn();

    bool m_setFont;
    bool m_setUpPending;
    // Created by the program (PreCreateWindow ran), not subclassed from a template.
    bool m_createdHere;
};
