// The link thread's notices: what the cache does before relaying each, and the
// follow-up once the user-interface thread has handled it.
#include "Udbh.h"
#include "LinkMessages.h"

// ---------------------------------------------------------------------------
// Notices of the link thread
// ---------------------------------------------------------------------------

void CUdbh::OnWriteDone(WPARAM wParam, LPARAM lParam)
{
    // At most one of these lists is built, from what OnItemRejected and OnItemValue gathered
    // during the write. Whole items go before single cells, and the notice itself is relayed only
    // when there is nothing to read back.
    CMsgUsrIPbxIImportRowArray* items = nullptr;
    CMsgUsrIPbxIImportExArray* cells = nullptr;
    {
        CLock lock(m_lock);
        m_exporting = false;
        // The write may have given the system values it had not held.
        m_cellsWithoutValue.RemoveAll();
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
            // The link gets its own copy, so the pending list can be emptied at once and gather
            // the cells of the next write.
            cells = new CMsgUsrIPbxIImportExArray(m_pendingCells);
            m_pendingCells.RemoveAll();
        }
        // An incomplete write (an item could not be sent) leaves the changes unsaved.
        if (wParam == 0)
            m_log.EndExport();
        else
            m_log.AbandonExport();
    }
    // Posting waits until the lock is released and the log has settled the export.
    if (items)
        PostToLink(WM_LINK_READ_ITEMS, items);
    else if (cells)
        PostToLink(WM_LINK_READ_CELLS, cells);
    else
        RelayNotice(WM_LINK_WRITE_DONE, wParam, lParam);
}

void CUdbh::OnWriteItemUnsent(WPARAM wParam, LPARAM lParam) { RelayNotice(WM_LINK_WRITE_ITEM_UNSENT, wParam, lParam); }

void CUdbh::OnItemAccepted(WPARAM wParam, LPARAM lParam) { RelayNotice(WM_LINK_ITEM_ACCEPTED, wParam, lParam); }

void CUdbh::OnItemValue(WPARAM wParam, LPARAM lParam)
{
    // The heap cell belongs to this method: it is copied into the pending list, then deleted.
    // OnWriteDone later asks the link to read the gathered cells.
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
        // The item number must be taken out of the heap word here, because that call also frees
        // it. The item is read back when the write is done, not now.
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
        // The values are stored before the views are notified, so a view that reads on the hint
        // finds the new ones. The import is not deleted here: its pointer travels on with the
        // relay and OnNotifyDone frees it.
        StoreItems(*import, true);
        NotifyItemsChanged(*import);
    }
    RelayNotice(WM_LINK_ITEM_DATA, wParam, lParam);
}

void CUdbh::OnReadItemsDone(WPARAM wParam, LPARAM lParam)
{
    {
        CLock lock(m_lock);
        // Walks the whole cache, not just the items read, to close the refreshes that OnWriteDone
        // opened with BeginRefresh.
        POSITION position = m_values.GetStartPosition();
        while (position) {
            CTI_CFG_ID item = 0;
            CPbxCfgInfo* entry = nullptr;
            m_values.GetNextAssoc(position, item, entry);
            entry->EndRefresh();
        }
        // Waiting resets whose item has factory values, but not for the wanted cell, are given up
        // now; otherwise the busy display could stay on for them.
        DropUnservableFactoryCells();
    }
    RelayNotice(WM_LINK_READ_ITEMS_DONE, wParam, lParam);
}

void CUdbh::OnReadCellsDone(WPARAM, LPARAM)
{
    // Stopping and starting again gives the watchdog its full delay after each such notice.
    // Nothing is relayed from here.
    StopTimer(TimerCellWatchdog);
    StartTimer(TimerCellWatchdog, kCellWatchdogDelay);
}

void CUdbh::OnItemError(WPARAM wParam, LPARAM lParam) { RelayNotice(WM_LINK_ITEM_ERROR, wParam, lParam); }

void CUdbh::OnItemErrorEx(WPARAM wParam, LPARAM lParam)
{
    // A refused factory-values read: its cells can never be served.
    const DWORD* itemWord = reinterpret_cast<const DWORD*>(wParam);
    if (itemWord) {
        // Only the low byte is the item number: a word of 0x0105 gives item 5. The word is read
        // but not freed, since the relay passes the same pointer on.
        const CTI_CFG_ID item = *itemWord & 0xFF;
        CLock lock(m_lock);
        // Remembered before the removal, so that the busy display is switched off only if this
        // refusal emptied the list, not if nothing was waiting.
        const bool pending = m_factoryRequests.GetSize() > 0;
        for (int r = 0; r < m_factoryRequests.GetSize(); ++r) {
            CFactoryStandardRequest& request = *m_factoryRequests.ElementAt(r);
            // Runs backwards because RemoveAt shifts the later cells down; those have been checked
            // already. One refusal can remove several cells of the same item.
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
    // The notice ends here: both heap words are freed and nothing is relayed.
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

// Even a refused logout takes the reset path, the same one as a time-out or a lost connection.
void CUdbh::OnEndSessionRefused(WPARAM wParam, LPARAM lParam) { ResetAndRelay(WM_LINK_LOGOUT_REFUSED, wParam, lParam); }

void CUdbh::OnSessionEnded(WPARAM wParam, LPARAM lParam)
{
    {
        // The stored factory values are dropped before the reset is relayed, so
        // GetFactoryStandardValue no longer answers with those of the ended session.
        CLock lock(m_lock);
        m_factoryValues.RemoveAll();
    }
    ResetAndRelay(WM_LINK_LOGGED_OUT, wParam, lParam);
}

void CUdbh::OnItemDataEx(WPARAM wParam, LPARAM lParam)
{
    CMsgPbxIUsrIImport* import = reinterpret_cast<CMsgPbxIUsrIImport*>(wParam);
    if (import) {
        // Storing also serves the resets that wait for these values. The import is freed below, so
        // the relay carries 0 in its place, unlike in OnItemData, where the receiver still gets
        // the pointer.
        StoreFactoryStandardItems(*import);
        NotifyItemsChanged(*import);
        delete import;
    }
    RelayNotice(WM_LINK_ITEM_DATA_EX, 0, lParam);
}

void CUdbh::OnNoticeC21(WPARAM wParam, LPARAM lParam)
{
    {
        CLock lock(m_lock);
        m_factoryValues.RemoveAll();
    }
    ResetAndRelay(WM_LINK_NOTICE_C21, wParam, lParam);
}

void CUdbh::OnNoticeC22(WPARAM wParam, LPARAM lParam) { RelayNotice(WM_LINK_NOTICE_C22, wParam, lParam); }

void CUdbh::OnTimeout(WPARAM wParam, LPARAM lParam) { ResetAndRelay(WM_LINK_TIMEOUT, wParam, lParam); }

void CUdbh::OnConnectionLost(WPARAM wParam, LPARAM lParam) { ResetAndRelay(WM_LINK_CONNECTION_LOST, wParam, lParam); }

void CUdbh::OnNoticeC26(WPARAM wParam, LPARAM lParam) { ResetAndRelay(WM_LINK_NOTICE_C26, wParam, lParam); }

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

void CUdbh::OnChannelClosed(WPARAM wParam, LPARAM lParam) { ResetAndRelay(WM_LINK_CHANNEL_CLOSED, wParam, lParam); }

void CUdbh::OnChannelCloseAck(WPARAM wParam, LPARAM lParam) { ResetAndRelay(WM_LINK_CHANNEL_CLOSE_ACK, wParam, lParam); }

void CUdbh::OnNotifyDone(WPARAM wParam, LPARAM lParam)
{
    MSG* block = reinterpret_cast<MSG*>(lParam);
    if (!block)
        return;
    // Drives the start-up chain: an accepted login asks for the system parameters, these for the
    // data types, and their end for the cached items. Each request waits until the user-interface
    // thread has handled the notice before it. Hints and internal notices just have their block
    // freed.
    if (wParam == UdbhNoticeRelay) {
        switch (block->message) {
        case WM_LINK_LOGIN_ACCEPTED:
            RequestSystemParams();
            break;
        case WM_LINK_SYSTEM_PARAMS:
            RequestDataTypes();
            break;
        case WM_LINK_DATA_TYPES_END:
            // Posted ahead of the new reads, so the user-interface thread hears that the types are
            // complete before the items read with them arrive.
            PostToGui(UdbhNoticeInternal, WM_UDBH_TYPES_READY, 0, 0);
            RequestCachedItemsAgain();
            break;
        case WM_LINK_ITEM_DATA:
            // The import that OnItemData relayed is freed only now, when the receiver has finished
            // with it. This has to come before the block is deleted, as the pointer is read from
            // the block.
            delete reinterpret_cast<CMsgPbxIUsrIImport*>(block->wParam);
            break;
        default:
            break;
        }
    }
    // Reached for every notice kind, so each acknowledgement must arrive once: a second one would
    // free the block again.
    delete block;
}
