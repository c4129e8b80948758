// A backup and a restore over the link against a scripted server, with a recorder
// standing in for the backup thread: what each step sends, what it hands to the
// backup thread, and that a run that fails always ends for the backup thread.
#include "LinkFixture.h"
#include "DataTypeInterface.h"
#include "LinkMessages.h"
#include "PbxParams.h"
#include "StoredRecords.h"

namespace {

std::unique_ptr<CMsgPbxIStoInterfaceArray> TakePayload(const Notice& notice) {
    return std::unique_ptr<CMsgPbxIStoInterfaceArray>(reinterpret_cast<CMsgPbxIStoInterfaceArray*>(notice.lParam));
}

COleVariant Number(long n) {
    COleVariant v;
    V_VT(&v) = VT_I4;
    V_I4(&v) = n;
    return v;
}

// One stored item of one-byte values without columns.
CMsgPbxIStoInterfaceRowArray StoredItem(int item, int cells) {
    CMsgPbxIStoInterfaceRowArray rows;
    rows.m_item = item;
    rows.m_rowDataType = 144;
    rows.m_columnDataType = 255;
    rows.m_valueDataType = 4;
    rows.m_storageType = 241;
    for (int i = 0; i < cells; ++i) {
        CMsgPbxIStoInterfaceRow cell(i, 0, Number(i + 1));
        rows.Add(cell);
    }
    return rows;
}

CMsgPbxIStoInterfaceArray* SystemRecord(int item, int cells) {
    auto* payload = new CMsgPbxIStoInterfaceArray;
    payload->SetSize(1);
    CMsgPbxIStoInterfaceRowArray rows = StoredItem(item, cells);
    payload->ElementAt(0).Add(rows);
    return payload;
}

// One station as the system sends it in backup mode: three cell records (a number,
// a number, a text) at row 0x102, column 3, then the trailing flag.
Bytes OneStation(BYTE flag) {
    Bytes stations = {1};
    Bytes numberCell = {27, 144, 67, 68, 241, 0, 0x02, 0x01, 3, 0, 42, 0xFF, 0};
    Bytes secondCell = {28, 144, 67, 4, 241, 0, 0x02, 0x01, 3, 0, 1, 0xFF, 0};
    Bytes textCell = {29, 144, 67, 10, 244, 0, 0x02, 0x01, 3, 0, 'A', 'n', 'a', 0, 0xFF, 0};
    for (const Bytes* cell : {&numberCell, &secondCell, &textCell})
        stations.insert(stations.end(), cell->begin(), cell->end());
    stations.push_back(flag);
    return stations;
}

class LinkBackupTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(RegisterBackupThread());
        ASSERT_NO_FATAL_FAILURE(LoginAccepted());
    }
};

TEST_F(LinkBackupTest, ReadsParametersTypesSystemItemsAndStationsForTheBackupThread) {
    Post(WM_LINK_BACKUP_START);
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(5, {})));
    Bytes params(126, 0);
    params[0] = 2;
    params[31] = '2';
    params[32] = '0';
    params[68] = 0xFF;
    peer->SendData(6, params);
    Notice notice;
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_SYSTEM_PARAMS, &notice));
    delete reinterpret_cast<CPbxParams*>(notice.wParam);

    Post(WM_LINK_BACKUP_READ_TYPES, MakeLinkHeapByte(0xFF));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(3, {0xFF})));
    peer->SendData(4, {10, 9, 2, 0, 244, 0, 'a', 0, 0});
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_DATA_TYPE, &notice));
    EXPECT_EQ(0u, notice.wParam);
    std::unique_ptr<CDataTypeInterface> descriptor(reinterpret_cast<CDataTypeInterface*>(notice.lParam));
    auto* basic = dynamic_cast<CBasicDataTypeInterface*>(descriptor.get());
    ASSERT_NE(nullptr, basic);
    EXPECT_EQ(2, basic->m_valueCount);
    EXPECT_EQ(2, basic->m_texts.GetSize());
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_SECTION_START));

    Post(WM_LINK_BACKUP_READ_SYSTEM, MakeLinkHeapByte(0xFF));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {0xFF})));
    // Item 5 in two messages: two rows, then a third row and the end of the item.
    peer->SendData(9, {5, 144, 255, 4, 241, 0, 0, 0, 7, 0xFF, 8, 0xFF, 2});
    peer->SendData(9, {5, 144, 255, 4, 241, 0, 0, 0, 9, 0xFF, 1});
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_SECTION_RECORD, &notice));
    EXPECT_EQ((WPARAM)LINK_SECTION_MORE_ROWS, notice.wParam);
    auto first = TakePayload(notice);
    ASSERT_EQ(1, first->GetSize());
    ASSERT_EQ(1, first->GetAt(0).GetSize());
    EXPECT_EQ(5, first->GetAt(0).GetAt(0).m_item);
    EXPECT_EQ(2, first->GetAt(0).GetAt(0).GetSize());
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_SECTION_RECORD, &notice));
    auto second = TakePayload(notice);
    const CMsgPbxIStoInterfaceRowArray& continued = second->GetAt(0).GetAt(0);
    ASSERT_EQ(1, continued.GetSize());
    EXPECT_EQ(2, continued.GetAt(0).m_row);  // the rows go on counting within the item
    peer->SendData(10, {});
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_SECTION_END));

    Post(WM_LINK_BACKUP_READ_STATIONS, MakeLinkHeapByte(0xFF));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(27, {0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF})));
    Bytes stations = OneStation(0);
    peer->SendData(28, stations);
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_SECTION_RECORD, &notice));
    auto station = TakePayload(notice);
    ASSERT_EQ(1, station->GetSize());
    ASSERT_EQ(3, station->GetAt(0).GetSize());
    const CMsgPbxIStoInterfaceRow& cell = station->GetAt(0).GetAt(0).GetAt(0);
    EXPECT_EQ(0x102, cell.m_row);
    EXPECT_EQ(3, cell.m_column);
    EXPECT_EQ(42, V_I4(&cell.m_value));
    EXPECT_STREQ(L"Ana", V_BSTR(&station->GetAt(0).GetAt(2).GetAt(0).m_value));
    // Nothing of the backup reached the cache.
    EXPECT_TRUE(ExpectNoNotice(100));
}

// The system ends each section twice: with its last record (flag 0) and with the
// section's end code. The backup thread hears of each end once; before the mend the
// system section's end code ended the station section the backup thread had just
// asked for, and a backup of both sections finished without its stations. The end
// code may reach the link before or after the backup thread's next request.
TEST_F(LinkBackupTest, ASectionEndedByItsLastRecordIsEndedOnceWhicheverWayTheEndCodeArrives) {
    struct Case {
        const char* name;
        bool endCodeAfterNextRequest;
    } cases[] = {{"end code before the station request", false}, {"end code after the station request", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Post(WM_LINK_BACKUP_READ_SYSTEM, MakeLinkHeapByte(0xFF));
        ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {0xFF})));
        peer->SendData(9, {5, 144, 255, 4, 241, 0, 0, 0, 7, 0xFF, 0});
        Notice notice;
        ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_SECTION_RECORD, &notice));
        EXPECT_EQ((WPARAM)LINK_SECTION_LAST, notice.wParam);
        TakePayload(notice);
        if (!c.endCodeAfterNextRequest)
            peer->SendData(10, {});
        Post(WM_LINK_BACKUP_READ_STATIONS, MakeLinkHeapByte(0xFF));
        ASSERT_TRUE(peer->ExpectFrame(DataFrame(27, {0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF})));
        if (c.endCodeAfterNextRequest)
            peer->SendData(10, {});
        // The stations still arrive in backup mode, and their doubled end passes once.
        peer->SendData(28, OneStation(0));
        peer->SendData(29, {});
        ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_SECTION_RECORD, &notice));
        EXPECT_EQ((WPARAM)LINK_SECTION_LAST, notice.wParam);
        auto station = TakePayload(notice);
        EXPECT_EQ(1, station->GetSize());
        Notice extra;
        EXPECT_FALSE(backupSink->Next(extra, 300)) << "an end passed on twice: message 0x" << std::hex << extra.message;
        EXPECT_TRUE(ExpectNoNotice(0)) << "nothing reached the cache";
    }
}

// A section that the system ends with the end code alone is ended by that code, once.
TEST_F(LinkBackupTest, ASectionEndedByItsEndCodeAloneIsEndedByIt) {
    Post(WM_LINK_BACKUP_READ_STATIONS, MakeLinkHeapByte(0xFF));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(27, {0xFF, 0, 0xFF, 0xFF, 0xFF, 0xFF})));
    peer->SendData(29, {});
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_SECTION_END));
    peer->SendData(29, {});
    Notice extra;
    EXPECT_FALSE(backupSink->Next(extra, 300)) << "a second end code ended nothing more";
}

TEST_F(LinkBackupTest, RestoresSystemAndStationRecordsOneAtATime) {
    Post(WM_LINK_RESTORE_SYSTEM_RECORD, 0, reinterpret_cast<LPARAM>(SystemRecord(20, 2)));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(14, {20, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0xFF, 2, 0xFF, 0})));
    peer->SendData(16, {0});
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_RESTORE_NEXT));

    auto* stations = new CMsgPbxIStoInterfaceArray;
    stations->SetSize(1);
    for (int item = 27; item <= 29; ++item) {
        CMsgPbxIStoInterfaceRowArray rows = StoredItem(item, 0);
        CMsgPbxIStoInterfaceRow cell(0x102, 3, Number(item));
        rows.Add(cell);
        stations->ElementAt(0).Add(rows);
    }
    Post(WM_LINK_RESTORE_STATION_RECORD, 1, reinterpret_cast<LPARAM>(stations));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(30, {1, 3, 27, 0, 2, 1, 3, 0, 27, 0xFF, 28, 0, 2, 1, 3, 0, 28, 0xFF, 29, 0, 2, 1,
                                                 3, 0, 29, 0xFF, 1})));
    peer->SendData(15, {28, 9, 0});
    Notice notice;
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_RESTORE_ITEM_FAILED, &notice));
    EXPECT_EQ(28, TakeLinkHeapWord(notice.wParam));
    EXPECT_EQ(9, TakeLinkHeapWord(notice.lParam));
}

TEST_F(LinkBackupTest, ARestoreRecordTooLargeForOneMessageIsRefusedNotSent) {
    // 6 address bytes, 130 values with their terminators and the more byte: 267 bytes.
    Post(WM_LINK_RESTORE_SYSTEM_RECORD, 1, reinterpret_cast<LPARAM>(SystemRecord(21, 130)));
    Notice notice;
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_RESTORE_ITEM_FAILED, &notice));
    EXPECT_EQ(21, TakeLinkHeapWord(notice.wParam));
    EXPECT_EQ(LINK_RESTORE_CAUSE_TOO_LARGE, TakeLinkHeapWord(notice.lParam));
    EXPECT_TRUE(peer->ExpectSilence(300));
}

TEST_F(LinkBackupTest, AReadErrorEndsTheBackupWithAnError) {
    Post(WM_LINK_BACKUP_READ_SYSTEM, MakeLinkHeapByte(0xFF));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {0xFF})));
    peer->SendData(8, {33, 4});
    Notice notice;
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_FAILED, &notice));
    EXPECT_EQ((WPARAM)LINK_BACKUP_READ_ERROR, notice.wParam);
    EXPECT_EQ(33, notice.lParam);
    // What the system still sends for the failed step reaches neither thread.
    peer->SendData(9, {34, 144, 255, 4, 241, 0, 0, 0, 7, 0xFF, 0});
    peer->SendData(10, {});
    EXPECT_TRUE(ExpectNoNotice(300));
    Notice late;
    EXPECT_FALSE(backupSink->Next(late, 0));
}

TEST_F(LinkBackupTest, ATimeOutEndsTheBackupAndTellsTheCache) {
    link->SetReplyTimeout(300);
    Post(WM_LINK_BACKUP_START);
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(5, {})));
    Notice notice;
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_FAILED, &notice));
    EXPECT_EQ((WPARAM)LINK_BACKUP_TIMEOUT, notice.wParam);
    ASSERT_TRUE(ExpectNotice(WM_LINK_TIMEOUT));
    EXPECT_TRUE(peer->ExpectFrame(CloseChannel()));
}

TEST_F(LinkBackupTest, TheServerClosingEndsTheBackup) {
    Post(WM_LINK_BACKUP_READ_STATIONS, MakeLinkHeapByte(0xFF));
    Bytes request;
    ASSERT_TRUE(peer->ReadFrame(request));
    peer->Drop();
    Notice notice;
    ASSERT_TRUE(ExpectBackupNotice(WM_BACKUP_FAILED, &notice));
    EXPECT_EQ((WPARAM)LINK_BACKUP_CONNECTION_LOST, notice.wParam);
    ASSERT_TRUE(ExpectNotice(WM_LINK_CONNECTION_LOST));
}

}  // namespace
