#include "Udbh.h"
#include "LinkMessages.h"

IMPLEMENT_DYNCREATE(CUdbh, CWinThread)

BEGIN_MESSAGE_MAP(CUdbhWnd, CWnd)
    ON_WM_TIMER()
    ON_MESSAGE(WM_UDBH_NOTIFY_DONE, OnNotifyDone)
END_MESSAGE_MAP()

void CUdbhWnd::OnTimer(UINT_PTR id)
{
    if (m_udbh)
        m_udbh->OnTimer(id);
}

LRESULT CUdbhWnd::OnNotifyDone(WPARAM wParam, LPARAM lParam)
{
    if (m_udbh)
        m_udbh->OnNotifyDone(wParam, lParam);
    return 0;
}

BEGIN_MESSAGE_MAP(CUdbh, CWinThread)
    ON_THREAD_MESSAGE(WM_LINK_WRITE_DONE, OnWriteDone)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_ACCEPTED, OnItemAccepted)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_VALUE, OnItemValue)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_REJECTED, OnItemRejected)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_DATA, OnItemData)
    ON_THREAD_MESSAGE(WM_LINK_READ_ITEMS_DONE, OnReadItemsDone)
    ON_THREAD_MESSAGE(WM_LINK_READ_CELLS_DONE, OnReadCellsDone)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_ERROR, OnItemError)
    ON_THREAD_MESSAGE(WM_LINK_NOTICE_C14, OnNoticeC14)
    ON_THREAD_MESSAGE(WM_LINK_DATA_TYPE, OnDataType)
    ON_THREAD_MESSAGE(WM_LINK_DATA_TYPES_END, OnDataTypesEnd)
    ON_THREAD_MESSAGE(WM_LINK_NOTICE_C07, OnNoticeC07)
    ON_THREAD_MESSAGE(WM_LINK_SYSTEM_PARAMS, OnSystemParams)
    ON_THREAD_MESSAGE(WM_LINK_LOGIN_REFUSED, OnLoginRefused)
    ON_THREAD_MESSAGE(WM_LINK_LOGIN_ACCEPTED, OnLoginAccepted)
    ON_THREAD_MESSAGE(WM_LINK_LOGOUT_REFUSED, OnEndSessionRefused)
    ON_THREAD_MESSAGE(WM_LINK_LOGGED_OUT, OnSessionEnded)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_DATA_EX, OnItemDataEx)
    ON_THREAD_MESSAGE(WM_LINK_ITEM_ERROR_EX, OnItemErrorEx)
    ON_THREAD_MESSAGE(WM_LINK_NOTICE_C21, OnNoticeC21)
    ON_THREAD_MESSAGE(WM_LINK_NOTICE_C22, OnNoticeC22)
    ON_THREAD_MESSAGE(WM_LINK_TIMEOUT, OnTimeout)
    ON_THREAD_MESSAGE(WM_LINK_CONNECTION_LOST, OnConnectionLost)
    ON_THREAD_MESSAGE(WM_LINK_NOTICE_C26, OnNoticeC26)
    ON_THREAD_MESSAGE(WM_LINK_CALL_REFUSED, OnCallRefused)
    ON_THREAD_MESSAGE(WM_LINK_RELEASE_REFUSED, OnCallRefused)
    ON_THREAD_MESSAGE(WM_LINK_CALL_RELEASED, OnCallReleased)
    ON_THREAD_MESSAGE(WM_LINK_CHANNEL_INDICATED, OnChannelIndicated)
    ON_THREAD_MESSAGE(WM_LINK_CHANNEL_CLOSED, OnChannelClosed)
    ON_THREAD_MESSAGE(WM_LINK_CHANNEL_CLOSE_ACK, OnChannelCloseAck)
    ON_THREAD_MESSAGE(WM_UDBH_NOTIFY_DONE, OnNotifyDone)
    ON_THREAD_MESSAGE(WM_UDBH_IMPORT_ROWS, OnImportRows)
END_MESSAGE_MAP()

CUdbh::CUdbh()
    : m_undoBlocked(false), m_paramsReceived(false), m_typesReceived(false), m_connected(false), m_exporting(false),
      m_format(nullptr), m_linkThread(nullptr), m_userInterfaceThread(nullptr), m_wnd(this), m_demonstration(false),
      m_linkStateSink(nullptr)
{
}

CUdbh::~CUdbh() {}

// ---------------------------------------------------------------------------
// Lifetime
// ---------------------------------------------------------------------------

bool CUdbh::Init(CWinThread* linkThread, CWinThread* userInterfaceThread, CPbxFormat* format)
{
    CLock lock(m_lock);
    if (!linkThread)
        return false;
    m_linkThread = linkThread;
    if (!userInterfaceThread)
        return false;
    m_userInterfaceThread = userInterfaceThread;
    if (!format)
        return false;
    m_format = format;
    return true;
}

void CUdbh::SetTransactionThread(CWinThread* linkThread, bool demonstration)
{
    CLock lock(m_lock);
    m_linkThread = linkThread;
    m_demonstration = demonstration;
}

BOOL CUdbh::InitInstance()
{
    m_wnd.m_udbh = this;
    const CString windowClass = AfxRegisterWndClass(0, NULL, NULL, NULL);
    m_wnd.CreateEx(WS_EX_TOOLWINDOW, windowClass, "", 0, 0, 0, 0, 0, NULL, NULL, NULL);
    return TRUE;
}

int CUdbh::ExitInstance()
{
    if (m_wnd.GetSafeHwnd())
        m_wnd.DestroyWindow();
    return CWinThread::ExitInstance();
}

// ---------------------------------------------------------------------------
// Posting
// ---------------------------------------------------------------------------

template <class T>
bool CUdbh::PostToLink(UINT message, T* payload)
{
    CWinThread* link = nullptr;
    {
        CLock lock(m_lock);
        link = m_linkThread;
    }
    if (link && link->PostThreadMessage(message, reinterpret_cast<WPARAM>(payload), 0))
        return true;
    delete payload;
    return false;
}

bool CUdbh::PostToLink(UINT message)
{
    CWinThread* link = nullptr;
    {
        CLock lock(m_lock);
        link = m_linkThread;
    }
    return link && link->PostThreadMessage(message, 0, 0);
}

void CUdbh::PostToGui(WPARAM kind, UINT message, WPARAM wParam, LPARAM lParam)
{
    MSG* block = new MSG;
    ZeroMemory(block, sizeof(MSG));
    block->message = message;
    block->wParam = wParam;
    block->lParam = lParam;
    if (!m_userInterfaceThread ||
        !m_userInterfaceThread->PostThreadMessage(WM_UDBH_NOTIFY, kind, reinterpret_cast<LPARAM>(block))) {
        if (kind == UdbhNoticeHint)
            delete reinterpret_cast<CStdViewUpdateHint*>(lParam);
        delete block;
    }
}

void CUdbh::PostHint(CStdViewUpdateHint* hint) { PostToGui(UdbhNoticeHint, 0, 0, reinterpret_cast<LPARAM>(hint)); }

CStdViewUpdateHint* CUdbh::NewHint(CStdViewUpdateHint::EType type)
{
    CStdViewUpdateHint* hint = new CStdViewUpdateHint;
    hint->AddType(type);
    return hint;
}

void CUdbh::PostEnableBusyHint(bool withImportStarted, bool enable, bool busy)
{
    CStdViewUpdateHint* hint = new CStdViewUpdateHint;
    if (withImportStarted)
        hint->AddType(CStdViewUpdateHint::hintImportStarted);
    hint->AddType(CStdViewUpdateHint::hintEnable);
    hint->AddType(CStdViewUpdateHint::hintBusy);
    hint->m_enable = enable ? 1 : 0;
    hint->m_busy = busy ? 1 : 0;
    PostHint(hint);
}

void CUdbh::NotifyItemsChanged(const CMsgPbxIUsrIImport& import)
{
    CStdViewUpdateHint* hint = NewHint(CStdViewUpdateHint::hintValueChanged);
    for (int i = 0; i < import.GetSize(); ++i) {
        const CMsgPbxIUsrIImportRowArray& item = import.GetData()[i];
        for (int r = 0; r < item.GetSize(); ++r) {
            const CMsgPbxIUsrIImportRow& row = item.GetData()[r];
            hint->AddItem(item.m_item, static_cast<int>(row.m_row), static_cast<int>(row.m_column));
        }
    }
    PostHint(hint);
}

void CUdbh::Acknowledge(WPARAM kind, LPARAM block)
{
    // A cache thread that no longer runs cannot take the answer: the follow-up then
    // runs here, so the block and what it carries are still freed.
    if (!PostThreadMessage(WM_UDBH_NOTIFY_DONE, kind, block))
        OnNotifyDone(kind, block);
}

void CUdbh::StartTimer(ETimer id, UINT delay)
{
    if (m_wnd.GetSafeHwnd())
        m_wnd.SetTimer(id, delay, NULL);
}

void CUdbh::StopTimer(ETimer id)
{
    if (m_wnd.GetSafeHwnd())
        m_wnd.KillTimer(id);
}

// ---------------------------------------------------------------------------
// Requests of the views
// ---------------------------------------------------------------------------

bool CUdbh::RequestData(const CMsgUsrIPbxIImportRowArray& rows)
{
    CMsgUsrIPbxIImportRowArray* copy = new CMsgUsrIPbxIImportRowArray(rows);
    if (!PostThreadMessage(WM_UDBH_IMPORT_ROWS, 0, reinterpret_cast<LPARAM>(copy)))
        delete copy;
    return true;
}

bool CUdbh::ReleaseData(const CMsgUsrIPbxIImportRowArray& rows)
{
    for (int i = 0; i < rows.GetSize(); ++i)
        ReleaseItem(rows.GetData()[i].m_item);
    return true;
}

bool CUdbh::ReleaseItem(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    CPbxCfgInfo* entry = m_values.Lookup(item);
    if (!entry)
        return false;
    if (entry->GetReferences() > 0) {
        if (entry->ReleaseReference() == 0)
            m_values.Remove(item);
        return true;
    }
    m_values.Remove(item);
    return false;
}

void CUdbh::OnImportRows(WPARAM, LPARAM lParam)
{
    CMsgUsrIPbxIImportRowArray* rows = reinterpret_cast<CMsgUsrIPbxIImportRowArray*>(lParam);
    if (!rows)
        return;
    bool remained = false;
    {
        CLock lock(m_lock);
        for (int i = 0; i < rows->GetSize(); ++i) {
            const CMsgUsrIPbxIImportRow& row = rows->GetData()[i];
            if (row.m_modes.Has(CMsgUsrIPbxIImportRow::ModeOnDemand)) {
                CFlags<CPbxCfgInfo::EMode> modes;
                modes.Add(CPbxCfgInfo::ModeOnDemand);
                m_values.AddReference(row.m_item, modes);
            } else {
                remained = true;
            }
        }
        StopTimer(TimerBatch);
        for (int i = 0; i < rows->GetSize(); ++i) {
            const CMsgUsrIPbxIImportRow& row = rows->GetData()[i];
            if (!row.m_modes.Has(CMsgUsrIPbxIImportRow::ModeOnDemand))
                m_pendingItems.Add(row.m_item);
        }
    }
    StartTimer(TimerBatch, kBatchDelay);
    if (remained) {
        CStdViewUpdateHint* hint = NewHint(CStdViewUpdateHint::hintEnable);
        hint->m_enable = 0;
        PostHint(hint);
    }
    delete rows;
}

bool CUdbh::SendReadRequests()
{
    CLock lock(m_lock);
    if (m_exporting)
        return false;
    CMsgUsrIPbxIImportRowArray readList;
    int cachedCount = 0;
    for (int i = 0; i < m_pendingItems.GetSize(); ++i) {
        const CTI_CFG_ID item = m_pendingItems.GetData()[i];
        if (CPbxCfgInfo* entry = m_values.Lookup(item)) {
            entry->AddReference();
            ++cachedCount;
        } else {
            readList.AddId(item);
            m_values.Create(item, 1);
            PostHint(NewHint(CStdViewUpdateHint::hintValueChanged));
        }
    }
    m_pendingItems.RemoveAll(false);
    if (readList.GetSize() > 0) {
        PostEnableBusyHint(true, !m_connected, m_connected);
        if (m_connected)
            PostToLink(WM_LINK_READ_ITEMS, new CMsgUsrIPbxIImportRowArray(readList));
    }
    if (cachedCount > 0)
        PostHint(NewHint(CStdViewUpdateHint::hintImportStarted));
    return true;
}

void CUdbh::OnTimer(UINT_PTR id)
{
    if (id == TimerBatch) {
        if (SendReadRequests())
            StopTimer(TimerBatch);
        return;
    }
    if (id == TimerCellWatchdog) {
        {
            CLock lock(m_lock);
            m_pendingCells.RemoveAll();
        }
        RelayNotice(WM_LINK_READ_CELLS_DONE, 0, 0);
        StopTimer(TimerCellWatchdog);
    }
}

// ---------------------------------------------------------------------------
// Reads
// ---------------------------------------------------------------------------

bool CUdbh::GetValue(CTI_CFG_ID item, int row, int column, VARIANT& value)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_values.Lookup(item);
    return entry && entry->GetValue(row, column, value);
}

bool CUdbh::GetValueEx(CTI_CFG_ID item, int row, int column, CTI_CFG_DATA_TYPE& valueType, VARIANT& value)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_values.Lookup(item);
    if (!entry)
        return false;
    if (entry->GetValue(row, column, valueType, value))
        return true;
    if (!entry->IsOnDemand())
        return false;
    const CMsgUsrIPbxIImportExRow cell(static_cast<DWORD>(row), static_cast<DWORD>(column), item);
    // A cell already asked for is not asked again until the answers are in.
    if (m_pendingCells.Find(cell) >= 0)
        return false;
    if (m_pendingCells.GetSize() == 0) {
        CStdViewUpdateHint* hint = NewHint(CStdViewUpdateHint::hintEnable);
        hint->m_enable = 0;
        PostHint(hint);
    }
    m_pendingCells.Add(*const_cast<CMsgUsrIPbxIImportExRow*>(&cell));
    CMsgUsrIPbxIImportExArray* request = new CMsgUsrIPbxIImportExArray;
    request->Add(*const_cast<CMsgUsrIPbxIImportExRow*>(&cell));
    PostToLink(WM_LINK_READ_CELLS, request);
    return false;
}

CTI_CFG_DATA_TYPE CUdbh::GetValueDataType(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = item != 0 ? m_values.Lookup(item) : nullptr;
    return entry ? entry->GetValueDataType() : PBX_NO_TYPE;
}

CTI_CFG_DATA_TYPE CUdbh::GetRowDataType(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_values.Lookup(item);
    return entry ? entry->GetRowDataType() : PBX_NO_TYPE;
}

CTI_CFG_DATA_TYPE CUdbh::GetColumnDataType(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_values.Lookup(item);
    return entry ? entry->GetColumnDataType() : PBX_NO_TYPE;
}

void CUdbh::SetValueDataType(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type)
{
    CLock lock(m_lock);
    if (CPbxCfgInfo* entry = item != 0 ? m_values.Lookup(item) : nullptr)
        entry->SetValueDataType(type);
}

int CUdbh::GetMaxRow(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_values.Lookup(item);
    return entry ? entry->GetMaxRow() : -2;
}

int CUdbh::GetCellCount(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_values.Lookup(item);
    return entry ? entry->GetCellCount() : -1;
}

bool CUdbh::FindColumns(CTI_CFG_ID item, int row, const VARIANT& value, CDWordArray& columns)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_values.Lookup(item);
    return entry && entry->FindColumns(row, value, columns);
}

CFlags<CUdbh::EUpdateProperty>* CUdbh::GetUpdateProperties(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    CPbxCfgInfo* entry = m_values.Lookup(item);
    return entry ? entry->GetUpdateProperties() : nullptr;
}

bool CUdbh::GetUpdateProperties(CTI_CFG_ID item, CFlags<EUpdateProperty>& properties)
{
    CLock lock(m_lock);
    CPbxCfgInfo* entry = m_values.Lookup(item);
    if (!entry)
        return false;
    properties = *entry->GetUpdateProperties();
    return true;
}

BYTE CUdbh::GetItemAttributes(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = item != 0 ? m_values.Lookup(item) : nullptr;
    return entry ? entry->GetAttributes() : 0;
}

int CUdbh::GetReferenceCount(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_values.Lookup(item);
    return entry ? entry->GetReferences() : -1;
}

// ---------------------------------------------------------------------------
// Writes
// ---------------------------------------------------------------------------

bool CUdbh::SetValue(CTI_CFG_ID item, int row, int column, const VARIANT& value, bool notify, bool force, bool record,
                     bool amend)
{
    if (column == -1)
        column = 0;
    {
        CLock lock(m_lock);
        CPbxCfgInfo* entry = m_values.Lookup(item);
        if (!entry)
            return false;
        const CPbxDataTypeSet* types = m_format ? m_format->GetDataTypeSet() : nullptr;
        const CTI_CFG_DATA_TYPE rowType = entry->GetRowDataType();
        const CPbxDataType* rowTypeObject = types ? types->Find(rowType) : nullptr;
        CString scratch;
        if (rowTypeObject && !rowTypeObject->Format(types, scratch, row, false))
            return false;
        COleVariant current;
        const bool exists = entry->GetValue(row, column, current);
        if (!exists) {
            const int rowCount = types ? types->GetCount(rowType) : -1;
            if (row >= rowCount)
                return false;
        }
        if (force || !(current == COleVariant(value))) {
            if (!entry->SetValue(row, column, value))
                return false;
        }
        if (record)
            m_log.Add(*entry, row, column, current, value);
        if (amend)
            m_log.Amend(*entry, row, column, value);
    }
    if (notify) {
        CStdViewUpdateHint* hint = NewHint(CStdViewUpdateHint::hintValueChanged);
        hint->AddItem(item, row, column);
        PostHint(hint);
    }
    return true;
}

bool CUdbh::SetListValue(CTI_CFG_ID item, int row, int column, const CStdVariant& cell, bool notify)
{
    COleVariant value;
    if (!cell.GetValue(&value))
        return false;
    return SetValue(item, row, column, value, notify, true, true, false);
}

bool CUdbh::SetString(CTI_CFG_ID item, int row, int column, const char* text, bool notify)
{
    return SetValue(item, row, column, COleVariant(text ? text : ""), notify, true, true, false);
}

bool CUdbh::SetLong(CTI_CFG_ID item, int row, int column, long number, bool notify)
{
    return SetValue(item, row, column, COleVariant(number), notify, true, true, false);
}

// ---------------------------------------------------------------------------
// Undo and export
// ---------------------------------------------------------------------------

bool CUdbh::Undo(COperationItem& operation)
{
    CLock lock(m_lock);
    if (!m_log.Undo(operation))
        return false;
    CPbxCfgInfo* entry = m_values.Lookup(operation.m_item);
    return entry && entry->SetValue(operation.m_row, operation.m_column, operation.m_oldValue);
}

bool CUdbh::Redo(COperationItem& operation)
{
    CLock lock(m_lock);
    if (!m_log.Redo(operation))
        return false;
    CPbxCfgInfo* entry = m_values.Lookup(operation.m_item);
    return entry && entry->SetValue(operation.m_row, operation.m_column, operation.m_newValue);
}

bool CUdbh::CanUndo()
{
    CLock lock(m_lock);
    return m_log.CanUndo();
}

bool CUdbh::CanRedo()
{
    CLock lock(m_lock);
    return m_log.CanRedo();
}

void CUdbh::ClearHistory()
{
    CLock lock(m_lock);
    m_log.Clear();
}

bool CUdbh::IsModified()
{
    CLock lock(m_lock);
    return m_log.IsModified();
}

namespace {

// Groups the net changes into the elements of one export: a cell of an item
// outside the write groups alone, the cells of a write group that share a row and
// column together, in the group's order.
CMsgUsrIPbxIExport* BuildExportFrom(CMsgUsrIPbxIExportItemRowArray* rows)
{
    CMsgUsrIPbxIExport* message = new CMsgUsrIPbxIExport;
    const CPbxConfigurationItemInfo catalogue;
    while (rows->GetSize() > 0) {
        CMsgUsrIPbxIExportItemRowArray work;
        const CMsgUsrIPbxIExportItemRow first(*rows->ElementAt(0));
        const CPbxConfigurationItemArray* group = catalogue.FindGroup(first.m_item);
        if (!group || group->GetSize() == 0) {
            work.m_grouped = 0;
            work.Add(*rows->ElementAt(0));
            rows->RemoveAt(0);
        } else {
            work.m_grouped = 1;
            for (int g = 0; g < group->GetSize(); ++g) {
                const int index = rows->Find(group->GetData()[g].m_item, first.m_row, first.m_column);
                if (index < 0)
                    continue;
                work.Add(*rows->ElementAt(index));
                rows->RemoveAt(index);
            }
        }
        message->Add(work);
    }
    delete rows;
    return message;
}

} // namespace

CMsgUsrIPbxIExport* CUdbh::BuildExportMessage()
{
    CLock lock(m_lock);
    return BuildExportFrom(m_log.GetNetChanges());
}

void CUdbh::Export()
{
    CMsgUsrIPbxIExport* message = nullptr;
    {
        CLock lock(m_lock);
        // The link drops a second export while one is under way, so none is built.
        if (!m_log.IsModified() || m_exporting)
            return;
        m_exporting = true;
        message = BuildExportFrom(m_log.BeginExport());
    }
    if (!PostToLink(WM_LINK_WRITE_ITEMS, message)) {
        // No link took the export: nothing is under way, so reads must not wait for it.
        CLock lock(m_lock);
        m_exporting = false;
    }
}

bool CUdbh::IsExporting()
{
    CLock lock(m_lock);
    return m_exporting;
}

// ---------------------------------------------------------------------------
// Factory standard
// ---------------------------------------------------------------------------

void CUdbh::ServeFactoryRequest(CFactoryStandardRequest& request)
{
    for (int i = 0; i < request.GetSize();) {
        const CFactoryStandardRequest::CItem cell = *request.ElementAt(i);
        COleVariant value;
        const CPbxCfgInfo* factory = m_factoryValues.Lookup(cell.m_item);
        if (factory && factory->GetValue(cell.m_row, cell.m_column, value)) {
            SetValue(cell.m_item, cell.m_row, cell.m_column, value, true, true, true, false);
            request.RemoveAt(i);
        } else {
            ++i;
        }
    }
}

void CUdbh::DropEmptyFactoryRequests()
{
    for (int i = 0; i < m_factoryRequests.GetSize();) {
        if (m_factoryRequests.ElementAt(i)->GetSize() == 0)
            m_factoryRequests.RemoveAt(i);
        else
            ++i;
    }
}

void CUdbh::DropPendingFactoryRequests()
{
    if (m_factoryRequests.GetSize() == 0)
        return;
    m_factoryRequests.RemoveAll(true);
    PostEnableBusyHint(false, true, false);
}

void CUdbh::DropUnservableFactoryCells()
{
    if (m_factoryRequests.GetSize() == 0)
        return;
    for (int r = 0; r < m_factoryRequests.GetSize(); ++r) {
        CFactoryStandardRequest& request = *m_factoryRequests.ElementAt(r);
        for (int i = 0; i < request.GetSize();) {
            const CFactoryStandardRequest::CItem& cell = *request.ElementAt(i);
            const CPbxCfgInfo* factory = m_factoryValues.Lookup(cell.m_item);
            // The item's factory values are in, but not this cell: it never will be.
            if (factory && factory->FindCell(cell.m_row, cell.m_column) < 0)
                request.RemoveAt(i);
            else
                ++i;
        }
    }
    DropEmptyFactoryRequests();
    if (m_factoryRequests.GetSize() == 0)
        PostEnableBusyHint(false, true, false);
}

void CUdbh::SetFactoryStandard(CFactoryStandardRequest& request)
{
    CLock lock(m_lock);
    ServeFactoryRequest(request);
    DropEmptyFactoryRequests();
    if (request.GetSize() == 0)
        return;
    if (m_demonstration) {
        // The demonstration system never answers factory values: the cells that are
        // not known stay as they are instead of waiting for ever.
        request.RemoveAll(false);
        PostEnableBusyHint(false, true, false);
        return;
    }
    m_factoryRequests.Add(request);
    CMsgUsrIPbxIImportRowArray* items = new CMsgUsrIPbxIImportRowArray;
    for (int i = 0; i < request.GetSize(); ++i) {
        const CTI_CFG_ID item = request.ElementAt(i)->m_item;
        bool listed = false;
        for (int k = 0; k < items->GetSize() && !listed; ++k)
            listed = items->GetData()[k].m_item == item;
        if (!listed)
            items->AddId(item);
    }
    PostEnableBusyHint(true, false, true);
    PostToLink(WM_LINK_READ_FACTORY_VALUES, items);
}

namespace {

void StoreInto(CUdbhCfgInfoMap& map, const CMsgPbxIUsrIImport& import, bool create)
{
    for (int i = 0; i < import.GetSize(); ++i) {
        const CMsgPbxIUsrIImportRowArray& item = import.GetData()[i];
        CUdbhCfgInfo* entry = map.Lookup(item.m_item);
        if (!entry && create) {
            map.AddReference(item.m_item, CFlags<CUdbhCfgInfo::EMode>());
            entry = map.Lookup(item.m_item);
        }
        if (entry)
            entry->Apply(item, create);
    }
}

} // namespace

bool CUdbh::StoreItems(const CMsgPbxIUsrIImport& import, bool create)
{
    CLock lock(m_lock);
    StoreInto(m_values, import, create);
    return true;
}

bool CUdbh::StoreFactoryStandardItems(const CMsgPbxIUsrIImport& import)
{
    CLock lock(m_lock);
    StoreInto(m_factoryValues, import, true);
    for (int r = 0; r < m_factoryRequests.GetSize(); ++r)
        ServeFactoryRequest(*m_factoryRequests.ElementAt(r));
    DropEmptyFactoryRequests();
    return true;
}

bool CUdbh::GetFactoryStandardValue(CTI_CFG_ID item, int row, int column, VARIANT& value)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_factoryValues.Lookup(item);
    return entry && entry->GetValue(row, column, value);
}

int CUdbh::GetPendingFactoryRequestCount()
{
    CLock lock(m_lock);
    return m_factoryRequests.GetSize();
}

// ---------------------------------------------------------------------------
// Log-in and connection
// ---------------------------------------------------------------------------

void CUdbh::LogIn(const char* password) { PostToLink(WM_LINK_LOGIN, new CString(password ? password : "")); }

void CUdbh::EndSession() { PostToLink(WM_LINK_LOGOUT); }

void CUdbh::FactoryReset()
{
    PostToLink(WM_LINK_FACTORY_RESET);
    OnNoticeC21(0, 0);
}

void CUdbh::SetServerMode(bool on)
{
    if (m_linkStateSink)
        m_linkStateSink->SetLinkState(on ? 1 : 0);
    PostToLink(on ? WM_LINK_GO_ONLINE : WM_LINK_GO_OFFLINE);
}

void CUdbh::RequestSystemParams() { PostToLink(WM_LINK_READ_PARAMS); }

void CUdbh::RequestDataTypes() { PostToLink(WM_LINK_READ_TYPES, new BYTE(0xFF)); }

bool CUdbh::IsConnected()
{
    CLock lock(m_lock);
    return m_connected;
}

bool CUdbh::IsReady()
{
    CLock lock(m_lock);
    return m_connected && m_paramsReceived && m_typesReceived;
}

void CUdbh::Reset()
{
    CLock lock(m_lock);
    m_paramsReceived = false;
    m_typesReceived = false;
    m_connected = false;
    // The link dropped its transactions: the write and the factory-value reads that
    // were under way will never be answered.
    m_exporting = false;
    m_log.Clear();
    DropPendingFactoryRequests();
}

void CUdbh::ForgetPreviousSystem()
{
    CLock lock(m_lock);
    POSITION position = m_values.GetStartPosition();
    while (position) {
        CTI_CFG_ID item = 0;
        CPbxCfgInfo* entry = nullptr;
        m_values.GetNextAssoc(position, item, entry);
        entry->ClearCells();
        entry->ForgetTypes();
        entry->EndRefresh();
    }
    m_factoryValues.RemoveAll();
    DropPendingFactoryRequests();
    PostHint(NewHint(CStdViewUpdateHint::hintValueChanged));
}

void CUdbh::RequestCachedItemsAgain()
{
    CMsgUsrIPbxIImportRowArray* items = new CMsgUsrIPbxIImportRowArray;
    {
        CLock lock(m_lock);
        if (m_connected) {
            POSITION position = m_values.GetStartPosition();
            while (position) {
                CTI_CFG_ID item = 0;
                CPbxCfgInfo* entry = nullptr;
                m_values.GetNextAssoc(position, item, entry);
                if (!entry->IsOnDemand() && entry->GetCellCount() == 0)
                    items->AddId(item);
            }
        }
    }
    if (items->GetSize() == 0) {
        delete items;
        return;
    }
    items->SortById();
    PostToLink(WM_LINK_READ_ITEMS, items);
}

// ---------------------------------------------------------------------------
// Notices of the link thread
// ---------------------------------------------------------------------------

void CUdbh::OnWriteDone(WPARAM wParam, LPARAM lParam)
{
    CMsgUsrIPbxIImportRowArray* items = nullptr;
    CMsgUsrIPbxIImportExArray* cells = nullptr;
    {
        CLock lock(m_lock);
        m_exporting = false;
        if (m_pendingItems.GetSize() > 0) {
            items = new CMsgUsrIPbxIImportRowArray;
            for (int i = 0; i < m_pendingItems.GetSize(); ++i) {
                const CTI_CFG_ID item = m_pendingItems.GetData()[i];
                items->AddId(item);
                // Read whole again: cells the system no longer reports are dropped.
                if (CPbxCfgInfo* entry = m_values.Lookup(item))
                    entry->BeginRefresh();
            }
            m_pendingItems.RemoveAll(false);
        } else if (m_pendingCells.GetSize() > 0) {
            cells = new CMsgUsrIPbxIImportExArray(m_pendingCells);
            m_pendingCells.RemoveAll();
        }
        m_log.EndExport();
    }
    if (items)
        PostToLink(WM_LINK_READ_ITEMS, items);
    else if (cells)
        PostToLink(WM_LINK_READ_CELLS, cells);
    else
        RelayNotice(WM_LINK_WRITE_DONE, wParam, lParam);
}

void CUdbh::OnItemAccepted(WPARAM wParam, LPARAM lParam) { RelayNotice(WM_LINK_ITEM_ACCEPTED, wParam, lParam); }

void CUdbh::OnItemValue(WPARAM wParam, LPARAM lParam)
{
    if (CMsgUsrIPbxIImportExRow* cell = reinterpret_cast<CMsgUsrIPbxIImportExRow*>(lParam)) {
        {
            CLock lock(m_lock);
            m_pendingCells.Add(*cell);
        }
        delete cell;
    }
    // The cell no longer exists: the user-interface thread gets the status word only.
    RelayNotice(WM_LINK_ITEM_VALUE, wParam, 0);
}

void CUdbh::OnItemRejected(WPARAM wParam, LPARAM lParam)
{
    if (wParam) {
        const CTI_CFG_ID item = TakeLinkHeapWord(wParam);
        CLock lock(m_lock);
        m_pendingItems.Add(item);
    }
    // The item word is freed: only the cause word goes on.
    RelayNotice(WM_LINK_ITEM_REJECTED, 0, lParam);
}

void CUdbh::OnItemData(WPARAM wParam, LPARAM lParam)
{
    CMsgPbxIUsrIImport* import = reinterpret_cast<CMsgPbxIUsrIImport*>(wParam);
    if (import) {
        StoreItems(*import, true);
        NotifyItemsChanged(*import);
    }
    RelayNotice(WM_LINK_ITEM_DATA, wParam, lParam);
}

void CUdbh::OnReadItemsDone(WPARAM wParam, LPARAM lParam)
{
    {
        CLock lock(m_lock);
        POSITION position = m_values.GetStartPosition();
        while (position) {
            CTI_CFG_ID item = 0;
            CPbxCfgInfo* entry = nullptr;
            m_values.GetNextAssoc(position, item, entry);
            entry->EndRefresh();
        }
        DropUnservableFactoryCells();
    }
    RelayNotice(WM_LINK_READ_ITEMS_DONE, wParam, lParam);
}

void CUdbh::OnReadCellsDone(WPARAM, LPARAM)
{
    StopTimer(TimerCellWatchdog);
    StartTimer(TimerCellWatchdog, kCellWatchdogDelay);
}

void CUdbh::OnItemError(WPARAM wParam, LPARAM lParam) { RelayNotice(WM_LINK_ITEM_ERROR, wParam, lParam); }

void CUdbh::OnItemErrorEx(WPARAM wParam, LPARAM lParam)
{
    // A refused factory-values read: its cells can never be served.
    const DWORD* itemWord = reinterpret_cast<const DWORD*>(wParam);
    if (itemWord) {
        const CTI_CFG_ID item = *itemWord & 0xFF;
        CLock lock(m_lock);
        const bool pending = m_factoryRequests.GetSize() > 0;
        for (int r = 0; r < m_factoryRequests.GetSize(); ++r) {
            CFactoryStandardRequest& request = *m_factoryRequests.ElementAt(r);
            for (int i = request.GetSize() - 1; i >= 0; --i)
                if (request.ElementAt(i)->m_item == item)
                    request.RemoveAt(i);
        }
        DropEmptyFactoryRequests();
        if (pending && m_factoryRequests.GetSize() == 0)
            PostEnableBusyHint(false, true, false);
    }
    RelayNotice(WM_LINK_ITEM_ERROR_EX, wParam, lParam);
}

void CUdbh::OnNoticeC14(WPARAM wParam, LPARAM lParam)
{
    TakeLinkHeapWord(wParam);
    TakeLinkHeapWord(lParam);
}

void CUdbh::OnDataType(WPARAM wParam, LPARAM lParam)
{
    {
        CLock lock(m_lock);
        m_connected = true;
    }
    RelayNotice(WM_LINK_DATA_TYPE, wParam, lParam);
}

void CUdbh::OnDataTypesEnd(WPARAM wParam, LPARAM lParam)
{
    {
        CLock lock(m_lock);
        m_typesReceived = true;
    }
    RelayNotice(WM_LINK_DATA_TYPES_END, wParam, lParam);
}

void CUdbh::OnNoticeC07(WPARAM wParam, LPARAM lParam) { RelayNotice(WM_LINK_NOTICE_C07, wParam, lParam); }

void CUdbh::OnSystemParams(WPARAM wParam, LPARAM lParam)
{
    {
        CLock lock(m_lock);
        m_connected = true;
        m_paramsReceived = true;
    }
    RelayNotice(WM_LINK_SYSTEM_PARAMS, wParam, lParam);
}

void CUdbh::OnLoginRefused(WPARAM wParam, LPARAM lParam) { RelayNotice(WM_LINK_LOGIN_REFUSED, wParam, lParam); }

void CUdbh::OnLoginAccepted(WPARAM wParam, LPARAM lParam)
{
    {
        CLock lock(m_lock);
        m_connected = true;
    }
    // Another system (or the demonstration) may answer now: what the previous one
    // reported is not served; the items are read again once the data types are in.
    ForgetPreviousSystem();
    RelayNotice(WM_LINK_LOGIN_ACCEPTED, wParam, lParam);
}

void CUdbh::OnEndSessionRefused(WPARAM wParam, LPARAM lParam)
{
    Reset();
    RelayNotice(WM_LINK_LOGOUT_REFUSED, wParam, lParam);
}

void CUdbh::OnSessionEnded(WPARAM wParam, LPARAM lParam)
{
    Reset();
    {
        CLock lock(m_lock);
        m_factoryValues.RemoveAll();
    }
    RelayNotice(WM_LINK_LOGGED_OUT, wParam, lParam);
}

void CUdbh::OnItemDataEx(WPARAM wParam, LPARAM lParam)
{
    CMsgPbxIUsrIImport* import = reinterpret_cast<CMsgPbxIUsrIImport*>(wParam);
    if (import) {
        StoreFactoryStandardItems(*import);
        NotifyItemsChanged(*import);
        delete import;
    }
    RelayNotice(WM_LINK_ITEM_DATA_EX, 0, lParam);
}

void CUdbh::OnNoticeC21(WPARAM wParam, LPARAM lParam)
{
    Reset();
    {
        CLock lock(m_lock);
        m_factoryValues.RemoveAll();
    }
    RelayNotice(WM_LINK_NOTICE_C21, wParam, lParam);
}

void CUdbh::OnNoticeC22(WPARAM wParam, LPARAM lParam) { RelayNotice(WM_LINK_NOTICE_C22, wParam, lParam); }

void CUdbh::OnTimeout(WPARAM wParam, LPARAM lParam)
{
    Reset();
    RelayNotice(WM_LINK_TIMEOUT, wParam, lParam);
}

void CUdbh::OnConnectionLost(WPARAM wParam, LPARAM lParam)
{
    Reset();
    RelayNotice(WM_LINK_CONNECTION_LOST, wParam, lParam);
}

void CUdbh::OnNoticeC26(WPARAM wParam, LPARAM lParam)
{
    Reset();
    RelayNotice(WM_LINK_NOTICE_C26, wParam, lParam);
}

void CUdbh::OnCallRefused(WPARAM wParam, LPARAM lParam)
{
    // The link puts the notice's own number in lParam.
    RelayNotice(static_cast<UINT>(lParam), wParam, 0);
}

void CUdbh::OnCallReleased(WPARAM wParam, LPARAM lParam) { RelayNotice(WM_LINK_CALL_RELEASED, wParam, lParam); }

void CUdbh::OnChannelIndicated(WPARAM wParam, LPARAM lParam)
{
    RelayNotice(WM_LINK_CHANNEL_INDICATED, wParam, lParam);
}

void CUdbh::OnChannelClosed(WPARAM wParam, LPARAM lParam)
{
    Reset();
    RelayNotice(WM_LINK_CHANNEL_CLOSED, wParam, lParam);
}

void CUdbh::OnChannelCloseAck(WPARAM wParam, LPARAM lParam)
{
    Reset();
    RelayNotice(WM_LINK_CHANNEL_CLOSE_ACK, wParam, lParam);
}

void CUdbh::OnNotifyDone(WPARAM wParam, LPARAM lParam)
{
    MSG* block = reinterpret_cast<MSG*>(lParam);
    if (!block)
        return;
    if (wParam == UdbhNoticeRelay) {
        switch (block->message) {
        case WM_LINK_LOGIN_ACCEPTED:
            RequestSystemParams();
            break;
        case WM_LINK_SYSTEM_PARAMS:
            RequestDataTypes();
            break;
        case WM_LINK_DATA_TYPES_END:
            PostToGui(UdbhNoticeInternal, WM_UDBH_TYPES_READY, 0, 0);
            RequestCachedItemsAgain();
            break;
        case WM_LINK_ITEM_DATA:
            delete reinterpret_cast<CMsgPbxIUsrIImport*>(block->wParam);
            break;
        default:
            break;
        }
    }
    delete block;
}
