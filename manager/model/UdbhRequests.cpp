// The views' requests, the read batch and the reads of cached cells.
#include "Udbh.h"
#include "LinkMessages.h"

// ---------------------------------------------------------------------------
// Requests of the views
// ---------------------------------------------------------------------------

bool CUdbh::RequestData(const CMsgUsrIPbxIImportRowArray& rows)
{
    // The rows are copied because the message outlives this call and the caller's array need not.
    // OnImportRows deletes the copy; when the post fails no one receives it, so it is deleted
    // here.
    CMsgUsrIPbxIImportRowArray* copy = new CMsgUsrIPbxIImportRowArray(rows);
    if (!PostThreadMessage(WM_UDBH_IMPORT_ROWS, 0, reinterpret_cast<LPARAM>(copy)))
        delete copy;
    // Set after the post, so an OnRequesterIdle that finds the flag set posts its own message
    // behind these rows.
    m_requestsSinceIdle = true;
    return true;
}

void CUdbh::OnRequesterIdle()
{
    // Reading and clearing in one step gives at most one WM_UDBH_SEND_READS for a series of
    // requests, and an idle pass without a new request posts nothing.
    if (!m_requestsSinceIdle.exchange(false))
        return;
    bool demonstration = false;
    {
        CLock lock(m_lock);
        demonstration = m_demonstration;
    }
    // Posted behind the requests, so the cache has taken them all when it reads. The
    // batch timer stays as it is: it still sends what a modal loop keeps from here.
    if (demonstration)
        PostThreadMessage(WM_UDBH_SEND_READS, 0, 0);
}

void CUdbh::OnSendReads(WPARAM, LPARAM)
{
    // SendReadRequests refuses while an export runs. The timer then keeps running and tries again
    // at its next tick.
    if (SendReadRequests())
        StopTimer(TimerBatch);
}

bool CUdbh::ReleaseData(const CMsgUsrIPbxIImportRowArray& rows)
{
    for (int i = 0; i < rows.GetSize(); ++i)
        ReleaseItem(rows.GetData()[i].m_item);
    return true;
}

// Gives back one reference; the entry goes with the last one. From a count of 2, the first call
// leaves 1 and the second reaches 0 and removes the entry, both returning true. An entry whose
// count is already 0 is removed as well, but the result is false, as for an item that is not
// cached.
bool CUdbh::ReleaseItem(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    CPbxCfgInfo* entry = m_values.Lookup(item);
    if (!entry)
        return false;
    if (entry->GetReferences() > 0) {
        if (entry->ReleaseReference() == 0)
            RemoveEntry(item);
        return true;
    }
    RemoveEntry(item);
    return false;
}

// Also forgets the item's cells noted as having no value, so that GetValueEx can ask for them
// again if the item returns to the cache. It takes no lock itself; ReleaseItem calls it with the
// lock held.
void CUdbh::RemoveEntry(CTI_CFG_ID item)
{
    m_values.Remove(item);
    // Runs backwards because RemoveAt moves the later cells down; counting up would skip the cell
    // behind each removed one.
    for (INT_PTR i = m_cellsWithoutValue.GetSize() - 1; i >= 0; --i)
        if (m_cellsWithoutValue[i].m_item == item)
            m_cellsWithoutValue.RemoveAt(i);
}

// Must run before m_pendingCells is emptied, since that list is its only source. GetValueEx does
// not request the cells noted here again.
void CUdbh::NoteCellsWithoutValue()
{
    for (INT_PTR i = 0; i < m_pendingCells.GetSize(); ++i) {
        CMsgUsrIPbxIImportExRow& cell = m_pendingCells[i];
        const CPbxCfgInfo* entry = m_values.Lookup(cell.m_item);
        COleVariant value;
        // Cells whose entry was released meanwhile are passed over, and the Find keeps the list
        // free of duplicates.
        if (entry && entry->IsOnDemand() && !entry->GetValue(cell.m_row, cell.m_column, value) &&
            m_cellsWithoutValue.Find(cell) < 0)
            m_cellsWithoutValue.Add(cell);
    }
}

// Owns the array posted by RequestData. On-demand rows only add a reference, as their cells are
// fetched singly by GetValueEx; the other rows wait in m_pendingItems for the batch read.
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
        // Stopped here and started again below, so the delay counts from the latest request and a
        // burst of requests leaves as one read.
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

// Turns the waiting items into one read request. The result is false only during an export, and
// the waiting list is then untouched for a later try; with nothing waiting it is true.
bool CUdbh::SendReadRequests()
{
    CLock lock(m_lock);
    if (m_exporting)
        return false;
    CMsgUsrIPbxIImportRowArray readList;
    int cachedCount = 0;
    for (int i = 0; i < m_pendingItems.GetSize(); ++i) {
        const CTI_CFG_ID item = m_pendingItems.GetData()[i];
        // A cached item needs no read, only a further reference. An item listed twice is therefore
        // read once: the first pass creates its entry and the second finds it.
        if (CPbxCfgInfo* entry = m_values.Lookup(item)) {
            entry->AddReference();
            ++cachedCount;
        } else {
            readList.AddId(item);
            m_values.Create(item, 1);
        }
    }
    m_pendingItems.RemoveAll(false);
    // The read goes to the link before the views hear of the new entries: a post to
    // another thread is a trip to the system, and one hint per item (190 for the
    // whole configuration) held the request back by 8 to 15 ms. Nobody sees the
    // difference: the answers come back through this thread, after these hints.
    if (readList.GetSize() > 0 && m_connected)
        PostToLink(WM_LINK_READ_ITEMS, new CMsgUsrIPbxIImportRowArray(readList));
    for (int i = 0; i < readList.GetSize(); ++i)
        PostHint(NewHint(CStdViewUpdateHint::hintValueChanged));
    if (readList.GetSize() > 0)
        PostEnableBusyHint(true, !m_connected, m_connected);
    // Cached items cause no read, so no answer from the link will announce them. One hint covers
    // them all, whatever their number.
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
    // Noting the cells and emptying the list happen under one lock, so GetValueEx finds a cell
    // either still pending or known to have no value, and does not request it in between. The
    // notice is relayed after the lock is released.
    if (id == TimerCellWatchdog) {
        {
            CLock lock(m_lock);
            // The link has read every cell asked for: a cell still without a value
            // has none in the system.
            NoteCellsWithoutValue();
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
    // Answers from the cache alone; unlike GetValueEx it never starts a read.
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_values.Lookup(item);
    return entry && entry->GetValue(row, column, value);
}

// A missing cell of an on-demand entry is requested from the link and the call returns false at
// once, so the caller has to ask again after the answer. False can thus mean not cached, without a
// value, or on its way.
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
    // A cell already asked for is not asked again until the answers are in, nor one
    // the system answered without a value.
    if (m_pendingCells.Find(cell) >= 0 || m_cellsWithoutValue.Find(cell) >= 0)
        return false;
    // Tested before the cell is added, so only the first outstanding cell posts the hint: of three
    // cells requested in a row, the first finds the list empty and the other two do not.
    if (m_pendingCells.GetSize() == 0) {
        CStdViewUpdateHint* hint = NewHint(CStdViewUpdateHint::hintEnable);
        hint->m_enable = 0;
        PostHint(hint);
    }
    m_pendingCells.Add(*const_cast<CMsgUsrIPbxIImportExRow*>(&cell));
    // The link gets an array of its own holding just this cell, while m_pendingCells keeps the
    // record that holds back repeats.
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
    // A type for an item that is not cached is dropped; no entry is created for it.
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
    // -1 rather than 0 tells an item that is not cached from one without cells.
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
    // The flags are copied under the lock, so the caller's copy does not depend on how long the
    // entry lives. When the result is false, the argument is unchanged.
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
    // -1 means not cached; 0 is a possible count, which ReleaseItem handles separately.
    return entry ? entry->GetReferences() : -1;
}

bool CUdbh::IsOnDemand(CTI_CFG_ID item)
{
    CLock lock(m_lock);
    const CPbxCfgInfo* entry = m_values.Lookup(item);
    return entry && entry->IsOnDemand();
}

bool CUdbh::StoreItems(const CMsgPbxIUsrIImport& import, bool create)
{
    // One lock spans the whole import, so readers on other threads see it entirely or not at all.
    CLock lock(m_lock);
    m_values.Store(import, create);
    return true;
}
