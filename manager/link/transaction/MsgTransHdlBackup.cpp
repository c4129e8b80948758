// The link thread's side of a backup and a restore: the exchanges with the
// telephone system while the backup thread runs the file. Results go to the
// registered backup thread; with none registered they are freed. A run always ends
// for the backup thread: with its last answer, or with WM_BACKUP_FAILED.
#include "MsgTransHdl.h"
#include "DataCodes.h"
#include "LinkFrame.h"
#include "StoredRecords.h"

namespace {
const int kItemHeader = 8;        // item, row, column and value types, storage, attribute, two spare bytes
const int kStationCellHeader = 10;  // the same six bytes, then row and column
const int kItemsPerStation = 3;

// A storage record's header from the first five bytes of an item's answer.
void ReadStoredHeader(const BYTE* p, const CLinkValueCodec& codec, CMsgPbxIStoInterfaceRowArray& rows) {
    rows.m_item = p[0];
    rows.m_rowDataType = p[1];
    rows.m_columnDataType = p[2];
    rows.m_valueDataType = p[3];
    rows.m_storageType = p[4] > 254 ? codec.GetStorageType(p[3]) : p[4];
}

void AppendStoredCells(const std::vector<CLinkCell>& cells, CMsgPbxIStoInterfaceRowArray& rows) {
    for (const CLinkCell& cell : cells) {
        CMsgPbxIStoInterfaceRow row((LONG)cell.row, (LONG)cell.column, cell.value);
        rows.Add(row);
    }
}

void AppendAddress(CByteArray& data, LONG item, LONG row, LONG column) {
    data.Add(BYTE(item & 0xFF));
    data.Add(0);
    data.Add(BYTE(row & 0xFF));
    data.Add(BYTE((row >> 8) & 0xFF));
    data.Add(BYTE(column & 0xFF));
    data.Add(BYTE((column >> 8) & 0xFF));
}

BYTE MoreFlag(WPARAM wParam) { return wParam != 0 ? 1 : 0; }
}  // namespace

bool CMsgTransHdl::PostHeapWords(CWinThread* pTarget, UINT message, BYTE first, BYTE second) {
    WPARAM wFirst = MakeLinkHeapWord(first);
    LPARAM lSecond = (LPARAM)MakeLinkHeapWord(second);
    if (pTarget != NULL && ::PostThreadMessage(pTarget->m_nThreadID, message, wFirst, lSecond))
        return true;
    TakeLinkHeapWord(wFirst);
    TakeLinkHeapWord(lSecond);
    return false;
}

bool CMsgTransHdl::PostToBackup(UINT message, WPARAM wParam, LPARAM lParam) {
    CWinThread* backup = m_pBackup;
    return backup != NULL && !m_bBackupFailed && ::PostThreadMessage(backup->m_nThreadID, message, wParam, lParam);
}

void CMsgTransHdl::EnterBackupMode() {
    m_bBackupMode = true;
    m_bBackupFailed = false;
    m_nBackupSection = SectionNone;
}

void CMsgTransHdl::FailBackup(BYTE failure, LPARAM item) {
    if (!m_bBackupMode || m_bBackupFailed)
        return;
    PostToBackup(WM_BACKUP_FAILED, failure, item);
    // Backup mode stays on until the next request: what the system still sends for
    // the failed step is dropped, not taken for answers to the cache.
    m_bBackupFailed = true;
}

// ---------------------------------------------------------------------------
// Backup requests

void CMsgTransHdl::OnBackupStart(WPARAM, LPARAM) {
    EnterBackupMode();
    SendData(DC_READ_PARAMS);
}

void CMsgTransHdl::OnBackupReadTypes(WPARAM wParam, LPARAM) {
    EnterBackupMode();
    BYTE* data = new BYTE[1];
    data[0] = wParam != 0 ? TakeLinkHeapByte(wParam) : 0xFF;
    SendData(DC_READ_TYPES, data, 1);
}

void CMsgTransHdl::OnBackupReadSystem(WPARAM wParam, LPARAM) {
    EnterBackupMode();
    m_nBackupSection = SectionSystem;
    m_nRowIndex = 0;
    BYTE* data = new BYTE[1];
    data[0] = wParam != 0 ? TakeLinkHeapByte(wParam) : 0xFF;
    SendData(DC_READ_ITEMS, data, 1);
}

void CMsgTransHdl::OnBackupReadStations(WPARAM wParam, LPARAM) {
    EnterBackupMode();
    m_nBackupSection = SectionStations;
    TakeLinkHeapByte(wParam);
    BYTE* address = new BYTE[6];
    const BYTE allCells[6] = {0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    memcpy(address, allCells, sizeof allCells);
    SendData(DC_READ_CELLS, address, 6);
}

// ---------------------------------------------------------------------------
// Backup answers

void CMsgTransHdl::OnBackupItemRows(const BYTE* pData, int nLength) {
    StopReplyTimer();
    if (pData == NULL || nLength < kItemHeader + 1) {
        RefuseAnswer(DC_ITEM_ROWS);
        return;
    }
    CMsgPbxIStoInterfaceArray* payload = new CMsgPbxIStoInterfaceArray;
    payload->SetSize(1);
    CMsgPbxIStoInterface& record = payload->ElementAt(0);
    record.SetSize(1);
    CMsgPbxIStoInterfaceRowArray& rows = record.ElementAt(0);
    ReadStoredHeader(pData, m_codec, rows);
    std::vector<CLinkCell> cells;
    m_codec.DecodeCells(pData + kItemHeader, nLength - kItemHeader - 1, rows.m_valueDataType, rows.m_columnDataType,
                        rows.m_storageType, &m_nRowIndex, cells, true);
    AppendStoredCells(cells, rows);
    PostSectionRecord(pData[nLength - 1], payload);
}

void CMsgTransHdl::OnBackupCellRows(const BYTE* pData, int nLength) {
    StopReplyTimer();
    if (pData == NULL || nLength < 2) {
        RefuseAnswer(DC_STATION_ROWS);
        return;
    }
    // n stations of three cell records each; every record: the header, the row and
    // column, one value with its terminator, and one further byte.
    int stations = pData[0];
    CMsgPbxIStoInterfaceArray* payload = new CMsgPbxIStoInterfaceArray;
    payload->SetSize(stations);
    int at = 1;
    const int end = nLength - 1;  // the trailing flag
    for (int s = 0; s < stations; ++s) {
        CMsgPbxIStoInterface& station = payload->ElementAt(s);
        station.SetSize(kItemsPerStation);
        for (int k = 0; k < kItemsPerStation; ++k) {
            CMsgPbxIStoInterfaceRowArray& rows = station.ElementAt(k);
            COleVariant value;
            int used = -1;
            if (at + kStationCellHeader <= end) {
                ReadStoredHeader(pData + at, m_codec, rows);
                used = m_codec.DecodeOneValue(pData + at + kStationCellHeader, end - at - kStationCellHeader,
                                              rows.m_valueDataType, rows.m_storageType, true, value);
            }
            int recordLength = kStationCellHeader + used + CLinkValueCodec::GetTerminatorSize(rows.m_storageType) + 1;
            if (used < 0 || at + recordLength > end) {
                delete payload;
                RefuseAnswer(DC_STATION_ROWS);
                return;
            }
            LONG row = pData[at + 6] | (pData[at + 7] << 8);
            LONG column = pData[at + 8] | (pData[at + 9] << 8);
            CMsgPbxIStoInterfaceRow cell(row, column, value);
            rows.Add(cell);
            at += recordLength;
        }
    }
    PostSectionRecord(pData[nLength - 1], payload);
}

void CMsgTransHdl::PostSectionRecord(BYTE flag, CMsgPbxIStoInterfaceArray* payload) {
    if (flag != LINK_SECTION_MORE_ROWS)
        m_nRowIndex = 0;
    if (flag == LINK_SECTION_LAST)
        m_nBackupSection = SectionNone;  // the end code that follows is not passed on

    if (!PostToBackup(WM_BACKUP_SECTION_RECORD, flag, reinterpret_cast<LPARAM>(payload)))
        delete payload;
    if (flag != LINK_SECTION_LAST)
        StartReplyTimer();
}

void CMsgTransHdl::OnSectionEnd(int nCode) {
    const EBackupSection ended = nCode == DC_ITEMS_END ? SectionSystem : SectionStations;
    if (m_nBackupSection != ended) {
        // The end of a section its last record already ended, possibly arriving after
        // the next section was asked for: that section's read and time-out go on.
        return;
    }
    StopReplyTimer();
    m_bBackupMode = false;
    m_nBackupSection = SectionNone;
    PostToBackup(WM_BACKUP_SECTION_END);
}

// ---------------------------------------------------------------------------
// Restore

void CMsgTransHdl::OnRestoreConversion(WPARAM wParam, LPARAM) {
    EnterBackupMode();
    CByteArray* items = reinterpret_cast<CByteArray*>(wParam);
    int n = items != NULL ? (int)items->GetSize() : 0;
    if (n > LINK_MAX_DATA_BYTES)
        n = LINK_MAX_DATA_BYTES;  // more would not fit one message; the list never holds that many
    BYTE* data = n > 0 ? new BYTE[n] : NULL;
    if (n > 0)
        memcpy(data, items->GetData(), n);
    delete items;
    SendData(DC_CONVERT, data, n, GetLongReplyTimeout());
}

void CMsgTransHdl::OnConvertDone() {
    StopReplyTimer();
    PostToBackup(WM_BACKUP_CONVERSION_DONE);
}

void CMsgTransHdl::EncodeStoredRows(const CMsgPbxIStoInterfaceRowArray& rows, CByteArray& data) const {
    int columns = m_codec.GetColumnCount(rows.m_columnDataType);
    if (columns < 1)
        columns = 1;
    bool hasColumns = rows.m_columnDataType != 255;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        m_codec.EncodeValue(data, rows.m_valueDataType, rows.m_storageType, rows.GetAt(i).m_value);
        if (hasColumns)
            CLinkValueCodec::EncodeTerminator(data, rows.m_storageType);
        bool rowEnds = (i + 1) % columns == 0 || i + 1 == rows.GetSize();
        if (rowEnds)
            CLinkValueCodec::EncodeTerminator(data, rows.m_storageType);
    }
}

void CMsgTransHdl::SendRestoreRecord(int nCode, CByteArray& data, LONG item) {
    int n = (int)data.GetSize();
    if (n > LINK_MAX_DATA_BYTES) {
        // Sent as it stands it would overrun the message: the record is refused and
        // the backup thread logs it and goes on with the next one.
        PostHeapWords(m_pBackup, WM_BACKUP_RESTORE_ITEM_FAILED, BYTE(item & 0xFF), LINK_RESTORE_CAUSE_TOO_LARGE);
        return;
    }
    BYTE* bytes = new BYTE[n];
    memcpy(bytes, data.GetData(), n);
    SendData(nCode, bytes, n, GetLongReplyTimeout());
}

void CMsgTransHdl::OnRestoreSystemRecord(WPARAM wParam, LPARAM lParam) {
    EnterBackupMode();
    CMsgPbxIStoInterfaceArray* payload = reinterpret_cast<CMsgPbxIStoInterfaceArray*>(lParam);
    CByteArray data;
    LONG item = 0;
    if (payload != NULL && payload->GetSize() > 0 && payload->GetAt(0).GetSize() > 0) {
        const CMsgPbxIStoInterfaceRowArray& rows = payload->GetAt(0).GetAt(0);
        item = rows.m_item;
        AppendAddress(data, item, 0xFFFF, 0xFFFF);
        EncodeStoredRows(rows, data);
    }
    delete payload;
    data.Add(MoreFlag(wParam));
    SendRestoreRecord(DC_WRITE_ITEM, data, item);
}

void CMsgTransHdl::OnRestoreStationRecord(WPARAM wParam, LPARAM lParam) {
    EnterBackupMode();
    CMsgPbxIStoInterfaceArray* payload = reinterpret_cast<CMsgPbxIStoInterfaceArray*>(lParam);
    CByteArray data;
    LONG firstItem = 0;
    int records = payload != NULL ? (int)payload->GetSize() : 0;
    data.Add(BYTE(records & 0xFF));
    for (int r = 0; r < records; ++r) {
        const CMsgPbxIStoInterface& record = payload->GetAt(r);
        data.Add(BYTE(record.GetSize() & 0xFF));
        for (INT_PTR k = 0; k < record.GetSize(); ++k) {
            const CMsgPbxIStoInterfaceRowArray& rows = record.GetAt(k);
            if (firstItem == 0)
                firstItem = rows.m_item;
            // Each item carries its first cell only, addressed by its row and column.
            LONG row = rows.GetSize() > 0 ? rows.GetAt(0).m_row : 0;
            LONG column = rows.GetSize() > 0 ? rows.GetAt(0).m_column : 0;
            AppendAddress(data, rows.m_item, row, column);
            if (rows.GetSize() > 0)
                m_codec.EncodeValue(data, rows.m_valueDataType, rows.m_storageType, rows.GetAt(0).m_value);
            CLinkValueCodec::EncodeTerminator(data, rows.m_storageType);
        }
    }
    delete payload;
    data.Add(MoreFlag(wParam));
    SendRestoreRecord(DC_RESTORE_STATION, data, firstItem);
}

void CMsgTransHdl::OnRestoreResult(int nCode, const BYTE* pData, int nLength) {
    StopReplyTimer();
    if (nCode == DC_ITEM_REJECTED || nCode == DC_CELL_REJECTED) {
        if (nLength < 2) {
            RefuseAnswer(nCode);
            return;
        }
        PostHeapWords(m_pBackup, WM_BACKUP_RESTORE_ITEM_FAILED, pData[0], pData[1]);
        return;
    }
    PostToBackup(WM_BACKUP_RESTORE_NEXT);
}
