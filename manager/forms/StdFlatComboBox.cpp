/*
 * Gives combo boxes a flat look and reports a typed entry to their host. The plain box and the
 * inner box of an image combo box each hold a CFlatComboLook, which paints and follows pointer,
 * focus and timer, and a CStdEdit attached to their edit window. Their handlers mostly inform the
 * look and then let the base class run. The image combo box itself draws nothing and attaches its
 * inner box as soon as that exists. Releasing Enter ends in WM_STD_CONTROL_CHANGED, sent to the
 * owner or parent.
 */
#include "StdFlatComboBox.h"
#include "FormMessages.h"

namespace {

// The key whose release hands a typed entry to the form: Enter, which the character
// handler keeps from the control.
const UINT kReportingKey = VK_RETURN;

CWnd* OwnerOrParent(CWnd* window)
{
    // An owner set with SetOwner gets the messages in place of the parent.
    CWnd* owner = window->GetOwner();
    return owner != nullptr ? owner : window->GetParent();
}

void ReportEntry(CWnd* combo)
{
    // The parameters are laid out as in WM_COMMAND: control id in the low word, code in the high
    // word, window handle in lParam. A control with neither owner nor parent reports nothing.
    if (CWnd* target = OwnerOrParent(combo))
        target->SendMessage(WM_STD_CONTROL_CHANGED, MAKEWPARAM(combo->GetDlgCtrlID(), kComboEntryTaken),
                            reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
}

// The standard combo box paints into dc.
CFlatComboLook::DefaultPaint DefaultPaintOf(CWnd* combo)
{
    // Calls the window class's own procedure directly, because WM_PAINT sent to the window would
    // end in OnPaint again. The device context travels in wParam, where the standard control looks
    // for one to paint into. The function keeps the bare pointer, so it must not outlive the
    // control.
    return [combo](CDC* dc) { ::CallWindowProc(reinterpret_cast<WNDPROC>(::GetClassLongPtr(combo->GetSafeHwnd(), GCLP_WNDPROC)),
                                               combo->GetSafeHwnd(), WM_PAINT,
                                               reinterpret_cast<WPARAM>(dc->GetSafeHdc()), 0); };
}

} // namespace

// --- CStdFlatComboBox ---

IMPLEMENT_DYNCREATE(CStdFlatComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CStdFlatComboBox, CWnd)
    ON_WM_CREATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnSetFocusReflect)
    ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnKillFocusReflect)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUpReflect)
    ON_CONTROL_REFLECT_EX(CBN_EDITUPDATE, OnEditUpdateReflect)
    ON_WM_KEYUP()
    ON_MESSAGE(WM_STD_CONTROL_CHANGED, OnControlChanged)
END_MESSAGE_MAP()

CStdFlatComboBox::CStdFlatComboBox() : m_look(*this, false) {}

void CStdFlatComboBox::SubclassEdit()
{
    HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD);
    // In a drop-down box the child is the edit; a drop-down list has none, and m_edit then stays
    // unattached. Both OnCreate and PreSubclassWindow come here, and the handle test prevents
    // attaching twice.
    if (child != nullptr && m_edit.GetSafeHwnd() == nullptr)
        m_edit.SubclassWindow(child);
}

int CStdFlatComboBox::OnCreate(LPCREATESTRUCT create)
{
    if (CComboBox::OnCreate(create) == -1)
        return -1;
    // For a box created from code, PreSubclassWindow runs before the inner edit exists, so the
    // edit is attached here.
    SubclassEdit();
    return 0;
}

namespace {

// The inner edit checks its text on the reflected change; the combo box itself must
// still hear of its edit's notifications (it reports them as CBN_EDITCHANGE and
// CBN_EDITUPDATE), so the default handling runs after the reflection.
BOOL PassEditCommand(const CWnd& edit, LPARAM lParam, BOOL handled)
{
    // FALSE sends the command on to the default window procedure even if the edit has handled its
    // reflection. Commands from other windows, or with no edit attached, keep their result.
    return reinterpret_cast<HWND>(lParam) == edit.GetSafeHwnd() && edit.GetSafeHwnd() != nullptr ? FALSE : handled;
}

} // namespace

BOOL CStdFlatComboBox::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The base call is evaluated first as an argument, so the reflection to the edit has run by
    // the time its result is replaced.
    return PassEditCommand(m_edit, lParam, CComboBox::OnCommand(wParam, lParam));
}

BOOL CStdFlatComboBoxExChild::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return PassEditCommand(m_edit, lParam, CComboBox::OnCommand(wParam, lParam));
}

void CStdFlatComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    SubclassEdit();
}

void CStdFlatComboBox::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_look.m_flatLook)
        m_look.OnButtonDown();
    CComboBox::OnLButtonDown(flags, point);
}

void CStdFlatComboBox::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_look.m_flatLook)
        m_look.OnButtonUp();
    CComboBox::OnLButtonUp(flags, point);
}

BOOL CStdFlatComboBox::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    m_look.OnSetCursor(message);
    return CComboBox::OnSetCursor(window, hitTest, message);
}

void CStdFlatComboBox::OnTimer(UINT_PTR id)
{
    // Timer 1 drives the look; the base class still gets this and other timers.
    if (id == 1)
        m_look.OnTimerStep();
    CComboBox::OnTimer(id);
}

void CStdFlatComboBox::PaintBuffered(CDC* dc) { m_look.Paint(dc, DefaultPaintOf(this)); }

void CStdFlatComboBox::OnPaint()
{
    CPaintDC dc(this);
    PaintBuffered(&dc);
}

LRESULT CStdFlatComboBox::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    // The default handling prints first and supplies the return value; the look then paints over
    // it in the caller's device context.
    const LRESULT result = Default();
    m_look.PaintClient(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), DefaultPaintOf(this));
    return result;
}

// TRUE reports the background as erased, so no separate erase shows as flicker before the buffered
// painting.
BOOL CStdFlatComboBox::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }

BOOL CStdFlatComboBox::OnSetFocusReflect()
{
    m_look.OnFocus(true);
    // FALSE lets the reflected notification go on to the parent, which would not hear of it
    // otherwise. The other reflection handlers return it for the same reason.
    return FALSE;
}

BOOL CStdFlatComboBox::OnKillFocusReflect()
{
    m_look.OnFocus(false);
    return FALSE;
}

BOOL CStdFlatComboBox::OnCloseUpReflect()
{
    Invalidate();
    return FALSE;
}

BOOL CStdFlatComboBox::OnEditUpdateReflect()
{
    // The default handling runs only if the look has completed nothing; the parent is told in both
    // cases.
    if (!m_look.AutoComplete())
        Default();
    return FALSE;
}

void CStdFlatComboBox::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // Serves the case where the combo box itself has the focus; Enter in the inner edit is picked
    // up in PreTranslateMessage.
    if (key == kReportingKey)
        ReportEntry(this);
    CComboBox::OnKeyUp(key, repeat, flags);
}

LRESULT CStdFlatComboBox::OnControlChanged(WPARAM wParam, LPARAM /*lParam*/)
{
    CWnd* target = OwnerOrParent(this);
    if (target == nullptr)
        return 0;
    // Sends the message on under the combo's own id and handle, keeping only the code in the high
    // word: code 5 from a control with id 1001 inside combo 300 leaves as id 300 with code 5. The
    // receiver's answer goes back to the sender.
    return target->SendMessage(WM_STD_CONTROL_CHANGED, MAKEWPARAM(GetDlgCtrlID(), HIWORD(wParam)),
                               reinterpret_cast<LPARAM>(GetSafeHwnd()));
}

BOOL CStdFlatComboBox::PreTranslateMessage(MSG* message)
{
    // The edit of a drop-down combo box has the focus: its Enter is the combo's.
    const bool entryKey = message->message == WM_KEYUP && message->wParam == kReportingKey
                          && message->hwnd != GetSafeHwnd();
    // Enter released in the edit is reported only if the look takes the message. The handle test
    // above leaves the combo's own Enter to OnKeyUp.
    if (m_look.PreTranslate(message)) {
        if (entryKey)
            ReportEntry(this);
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(message);
}

LRESULT CStdFlatComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only the characters of Enter and Tab are dropped; their key-down and key-up messages still
    // pass, so OnKeyUp can see Enter.
    if (message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_TAB))
        return 1;
    CWnd* parent = GetParent();
    // The parent may take a message by answering nonzero, and the control then does nothing with
    // it. WM_NCDESTROY is not offered, because MFC detaches the object from its window there and
    // must not miss it.
    if (parent != nullptr && ::IsWindow(parent->GetSafeHwnd()) && message != WM_NCDESTROY) {
        MSG copy = {GetSafeHwnd(), message, wParam, lParam, static_cast<DWORD>(::GetMessageTime()), {0, 0}};
        const DWORD position = ::GetMessagePos();
        // The position holds two signed 16-bit screen coordinates. On a monitor left of the
        // primary one, 0xFFF6 must become -10; without the cast it would be 65526.
        copy.pt.x = static_cast<short>(LOWORD(position));
        copy.pt.y = static_cast<short>(HIWORD(position));
        if (parent->SendMessage(WM_STD_EDIT_NOTIFY, 1, reinterpret_cast<LPARAM>(&copy)) != 0)
            return 0;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

// --- CStdFlatComboBoxExChild ---

IMPLEMENT_DYNAMIC(CStdFlatComboBoxExChild, CComboBox)

BEGIN_MESSAGE_MAP(CStdFlatComboBoxExChild, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_CONTROL_REFLECT_EX(CBN_SETFOCUS, OnSetFocusReflect)
    ON_CONTROL_REFLECT_EX(CBN_KILLFOCUS, OnKillFocusReflect)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, OnCloseUpReflect)
    ON_CONTROL_REFLECT_EX(CBN_EDITUPDATE, OnEditUpdateReflect)
END_MESSAGE_MAP()

CStdFlatComboBoxExChild::CStdFlatComboBoxExChild() : m_look(*this, true) {}

void CStdFlatComboBoxExChild::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    // The inner combo box already exists when it is attached, so its edit can be attached here and
    // no OnCreate is needed.
    HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD);
    if (child != nullptr && m_edit.GetSafeHwnd() == nullptr)
        m_edit.SubclassWindow(child);
}

void CStdFlatComboBoxExChild::DrawItem(LPDRAWITEMSTRUCT /*item*/)
{
    // The parent's default handling draws the item for the inner box. Under a parent of another
    // class nothing is drawn.
    if (CXTComboBoxEx* parent = dynamic_cast<CXTComboBoxEx*>(GetParent()))
        parent->DefaultItemDrawing();
}

void CStdFlatComboBoxExChild::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_look.m_flatLook)
        m_look.OnButtonDown();
    CComboBox::OnLButtonDown(flags, point);
}

void CStdFlatComboBoxExChild::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_look.m_flatLook)
        m_look.OnButtonUp();
    CComboBox::OnLButtonUp(flags, point);
}

BOOL CStdFlatComboBoxExChild::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    m_look.OnSetCursor(message);
    return CComboBox::OnSetCursor(window, hitTest, message);
}

void CStdFlatComboBoxExChild::OnTimer(UINT_PTR id)
{
    if (id == 1)
        m_look.OnTimerStep();
    CComboBox::OnTimer(id);
}

void CStdFlatComboBoxExChild::PaintBuffered(CDC* dc) { m_look.Paint(dc, DefaultPaintOf(this)); }

void CStdFlatComboBoxExChild::OnPaint()
{
    // The inner edit leaves room for the drop button.
    if (m_edit.GetSafeHwnd() != nullptr) {
        CRect client, edit;
        GetClientRect(&client);
        m_edit.GetWindowRect(&edit);
        ScreenToClient(&edit);
        // The edit's left edge must be in client coordinates here, hence the conversion above. A
        // client width of 200, a button of 16 and an edit starting at 3 leave 200 - 16 - 3 - 4 =
        // 177.
        const int width = client.Width() - xtAfxData.cxComboDropButton - edit.left - 4;
        // SWP_NOMOVE makes the two zeros meaningless: the edit keeps its place and only its width
        // changes.
        m_edit.SetWindowPos(&CWnd::wndTop, 0, 0, width, edit.Height(), SWP_NOMOVE | SWP_SHOWWINDOW);
    }
    CPaintDC dc(this);
    PaintBuffered(&dc);
}

LRESULT CStdFlatComboBoxExChild::OnPrintClient(WPARAM wParam, LPARAM /*lParam*/)
{
    const LRESULT result = Default();
    m_look.PaintClient(CDC::FromHandle(reinterpret_cast<HDC>(wParam)), DefaultPaintOf(this));
    return result;
}

BOOL CStdFlatComboBoxExChild::OnEraseBkgnd(CDC* /*dc*/) { return TRUE; }

BOOL CStdFlatComboBoxExChild::OnSetFocusReflect()
{
    m_look.OnFocus(true);
    return FALSE;
}

BOOL CStdFlatComboBoxExChild::OnKillFocusReflect()
{
    m_look.OnFocus(false);
    return FALSE;
}

BOOL CStdFlatComboBoxExChild::OnCloseUpReflect()
{
    Invalidate();
    return FALSE;
}

BOOL CStdFlatComboBoxExChild::OnEditUpdateReflect()
{
    // As in the plain box, default handling is the fallback when nothing was completed.
    if (!m_look.AutoComplete())
        Default();
    return FALSE;
}

BOOL CStdFlatComboBoxExChild::PreTranslateMessage(MSG* message)
{
    if (m_look.PreTranslate(message))
        return TRUE;
    return CComboBox::PreTranslateMessage(message);
}

// --- CStdFlatComboBoxEx ---

IMPLEMENT_DYNCREATE(CStdFlatComboBoxEx, CXTComboBoxEx)

BEGIN_MESSAGE_MAP(CStdFlatComboBoxEx, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

void CStdFlatComboBoxEx::SubclassChild()
{
    // The first child is the inner combo box. Creation and subclassing both lead here, so the
    // handle test keeps it from being attached twice.
    HWND inner = ::GetWindow(GetSafeHwnd(), GW_CHILD);
    if (inner != nullptr && m_child.GetSafeHwnd() == nullptr)
        m_child.SubclassWindow(inner);
}

// Created from code, the control makes its inner combo box while it is created: that
// one gets the flat look then (a template's control has it already when subclassed).
int CStdFlatComboBoxEx::OnCreate(LPCREATESTRUCT create)
{
    if (CXTComboBoxEx::OnCreate(create) == -1)
        return -1;
    SubclassChild();
    return 0;
}

void CStdFlatComboBoxEx::PreSubclassWindow()
{
    SubclassChild();
    CXTComboBoxEx::PreSubclassWindow();
}

void CStdFlatComboBoxEx::OnPaint()
{
    // The inner combo box draws the whole control. Only this window's paint ends here:
    // ValidateRect would validate the inner combo box too (this window does not clip
    // its children), which then never painted and the control stayed blank.
    CPaintDC dc(this);
}

void CStdFlatComboBoxEx::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    // Reports the outer control's id and handle, so the form does not have to know the inner combo
    // box.
    if (key == kReportingKey)
        ReportEntry(this);
    CXTComboBoxEx::OnKeyUp(key, repeat, flags);
}
