// The caption strip above an editable list box: the caption and up to four small
// buttons (add, remove, up, down), which tell the list box as notices of the strip.
#pragma once
#include <xt.h>

class CStdBaseEditListBox;

class CStdEditGroup : public CStatic {
public:
    // Strip height and button width.
    static const int kHeight = 22;
    static const int kButtonWidth = 22;

    CStdEditGroup();
    virtual ~CStdEditGroup();

    virtual void Initialize(CStdBaseEditListBox* owner);
    virtual void RecalcLayout();
    // The button of a control id (5517 add to 5520 down), null when none.
    CXTButton* GetButton(UINT id);
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    CStdBaseEditListBox* m_owner;
    CXTButton m_buttons[4];  // ids 5517 to 5520
    CImageList m_images;
    CToolTipCtrl m_tips;
    CSize m_iconSize;
};
