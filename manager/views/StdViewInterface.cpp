/*
 * Gives views of different base classes one way to handle the document's broadcasts. OnUpdate
 * checks the hint's types and calls the matching virtual methods, or writes an answer into the
 * hint, which all receivers share. The window, view and document are found from the object itself
 * at each call. Updates can also be queued as copies and replayed later through the same OnUpdate.
 */
#include "StdViewInterface.h"
#include "BindArray.h"
#include "LinkMessages.h"
#include "StdFormInterface.h"
#include "StdTabCallback.h"
#include "StdTabView.h"
#include "TavrelDoc.h"

typedef CStdViewUpdateHint Hint;

CStdViewInterface::CStdViewInterface() : m_checkPending(false), m_undoAllowed(true) {}

CStdViewInterface::~CStdViewInterface() {}

CWnd* CStdViewInterface::GetWnd()
{
    // Casts across to the other base class of the same object; null if the concrete class is no
    // window.
    return dynamic_cast<CWnd*>(this);
}

CTavrelDoc* CStdViewInterface::GetTavrelDoc()
{
    // Null for a missing document as well as for one of another class, so callers need a single
    // test.
    return DYNAMIC_DOWNCAST(CTavrelDoc, GetDocument());
}

bool CStdViewInterface::CanRedo()
{
    CTavrelDoc* document = GetTavrelDoc();
    return m_undoAllowed && document && document->CanRedo();
}

bool CStdViewInterface::CanUndo()
{
    CTavrelDoc* document = GetTavrelDoc();
    return m_undoAllowed && document && document->CanUndo();
}

CDocument* CStdViewInterface::GetDocument()
{
    CView* view = GetView();
    return view ? view->GetDocument() : nullptr;
}

CView* CStdViewInterface::GetView()
{
    return dynamic_cast<CView*>(this);
}

_PbxViewInfo::CBindArray* CStdViewInterface::GetBindArray()
{
    CTavrelDoc* document = GetTavrelDoc();
    CPbxViewInfo* registry = document ? document->GetViewInfo() : nullptr;
    return registry ? registry->GetBindArray() : nullptr;
}

_PbxViewInfo::CBind* CStdViewInterface::GetBind()
{
    // A bind id of -1 means that the view has no bind, and the registry is not consulted.
    _PbxViewInfo::CBindArray* groups = GetBindId() != -1 ? GetBindArray() : nullptr;
    return groups ? groups->FindBind(GetBindId()) : nullptr;
}

bool CStdViewInterface::IsWindowInside(CWnd* window, CWnd* target)
{
    const HWND targetHandle = target ? target->GetSafeHwnd() : nullptr;
    const HWND handle = window ? window->GetSafeHwnd() : nullptr;
    if (!handle || !targetHandle)
        return false;
    // The walk starts at the window itself, so a window counts as inside itself. For a list in a
    // split view in a tab view, the list is inside all three, but the tab view is not inside the
    // list.
    for (HWND walk = handle; walk; walk = ::GetParent(walk))
        if (walk == targetHandle)
            return true;
    return false;
}

void CStdViewInterface::OnUpdate(CView* sender, LPARAM code, CObject* hintObject)
{
    if (!hintObject || !hintObject->IsKindOf(RUNTIME_CLASS(CStdViewUpdateHint)))
        return;
    Hint* hint = static_cast<Hint*>(hintObject);
    CWnd* window = GetWnd();

    if (hint->HasType(Hint::hintTabCallback))
        if (CStdTabCallback* callback = dynamic_cast<CStdTabCallback*>(this))
            callback->OnTabPageChanged(hint->m_tabCallbackValue);
    if (hint->HasType(Hint::hintPbxNotification))
        OnPbxNotification(hint->m_noticeKind, static_cast<int>(hint->m_notice), hint->m_wParam, hint->m_lParam);
    // A tab view activates its pages itself (the page it shows), never through here.
    CWnd* activated = hint->m_activatedView;
    // The named window and the views below it react. IsActive makes a repeated hint harmless to a
    // view that is already active.
    if (hint->HasType(Hint::hintActivateView) && !IsActive() && activated && IsWindowInside(window, activated) &&
        !activated->IsKindOf(RUNTIME_CLASS(CStdTabView)))
        OnViewActivated(sender, code, hintObject);
    CWnd* deactivated = hint->m_deactivatedView;
    if (hint->HasType(Hint::hintDeactivateView) && IsActive() && deactivated && IsWindowInside(window, deactivated) &&
        !deactivated->IsKindOf(RUNTIME_CLASS(CStdTabView)))
        OnViewDeactivated(sender, code, hintObject);
    // The answer is only ever raised, never cleared: one view with a check pending settles it, and
    // later views are not asked. The write query below works the same way with a veto.
    if (hint->HasType(Hint::hintQueryCheckPending) && !hint->m_checkPending && IsCheckPending())
        hint->m_checkPending = true;
    if (hint->HasType(Hint::hintQueryCanWrite) && !hint->m_writeVeto && !CanWrite())
        hint->m_writeVeto = true;
}

void CStdViewInterface::OnViewActivated(CView*, LPARAM, CObject*) {}

void CStdViewInterface::OnViewDeactivated(CView*, LPARAM, CObject*) {}

void CStdViewInterface::QueuePendingUpdate(const CStdViewUpdate& update)
{
    // The caller's record may be valid only during the call, so the queue is given a copy.
    CStdViewUpdate copy(update);
    m_pendingUpdates.Add(copy);
}

// Only what was queued when the flush began is replayed: a form re-queues value hints
// until its controls exist, and replaying those in the same loop would never end.
void CStdViewInterface::FlushPendingUpdates()
{
    const int count = m_pendingUpdates.GetSize();
    // With three updates queued and one of them queued again during its replay, the loop runs
    // three times and leaves one for the next flush. The size is tested as well because a handler
    // may empty the queue itself.
    for (int i = 0; i < count && m_pendingUpdates.GetSize() > 0; ++i) {
        // Copied out and removed before OnUpdate runs, because the element does not outlive its
        // removal and OnUpdate may change the queue.
        CStdViewUpdate update(*m_pendingUpdates.ElementAt(0));
        m_pendingUpdates.RemoveAt(0);
        OnUpdate(update.m_sender, update.m_hintCode, &update.m_hint);
    }
}

// A control embedded in a form is enabled again once the form's items are read.
void CStdViewInterface::OnPbxNotification(int kind, int notice, WPARAM, LPARAM)
{
    if (kind != 0 || notice != static_cast<int>(WM_LINK_READ_ITEMS_DONE))
        return;
    CWnd* window = GetWnd();
    if (!window || !window->GetSafeHwnd())
        return;
    // Finds only a window object that already exists; a temporary wrapper would be a plain CWnd
    // and could never pass the cast to the form interface.
    CWnd* parent = CWnd::FromHandlePermanent(::GetParent(window->GetSafeHwnd()));
    if (parent && dynamic_cast<CStdFormInterface*>(parent))
        window->EnableWindow(TRUE);
}
