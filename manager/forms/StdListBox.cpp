/*
 * Brings a list box to variable owner drawing and paints its entries in the toolkit's colours.
 * Creation and subclassing both lead to WM_STD_RESTYLE, whose handler runs OnSetUp once. If the
 * window lacks the needed styles, OnSetUp replaces it through RecreateOwnerDrawn and then sets the
 * font on whichever window is in place.
 */
#include "StdListBox.h"
#include "ItemEditNotice.h"
#include <xt.h>
#include <vector>

namespace {
const DWORD kOwnerDrawStyles = LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS;
}

IMPLEMENT_DYNAMIC(CStdListBox, CListBox)

BEGIN_MESSAGE_MAP(CStdListBox, CListBox)
ON_WM_CREATE()
ON_MESSAGE(WM_STD_RESTYLE, OnRestyle)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CStdListBox::CStdListBox() : m_setFont(true), m_setUpPending(true), m_createdHere(false) {}

CStdListBox::~CStdListBox() {}

BOOL CStdListBox::PreCreateWindow(CREATESTRUCT& cs)
{
    m_createdHere = true;
    cs.style |= kOwnerDrawStyles;
    cs.style &= ~LBS_OWNERDRAWFIXED;
    return CListBox::PreCreateWindow(cs);
}

// Runs for created and subclassed windows alike; m_createdHere, set earlier by PreCreateWindow,
// tells them apart. The message is posted because the set-up may destroy the window, which must
// not happen while it is still being subclassed.
void CStdListBox::PreSubclassWindow()
{
    CListBox::PreSubclassWindow();
    // A window created here is set up by its WM_CREATE; one of a dialog template now.
    if (!m_createdHere)
        PostMessage(WM_STD_RESTYLE);
}

int CStdListBox::OnCreate(LPCREATESTRUCT create)
{
    if (CListBox::OnCreate(create) == -1)
        return -1;
    SendMessage(WM_STD_RESTYLE);
    return 0;
}

LRESULT CStdListBox::OnRestyle(WPARAM, LPARAM)
{
    OnSetUp();
    return 0;
}

bool CStdListBox::OnSetUp()
{
    if (!m_setUpPending)
        return false;
    // Must be cleared before the window is remade: the new window's WM_CREATE sends WM_STD_RESTYLE
    // again, and that nested call has to end at the test above.
    m_setUpPending = false;
    if ((GetStyle() & kOwnerDrawStyles) != kOwnerDrawStyles)
        RecreateOwnerDrawn();
    if (m_setFont)
        SetFont(&xtAfxData.font);
    return true;
}

// Everything worth keeping is read before the old window goes, since afterwards there is nothing
// left to ask.
bool CStdListBox::RecreateOwnerDrawn()
{
    CWnd* parent = GetParent();
    CRect rect;
    GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    const DWORD style = (GetStyle() | kOwnerDrawStyles) & ~LBS_OWNERDRAWFIXED;
    const DWORD exStyle = GetExStyle();
    const int id = GetDlgCtrlID();
    std::vector<std::pair<CString, DWORD_PTR>> entries;
    for (int i = 0; i < GetCount(); ++i) {
        CString text;
        GetText(i, text);
        entries.emplace_back(text, GetItemData(i));
    }
    const int selection = GetCurSel();
    // The window just before this one in the Z order, which is also the tab order among siblings.
    // Null means this one was first, hence HWND_TOP below.
    HWND after = ::GetWindow(m_hWnd, GW_HWNDPREV);
    // Detaching first leaves the object free to be attached to the new window by CreateEx.
    HWND old = UnsubclassWindow();
    ::DestroyWindow(old);
    if (!CreateEx(exStyle, "LISTBOX", "", style, rect, parent, id))
        return false;
    ::SetWindowPos(m_hWnd, after ? after : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // In a sorted box an entry can land anywhere, so the data goes to the index that AddString
    // returns.
    for (const auto& entry : entries)
        SetItemData(AddString(entry.first), entry.second);
    // With no selection the stored value is -1, which SetCurSel takes as none.
    SetCurSel(selection);
    return true;
}

// Gives every entry the same height, although the style allows them to differ; a menu height of 20
// gives 18.
void CStdListBox::MeasureItem(LPMEASUREITEMSTRUCT measure) { measure->itemHeight = ::GetSystemMetrics(SM_CYMENU) - 2; }

void CStdListBox::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = CDC::FromHandle(draw->hDC);
    CRect rect(draw->rcItem);
    if (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        const bool selected = (draw->itemState & ODS_SELECTED) != 0;
        const COLORREF back = selected ? xtAfxData.clrHighlight : xtAfxData.clrWindow;
        const COLORREF fore = selected ? xtAfxData.clrHighlightText : xtAfxData.clrWindowText;
        dc->FillSolidRect(&rect, back);
        // An empty box that has the focus is drawn with item -1, so it gets a background and a
        // focus frame but no text.
        if (static_cast<int>(draw->itemID) >= 0 && static_cast<int>(draw->itemID) < GetCount()) {
            CString text;
            GetText(static_cast<int>(draw->itemID), text);
            const COLORREF oldText = dc->SetTextColor(fore);
            const int oldMode = dc->SetBkMode(TRANSPARENT);
            CRect textRect(rect);
            textRect.left += 2;
            dc->DrawText(text, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            dc->SetBkMode(oldMode);
            dc->SetTextColor(oldText);
        }
    }
    // DrawFocusRect inverts pixels, so the same call draws the frame when focus arrives and
    // removes it when focus leaves.
    if (draw->itemAction & ODA_FOCUS)
        dc->DrawFocusRect(&rect);
}

// The default painting goes into a memory bitmap, which is copied to the screen when it is
// destroyed. It is declared after the paint context so that it is destroyed first, while that
// context is still valid.
void CStdListBox::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CXTMemDC memory(&paint, client, xtAfxData.clrWindow);
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(memory.GetSafeHdc()), 0);
}
