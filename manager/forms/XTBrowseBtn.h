// The small button at the right end of a browse edit: it takes the last pixels of
// the edit's place and opens the edit's folder dialog, file dialog or menu.
#pragma once
#include <xt.h>

class CStdBaseBrowseEdit;

class CXTBrowseBtn : public CXTButton {
public:
    explicit CXTBrowseBtn(int gap = 2);
    virtual ~CXTBrowseBtn();

    // Shrinks the edit and creates the button beside it; false for a style that has
    // no button.
    virtual bool CreateBrowseButton(CStdBaseBrowseEdit* edit, const CRect& editRect, DWORD style, UINT id,
                                    UINT menuId, int subMenu);
    // The button's icon; the button destroys it.
    void SetBrowseIcon(HICON icon);

protected:
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()

    int m_gap;
    DWORD m_style;
    CStdBaseBrowseEdit* m_edit;
    UINT m_menuId;
    int m_subMenu;
    HICON m_icon;
};
