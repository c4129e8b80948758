/*
 * Turns mouse, timer and editor events into calls on IActions, with one handler per mode picked in
 * OnMouseEvent. A plain press goes from idle to pressed; there the first tick starts a drag, while
 * a button up becomes a cell click whose answer is the next mode. Mode changes go through SetMode,
 * which stores the mode before it tells the list. Two time stamps, read from the actions' own
 * clock, limit how often a drag steps and a click is tested.
 */
#include "ListMouseMachine.h"

CListMouseMachine::CListMouseMachine(IActions& actions)
    : m_actions(actions), m_mode(ModeIdle), m_lastDragStep(actions.Now()), m_stepHeldBack(false),
      m_lastClickTest(actions.Now())
{
}

void CListMouseMachine::SetMode(int mode)
{
    m_mode = mode;
    m_actions.ApplyMode(mode);
}

bool CListMouseMachine::TakeClickTest()
{
    const DWORD now = m_actions.Now();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x00000064
    // it is 116, so the test is granted. A refused call leaves the stamp alone, so frequent clicks
    // cannot postpone the next test.
    if (now - m_lastClickTest < kClickTestInterval)
        return false;
    m_lastClickTest = now;
    return true;
}

void CListMouseMachine::OnMouseEvent(int event, const POINT* point)
{
    switch (m_mode) {
    case ModeIdle:
        OnIdle(event);
        break;
    case ModeEditing:
        OnEditing(event, point);
        break;
    case ModePressed:
        OnPressed(event, point);
        break;
    case ModeDragging:
        OnDragging(event);
        break;
    default:
        // A mode nobody sets: back to idle, then as with an editor open.
        m_actions.ReleaseMouse();
        SetMode(ModeIdle);
        OnEditing(event, point);
        break;
    }
}

void CListMouseMachine::OnIdle(int event)
{
    if (event == EventMove)
        return;
    m_actions.EndEdit();
    if (event != EventButtonDown)
        return;
    switch (m_actions.GetPressKind()) {
    case PressWholeRows:
        m_actions.SetWholeRows(true);
        SetMode(ModePressed);
        break;
    case PressDragsAtOnce:
        BeginDrag();
        break;
    default:
        SetMode(ModePressed);
        break;
    }
}

void CListMouseMachine::OnEditing(int event, const POINT* point)
{
    if (event == EventMove || event == EventTick)
        return;
    if (event == EventButtonDown) {
        m_actions.EndEdit();
        SetMode(ModePressed);
    } else if (event == EventButtonUp) {
        m_actions.OnCellClick(point);  // the form list sets the mode itself
    } else {
        m_actions.EndEdit();
    }
}

void CListMouseMachine::OnPressed(int event, const POINT* point)
{
    if (event == EventMove)
        return;
    if (event == EventTick) {
        BeginDrag();
        return;
    }
    if (event == EventButtonUp) {
        // The click decides the next mode. If it opened an editor, neither the edit is ended nor
        // the mouse released, since either would disturb the editor just opened.
        const int next = m_actions.OnCellClick(point);
        SetMode(next);
        if (next != ModeEditing) {
            m_actions.EndEdit();
            m_actions.ReleaseMouse();
            m_actions.SetWholeRows(m_actions.IsEditorClosed());
            m_actions.OnSelectionChanged();
        }
        return;
    }
    m_actions.EndEdit();
    m_actions.ReleaseMouse();
    m_actions.SetWholeRows(m_actions.IsEditorClosed());
    SetMode(ModeIdle);
    m_actions.OnSelectionChanged();
}

void CListMouseMachine::OnDragging(int event)
{
    if (event == EventTick)
        return;
    if (event == EventMove) {
        const DWORD now = m_actions.Now();
        // A move exactly 200 ms after the last step is still held back, one after 201 ms steps.
        // The flag lets the button up make good the skipped step.
        m_stepHeldBack = now - m_lastDragStep <= kDragStepInterval;
        if (m_stepHeldBack)
            return;
        m_lastDragStep = now;
        m_actions.DragStep();
        return;
    }
    if (event == EventButtonUp || event == EventEditorClosed) {
        // A quick drag is often released within the step interval of its last move: the
        // block is to end where the pointer was let go, not at the step before.
        if (event == EventButtonUp && m_stepHeldBack)
            m_actions.DragStep();
        m_actions.EndDrag();
        m_actions.ReleaseMouse();
        Finish(ModeIdle);
        return;
    }
    m_actions.ReleaseMouse();
    Finish(ModeIdle);
}

void CListMouseMachine::BeginDrag()
{
    m_stepHeldBack = false;
    m_actions.StartDrag();
    m_actions.SetWholeRows(false);
    SetMode(ModeDragging);
}

void CListMouseMachine::Finish(int mode)
{
    SetMode(mode);
}
