/*
 * Joins the list part and the form part into one object with a single activation, and passes
 * notifications and updates on to both. Columns, import rows, save permission and, if it wishes,
 * the row count come from a callback, which gets the stored cookie with each call. Activate and
 * Deactivate are guarded by m_activationLock and switch m_formListActive, which keeps a repeated
 * call from doing the work twice. InsertValue writes through the cache to add a row.
 */
#include "StdFormListInterface.h"
#include "FormMessages.h"
#include "Ldbh.h"
#include "LinkMessages.h"
#include "PbxDataTypeSet.h"
#include "PbxFormat.h"
#include "PbxRestrictDataType.h"
#include "StdListCtrlTip.h"
#include "StdViewUpdateHint.h"
#include "Udbh.h"

namespace {

const UINT kMaximumReachedText = 19;

} // namespace

// An edited record of -1 means that no editor is open, and an array item of 0 makes InsertValue
// skip the extension of the multi-valued item.
CStdFormListInterface::CStdFormListInterface()
    : m_listCallback(nullptr), m_listCookie(nullptr), m_formListActive(false), m_editedRecord(-1),
      m_navigationMode(2), m_shiftDown(false), m_focusPending(false), m_mouseOrigin(true), m_arrayItem(0),
      m_arrayRow(0), m_arrayColumn(0)
{
}

// Only the cookie is deleted; the callback object must be released by whoever supplied it.
CStdFormListInterface::~CStdFormListInterface() { delete m_listCookie; }

// A list without a callback counts as built, so that the activation does not fail for it.
bool CStdFormListInterface::CreateColumns()
{
    return m_listCallback == nullptr || m_listCallback->BuildColumns(m_listCookie, this);
}

void CStdFormListInterface::BuildImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    if (m_listCallback != nullptr)
        m_listCallback->GetImportRows(m_listCookie, this, rows);
}

bool CStdFormListInterface::CanSaveControl(Control& record)
{
    return m_listCallback == nullptr || m_listCallback->CanSaveControl(m_listCookie, this, &record);
}

// Only -1 hands the counting to the list part; a count of 0 from the callback stands as an empty
// list.
int CStdFormListInterface::RefreshRows()
{
    const int rows = m_listCallback != nullptr ? m_listCallback->RefreshRows(m_listCookie, this) : -1;
    return rows != -1 ? rows : CStdListCtrlInterface::RefreshRows();
}

// Returns true only for the call that really activates; a call on an active list returns false,
// just as a failed one does.
bool CStdFormListInterface::Activate()
{
    CSingleLock activation(&m_activationLock, TRUE);
    if (m_formListActive)
        return false;
    // The list part makes the state images (drawn when the bitmap is missing), the
    // columns and records (CreateColumns), the tip, and asks the cache for the rows.
    if (!CStdListCtrlInterface::Activate()) {
        // Marked active so that the deactivation releases what the callback built.
        m_formListActive = true;
        m_active = true;
        // Deactivate takes m_activationLock again. That works because a critical section can be
        // entered repeatedly by the thread that holds it.
        Deactivate();
        return false;
    }
    m_formListActive = true;
    m_active = true;
    // Posted rather than sent, so the handler runs from the message loop and not inside this call,
    // where the lock is still held.
    if (CWnd* view = GetWnd())
        if (view->GetSafeHwnd() != nullptr)
            view->PostMessage(WM_STD_AFTER_ACTIVATE, 0, 0);
    return true;
}

bool CStdFormListInterface::Deactivate()
{
    CSingleLock activation(&m_activationLock, TRUE);
    if (!m_formListActive)
        return false;
    // Cleared before the teardown, so that a nested call on this thread returns at once instead of
    // releasing things twice.
    m_formListActive = false;
    if (m_pTip && m_pTip->GetSafeHwnd() != nullptr)
        m_pTip->DestroyWindow();
    // The form part releases the rows (under the row lock) with its records.
    CSingleLock rows(&m_rowLock, TRUE);
    // The qualified call is needed: the virtual DeactivateForm leads back to Deactivate. Both
    // results are stored before they are combined, so the list part is torn down even if the form
    // part reports failure.
    const bool form = CStdFormInterface::DeactivateForm();
    const bool list = CStdListCtrlInterface::Deactivate();
    return form && list;
}

bool CStdFormListInterface::DeactivateForm()
{
    return Deactivate();
}

// Looks at the windows of all records rather than at m_editedRecord, so any visible one counts as
// an open editor.
bool CStdFormListInterface::IsEditorClosed()
{
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i) {
        CWnd* window = GetRecordWindow(m_controls->ElementAt(i));
        if (window != nullptr && window->IsWindowVisible())
            return false;
    }
    return true;
}

// The upper bound matters as well as the -1: an index kept from a longer control array gives null
// instead of a wild reference.
CStdFormInterfaceControl* CStdFormListInterface::GetEditingControl()
{
    if (m_editedRecord < 0 || m_editedRecord >= m_controls->GetSize())
        return nullptr;
    return &m_controls->ElementAt(m_editedRecord);
}

CWnd* CStdFormListInterface::GetEditingWnd()
{
    Control* record = GetEditingControl();
    return record != nullptr ? GetRecordWindow(*record) : nullptr;
}

// Timer 1 serves as a one-shot: its first tick goes to the mouse handling and the timer is then
// stopped.
void CStdFormListInterface::OnTimer(UINT id)
{
    CStdListCtrlInterface::OnTimer(id);
    if (id != 1)
        return;
    OnMouseEvent(CListMouseMachine::EventTick, nullptr);
    if (CWnd* view = GetWnd())
        view->KillTimer(1);
}

// The wish for focus is noted before Activate and is fulfilled later by OnFormReady. Without a
// hint that asks for it, an earlier pending wish is left as it is.
void CStdFormListInterface::OnViewActivated(CView* /*sender*/, LPARAM /*code*/, CObject* object)
{
    CStdViewUpdateHint* hint = dynamic_cast<CStdViewUpdateHint*>(object);
    if (hint != nullptr && hint->m_activateWithFocus)
        m_focusPending = true;
    Activate();
}

bool CStdFormListInterface::CanWrite()
{
    // The open editor is closed before the configuration is written.
    HideCellEditors();
    return true;
}

// The list part sees every notification first; the form's reactions below apply to kind 0 only.
void CStdFormListInterface::OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam)
{
    CStdListCtrlInterface::OnPbxNotification(kind, notice, wParam, lParam);
    if (kind != 0)
        return;
    switch (notice) {
    case WM_LINK_LOGGED_OUT:
    case WM_LINK_NOTICE_C21:
        HideCellEditors();
        break;
    case WM_LINK_DATA_TYPES_END:
        FillAllControls();
        LoadControls(nullptr);
        break;
    case WM_LINK_ITEM_ERROR:
        UpdateControlStates();
        break;
    case WM_LINK_READ_ITEMS_DONE:
        FillAllControls();
        LoadControls(nullptr);
        FlushPendingUpdates();
        break;
    case WM_LINK_WRITE_DONE:
        FlushPendingUpdates();
        break;
    default:
        break;
    }
}

void CStdFormListInterface::OnUpdate(CView* sender, LPARAM code, CObject* object)
{
    CStdViewUpdateHint* hint = dynamic_cast<CStdViewUpdateHint*>(object);
    // Activation comes before the hint is passed on, so both parts handle it on an active list. It
    // needs a hint that names this very view and a list that is not active yet.
    if (hint != nullptr && hint->HasType(CStdViewUpdateHint::hintActivateView) && !m_formListActive
        && GetWnd() != nullptr && hint->m_activatedView == GetWnd())
        OnViewActivated(sender, code, object);
    CStdListCtrlInterface::OnUpdate(sender, code, object);
    OnFormUpdate(sender, code, object);
}

void CStdFormListInterface::OnFormReady(WPARAM wParam, LPARAM lParam)
{
    CStdFormInterface::OnFormReady(wParam, lParam);
    if (!m_focusPending)
        return;
    // Cleared first so that the focus is taken once; later ready messages leave it where the user
    // has put it.
    m_focusPending = false;
    CWnd* view = GetWnd();
    CView* asView = dynamic_cast<CView*>(view);
    if (asView != nullptr && asView->GetParentFrame() != nullptr)
        asView->GetParentFrame()->SetActiveView(asView);
    if (view != nullptr)
        view->SetFocus();
}

// Makes up to two writes: the new row's number is appended to the multi-valued item set by
// SetArrayCell, then an empty value goes into the given cell. With no such item, or no format,
// only the second write happens.
void CStdFormListInterface::InsertValue(CTI_CFG_ID item, int row, int column)
{
    CUdbh* cache = GetUdbh();
    CPbxFormat* format = GetPbxFormat();
    if (cache == nullptr)
        return;
    CPbxRestrictDataType* type = nullptr;
    if (m_arrayItem != 0 && format != nullptr)
        type = dynamic_cast<CPbxRestrictDataType*>(
            format->GetDataTypeSet()->Find(m_arrayItem, cache->GetValueDataType(m_arrayItem)));
    COleVariant value;
    // The elements are read as longs with a single index, so any other variant type or number of
    // dimensions skips the append.
    if (type != nullptr && cache->GetValue(m_arrayItem, m_arrayRow, m_arrayColumn, value)
        && V_VT(&value) == (VT_ARRAY | VT_I4) && SafeArrayGetDim(V_ARRAY(&value)) == 1) {
        CDWordArray elements;
        LONG low = 0, high = -1;
        SafeArrayGetLBound(V_ARRAY(&value), 1, &low);
        SafeArrayGetUBound(V_ARRAY(&value), 1, &high);
        for (LONG i = low; i <= high; ++i) {
            long element = 0;
            SafeArrayGetElement(V_ARRAY(&value), &i, &element);
            elements.Add(static_cast<DWORD>(element));
        }
        // The row count serves as the zero-based number of the new row: with three rows, 0, 1, 2
        // becomes 0, 1, 2, 3. If the type allows three elements, the resulting four exceed it, the
        // message appears and the item stays unchanged.
        elements.Add(static_cast<DWORD>(GetRowCount()));
        if (elements.GetSize() > type->GetMaxCount()) {
            if (CLdbh* language = GetLdbh())
                language->ShowMessage(kMaximumReachedText, MB_OK);
        } else {
            SAFEARRAY* array = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(elements.GetSize()));
            for (LONG i = 0; array != nullptr && i < elements.GetSize(); ++i) {
                long element = static_cast<long>(elements[i]);
                SafeArrayPutElement(array, &i, &element);
            }
            VARIANT written;
            VariantInit(&written);
            V_VT(&written) = VT_ARRAY | VT_I4;
            V_ARRAY(&written) = array;
            cache->SetValue(m_arrayItem, m_arrayRow, m_arrayColumn, written, true, true, true, false);
            // The variant owns the array, so this frees it too; it has to stay after SetValue,
            // which reads the array.
            VariantClear(&written);
        }
    }
    COleVariant empty;
    cache->SetValue(item, row, column, empty, true, true, true, false);
}
