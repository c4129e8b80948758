/*
 * Runs in-place editing on top of a plain list box. Buttons of the strip and keyboard commands
 * meet as WM_COMMAND in OnCommand, which leads to the add, remove and move methods; BeginEdit puts
 * an item edit over one entry, and that edit's closing command comes back through OnCommand to
 * EndEdit. Between the two, m_editedIndex, m_adding and m_editedText hold which entry is open,
 * whether it is a placeholder, and its text. The owner is told by a sent message, so its handler
 * runs before the method goes on.
 */
#include "StdBaseEditListBox.h"
#include "ItemEditNotice.h"
#include "StdItemEdit.h"

IMPLEMENT_DYNAMIC(CStdBaseEditListBox, CStdListBox)

BEGIN_MESSAGE_MAP(CStdBaseEditListBox, CStdListBox)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_SYSKEYDOWN()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCMBUTTONDOWN()
ON_WM_NCRBUTTONDOWN()
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

CStdBaseEditListBox::CStdBaseEditListBox()
    : m_trailingEmpty(false), m_editedIndex(-1), m_editSetUpPending(true), m_adding(false), m_style(BrowseStyleFolder),
      m_itemEdit(nullptr)
{
    m_caption.LoadString(XT_IDS_EDITLIST_CAPTION);
}

CStdBaseEditListBox::~CStdBaseEditListBox() { CloseItemEdit(); }

void CStdBaseEditListBox::SetCaption(const char* caption, DWORD style)
{
    m_caption = caption;
    m_style = style;
    // Before the strip exists the text is only kept; CreateEditGroup uses it later. The style has
    // to be set before the set-up, because kNoEditGroup is read there.
    if (m_editGroup.GetSafeHwnd())
        m_editGroup.SetWindowText(m_caption);
}

void CStdBaseEditListBox::SetCaption(UINT captionId, DWORD style)
{
    CString caption;
    caption.LoadString(captionId);
    SetCaption(caption, style);
}

void CStdBaseEditListBox::PreSubclassWindow() { CStdListBox::PreSubclassWindow(); }

bool CStdBaseEditListBox::OnSetUp()
{
    if (!CStdListBox::OnSetUp())
        return false;
    CreateEditGroup();
    return true;
}

void CStdBaseEditListBox::CreateEditGroup()
{
    // Runs once: a second pass would move the list down and shrink it again.
    if (!m_editSetUpPending || (m_style & kNoEditGroup) || m_editGroup.GetSafeHwnd())
        return;
    m_editSetUpPending = false;
    CWnd* parent = GetParent();
    CRect box;
    GetWindowRect(&box);
    parent->ScreenToClient(&box);
    CRect strip(box.left, box.top, box.right, box.top + CStdEditGroup::kHeight);
    // The strip takes the top of the list's old rectangle and the list gives up exactly that
    // height, so both together cover the area the list had in the dialog.
    MoveWindow(box.left, box.top + CStdEditGroup::kHeight, box.Width(), box.Height() - CStdEditGroup::kHeight);
    if (!m_editGroup.CreateEx(WS_EX_STATICEDGE, "Static", m_caption, WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE, strip,
                              parent, IDC_STD_EDIT_GROUP))
        return;
    m_editGroup.Initialize(this);
    if (m_setFont)
        SetFont(&xtAfxData.font);
}

void CStdBaseEditListBox::Notify(UINT code)
{
    if (CWnd* owner = GetOwner())
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}

bool CStdBaseEditListBox::IsTrailingEmpty(int index)
{
    // Only the last position counts; an empty text further up is an ordinary entry.
    if (!m_trailingEmpty || index < 0 || index != GetCount() - 1)
        return false;
    CString text;
    GetText(index, text);
    return text.IsEmpty();
}

void CStdBaseEditListBox::BeginEdit(bool addNew, const CString* initialText)
{
    CloseItemEdit();
    SetRedraw(FALSE);
    m_editedText.Empty();
    const int selection = GetCurSel();
    if (!addNew && selection >= 0) {
        m_editedIndex = selection;
        GetText(selection, m_editedText);
        m_adding = false;
    } else {
        // A new entry starts as an empty placeholder, so that the item edit has a row to lie over.
        // m_adding tells EndEdit to take the placeholder out again, whatever the outcome.
        m_editedIndex = AddString("");
        SetCurSel(m_editedIndex);
        m_adding = true;
    }
    SetRedraw(TRUE);
    Invalidate();
    CRect rect;
    GetItemRect(m_editedIndex, &rect);
    // Two pixels narrower on each side and two taller above and below, which leaves room for the
    // edit's border: a row of (0, 20, 100, 36) gives an edit of (2, 18, 98, 38).
    rect.DeflateRect(2, 0);
    rect.InflateRect(0, 2);
    const CString text = initialText ? *initialText : m_editedText;
    m_itemEdit = new CStdItemEdit(this, rect, text, m_style & kBrowseStyleMask, TRUE);
    if (!m_itemEdit->GetSafeHwnd()) {
        delete m_itemEdit;
        m_itemEdit = nullptr;
        return;
    }
    // The item edit opens with its whole text selected. With a typed first character the caret
    // must stand behind it instead, or the second key would replace the first.
    if (initialText)
        m_itemEdit->SetSel(initialText->GetLength(), initialText->GetLength());
    OnEditStarted();
}

void CStdBaseEditListBox::CloseItemEdit()
{
    if (m_itemEdit && m_itemEdit->GetSafeHwnd())
        m_itemEdit->DestroyWindow();  // deletes itself
    m_itemEdit = nullptr;
}

void CStdBaseEditListBox::EndEdit(bool cancelled)
{
    // Called while the item edit is still inside its own SendMessage, so the edit must not be
    // deleted here. Each path leaves m_editedIndex on the entry to select, or at -1 when the list
    // is empty: cancelling an addition to three entries deletes placeholder 3 and selects entry 2.
    if (cancelled) {
        if (m_adding) {
            DeleteString(m_editedIndex);
            m_editedIndex = GetCount() - 1;
        }
        Notify(ItemEditCancelled);
    } else {
        if (m_itemEdit)
            m_editedText = m_itemEdit->GetText();
        if (m_adding) {
            DeleteString(m_editedIndex);
            if (!m_editedText.IsEmpty()) {
                // The text is added afresh rather than written into the placeholder, so a sorted
                // list can choose its place; the index AddString returns is the one to select.
                m_editedIndex = AddString(m_editedText);
                Notify(EditListAdd);
            } else {
                // An addition left empty counts as cancelled and leaves no entry behind.
                m_editedIndex = GetCount() - 1;
                Notify(ItemEditCancelled);
            }
        } else {
            CString old;
            GetText(m_editedIndex, old);
            if (old != m_editedText) {
                // A list box cannot change an entry's text, so the entry is deleted and inserted
                // at the same index. Its item data would be lost with it and is saved first.
                const DWORD_PTR data = GetItemData(m_editedIndex);
                DeleteString(m_editedIndex);
                InsertString(m_editedIndex, m_editedText);
                SetItemData(m_editedIndex, data);
                Notify(ItemEditEnded);
            } else {
                // Text that did not change is reported as a cancellation, so the owner hears of an
                // ended edit only when there is something new.
                Notify(ItemEditCancelled);
            }
        }
    }
    SetCurSel(m_editedIndex);
    // Takes the focus from the item edit, whose focus handler then calls its own EndEdit again;
    // that call returns at once because the edit is already marked as done.
    SetFocus();
    m_itemEdit = nullptr;  // it closes and deletes itself
}

BOOL CStdBaseEditListBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The list is the item edit's parent, so the edit's commands arrive here. Other codes, such as
    // the ordinary edit notifications, go on to the base class.
    if (id == IDC_STD_ITEM_EDIT && (code == ItemEditEnded || code == ItemEditCancelled)) {
        EndEdit(code == ItemEditCancelled);
        return TRUE;
    }
    if (id == IDC_STD_EDIT_GROUP) {
        switch (code) {
        case EditListAdd:
            OnAdd();
            return TRUE;
        case EditListRemove:
            OnRemove();
            return TRUE;
        case EditListMoveUp:
            OnMoveUp();
            return TRUE;
        case EditListMoveDown:
            OnMoveDown();
            return TRUE;
        default:
            break;
        }
    }
    return CStdListBox::OnCommand(wParam, lParam);
}

void CStdBaseEditListBox::OnAdd()
{
    if (!m_trailingEmpty) {
        BeginEdit(true);
        return;
    }
    // With a trailing empty entry, adding means filling that entry in: the last one is selected
    // and edited as an existing entry. Only an empty list gets a new one.
    if (GetCount() > 0)
        SetCurSel(GetCount() - 1);
    BeginEdit(GetCount() == 0);
}

void CStdBaseEditListBox::DeleteEntry(int index)
{
    DeleteString(index);
    // Posted, not sent, so that the message waits in the queue instead of being handled in the
    // middle of the removal.
    PostMessage(WM_STD_DEFERRED);
}

void CStdBaseEditListBox::OnRemove()
{
    const int selection = GetCurSel();
    if (selection < 0)
        return;
    if (IsTrailingEmpty(selection))
        return;
    DeleteEntry(selection);
    // The last index that may be selected, leaving out the trailing empty entry. With four
    // entries, the last one empty, removing entry 2 leaves three and gives 3 - 1 - 1 = 1, so the
    // selection moves from 2 to 1; removing entry 0 keeps it at 0. When no real entry is left the
    // result is -1, which selects nothing.
    const int last = GetCount() - 1 - (m_trailingEmpty ? 1 : 0);
    SetCurSel(selection <= last ? selection : last);
    SetFocus();
    Notify(EditListRemove);
}

void CStdBaseEditListBox::SwapEntries(int first, int second)
{
    CString firstText, secondText;
    GetText(first, firstText);
    GetText(second, secondText);
    const DWORD_PTR firstData = GetItemData(first);
    const DWORD_PTR secondData = GetItemData(second);
    // Both texts and data are read before this point, because each entry is deleted to be
    // replaced. Every deletion is followed by an insertion at the same index, so the other index
    // stays valid: A, B becomes B, B and then B, A.
    DeleteString(first);
    InsertString(first, secondText);
    SetItemData(first, secondData);
    DeleteString(second);
    InsertString(second, firstText);
    SetItemData(second, firstData);
}

void CStdBaseEditListBox::OnMoveUp()
{
    const int selection = GetCurSel();
    if (selection > 0) {
        SwapEntries(selection - 1, selection);
        SetCurSel(selection - 1);
    }
    SetFocus();
    // Sent even when the entry was already at the top and nothing moved; the same holds for moving
    // down at the end.
    Notify(EditListMoveUp);
}

void CStdBaseEditListBox::OnMoveDown()
{
    const int selection = GetCurSel();
    if (selection >= 0 && selection + 1 < GetCount()) {
        SwapEntries(selection, selection + 1);
        SetCurSel(selection + 1);
    }
    SetFocus();
    Notify(EditListMoveDown);
}

// Asks the dialog to leave characters and arrow keys to the list, in addition to what the control
// itself asks for.
LRESULT CStdBaseEditListBox::OnGetDlgCode(WPARAM, LPARAM) { return Default() | DLGC_WANTCHARS | DLGC_WANTARROWS; }

void CStdBaseEditListBox::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!m_itemEdit && key == VK_F2 && GetCurSel() >= 0) {
        BeginEdit(false);
        return;
    }
    CStdListBox::OnKeyDown(key, repeat, flags);
}

void CStdBaseEditListBox::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (!m_itemEdit && GetCurSel() >= 0) {
        if (key == VK_DELETE) {
            // Takes the same way through OnCommand as a click on the strip, so keys and buttons
            // cannot drift apart. Both keys act on release and need a selected entry.
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STD_EDIT_GROUP, EditListRemove));
            return;
        }
        if (key == VK_INSERT) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STD_EDIT_GROUP, EditListAdd));
            return;
        }
    }
    CStdListBox::OnKeyUp(key, repeat, flags);
}

void CStdBaseEditListBox::OnSysKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Alt with an arrow key arrives as a system key and moves the entry; without Alt the arrows
    // only move the selection.
    if (!m_itemEdit && GetCurSel() >= 0 && (key == VK_UP || key == VK_DOWN)) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STD_EDIT_GROUP, key == VK_UP ? EditListMoveUp : EditListMoveDown));
        return;
    }
    CStdListBox::OnSysKeyDown(key, repeat, flags);
}

void CStdBaseEditListBox::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // A letter or digit opens the edit with that character in place of the entry's text. The bound
    // of 0x100 comes first because the value is then narrowed to one char.
    if (!m_itemEdit && ch < 0x100 && IsCharAlphaNumeric(static_cast<char>(ch))) {
        const CString typed(static_cast<char>(ch));
        BeginEdit(GetCurSel() < 0, &typed);
        return;
    }
    CStdListBox::OnChar(ch, repeat, flags);
}

void CStdBaseEditListBox::OnLButtonDown(UINT flags, CPoint point)
{
    CStdListBox::OnLButtonDown(flags, point);
    // A click below the last entry leaves nothing selected.
    const int selection = GetCurSel();
    CRect rect;
    // Clearing the selection matters to the commands that follow: BeginEdit then adds an entry
    // instead of changing the last one.
    if (selection >= 0 && GetItemRect(selection, &rect) != LB_ERR && !rect.PtInRect(point))
        SetCurSel(-1);
}

void CStdBaseEditListBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    CStdListBox::OnLButtonDblClk(flags, point);
    BeginEdit(GetCurSel() < 0);
}

void CStdBaseEditListBox::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    // A press on the scroll bar can scroll the list, so the edit lying over one entry is closed
    // before the base class handles the press.
    CloseItemEdit();
    CStdListBox::OnNcLButtonDown(hitTest, point);
}

void CStdBaseEditListBox::OnNcMButtonDown(UINT hitTest, CPoint point)
{
    CloseItemEdit();
    CStdListBox::OnNcMButtonDown(hitTest, point);
}

void CStdBaseEditListBox::OnNcRButtonDown(UINT hitTest, CPoint point)
{
    CloseItemEdit();
    CStdListBox::OnNcRButtonDown(hitTest, point);
}

BOOL CStdBaseEditListBox::PreTranslateMessage(MSG* msg)
{
    // The open edit is asked first, so that it gets Enter and Escape before the base class can act
    // on them.
    if (m_itemEdit && m_itemEdit->GetSafeHwnd() && m_itemEdit->PreTranslateMessage(msg))
        return TRUE;
    return CStdListBox::PreTranslateMessage(msg);
}
