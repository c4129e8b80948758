// The in-cell editors of a form list: opening one over a cell, closing it, and moving
// between editable cells with Tab, Enter and the arrow keys.
#include "StdFormListInterface.h"
#include "StdEditInterface.h"
#include "StdFlatComboBox.h"
#include "StdListCtrlTip.h"
#include "ViewMessages.h"
#include <algorithm>
#include <functional>

namespace {

typedef CStdFormInterfaceControl Control;

// The end-of-editing notification of the editors' child windows.
const UINT kEndEditingNotification = 0x200;
// The same part number is used for the hit test and for the rectangle, so a click opens an editor
// only on the part of the cell that the editor will cover.
const int kEditRectangle = 2;

} // namespace

// Finds the editor window by control id at each call, so no window pointer is kept. The result is
// null before the view has a window and for a record without a child control.
CWnd* CStdFormListInterface::GetRecordWindow(const Control& record)
{
    CWnd* view = GetWnd();
    return view != nullptr && view->GetSafeHwnd() != nullptr ? view->GetDlgItem(static_cast<int>(record.m_controlId))
                                                              : nullptr;
}

CStdFormInterfaceControl* CStdFormListInterface::GetCellRecord(int item, int column)
{
    CColumn* displayed = GetDisplayColumn(column);
    if (displayed == nullptr)
        return nullptr;
    // The binding is the index of a record in m_controls. A negative one marks a cell without an
    // editor, and the upper test keeps a binding beyond the array from being used.
    const int binding = displayed->GetBinding(item);
    if (binding < 0 || binding >= m_controls->GetSize())
        return nullptr;
    return &m_controls->ElementAt(binding);
}

// One record can serve several cells, so the editing state alone is not enough. The cell must
// match the one the editor was opened on, and the window must still be showing.
bool CStdFormListInterface::IsEditorOpenOn(const Control& record, int item, int column)
{
    if (!record.HasState(Control::EStateEditing) || record.m_editItem != item || record.m_editColumn != column)
        return false;
    CWnd* window = GetRecordWindow(record);
    return window != nullptr && window->IsWindowVisible();
}

// Gives -1, -1 when no editor is open. MoveByKey then starts its search from there, the same start
// that EditFirstCell uses.
void CStdFormListInterface::GetCurrentCell(int& item, int& column)
{
    item = -1;
    column = -1;
    if (Control* record = GetEditingControl()) {
        item = record->m_editItem;
        column = record->m_editColumn;
    }
}

bool CStdFormListInterface::IsCellEditableAt(int item, int column)
{
    CColumn* displayed = GetDisplayColumn(column);
    // The base class rule is asked only for a cell with a bound record, since a cell without one
    // has no editor to open.
    return displayed != nullptr && displayed->GetBinding(item) >= 0 && CStdListCtrlInterface::IsCellEditable(item, column);
}

CCellNavigation CStdFormListInterface::GetNavigation()
{
    // A navigation object is built for each search from the refreshed rows and the current column
    // count, so it does not outlive a change to the list. Its callback holds this pointer and is
    // used within the one call.
    return CCellNavigation(RefreshRows(), GetColumnCount(),
                           [this](int item, int column) { return IsCellEditableAt(item, column); });
}

void CStdFormListInterface::FindNextEditableCell(int item, int column, int& nextItem, int& nextColumn)
{
    GetNavigation().FindNext(item, column, nextItem, nextColumn);
}

void CStdFormListInterface::FindPreviousEditableCell(int item, int column, int& nextItem, int& nextColumn)
{
    GetNavigation().FindPrevious(item, column, nextItem, nextColumn);
}

int CStdFormListInterface::FindEditableCellBelow(int item, int column)
{
    return GetNavigation().FindBelow(item, column);
}

int CStdFormListInterface::FindEditableCellAbove(int item, int column)
{
    return GetNavigation().FindAbove(item, column);
}

void CStdFormListInterface::SelectOneCell(int item, int column)
{
    CItemRangeArray one;
    one.AddRange(item, item, column, column, -1, -1);
    SetSelection(one);
}

// Moves the record's editor to a cell: measure, close the previous editor, select, load, then
// show. The result is true on each path, also where nothing was opened, so it does not tell
// whether an editor is showing.
bool CStdFormListInterface::BeginCellEdit(Control& record, int item, int column, int opening)
{
    CWnd* view = GetWnd();
    if (view == nullptr || view->GetSafeHwnd() == nullptr)
        return true;
    CRect cell;
    {
        CClientDC dc(view);
        // The rectangle is taken before anything changes, so a cell that has none leaves the open
        // editor and the selection alone. The inner block releases the device context before the
        // editors are hidden.
        if (!GetCellPartRect(&dc, &cell, item, column, kEditRectangle))
            return true;
    }
    CColumn* displayed = GetDisplayColumn(column);
    // The record must be the one bound to this very cell. Otherwise its window would be placed
    // over a cell that belongs to another record.
    if (displayed == nullptr || GetCellRecord(item, column) != &record)
        return true;
    const int binding = displayed->GetBinding(item);
    // The open editor saves into the cells it was opened on, before the selection moves.
    HideCellEditors();
    // A selection of several cells that includes this one is kept. With row selection it is
    // narrowed to the single cell in any case.
    if (IsRowSelection() || !m_selection.Contains(item, column))
        SelectOneCell(item, column);
    record.m_editItem = item;
    record.m_editColumn = column;
    // HideCellEditors has just emptied the ranges, so this cell is the one range added for the new
    // editor.
    m_editRanges.AddRange(item, item, column, column, -1, -1);
    LoadControl(record);
    record.RemoveState(Control::EStateNoValue);
    record.RemoveState(Control::EStateDisabled);
    record.RemoveState(Control::EStateHidden);
    CWnd* window = GetRecordWindow(record);
    if (window != nullptr) {
        PlaceCellEditor(record, window, cell, opening);
        if (dynamic_cast<CStdEditInterface*>(window) != nullptr && dynamic_cast<CEdit*>(window) != nullptr) {
            // Selecting from 0 to -1 marks the whole text, so the first typed character replaces
            // it.
            window->SendMessage(EM_SETSEL, 0, -1);
            window->SendMessage(EM_SCROLLCARET);
        }
    }
    // Set only now because HideCellEditors resets it to -1. ForwardCtrlTab reads it to choose
    // between returning to an open editor and opening the first cell.
    m_editedRecord = binding;
    // Mode 1 lets the arrow keys move between cells, mode 2 leaves them to the caret. F2 passes
    // OpenedByMouse and so also ends in mode 2.
    m_navigationMode = opening == OpenedByMouse ? 2 : 1;
    if (m_pTip)
        m_pTip->Hide();
    return true;
}

void CStdFormListInterface::PlaceCellEditor(Control& record, CWnd* window, const CRect& cell, int opening)
{
    if (CStdFlatComboBox* combo = dynamic_cast<CStdFlatComboBox*>(window)) {
        const int entries = static_cast<int>(combo->GetCount());
        combo->SetWindowText("");
        // For a drop-down combo box the window height includes the list that drops down, so it is
        // worked out from the number of entries and not just from the cell.
        combo->SetWindowPos(&CWnd::wndTop, cell.left, cell.top, cell.Width(), GetCellComboHeight(entries, cell.Height()),
                            SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        // Index 0 sets the height of the list entries and index -1 that of the closed field, which
        // makes the combo fit the cell.
        combo->SendMessage(CB_SETITEMHEIGHT, 0, cell.Height());
        combo->SendMessage(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), cell.Height());
        int widest = 0;
        {
            CClientDC dc(combo);
            // Text is measured in the combo's own font, as a fresh device context would use the
            // system font. The old font is put back before the context is released.
            CFont* old = dc.SelectObject(combo->GetFont());
            for (int i = 0; i < entries; ++i) {
                CString text;
                combo->GetLBText(i, text);
                widest = std::max(widest, static_cast<int>(dc.GetTextExtent(text).cx));
            }
            dc.SelectObject(old);
        }
        // Room for the scroll bar and both edges is added to the widest entry. With 120 pixels of
        // text, a 17 pixel scroll bar and 2 pixel edges the list is 120 + 17 + 4 = 141 wide.
        combo->SetDroppedWidth(widest + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE));
        if (opening == OpenedByMouse) {
            combo->SetFocus();
            combo->ShowDropDown(TRUE);
        }
        combo->EnableWindow(TRUE);
    } else {
        window->SetWindowPos(&CWnd::wndTop, cell.left, cell.top, cell.Width(), cell.Height(), SWP_SHOWWINDOW);
        window->EnableWindow(TRUE);
    }
    // Comes after EnableWindow because a disabled window cannot take the focus. Any other opening
    // value shows the editor without moving the focus.
    if (opening == OpenedByMouse || opening == OpenedByKeyboard)
        window->SetFocus();
    // This state makes HideCellEditors close the record through EndCellEdit, which can save, where
    // other visible controls are merely hidden.
    record.AddState(Control::EStateEditing);
}

// Brings each record back to the hidden state and saves the one being edited on the way. It may be
// called repeatedly: GoToCell closes the editors, and BeginCellEdit closes them again without a
// second save, because the editing state is gone by then.
void CStdFormListInterface::HideCellEditors()
{
    m_editedRecord = -1;
    bool anyVisible = false;
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i) {
        Control& record = m_controls->ElementAt(i);
        CWnd* window = GetRecordWindow(record);
        // Visibility is sampled before the window is hidden below, since afterwards there would be
        // nothing left to notice.
        if (window != nullptr && window->IsWindowVisible())
            anyVisible = true;
        if (record.HasState(Control::EStateEditing) && window != nullptr) {
            // Closed once: hiding the editor takes its focus, and the end of editing
            // that this reports must not save the same text again.
            record.RemoveState(Control::EStateEditing);
            EndCellEdit(window->GetSafeHwnd(), record.m_controlId);
        } else if (window != nullptr && window->IsWindowVisible()) {
            window->ShowWindow(SW_HIDE);
        }
        record.RemoveState(Control::EStateEditing);
        record.RemoveState(Control::EStateNoValue);
        record.RemoveState(Control::EStateDisabled);
        record.AddState(Control::EStateHidden);
    }
    // Emptied only after the loop, so the ranges still stand while EndCellEdit saves.
    m_editRanges.RemoveAll();
    // The mouse machine hears of a closing only if a window was really showing, so closing when
    // nothing is open raises no event.
    if (anyVisible)
        OnMouseEvent(CListMouseMachine::EventEditorClosed, nullptr);
}

bool CStdFormListInterface::EndCellEdit(HWND editor, UINT controlId)
{
    Control* record = m_controls->FindControl(controlId);
    // The permanent lookup returns only windows that have a real C++ object attached. A temporary
    // wrapper would be a plain CWnd, and the cast to the edit interface below would fail on it.
    CWnd* window = CWnd::FromHandlePermanent(editor);
    if (window == nullptr)
        return false;
    bool result = false;
    // Saving needs both the record's function and an editor that implements the edit interface.
    // Other editors are just hidden, and the result is then false.
    if (record != nullptr && record->HasFunction(Control::EFunctionSaveOnClose)
        && dynamic_cast<CStdEditInterface*>(window) != nullptr)
        result = SaveEditValue(*record);
    window->ShowWindow(SW_HIDE);
    m_navigationMode = 1;
    return result;
}

void CStdFormListInterface::GoToCell(int item, int column, int opening)
{
    Control* record = GetCellRecord(item, column);
    // Tested before anything is closed, so moving to a cell without a record leaves the open
    // editor in place.
    if (record == nullptr)
        return;
    // Saved into the cell it edits before another cell is selected.
    HideCellEditors();
    // Scrolling comes before BeginCellEdit, which measures the cell's rectangle and places the
    // editor there. Scrolling later would leave the editor off its cell.
    if (CListCtrl* list = GetListWnd())
        list->EnsureVisible(item, FALSE);
    if (!IsCellMarked(item, column))
        SelectOneCell(item, column);
    record->RemoveState(Control::EStateHidden);
    BeginCellEdit(*record, item, column, opening);
}

void CStdFormListInterface::EditFirstCell(int opening)
{
    int item = -1, column = -1;
    // The start -1, -1 stands before the first cell. If item is still negative afterwards, there
    // is nothing to edit and nothing is opened.
    FindNextEditableCell(-1, -1, item, column);
    if (item >= 0)
        GoToCell(item, column, opening);
}

// Returns 2 when the clicked cell has its editor open and 0 otherwise. A click outside the edit
// rectangle closes the editors.
int CStdFormListInterface::OnCellImageClick(const CPoint& point)
{
    int item = -1, column = -1, part = -1;
    HitTest(point.x, point.y, &item, &column, &part);
    CRect cell;
    bool hasRect = false;
    if (CWnd* view = GetWnd()) {
        CClientDC dc(view);
        // Only the existence of the rectangle matters here; BeginCellEdit measures it again after
        // any change of selection.
        hasRect = part == kEditRectangle && GetCellPartRect(&dc, &cell, item, column, kEditRectangle);
    }
    if (!hasRect) {
        HideCellEditors();
        return 0;
    }
    bool opened = false;
    if (Control* record = GetCellRecord(item, column)) {
        // The list hears of one click twice (button up, then the click notification):
        // the second finds the cell's editor open and keeps it, neither saving its
        // unchanged text as another undo step nor loading it again.
        if (IsEditorOpenOn(*record, item, column))
            return 2;
        HideCellEditors();
        if (!IsCellMarked(item, column))
            SelectOneCell(item, column);
        BeginCellEdit(*record, item, column, OpenedByMouse);
        opened = true;
    }
    SetMouseMode(0);
    // The mouse machine closes the editor unless the click opened one.
    return opened ? 2 : 0;
}

bool CStdFormListInterface::MoveByKey(UINT key)
{
    int item = -1, column = -1;
    GetCurrentCell(item, column);
    // The target starts as the current cell, because Enter, Up and Down replace only the row and
    // keep the column.
    int toItem = item, toColumn = column;
    switch (key) {
    case VK_TAB:
        // Shift counts if either its key message was seen or the system reports it down;
        // GetKeyState is negative while a key is held.
        if (m_shiftDown || ::GetKeyState(VK_SHIFT) < 0)
            FindPreviousEditableCell(item, column, toItem, toColumn);
        else
            FindNextEditableCell(item, column, toItem, toColumn);
        break;
    case VK_RETURN:
    case VK_DOWN:
        toItem = FindEditableCellBelow(item, column);
        break;
    case VK_UP:
        toItem = FindEditableCellAbove(item, column);
        break;
    case VK_LEFT:
        FindPreviousEditableCell(item, column, toItem, toColumn);
        break;
    case VK_RIGHT:
        FindNextEditableCell(item, column, toItem, toColumn);
        break;
    default:
        return false;
    }
    // A target equal to the current cell still goes through GoToCell, so its editor is closed,
    // saved where the record asks for it, and opened again.
    GoToCell(toItem, toColumn, OpenedByKeyboard);
    return true;
}

bool CStdFormListInterface::EditKeyDown(CWnd* /*window*/, UINT key, LPARAM /*data*/)
{
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
        m_mouseOrigin = false;
        MoveByKey(key);
        return true;
    // Remembered for a following Tab but not consumed, so the editor still sees Shift. KeyUp
    // clears the flag.
    case VK_SHIFT:
        m_shiftDown = true;
        return false;
    case VK_CONTROL:
        return false;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        m_mouseOrigin = false;
        // Arrows move between cells only after a keyboard opening; else the caret moves.
        return m_navigationMode == 1 && MoveByKey(key);
    // Reopens the current cell as if clicked: an edit switches to caret movement, and a combo
    // drops its list.
    case VK_F2: {
        int item = -1, column = -1;
        GetCurrentCell(item, column);
        GoToCell(item, column, OpenedByMouse);
        return false;
    }
    default:
        // The first ordinary key ends cell navigation. After opening with Tab, Right moves to the
        // next cell; once a digit is typed, Right moves the caret. Shift and Control have their
        // own cases and leave the mode alone.
        if (m_navigationMode == 1)
            m_navigationMode = 2;
        return false;
    }
}

// Passes on only the keys that move between cells or reopen one. Arrows and typed keys stay with
// the control and do not change the navigation mode.
bool CStdFormListInterface::ValueControlKeyDown(CWnd* window, UINT key, LPARAM data)
{
    switch (key) {
    case VK_TAB:
    case VK_RETURN:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_F2:
        return EditKeyDown(window, key, data);
    default:
        return false;
    }
}

bool CStdFormListInterface::KeyUp(CWnd* /*window*/, UINT key, LPARAM /*data*/)
{
    if (key == VK_SHIFT)
        m_shiftDown = false;
    return false;
}

namespace {

// The messages every editor hands to the list first.
template <class KEYDOWN>
bool PreTranslateEditorMessage(CStdFormListInterface& list, MSG* message, KEYDOWN keyDown,
                               const std::function<bool(UINT)>& keyUp)
{
    // Only a key press can be consumed. Focus loss, notifications and key releases are reported to
    // the list and then still reach the editor.
    switch (message->message) {
    case WM_KILLFOCUS:
        list.OnMouseEvent(CListMouseMachine::EventEditorEnded, nullptr);
        return false;
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(message->lParam)->code == kEndEditingNotification)
            list.OnMouseEvent(CListMouseMachine::EventEditorEnded, nullptr);
        return false;
    case WM_KEYDOWN:
        return keyDown(static_cast<UINT>(message->wParam), message->lParam);
    case WM_KEYUP:
        keyUp(static_cast<UINT>(message->wParam));
        return false;
    default:
        return false;
    }
}

} // namespace

bool CStdFormListInterface::PreTranslateEditMessage(MSG* message)
{
    CWnd* window = CWnd::FromHandle(message->hwnd);
    // The lambdas capture locals by reference, which holds because they are called before this
    // function returns.
    return PreTranslateEditorMessage(
        *this, message, [&](UINT key, LPARAM data) { return EditKeyDown(window, key, data); },
        [&](UINT key) { return KeyUp(window, key, 0); });
}

bool CStdFormListInterface::PreTranslateValueControlMessage(MSG* message)
{
    CWnd* window = CWnd::FromHandle(message->hwnd);
    return PreTranslateEditorMessage(
        *this, message, [&](UINT key, LPARAM data) { return ValueControlKeyDown(window, key, data); },
        [&](UINT key) { return KeyUp(window, key, 0); });
}

bool CStdFormListInterface::OnListKeyDown(UINT key, UINT /*repeat*/, UINT /*flags*/)
{
    switch (key) {
    case VK_TAB:
        MoveByKey(key);
        return true;
    case VK_RETURN:
        OnMouseEvent(CListMouseMachine::EventEditorEnded, nullptr);
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        Control* editing = GetEditingControl();
        // A combo box being edited keeps the arrows for its own entries. Otherwise they move
        // between cells here whatever the navigation mode.
        if (editing != nullptr && editing->IsKind(Control::EKindComboBox))
            return false;
        return MoveByKey(key);
    }
    default:
        return false;
    }
}

bool CStdFormListInterface::OnListKeyUp(UINT key, UINT /*repeat*/, UINT /*flags*/)
{
    if (key == VK_RETURN)
        OnMouseEvent(CListMouseMachine::EventEditorEnded, nullptr);
    return false;
}

LRESULT CStdFormListInterface::ForwardCtrlTab(UINT flags)
{
    if ((flags & PANE_FOCUS_TAKE) == 0)
        return CStdListCtrlInterface::ForwardCtrlTab(flags);
    // An open editor gets the focus back with its text untouched; only without one is the first
    // editable cell opened.
    if (m_editedRecord >= 0) {
        CWnd* window = GetEditingWnd();
        if (window != nullptr && window->IsWindowVisible())
            window->SetFocus();
    } else {
        EditFirstCell(OpenedByKeyboard);
    }
    return 1;
}
