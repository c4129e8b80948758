// The link thread's item traffic outside backups: reading items, single cells and
// factory values, and writing the cache's changes item by item.
#include "MsgTransHdl.h"
#include "DataCodes.h"
#include "ImportExportRows.h"
#include "LinkFrame.h"
#include "LinkMessages.h"

namespace {
const int kItemHeader = 8;   // item, row, column and value types, storage, attribute, two spare bytes
const int kCellHeader = 10;  // the same six bytes, then row and column
// The first of three consecutive items, 27, 28 and 29, which OnCellRowsEnd answers together when a
// station has no value.
const int kStationTrioFirst = 27;

void AppendCells(const std::vector<CLinkCell>& cells, CMsgPbxIUsrIImportRowArray& rows) {
    for (const CLinkCell& cell : cells) {
        CMsgPbxIUsrIImportRow row(cell.row, cell.column, cell.value);
        rows.Add(row);
    }
}

// Storage 240 and 241 take one byte (0 to 255), 242 takes two (0 to 65535), and no other storage
// type is limited here. So 256 is refused for 240 but passes for 242, and -1 is refused for all
// three.
bool NumberFits(long v, int storage) {
    if (storage == 240 || storage == 241)
        return v >= 0 && v <= 0xFF;
    if (storage == 242)
        return v >= 0 && v <= 0xFFFF;
    return true;
}

bool IsNumberStorage(int storage) { return storage == 240 || storage == 241 || storage == 242; }

// A number, or every number of a list, must fit the bytes of its storage type: cut
// to them it would write another value than the user chose. A text has no byte form
// in a numeric cell at all (it would go as 0).
bool Fits(const VARIANT& value, int storage) {
    // Masking out VT_ARRAY puts a single text and a list of texts through the same test.
    if ((V_VT(&value) & ~VT_ARRAY) == VT_BSTR)
        return !IsNumberStorage(storage);
    if (V_VT(&value) == VT_I4)
        return NumberFits(V_I4(&value), storage);
    // Whatever is neither a number nor a list of numbers has no range to check, and a list without
    // an array behind it has no elements to read.
    if (V_VT(&value) != (VT_ARRAY | VT_I4) || V_ARRAY(&value) == NULL)
        return true;
    // The start values describe an empty range, so the loop does not run if the bounds cannot be
    // read.
    LONG lo = 0, hi = -1;
    ::SafeArrayGetLBound(V_ARRAY(&value), 1, &lo);
    ::SafeArrayGetUBound(V_ARRAY(&value), 1, &hi);
    for (LONG i = lo; i <= hi; ++i) {
        LONG v = 0;
        ::SafeArrayGetElement(V_ARRAY(&value), &i, &v);
        if (!NumberFits(v, storage))
            return false;
    }
    return true;
}
}  // namespace

// The three slots own their requests. They are set to NULL after the delete so that a second call,
// or the next read, does not free them again.
void CMsgTransHdl::FreeReadRequests() {
    delete m_pCurrentRead;
    delete m_pQueuedRead;
    delete m_pWaitingFactoryRead;
    m_pCurrentRead = m_pQueuedRead = m_pWaitingFactoryRead = NULL;
}

// ---------------------------------------------------------------------------
// Reading items

void CMsgTransHdl::SendReadRequest(int nCode, CMsgUsrIPbxIImportRowArray* pRequest) {
    // The request becomes the current read and is owned by that slot from here on. The comparison
    // keeps a request that is already the current one from being deleted just before it is used.
    if (pRequest != m_pCurrentRead)
        delete m_pCurrentRead;
    m_pCurrentRead = pRequest;
    m_bCurrentIsFactory = nCode == DC_READ_FACTORY_VALUES;
    // Sorting has to come before the ids are copied: answers take entries off the front of this
    // list without comparing ids, so its order must be the order sent.
    pRequest->SortById();
    int n = (int)pRequest->GetSize();
    BYTE* ids = n > 0 ? new BYTE[n] : NULL;
    for (int i = 0; i < n; ++i)
        ids[i] = BYTE(pRequest->GetAt(i).m_item & 0xFF);
    m_bItemsBusy = true;
    // DecodeCells is handed this index by address, so it carries over between the answers of one
    // item. A new read has to start again at 0.
    m_nRowIndex = 0;
    SendData(nCode, ids, n);
}

// Takes over the request from the message. It is sent at once, kept in the queue slot, or merged
// into the request already there.
void CMsgTransHdl::OnReadItems(WPARAM wParam, LPARAM) {
    CMsgUsrIPbxIImportRowArray* request = reinterpret_cast<CMsgUsrIPbxIImportRowArray*>(wParam);
    if (request == NULL)
        return;
    if (!IsReadInFlight()) {
        // With backup mode still on, OnItemError would report an error for this read to the backup
        // thread and not to the cache.
        m_bBackupMode = false;
        SendReadRequest(DC_READ_ITEMS, request);
        return;
    }
    if (m_pQueuedRead == NULL) {
        m_pQueuedRead = request;
    } else {
        // There is one queue slot, so later requests are merged into it. Two requests that arrive
        // during a read go out together in one message.
        m_pQueuedRead->Append(*request);
        delete request;
    }
}

void CMsgTransHdl::OnReadItemsNext(WPARAM, LPARAM) {
    // The queued request is taken from its slot here, never from the message: a reset
    // (WM_LINK_ABORT) between the post and this handler has freed it and left the
    // slot empty. A read started in between keeps it queued for its own end.
    if (m_pQueuedRead == NULL || IsReadInFlight())
        return;
    CMsgUsrIPbxIImportRowArray* request = m_pQueuedRead;
    // The slot is emptied before the send, which makes the request the current read. Left in both
    // slots, it would be deleted twice.
    m_pQueuedRead = NULL;
    m_bBackupMode = false;
    SendReadRequest(DC_READ_ITEMS, request);
}

void CMsgTransHdl::OnReadFactoryValues(WPARAM wParam, LPARAM) {
    CMsgUsrIPbxIImportRowArray* request = reinterpret_cast<CMsgUsrIPbxIImportRowArray*>(wParam);
    if (request == NULL)
        return;
    m_bBackupMode = false;
    // The request waits for a read in flight, whose answers it would otherwise take over.
    if (IsReadInFlight()) {
        // Factory requests have a waiting slot of their own because they go out under a different
        // code and cannot be merged with ordinary reads.
        if (m_pWaitingFactoryRead == NULL) {
            m_pWaitingFactoryRead = request;
        } else {
            m_pWaitingFactoryRead->Append(*request);
            delete request;
        }
        return;
    }
    SendReadRequest(DC_READ_FACTORY_VALUES, request);
}

// Reads the six bytes both answer forms share. The shortest answer accepted is 9 bytes with the
// item header and 11 with the cell header. On false nothing has been filled in, so the caller must
// not use the rows or the storage type.
bool CMsgTransHdl::ReadItemHeader(const BYTE* pData, int nLength, int nHeader, CMsgPbxIUsrIImportRowArray& rows,
                                  int& storage) {
    // The header and the trailing flag must be there; a shorter answer is refused.
    if (pData == NULL || nLength < nHeader + 1)
        return false;
    rows.m_item = pData[0];
    rows.m_rowDataType = pData[1];
    rows.m_columnDataType = pData[2];
    rows.m_valueDataType = pData[3];
    // 0xFF means that the answer names no storage type; it is then looked up from the value type.
    storage = pData[4] == 0xFF ? m_codec.GetStorageType(pData[3]) : pData[4];
    rows.m_attribute = pData[5];
    // Only the item header has spare bytes. In a cell header the same two positions hold the row,
    // which OnCellRows reads itself.
    if (nHeader == kItemHeader) {
        rows.m_spare1 = pData[6];
        rows.m_spare2 = pData[7];
    }
    return true;
}

void CMsgTransHdl::OnItemRows(int nCode, const BYTE* pData, int nLength) {
    CMsgPbxIUsrIImportRowArray rows;
    int storage = 0;
    if (!ReadItemHeader(pData, nLength, kItemHeader, rows, storage)) {
        StopReplyTimer();
        RefuseAnswer(nCode);
        return;
    }
    std::vector<CLinkCell> cells;
    // The header and the trailing flag are not cell data: an answer of 30 bytes leaves 21 to
    // decode, and one of 9 leaves none.
    m_codec.DecodeCells(pData + kItemHeader, nLength - kItemHeader - 1, rows.m_valueDataType, rows.m_columnDataType,
                        storage, &m_nRowIndex, cells);
    AppendCells(cells, rows);
    CMsgPbxIUsrIImport* import = new CMsgPbxIUsrIImport;
    import->Add(rows);
    if (!PostToUdbh(nCode == DC_ITEM_ROWS_EX ? WM_LINK_ITEM_DATA_EX : WM_LINK_ITEM_DATA, reinterpret_cast<WPARAM>(import)))
        delete import;
    // The flag is acted on after the rows are posted, so the cache gets the last rows before it is
    // told that the read is done.
    OnItemAnswered(pData[nLength - 1]);
}

void CMsgTransHdl::RemoveFirstRequestedId() {
    if (m_pCurrentRead != NULL && m_pCurrentRead->GetSize() > 0)
        m_pCurrentRead->RemoveAt(0);
}

// The flag decides how the read goes on: 2 means more rows of the same item, 1 that the item is
// complete and another follows, and any other value ends the read. An item in two answers followed
// by a last item gives 2, 1, 0. The row index is kept after 2 and reset otherwise.
void CMsgTransHdl::OnItemAnswered(BYTE flag) {
    if (flag == 2) {
        StartReplyTimer();
        return;
    }
    if (flag == 1) {
        StartReplyTimer();
        RemoveFirstRequestedId();
        m_nRowIndex = 0;
        return;
    }
    StopReplyTimer();
    delete m_pCurrentRead;
    m_pCurrentRead = NULL;
    m_nRowIndex = 0;
    // This must be cleared before StartNextRead, which may send a factory read at once and set it
    // again.
    m_bItemsBusy = false;
    StartNextRead();
}

// Picks what follows a finished read: factory values first, then the queued items. Only when
// neither waits is the cache told that reading is done, and only then do pending cells get their
// turn.
void CMsgTransHdl::StartNextRead() {
    if (m_pWaitingFactoryRead != NULL) {
        CMsgUsrIPbxIImportRowArray* factory = m_pWaitingFactoryRead;
        m_pWaitingFactoryRead = NULL;
        SendReadRequest(DC_READ_FACTORY_VALUES, factory);
        return;
    }
    if (m_pQueuedRead != NULL) {
        PostToSelf(WM_LINK_READ_ITEMS_NEXT);
        return;
    }
    PostToUdbh(WM_LINK_READ_ITEMS_DONE);
    if (m_pPendingCells != NULL && m_pPendingCells->GetSize() > 0)
        PostToSelf(WM_LINK_READ_CELLS_NEXT);
}

void CMsgTransHdl::OnItemError(int nCode, const BYTE* pData, int nLength) {
    StopReplyTimer();
    if (pData == NULL || nLength < 2) {
        RefuseAnswer(nCode);
        return;
    }
    // FailBackup does nothing if the run has failed already, so further errors for the same step
    // are not reported again.
    if (m_bBackupMode) {
        // A backup that misses an item is not a backup: the run ends with an error.
        FailBackup(LINK_BACKUP_READ_ERROR, pData[0]);
        return;
    }
    PostHeapWords(m_pUdbh, nCode == DC_ITEM_ERROR_EX ? WM_LINK_ITEM_ERROR_EX : WM_LINK_ITEM_ERROR, pData[0], pData[1]);
    RemoveFirstRequestedId();
    // An error settles one item only. With two items outstanding, the first error leaves one in
    // the list and the timer runs on for it; the second empties the list and is handled like a
    // last answer.
    if (m_pCurrentRead == NULL || m_pCurrentRead->GetSize() == 0)
        OnItemAnswered(0);
    else
        StartReplyTimer();
}

// ---------------------------------------------------------------------------
// Single cells

void CMsgTransHdl::OnReadCells(WPARAM wParam, LPARAM) {
    // Adds the cells to the pending list and, if no read is in flight, asks for the first one.
    // With a NULL list it just goes on with what is pending.
    CMsgUsrIPbxIImportExArray* list = reinterpret_cast<CMsgUsrIPbxIImportExArray*>(wParam);
    if (m_pPendingCells == NULL)
        m_pPendingCells = new CMsgUsrIPbxIImportExArray;
    if (list != NULL) {
        for (int i = 0; i < list->GetSize(); ++i) {
            CMsgUsrIPbxIImportExRow cell = list->GetAt(i);
            // A cell already waiting is not added twice, as it would be read twice.
            if (m_pPendingCells->Find(cell) < 0)
                m_pPendingCells->Add(cell);
        }
        delete list;
    }
    if (IsReadInFlight() || m_pPendingCells->GetSize() == 0)
        return;
    m_bCellsBusy = true;
    m_bBackupMode = false;
    // One cell is asked for at a time. It stays at the front of the list until its answer arrives,
    // because the answer handlers remove the front entry.
    const CMsgUsrIPbxIImportExRow& first = m_pPendingCells->GetAt(0);
    BYTE* address = new BYTE[6];
    address[0] = BYTE(first.m_item & 0xFF);
    address[1] = 0;
    // Row and column go low byte first: row 300 is sent as 0x2C, 0x01.
    address[2] = BYTE(first.m_row & 0xFF);
    address[3] = BYTE((first.m_row >> 8) & 0xFF);
    address[4] = BYTE(first.m_column & 0xFF);
    address[5] = BYTE((first.m_column >> 8) & 0xFF);
    SendData(DC_READ_CELLS, address, 6);
}

void CMsgTransHdl::OnCellRows(const BYTE* pData, int nLength) {
    CMsgPbxIUsrIImportRowArray rows;
    int storage = 0;
    if (!ReadItemHeader(pData, nLength, kCellHeader, rows, storage)) {
        RefuseAnswer(DC_STATION_ROWS);
        return;
    }
    {
        DWORD row = pData[6] | (pData[7] << 8);
        DWORD column = pData[8] | (pData[9] << 8);
        std::vector<CLinkCell> cells;
        // A local index is used so that decoding a single cell does not move the row count kept
        // for item reads.
        DWORD rowIndex = 0;
        m_codec.DecodeCells(pData + kCellHeader, nLength - kCellHeader - 1, rows.m_valueDataType, 255, storage,
                            &rowIndex, cells);
        // One value is kept, and its decoded position is replaced by the row and column from the
        // answer's header. If nothing was decoded, the item is still posted, without cells.
        if (!cells.empty()) {
            cells.resize(1);
            cells[0].row = row;
            cells[0].column = column;
        }
        AppendCells(cells, rows);
        CMsgPbxIUsrIImport* import = new CMsgPbxIUsrIImport;
        import->Add(rows);
        if (!PostToUdbh(WM_LINK_ITEM_DATA, reinterpret_cast<WPARAM>(import)))
            delete import;
    }
    StopReplyTimer();
    if (m_pPendingCells != NULL && m_pPendingCells->GetSize() > 0)
        m_pPendingCells->RemoveAt(0);
    m_nRowIndex = 0;
    OnCellAnswered();
}

void CMsgTransHdl::OnCellRowsEnd() {
    StopReplyTimer();
    if (m_pPendingCells != NULL && m_pPendingCells->GetSize() > 0) {
        CMsgUsrIPbxIImportExRow first = m_pPendingCells->GetAt(0);
        // Only this item gets substitute cells. For any other item the cell is just taken off the
        // list and nothing is posted.
        if (first.m_item == kStationTrioFirst) {
            // No value for a station: the three station items answer with empty cells.
            CMsgPbxIUsrIImport* import = new CMsgPbxIUsrIImport;
            for (int k = 0; k < 3; ++k) {
                CMsgPbxIUsrIImportRowArray rows;
                rows.m_item = kStationTrioFirst + k;
                rows.m_rowDataType = 144;
                rows.m_columnDataType = 67;
                rows.m_attribute = 4;
                rows.m_spare1 = rows.m_spare2 = 0xFF;
                rows.m_valueDataType = k == 0 ? 68 : 255;
                COleVariant value;
                // The first two items get the number -1 and the third an empty text, all at the
                // row and column that were asked for.
                if (k < 2) {
                    V_VT(&value) = VT_I4;
                    V_I4(&value) = -1;
                } else {
                    value = COleVariant("");
                }
                CMsgPbxIUsrIImportRow cell(first.m_row, first.m_column, value);
                rows.Add(cell);
                import->Add(rows);
            }
            if (!PostToUdbh(WM_LINK_ITEM_DATA, reinterpret_cast<WPARAM>(import)))
                delete import;
        }
        // The cell is removed although it had no value; otherwise the same cell would be requested
        // again without end.
        m_pPendingCells->RemoveAt(0);
    }
    OnCellAnswered();
}

void CMsgTransHdl::OnCellAnswered() {
    m_bCellsBusy = false;
    // The remaining cells go before any waiting item read, which starts only when this list is
    // empty.
    if (m_pPendingCells != NULL && m_pPendingCells->GetSize() > 0) {
        PostToSelf(WM_LINK_READ_CELLS_NEXT);
        return;
    }
    PostToUdbh(WM_LINK_READ_CELLS_DONE);
    // The check matters: with nothing waiting, StartNextRead would report the end of an item read
    // that never took place.
    if (m_pWaitingFactoryRead != NULL || m_pQueuedRead != NULL)
        StartNextRead();
}

// ---------------------------------------------------------------------------
// Writing an export

int CMsgTransHdl::EncodeExportItem(CByteArray& data) {
    // Encodes the front item of the export, which must not be empty, and leaves it in the list.
    // Returns 0 or the reason why the item cannot be sent.
    const CMsgUsrIPbxIExportItemRowArray& item = m_pExport->GetAt(0);
    data.RemoveAll();
    if (item.m_grouped)
        data.Add(BYTE(item.GetSize() & 0xFF));
    for (int i = 0; i < item.GetSize(); ++i) {
        const CMsgUsrIPbxIExportItemRow& cell = item.GetAt(i);
        int storage = m_codec.GetStorageType(cell.m_valueDataType);
        // The telephone system takes an empty value of a type with option 1 only in the
        // form "0" (the number 0 in a numeric cell).
        COleVariant zero;
        // The pointer avoids copying the cell. The substitute is declared outside the condition
        // below because it must live until the value is encoded.
        const VARIANT* value = &cell.m_value;
        if (m_codec.GetOption(cell.m_valueDataType) == 1 && V_VT(value) == VT_BSTR && ::SysStringLen(V_BSTR(value)) == 0) {
            if (IsNumberStorage(storage)) {
                V_VT(&zero) = VT_I4;
                V_I4(&zero) = 0;
            } else {
                zero = COleVariant("0");
            }
            value = &zero;
        }
        // One value that does not fit holds back the whole item. The buffer is then only partly
        // filled and must not be sent.
        if (!Fits(*value, storage))
            return UnsentValueDoesNotFit;
        data.Add(BYTE(cell.m_item & 0xFF));
        data.Add(0);
        data.Add(BYTE(cell.m_row & 0xFF));
        data.Add(BYTE((cell.m_row >> 8) & 0xFF));
        data.Add(BYTE(cell.m_column & 0xFF));
        data.Add(BYTE((cell.m_column >> 8) & 0xFF));
        m_codec.EncodeValue(data, cell.m_valueDataType, storage, *value);
        CLinkValueCodec::EncodeTerminator(data, storage);
    }
    // The trailing flag is 1 while more items follow. It is added before the size check because it
    // counts towards the limit.
    data.Add(m_pExport->GetSize() > 1 ? 1 : 0);
    return data.GetSize() > LINK_MAX_DATA_BYTES ? UnsentTooLarge : 0;
}

void CMsgTransHdl::OnWriteItems(WPARAM wParam, LPARAM) {
    m_bBackupMode = false;
    CMsgUsrIPbxIExport* incoming = reinterpret_cast<CMsgUsrIPbxIExport*>(wParam);
    if (incoming != NULL) {
        if (m_pExport != NULL) {
            delete incoming;  // a second export while one is written is dropped
            return;
        }
        m_pExport = incoming;
        m_bExportIncomplete = false;
    }
    // Runs until one item is sent or none is left. If the first of three items is too large, it is
    // reported and removed, the second is sent, and the third waits for that answer. A sent item
    // stays at the front until OnWriteResult removes it.
    while (m_pExport != NULL && m_pExport->GetSize() > 0) {
        CByteArray data;
        int unsent = EncodeExportItem(data);
        if (unsent == 0) {
            int n = (int)data.GetSize();
            BYTE* bytes = new BYTE[n];
            memcpy(bytes, data.GetData(), n);
            SendData(m_pExport->GetAt(0).m_grouped ? DC_WRITE_ITEM_EX : DC_WRITE_ITEM, bytes, n);
            return;
        }
        // The item is left out: the user is told, and the export will not end as a
        // complete one, so the changes are kept.
        CTI_CFG_ID item = m_pExport->GetAt(0).GetSize() > 0 ? m_pExport->GetAt(0).GetAt(0).m_item : 0;
        PostToUdbh(WM_LINK_WRITE_ITEM_UNSENT, item, unsent);
        m_bExportIncomplete = true;
        m_pExport->RemoveAt(0);
    }
    // Reached when the export was empty or its remaining items were all left out, so no answer
    // will come that could end it.
    if (m_pExport != NULL)
        EndExport();
}

void CMsgTransHdl::EndExport() {
    delete m_pExport;
    m_pExport = NULL;
    // The cache gets 1 if an item was left out and 0 otherwise. The mark is reset only after it
    // has been passed on.
    PostToUdbh(WM_LINK_WRITE_DONE, m_bExportIncomplete ? 1 : 0);
    m_bExportIncomplete = false;
}

void CMsgTransHdl::OnWriteResult(int nCode, const BYTE* pData, int nLength) {
    StopReplyTimer();
    // A result that arrives when no export is being written only stops the timer.
    if (m_pExport == NULL)
        return;
    // Bytes missing from a short answer count as 0.
    BYTE b0 = nLength > 0 ? pData[0] : 0, b1 = nLength > 1 ? pData[1] : 0, b2 = nLength > 2 ? pData[2] : 0;
    // Takes the row from the item at the front of the export, as the answer does not supply it, so
    // it must run before that item is removed below.
    auto postReadBack = [&](BYTE status) {
        DWORD row = 0;
        if (m_pExport->GetSize() > 0 && m_pExport->GetAt(0).GetSize() > 0)
            row = m_pExport->GetAt(0).GetAt(0).m_row;
        CMsgUsrIPbxIImportExRow* cell = new CMsgUsrIPbxIImportExRow(row, b2, b0);
        WPARAM word = MakeLinkHeapWord(status);
        // The message carries two allocations, and both have to be taken back if it cannot be
        // posted.
        if (!PostToUdbh(WM_LINK_ITEM_VALUE, word, reinterpret_cast<LPARAM>(cell))) {
            TakeLinkHeapWord(word);
            delete cell;
        }
    };
    if (nCode == DC_ITEM_REJECTED) {
        PostHeapWords(m_pUdbh, WM_LINK_ITEM_REJECTED, b0, b1);
    } else if (nCode == DC_ITEM_ACCEPTED) {
        PostToUdbh(WM_LINK_ITEM_ACCEPTED);
    } else if (nCode == DC_WRITE_RESULT) {
        // Status 12 is the one value that leads to a read-back here; any other status is passed on
        // as accepted.
        if (b1 == 12)
            postReadBack(b1);
        else
            PostToUdbh(WM_LINK_ITEM_ACCEPTED);
    } else if (nCode == DC_CELL_REJECTED) {
        postReadBack(b1);
    }
    // The item leaves the list whatever the result was, so a rejected item does not hold up those
    // behind it.
    if (m_pExport->GetSize() > 0)
        m_pExport->RemoveAt(0);
    if (m_pExport->GetSize() > 0)
        PostToSelf(WM_LINK_WRITE_NEXT);
    else
        EndExport();
}
