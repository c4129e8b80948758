/*
 * Keeps a form's control records and ties them to their windows, the cache and a list view while
 * the form is active. ActivateForm has the callback build the records, requests the import rows
 * from the cache and posts a message for the remaining work; CreateControls then makes the windows
 * and informs the callback. DeactivateForm shuts the list controls down, releases the same rows
 * and empties the records. The row and value lookups read the list and the cache and have a
 * fallback answer when these are absent.
 */
#include "StdFormInterface.h"
#include <afx/datetimectrl.h>
#include <commctrl.h>
#include "BindArray.h"
#include "PbxFormat.h"
#include "PbxViewInfo.h"
#include "StdDDX.h"
#include "StdViewUpdate.h"
#include "StdViewUpdateHint.h"
#include "TavrelDoc.h"
#include "Udbh.h"
#include "ViewMessages.h"

namespace {

typedef CStdFormInterfaceControl Control;

// The item whose value at the selected row decides codes 43 and 44.
const CTI_CFG_ID kEditableItem = 24;

} // namespace

CStdFormInterface::CStdFormInterface()
    : m_controls(new CStdFormInterfaceControlArray), m_commandsEnabled(true), m_callback(nullptr), m_cookie(nullptr),
      m_active(false), m_controlsCreated(false)
{
}

CStdFormInterface::~CStdFormInterface()
{
    delete m_controls;
}

int CStdFormInterface::AddControl(Control& record, bool reset)
{
    // The record must be appended before the reset clears it. The result is the index of the last
    // record, so the first one added to an empty array gets 0.
    m_controls->Append(record);
    if (reset)
        record.Reset();
    return static_cast<int>(m_controls->GetSize()) - 1;
}

CWnd* CStdFormInterface::GetControlWindow(const Control& record)
{
    CWnd* form = GetWnd();
    if (form == nullptr || form->GetSafeHwnd() == nullptr)
        return nullptr;
    // FromHandle may return a temporary object that MFC deletes at idle time, so callers must not
    // keep the pointer.
    return CWnd::FromHandle(m_controlWindows.Find(form->GetSafeHwnd(), record.m_controlId));
}

CDateTimeCtrl* CStdFormInterface::AsDateTimePicker(CWnd* window)
{
    if (CDateTimeCtrl* picker = dynamic_cast<CDateTimeCtrl*>(window))
        return picker;
    char className[32] = "";
    // A picker without a C++ object of its own is recognised by its window class, ignoring case.
    // The cast below is usable only for operations that send messages to the window.
    if (window == nullptr || ::GetClassNameA(window->GetSafeHwnd(), className, sizeof(className)) == 0
        || lstrcmpiA(className, DATETIMEPICK_CLASSA) != 0)
        return nullptr;
    // A plain dialog item: the picker's operations are messages to its window.
    return static_cast<CDateTimeCtrl*>(window);
}

// --- the companion list ---

CStdListView* CStdFormInterface::GetCompanionList()
{
    // A form that is itself a list view is its own companion; otherwise the bound list is used.
    if (CStdListView* self = CFormList::AsListView(this))
        return self;
    return GetBoundControl(1);
}

CFormList CStdFormInterface::GetCompanionFormList() { return CFormList::OfView(GetCompanionList()); }

// Leaves out the test for the form itself, so in a form that is a list view this may be a
// different list from the companion.
CFormList CStdFormInterface::GetBoundFormList() { return CFormList::OfView(GetBoundControl(1)); }

int CStdFormInterface::GetListSelectionIndex(CTI_CFG_ID item)
{
    return GetCompanionFormList().GetSelectedItemIndex(item);
}

int CStdFormInterface::GetListSelectedRow(CTI_CFG_ID item)
{
    const CFormList list = GetCompanionFormList();
    if (!list.Exists())
        return -1;
    CDWordArray rows;
    list.GetSelectedItemRows(item, rows);
    // The row must be unambiguous: no selected row or several give -1, as a missing list does.
    return rows.GetSize() == 1 ? static_cast<int>(rows[0]) : -1;
}

int CStdFormInterface::GetItemRow(CTI_CFG_ID item, CTI_CFG_DATA_TYPE /*type*/)
{
    return GetListSelectedRow(item);
}

void CStdFormInterface::GetListSelection(CStdSelection& selection)
{
    GetBoundFormList().GetSelectedCells(selection);
}

void CStdFormInterface::GetListSelectedRows(CDWordArray& rows, CTI_CFG_ID /*item*/)
{
    const CFormList list = GetBoundFormList();
    // Without a list, rows keeps what the caller passed in.
    if (list.Exists())
        list.GetSelectedRows(rows);
}

bool CStdFormInterface::IsValueMissing(CTI_CFG_ID item, int row, int column)
{
    CUdbh* cache = GetUdbh();
    COleVariant value;
    // With no cache at all, the value counts as missing.
    return cache == nullptr || !cache->GetValue(item, row, column, value);
}

bool CStdFormInterface::IsComboControl(UINT controlId, NMHDR* /*header*/, LRESULT* /*result*/)
{
    // The scan does not stop at a record with the right id but another kind, so a later record
    // with the same id can still match.
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i)
        if (m_controls->ElementAt(i).m_controlId == controlId && m_controls->ElementAt(i).IsKind(Control::EKindComboBox))
            return true;
    return false;
}

bool CStdFormInterface::IsEditControl(UINT controlId, NMHDR* /*header*/, LRESULT* /*result*/)
{
    for (INT_PTR i = 0; i < m_controls->GetSize(); ++i)
        if (m_controls->ElementAt(i).m_controlId == controlId && m_controls->ElementAt(i).IsKind(Control::EKindEdit))
            return true;
    return false;
}

CTI_CFG_DATA_TYPE CStdFormInterface::GetTypeFromItemValue(const Control& record)
{
    CUdbh* cache = GetUdbh();
    COleVariant value;
    // The type is itself stored as a value, in the column given by m_ownValue. It has to be a
    // 32-bit integer; an absent value or another variant type gives PBX_NO_TYPE.
    if (cache == nullptr
        || !cache->GetValue(record.GetDisplayItem(), GetContextRow(record.m_contextSelector), record.m_ownValue, value)
        || V_VT(&value) != VT_I4)
        return PBX_NO_TYPE;
    return static_cast<CTI_CFG_DATA_TYPE>(V_I4(&value));
}

int CStdFormInterface::GetEditableItemValue(int row)
{
    CUdbh* cache = GetUdbh();
    COleVariant value;
    // A missing cache, a missing value and a value that is not a 32-bit integer all give -1.
    if (cache == nullptr || !cache->GetValue(kEditableItem, row, 0, value) || V_VT(&value) != VT_I4)
        return -1;
    return V_I4(&value);
}

int CStdFormInterface::GetVersionIndex()
{
    CPbxViewInfo* registry = GetViewInfo();
    return registry != nullptr ? registry->GetVersionIndex() : -1;
}

// --- activation ---

bool CStdFormInterface::BuildControls()
{
    // Without a callback this reports failure, and ActivateForm then gives up.
    return m_callback != nullptr && m_callback->BuildControls(m_cookie, this);
}

void CStdFormInterface::GetImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    if (m_callback != nullptr)
        m_callback->GetImportRows(m_cookie, this, rows);
}

bool CStdFormInterface::ActivateForm()
{
    // False means that this call did not activate the form, which includes a form that is already
    // active.
    if (m_active)
        return false;
    if (!BuildControls()) {
        // DeactivateForm returns at once for an inactive form, so the flag is set just to let it
        // clear the records built before the failure.
        m_active = true;
        DeactivateForm();
        return false;
    }
    // The rows are kept in the member because DeactivateForm has to release the same ones that are
    // requested here.
    m_importRows.RemoveAll();
    GetImportRows(m_importRows);
    if (CUdbh* cache = GetUdbh())
        cache->RequestData(m_importRows);
    // Posted rather than sent, so the controls are created from the message loop, after m_active
    // has been set.
    if (CWnd* form = GetWnd())
        form->PostMessage(WM_STD_AFTER_ACTIVATE, 0, 0);
    m_active = true;
    return true;
}

void CStdFormInterface::DeactivateControl(Control& record)
{
    if (!record.IsKind(Control::EKindListCtrl))
        return;
    CFormList::OfControl(GetControlWindow(record)).Deactivate();
}

void CStdFormInterface::DeactivateControls(CStdFormInterfaceControlArray& controls)
{
    for (INT_PTR i = 0; i < controls.GetSize(); ++i)
        DeactivateControl(controls.ElementAt(i));
}

bool CStdFormInterface::DeactivateForm()
{
    if (!m_active)
        return false;
    // Cleared first, so that a nested call during the shutdown returns at once.
    m_active = false;
    // The list windows are found through the ids in the records, so this must come before the
    // records are removed.
    DeactivateControls(*m_controls);
    m_controls->RemoveAll();
    // The release needs the row list, which is therefore emptied only afterwards.
    if (CUdbh* cache = GetUdbh())
        cache->ReleaseData(m_importRows);
    m_importRows.RemoveAll();
    m_controlsCreated = false;
    m_controlWindows.Clear();
    return true;
}

void CStdFormInterface::CreateControls()
{
    // Set before the windows are made, so code that runs during their creation already sees it.
    // The callback's closing call comes after the last control.
    m_controlsCreated = true;
    CreateControlWindows(*m_controls);
    if (m_callback != nullptr)
        m_callback->OnControlsCreated(m_cookie, this);
}

void CStdFormInterface::CreateControlWindows(CStdFormInterfaceControlArray& controls)
{
    for (INT_PTR i = 0; i < controls.GetSize(); ++i)
        CreateControlWindow(controls.ElementAt(i));
}

void CStdFormInterface::OnControlCreated(CWnd* window, Control& record)
{
    // Tells the callback about a single control, whereas CreateControls informs it once about all
    // of them.
    if (m_callback != nullptr)
        m_callback->OnControlCreated(m_cookie, this, window, &record);
}
