/*
 * Turns clicks on a strip's small buttons into WM_COMMAND notices for the owning list box.
 * Initialize creates the buttons and stores the owner, which the strip does not own; until then
 * layout, clicks and tips do nothing. The consecutive control ids tie it together: they give the
 * array index, the icon, the tip's string and the notice code.
 */
#include "StdEditGroup.h"
#include "ItemEditNotice.h"
#include "StdBaseEditListBox.h"

BEGIN_MESSAGE_MAP(CStdEditGroup, CStatic)
ON_WM_SIZE()
END_MESSAGE_MAP()

CStdEditGroup::CStdEditGroup() : m_owner(nullptr), m_iconSize(14, 12) {}

CStdEditGroup::~CStdEditGroup()
{
    for (CXTButton& button : m_buttons)
        if (button.GetSafeHwnd())
            button.DestroyWindow();
}

CXTButton* CStdEditGroup::GetButton(UINT id)
{
    // Id 5519 gives index 2. The null result also lets OnCommand tell foreign commands apart.
    if (id < XT_IDC_EDITLIST_ADD || id > XT_IDC_EDITLIST_DOWN)
        return nullptr;
    return &m_buttons[id - XT_IDC_EDITLIST_ADD];
}

void CStdEditGroup::Initialize(CStdBaseEditListBox* owner)
{
    m_owner = owner;
    m_images.Create(XT_IDB_EDITLIST_IMAGES, 14, 0, XT_IMAGE_MASK_COLOR);
    const DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | BS_ICON | BS_CENTER | BS_VCENTER;
    for (UINT id = XT_IDC_EDITLIST_DOWN; id >= XT_IDC_EDITLIST_ADD; --id) {
        CXTButton* button = GetButton(id);
        button->Create("", style, CRect(0, 0, 0, 0), this, id);
        HICON icon = m_images.ExtractIcon(static_cast<int>(id - XT_IDC_EDITLIST_ADD));
        button->SetIcon(m_iconSize, icon, NULL, FALSE);
        if (icon)
            DestroyIcon(icon);  // the button keeps a copy
    }
    // The buttons were created with empty rectangles and get their places only here.
    RecalcLayout();
    m_tips.Create(this);
    for (UINT id = XT_IDC_EDITLIST_ADD; id <= XT_IDC_EDITLIST_DOWN; ++id) {
        CString tip;
        tip.LoadString(id);
        m_tips.AddTool(GetButton(id), tip);
    }
    m_tips.Activate(TRUE);
    for (CXTButton& button : m_buttons)
        button.SetXButtonStyle(BS_XT_FLAT, TRUE);
    SetFont(&xtAfxData.font);
}

void CStdEditGroup::RecalcLayout()
{
    CRect area;
    GetClientRect(&area);
    area.DeflateRect(1, 1);
    int right = area.right;
    // Places from the right edge leftwards: in a strip 200 wide, 5520 starts at 177, then 5519 at
    // 155, 5518 at 133 and 5517 at 111.
    for (UINT id = XT_IDC_EDITLIST_DOWN; id >= XT_IDC_EDITLIST_ADD; --id) {
        CXTButton* button = GetButton(id);
        // WM_SIZE can arrive before Initialize has created the buttons.
        if (!button->GetSafeHwnd())
            continue;
        button->MoveWindow(right - kButtonWidth, area.top, kButtonWidth, area.Height());
        right -= kButtonWidth;
    }
}

void CStdEditGroup::OnSize(UINT type, int cx, int cy)
{
    CStatic::OnSize(type, cx, cy);
    RecalcLayout();
}

BOOL CStdEditGroup::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && GetButton(id) && m_owner) {
        // The notice codes must follow the order of the ids: 5518 sends EditListAdd + 1.
        const UINT code = EditListAdd + (id - XT_IDC_EDITLIST_ADD);
        m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STD_EDIT_GROUP, code), reinterpret_cast<LPARAM>(m_hWnd));
        return TRUE;
    }
    return CStatic::OnCommand(wParam, lParam);
}

BOOL CStdEditGroup::PreTranslateMessage(MSG* msg)
{
    // The tooltip control sees the buttons' mouse messages only when they are relayed to it.
    if (m_tips.GetSafeHwnd() && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST)
        m_tips.RelayEvent(msg);
    return CStatic::PreTranslateMessage(msg);
}
