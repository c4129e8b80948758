/*
 * Places a button at the right end of an edit field and passes its clicks to the field's OnBrowse.
 * The icon of the menu style must be set before CreateBrowseButton, which hands it to the button
 * only once. The edit field is held by plain pointer and has to outlive the clicks.
 */
#include "XTBrowseBtn.h"
#include "ItemEditNotice.h"
#include "StdBaseBrowseEdit.h"

BEGIN_MESSAGE_MAP(CXTBrowseBtn, CXTButton)
ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CXTBrowseBtn::CXTBrowseBtn(int gap) : m_gap(gap), m_style(BrowseStyleNone), m_edit(nullptr), m_menuId(0), m_subMenu(0), m_icon(NULL) {}

CXTBrowseBtn::~CXTBrowseBtn()
{
    if (m_icon)
        DestroyIcon(m_icon);
}

// The button owns the icon from here on and destroys it on replacement or in the destructor, so
// the caller must not destroy it.
void CXTBrowseBtn::SetBrowseIcon(HICON icon)
{
    if (m_icon)
        DestroyIcon(m_icon);
    m_icon = icon;
}

bool CXTBrowseBtn::CreateBrowseButton(CStdBaseBrowseEdit* edit, const CRect& editRect, DWORD style, UINT id,
                                      UINT menuId, int subMenu)
{
    m_style = style;
    m_edit = edit;
    m_menuId = menuId;
    m_subMenu = subMenu;
    // An unknown style leaves the edit field at its full width and creates no window.
    if (style != BrowseStyleFolder && style != BrowseStyleFile && style != BrowseStyleMenu)
        return false;
    // The edit field gives up the button's width plus the gap. With a rectangle from 0 to 200, a
    // scroll bar width of 17 and a gap of 2, the button covers 183 to 200 and the field becomes
    // 181 wide.
    const int width = xtAfxData.cxVScroll;
    CRect buttonRect(editRect.right - width, editRect.top, editRect.right, editRect.bottom);
    edit->MoveWindow(editRect.left, editRect.top, editRect.Width() - width - m_gap, editRect.Height());
    // The toolkit draws the button (owner-drawn from the start: a button's type cannot
    // change once it exists).
    DWORD buttonStyle = WS_CHILD | WS_TABSTOP | BS_CENTER | BS_VCENTER | BS_OWNERDRAW;
    if (edit->IsWindowVisible())
        buttonStyle |= WS_VISIBLE;
    CString text;
    if (style == BrowseStyleMenu)
        buttonStyle |= BS_ICON;
    else
        text.LoadString(4565);
    if (!Create(text, buttonStyle, buttonRect, edit->GetParent(), id))
        return false;
    if (style == BrowseStyleMenu && m_icon)
        SetIcon(CSize(10, 10), m_icon, NULL, FALSE);
    else
        SetFont(&xtAfxData.font);
    // Puts the button right behind the edit field in the Z order, so that Tab goes from the field
    // to its button.
    SetWindowPos(edit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The enabled state is copied this once; later changes to the field do not reach the button
    // from here.
    EnableWindow(edit->IsWindowEnabled());
    return true;
}

void CXTBrowseBtn::OnClicked()
{
    if (m_edit)
        m_edit->OnBrowse();
}
