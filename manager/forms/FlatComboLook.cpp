#include "FlatComboLook.h"
#include "StdSkin.h"
#include <xt.h>

namespace {

const UINT_PTR kHoverTimer = 1;
const UINT kHoverPeriod = 10;

bool HasEdit(CComboBox& combo) { return combo.SendMessage(CB_GETEDITSEL) != CB_ERR; }

} // namespace

bool CFlatComboLook::IsPointerOver() const
{
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    m_combo.GetWindowRect(&window);
    return window.PtInRect(cursor) != FALSE;
}

void CFlatComboLook::OnSetCursor(UINT message)
{
    if (!m_flatLook || message != WM_MOUSEMOVE)
        return;
    // The pointer itself: the system asks for the cursor before the move that caused it
    // is retrieved, so the message position would still be the previous one.
    if (!IsPointerOver())
        return;
    m_combo.SetTimer(kHoverTimer, kHoverPeriod, nullptr);
    OnTimerStep();
}

void CFlatComboLook::OnButtonUp()
{
    m_buttonDown = false;
    m_combo.Invalidate(TRUE);
}

void CFlatComboLook::OnTimerStep()
{
    if (!m_flatLook)
        return;
    CClientDC dc(&m_combo);
    if (m_buttonDown) {
        m_combo.KillTimer(kHoverTimer);
        if (m_hotDrawn) {
            DrawState(&dc, StatePressed);
            m_hotDrawn = false;
        }
    } else if (!IsPointerOver() && !m_hasFocus) {
        m_combo.KillTimer(kHoverTimer);
        if (m_hotDrawn) {
            DrawState(&dc, StateNormal);
            m_hotDrawn = false;
        }
    } else if (!m_hotDrawn) {
        m_hotDrawn = true;
        DrawState(&dc, StateHot);
    }
}

void CFlatComboLook::OnFocus(bool focus)
{
    m_hasFocus = focus;
    m_combo.Invalidate();
}

void CFlatComboLook::DrawState(CDC* dc, int state)
{
    if (state == StateNormal)
        DrawCombo(dc, state, xtAfxData.clr3DFace, xtAfxData.clr3DFace);
    else
        DrawCombo(dc, state, xtAfxData.clr3DShadow, xtAfxData.clr3DHilight);
}

void CFlatComboLook::DrawCombo(CDC* dc, int state, COLORREF topLeft, COLORREF bottomRight)
{
    if (IStdFlatComboProxy* proxy = IStdSkin::GetInstance()->GetFlatComboProxy()) {
        if (m_imageChild)
            proxy->DrawComboBoxEx(&m_combo, dc, state == StateHot);
        else
            proxy->DrawComboBox(&m_combo, dc, state == StateHot);
        return;
    }
    CRect rect;
    m_combo.GetClientRect(&rect);
    const bool enabled = m_combo.IsWindowEnabled() != FALSE;
    dc->Draw3dRect(&rect, topLeft, bottomRight);
    rect.DeflateRect(1, 1);
    const COLORREF inner = enabled ? xtAfxData.clr3DFace : xtAfxData.clr3DHilight;
    dc->Draw3dRect(&rect, inner, inner);
    rect.DeflateRect(1, 1);
    CRect button(rect);
    button.left = button.right - xtAfxData.cxComboDropButton;
    dc->Draw3dRect(&button, xtAfxData.clr3DFace, xtAfxData.clr3DFace);
    button.DeflateRect(1, 1);
    dc->Draw3dRect(&button, xtAfxData.clr3DFace, xtAfxData.clr3DFace);
    if (!enabled)
        return;
    button.InflateRect(0, 1);
    switch (state) {
    case StateNormal: {
        dc->Draw3dRect(&button, xtAfxData.clr3DHilight, xtAfxData.clr3DHilight);
        CRect wider(button);
        wider.left -= 1;
        dc->Draw3dRect(&wider, xtAfxData.clr3DHilight, xtAfxData.clr3DHilight);
        break;
    }
    case StateHot:
        dc->Draw3dRect(&button, xtAfxData.clr3DHilight, xtAfxData.clr3DShadow);
        break;
    case StatePressed:
        button.OffsetRect(1, 1);
        dc->Draw3dRect(&button, xtAfxData.clr3DShadow, xtAfxData.clr3DHilight);
        break;
    }
}

void CFlatComboLook::PaintClient(CDC* dc, const DefaultPaint& paintDefault)
{
    CRect client;
    m_combo.GetClientRect(&client);
    dc->FillSolidRect(&client, xtAfxData.clr3DFace);
    paintDefault(dc);
    if (m_imageChild)
        ::SelectClipRgn(dc->GetSafeHdc(), nullptr);
    if (!m_flatLook)
        return;
    DrawState(dc, !IsPointerOver() && !m_hasFocus ? StateNormal : StateHot);
}

void CFlatComboLook::Paint(CDC* dc, const DefaultPaint& paintDefault)
{
    CRect client;
    m_combo.GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    memory.SetMapMode(dc->GetMapMode());
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, client.Width(), client.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    PaintClient(&memory, paintDefault);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

bool CFlatComboLook::AutoComplete()
{
    if (!m_autoComplete || m_deleting)
        return false;
    CString typed;
    m_combo.GetWindowText(typed);
    if (typed.IsEmpty())
        return true;
    const DWORD selection = static_cast<DWORD>(m_combo.SendMessage(CB_GETEDITSEL));
    const bool valid = selection != static_cast<DWORD>(CB_ERR);
    const int start = LOWORD(selection), end = HIWORD(selection);
    if (m_combo.SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(typed)))
        == CB_ERR) {
        m_combo.SetWindowText(typed);
        if (valid)
            m_combo.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end));
        return true;
    }
    if (valid && end < typed.GetLength())
        m_combo.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end));
    else
        m_combo.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(typed.GetLength(), -1));
    return true;
}

bool CFlatComboLook::PreTranslate(MSG* message)
{
    if (message->message != WM_KEYDOWN && message->message != WM_KEYUP)
        return false;
    if (m_autoComplete && (message->wParam == VK_DELETE || message->wParam == VK_BACK))
        m_deleting = message->message == WM_KEYDOWN;
    if (!HasEdit(m_combo))
        return false;
    ::TranslateMessage(message);
    ::DispatchMessage(message);
    return true;
}
