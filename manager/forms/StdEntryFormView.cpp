/*
 * Joins an MFC form view to the form logic it inherits from CStdFormInterface. The initial update
 * and the activation each end in a posted message whose handler reports the form ready, the latter
 * after creating the controls. Commands and notifications are offered to the form before the
 * framework, and view updates go to the form and then to its list controls. The Ctrl key is
 * tracked across key messages so that Ctrl+Tab can be forwarded, and the clipboard commands act on
 * the focused CStdEdit.
 */
#include "StdEntryFormView.h"
#include "FormMessages.h"
#include "StdEdit.h"

IMPLEMENT_DYNAMIC(CStdEntryFormView, CFormView)

BEGIN_MESSAGE_MAP(CStdEntryFormView, CFormView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ENABLE()
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopyPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditCopyPaste)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_MESSAGE(WM_LANGUAGE_CHANGED, OnLanguageChanged)
    ON_MESSAGE(WM_STDFORM_AFTER_INITIAL_UPDATE, OnAfterInitialUpdate)
    ON_MESSAGE(WM_STD_AFTER_ACTIVATE, OnAfterActivate)
    ON_MESSAGE(WM_STD_CHILD_NOTIFY, OnChildNotify)
    ON_MESSAGE(WM_STD_CONTROL_CHANGED, OnControlChanged)
    ON_MESSAGE(WM_PANE_FOCUS_ENTER, OnPaneFocus)
    ON_MESSAGE(WM_PANE_FOCUS_LEAVE, OnPaneFocus)
END_MESSAGE_MAP()

CStdEntryFormView::CStdEntryFormView(UINT templateId) : CFormView(templateId), m_ctrlHeld(false) {}

CStdEntryFormView::~CStdEntryFormView() {}

void CStdEntryFormView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    if (m_afterInitialUpdatePosted)
        return;
    // A failed post leaves the flag false, so the next initial update tries again.
    m_afterInitialUpdatePosted = PostMessage(WM_STDFORM_AFTER_INITIAL_UPDATE, 0, 0) != FALSE;
}

void CStdEntryFormView::OnViewActivated(CView* /*sender*/, LPARAM /*code*/, CObject* /*hint*/)
{
    ActivateForm();
}

void CStdEntryFormView::OnViewDeactivated(CView* /*sender*/, LPARAM /*code*/, CObject* /*hint*/)
{
    DeactivateForm();
}

void CStdEntryFormView::OnUpdate(CView* sender, LPARAM code, CObject* hint)
{
    CStdViewInterface::OnUpdate(sender, code, hint);
    OnFormUpdate(sender, code, hint);
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i) {
        Control& record = m_controls->ElementAt(i);
        if (!record.IsKind(Control::EKindListCtrl))
            continue;
        // List controls get the same update as the form, but only after the form has handled it.
        CFormList::OfControl(GetDlgItem(static_cast<int>(record.m_controlId))).OnUpdate(sender, code, hint);
    }
}

BOOL CStdEntryFormView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command the form takes does not reach the framework.
    if (OnControlCommand(wParam, lParam))
        return TRUE;
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CStdEntryFormView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Unlike a command, a notification goes on to the framework in any case, with the same result
    // pointer.
    CStdFormInterface::OnNotify(wParam, reinterpret_cast<NMHDR*>(lParam), result);
    return CFormView::OnNotify(wParam, lParam, result);
}

void CStdEntryFormView::OnActivateView(BOOL activate, CView* activated, CView* deactivated)
{
    // No control command is the form's while the framework moves the focus around.
    m_commandsEnabled = false;
    CFormView::OnActivateView(activate, activated, deactivated);
    m_commandsEnabled = true;
}

bool CStdEntryFormView::CheckControls()
{
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i) {
        Control& record = m_controls->ElementAt(i);
        // Only check-box groups that carry a value and use exchange mode 0 are tested; the first
        // one without a single value fails the whole form.
        if (record.IsKind(Control::EKindCheckBox) && record.HasFunction(Control::EFunctionGroup)
            && record.HasFunction(Control::EFunctionValue) && record.m_exchangeMode == 0
            && m_controls->GetGroupValue(this, record) == CStdFormInterfaceControlArray::kNoSingleValue)
            return false;
    }
    return true;
}

void CStdEntryFormView::OnFormMessage(WPARAM code, LPARAM /*lParam*/)
{
    // Code 12 is the only one acted on: it fills the controls again and then loads their values,
    // in that order.
    if (code != 12)
        return;
    FillAllControls();
    LoadControls(nullptr);
}

int CStdEntryFormView::OnCreate(LPCREATESTRUCT create)
{
    return CFormView::OnCreate(create) == -1 ? -1 : 0;
}

void CStdEntryFormView::OnDestroy()
{
    CFormView::OnDestroy();
    // A form still active when its window goes is deactivated here, which releases the cache data
    // it requested. Child windows still exist during WM_DESTROY, so the list controls can still be
    // reached.
    if (IsActive())
        DeactivateForm();
}

void CStdEntryFormView::OnEnable(BOOL enable)
{
    CFormView::OnEnable(enable);
    // The control states are worked out again after the base class has handled the change.
    UpdateControlStates();
}

LRESULT CStdEntryFormView::OnTimerMessage(WPARAM wParam, LPARAM /*lParam*/)
{
    CStdFormInterface::OnTimer(static_cast<UINT_PTR>(wParam));
    // Default() hands the message on with its original parameters once the form has seen the
    // timer.
    return Default();
}

void CStdEntryFormView::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Tab counts as Ctrl+Tab only if this window received the Ctrl press and has not yet received
    // its release.
    if (key == VK_CONTROL)
        m_ctrlHeld = true;
    else if (key == VK_TAB && m_ctrlHeld)
        ForwardCtrlTab(PANE_FOCUS_CTRL_TAB);
    CFormView::OnKeyDown(key, repeat, flags);
}

void CStdEntryFormView::OnKeyUp(UINT key, UINT repeat, UINT flags)
{
    if (key == VK_CONTROL)
        m_ctrlHeld = false;
    CFormView::OnKeyUp(key, repeat, flags);
}

CWnd* CStdEntryFormView::GetFocusedEdit()
{
    // Copy and paste serve the forms' own edit only, not every window that checks its
    // text through a form.
    return dynamic_cast<CStdEdit*>(CWnd::GetFocus());
}

void CStdEntryFormView::OnUpdateEditCopyPaste(CCmdUI* command)
{
    // Left as it is while no window has the focus.
    if (CWnd::GetFocus() != nullptr)
        command->Enable(GetFocusedEdit() != nullptr);
}

void CStdEntryFormView::OnEditCopy()
{
    CWnd* edit = GetFocusedEdit();
    if (edit == nullptr)
        return;
    DWORD start = 0, end = 0;
    // The positions come back through the two pointers as full 32-bit values; the message's return
    // value has only 16 bits for each.
    edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Copying without a selection, such as a caret at 5 with start and end both 5, empties the
    // clipboard instead of keeping the old content. If the clipboard can't be opened, its content
    // stays.
    if (start == end) {
        if (OpenClipboard()) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
        return;
    }
    edit->SendMessage(WM_COPY);
}

void CStdEntryFormView::OnEditCut()
{
    if (CWnd* edit = GetFocusedEdit())
        edit->SendMessage(WM_CUT);
}

void CStdEntryFormView::OnEditPaste()
{
    if (CWnd* edit = GetFocusedEdit())
        edit->SendMessage(WM_PASTE);
}

LRESULT CStdEntryFormView::OnLanguageChanged(WPARAM wParam, LPARAM lParam)
{
    // The message's wParam serves as the form message code, so OnFormMessage here refills the
    // controls only when it is 12.
    OnFormMessage(wParam, lParam);
    return 0;
}

LRESULT CStdEntryFormView::OnAfterInitialUpdate(WPARAM wParam, LPARAM lParam)
{
    // Cleared before the form is made ready, so that an initial update arriving meanwhile can post
    // a new message.
    m_afterInitialUpdatePosted = false;
    OnFormReady(wParam, lParam);
    return 1;
}

LRESULT CStdEntryFormView::OnAfterActivate(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The control windows must exist before the form is reported ready. ActivateForm posts the
    // message that leads here.
    CreateControls();
    OnFormReady(0, 0);
    return 0;
}

LRESULT CStdEntryFormView::OnChildNotify(WPARAM wParam, LPARAM lParam)
{
    // Only the forwarding code travels up to the parent, with its parameters unchanged; other
    // codes end here.
    if (wParam == STD_CHILD_NOTIFY_FORWARD && GetParent() != nullptr)
        GetParent()->SendMessage(WM_STD_CHILD_NOTIFY, wParam, lParam);
    return 0;
}

LRESULT CStdEntryFormView::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    return OnChildNotification(wParam, lParam) ? 1 : 0;
}

LRESULT CStdEntryFormView::OnPaneFocus(WPARAM wParam, LPARAM /*lParam*/)
{
    // The enter and the leave message share this handler, and wParam is passed on as it came, in
    // the place where OnKeyDown passes PANE_FOCUS_CTRL_TAB.
    ForwardCtrlTab(wParam);
    return 0;
}
