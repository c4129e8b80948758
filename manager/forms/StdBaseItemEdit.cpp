/*
 * Opens an edit complete with text and focus from its constructor, and closes it through a single
 * exit. Enter, Escape and the loss of the focus all run into EndEdit, which posts the closing
 * messages, stores the text and sends one command to the owner. The window's later destruction
 * frees the object in PostNcDestroy if it was made self-deleting, which requires it to be created
 * with new.
 */
#include "StdBaseItemEdit.h"
#include "XTBrowseBtn.h"
#include <xt.h>

BEGIN_MESSAGE_MAP(CStdBaseItemEdit, CStdBaseBrowseEdit)
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
END_MESSAGE_MAP()

CStdBaseItemEdit::CStdBaseItemEdit(CWnd* parent, const RECT& rect, const CString& text, DWORD browseStyle,
                                   BOOL selfDeleting)
    : m_done(false), m_reported(false), m_selfDeleting(selfDeleting), m_cancelled(false), m_text(text)
{
    m_browseStyle = browseStyle & kBrowseStyleMask;
    // Must come before Create, which already calls PreSubclassWindow and would post a set-up
    // request.
    m_setUpCounter = 0;  // an item edit needs no deferred set-up
    if (!Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, parent, IDC_STD_ITEM_EDIT))
        return;
    SetFont(&xtAfxData.font);
    SetWindowText(text);
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
    SetFocus();
    m_dialogParent = this;
}

CStdBaseItemEdit::~CStdBaseItemEdit() {}

bool CStdBaseItemEdit::HandleEndKey(UINT key)
{
    // Set before EndEdit, which reads it to choose the code.
    if (key == VK_ESCAPE)
        m_cancelled = true;
    if (key != VK_RETURN && key != VK_ESCAPE)
        return false;
    EndEdit();
    return true;
}

void CStdBaseItemEdit::OnChar(UINT ch, UINT repeat, UINT flags)
{
    // The character codes of Enter and Escape, 13 and 27, equal their virtual key codes, so one
    // test serves both kinds of message.
    if (ch == VK_RETURN || ch == VK_ESCAPE) {
        HandleEndKey(ch);
        return;
    }
    CStdBaseBrowseEdit::OnChar(ch, repeat, flags);
}

LRESULT CStdBaseItemEdit::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTALLKEYS | DLGC_HASSETSEL; }

BOOL CStdBaseItemEdit::PreTranslateMessage(MSG* msg)
{
    if (msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN && HandleEndKey(static_cast<UINT>(msg->wParam)))
        return TRUE;
    return CStdBaseBrowseEdit::PreTranslateMessage(msg);
}

void CStdBaseItemEdit::OnKillFocus(CWnd* newFocus)
{
    CStdBaseBrowseEdit::OnKillFocus(newFocus);
    // Moving to its own browse button does not end the edit, or the button could never fill it in.
    if (newFocus && m_button && newFocus->GetSafeHwnd() == m_button->GetSafeHwnd())
        return;
    EndEdit();
}

void CStdBaseItemEdit::EndEdit()
{
    if (m_done)
        return;
    // Set before anything is sent: the owner may move the focus while handling the command, which
    // leads back here.
    m_done = true;
    if (m_button && m_button->GetSafeHwnd())
        m_button->PostMessage(WM_CLOSE);
    // Posted, so that the window and object outlive the SendMessage below and the owner can still
    // read the text.
    PostMessage(WM_CLOSE);
    if (m_reported)
        return;
    CWnd* owner = GetOwner();
    if (!owner)
        return;
    UINT code = ItemEditCancelled;
    if (!m_cancelled) {
        m_reported = true;
        GetWindowText(m_text);
        code = ItemEditEnded;
    }
    owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_STD_ITEM_EDIT, code), reinterpret_cast<LPARAM>(m_hWnd));
}

void CStdBaseItemEdit::PostNcDestroy()
{
    CStdBaseBrowseEdit::PostNcDestroy();
    // The last call a window object gets; no member may be touched after the deletion.
    if (m_selfDeleting)
        delete this;
}
