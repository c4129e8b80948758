// Reading and writing configuration items over the link against a scripted server.
#include "LinkFixture.h"
#include "ImportExportRows.h"
#include "LinkMessages.h"

namespace {

// The request is allocated on the heap because its pointer travels in a message's WPARAM; the
// tests post it and never delete it. The ids go in as listed, unsorted, so a frame with sorted ids
// shows work done after this point.
CMsgUsrIPbxIImportRowArray* Request(std::initializer_list<int> ids) {
    CMsgUsrIPbxIImportRowArray* request = new CMsgUsrIPbxIImportRowArray;
    for (int id : ids)
        request->AddId(id);
    return request;
}

// Takes over the object whose pointer came in the notice, so call it once per notice. A call whose
// result is ignored still matters: the temporary unique_ptr deletes the import at once.
std::unique_ptr<CMsgPbxIUsrIImport> TakeImport(const Notice& notice) {
    return std::unique_ptr<CMsgPbxIUsrIImport>(reinterpret_cast<CMsgPbxIUsrIImport*>(notice.wParam));
}

// Makes one row per cell, numbered from 0, all with the same value and value type 4, whose values
// travel as one byte. A grouped item is expected in a single message of code 31, an ungrouped one
// in code 14.
CMsgUsrIPbxIExportItemRowArray ExportItem(int item, long value, bool grouped = false, int cells = 1) {
    CMsgUsrIPbxIExportItemRowArray rows;
    rows.m_grouped = grouped ? 1 : 0;
    for (int i = 0; i < cells; ++i) {
        COleVariant v;
        V_VT(&v) = VT_I4;
        V_I4(&v) = value;
        CMsgUsrIPbxIExportItemRow row(item, i, 0, 4, v);
        rows.Add(row);
    }
    return rows;
}

// Follows two read rounds: items 5 and 12 first, then 30 and 40, which were requested separately
// during the first round. The final byte of each data answer steers this: 1 says more items
// follow, 0 ends the round.
TEST_F(LinkTest, ReadsAScreensItemsAndQueuesLaterRequestsMerged) {
    LoginAccepted();
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({12, 5})));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {5, 12})));
    // Two requests while the read is in flight are merged and sent sorted afterwards.
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({40})));
    // This must be posted before item 12 is answered. Once the first round has ended, 40 could go
    // out alone and the merged frame {30, 40} would never come.
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({30})));
    // Item 5: one column of one-byte values, two rows; more items follow.
    peer->SendData(9, {5, 144, 255, 4, 241, 0, 0, 0, 7, 0xFF, 9, 0xFF, 1});
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_DATA, &notice));
    auto first = TakeImport(notice);
    ASSERT_EQ(1, first->GetSize());
    CMsgPbxIUsrIImportRowArray& rows = first->ElementAt(0);
    EXPECT_EQ(5u, (unsigned)rows.m_item);
    ASSERT_EQ(2, rows.GetSize());
    // The values 7 and 9 each end in 0xFF, and a value's row is its place in the answer: 7 is row
    // 0 and 9 is row 1.
    EXPECT_EQ(7, V_I4(&rows[0].m_value));
    EXPECT_EQ(1u, rows[1].m_row);
    // Item 12, the last of the request, as an empty text.
    peer->SendData(9, {12, 144, 255, 244, 244, 0, 0, 0, 0, 0xFF, 0});
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_DATA, &notice));
    TakeImport(notice);
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {30, 40})));
    // An error answer counts as the answer for its item: 30 is reported with code 3, and the round
    // goes on to 40 instead of stopping.
    peer->SendData(8, {30, 3});
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_ERROR, &notice));
    EXPECT_EQ(30, TakeLinkHeapWord(notice.wParam));
    EXPECT_EQ(3, TakeLinkHeapWord(notice.lParam));
    peer->SendData(9, {40, 144, 255, 4, 241, 0, 0, 0, 1, 0xFF, 0});
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_DATA, &notice));
    TakeImport(notice);
    ASSERT_TRUE(ExpectNotice(WM_LINK_READ_ITEMS_DONE));
}

TEST_F(LinkTest, ShortItemAnswerIsRefusedNotOverRead) {
    LoginAccepted();
    // Shortened after the log-in, so that the 500 ms limit does not apply to the log-in's own
    // exchanges.
    link->SetReplyTimeout(500);
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({5})));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {5})));
    // The answer stops after three bytes, while the one-value answers in the neighbouring tests
    // run to eleven, so the value itself is absent.
    peer->SendData(9, {5, 144, 255});
    // Nothing is posted for it; the read then times out.
    ASSERT_TRUE(ExpectNotice(WM_LINK_TIMEOUT));
}

// Cells posted during an item read wait until that read is done. The row is given as row, column,
// item: (0x102, 3, 27) becomes 27 0, 02 01, 3 0, each number as two bytes with the low one first.
TEST_F(LinkTest, SingleCellsAreAskedOnceAfterTheItemReadAndTheStationTrioAnswersEmpty) {
    LoginAccepted();
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({5})));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {5})));
    auto* cells = new CMsgUsrIPbxIImportExArray;
    CMsgUsrIPbxIImportExRow station(0x102, 3, 27);
    cells->Add(station);
    cells->Add(station);  // asked twice, sent once
    Post(WM_LINK_READ_CELLS, reinterpret_cast<WPARAM>(cells));
    peer->SendData(9, {5, 144, 255, 4, 241, 0, 0, 0, 7, 0xFF, 0});
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_DATA, &notice));
    TakeImport(notice);
    ASSERT_TRUE(ExpectNotice(WM_LINK_READ_ITEMS_DONE));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(27, {27, 0, 0x02, 0x01, 3, 0})));
    // The answer holds no bytes, yet three items are expected from it, the last being 29. The row
    // 0x102 checked below can therefore come only from the request.
    peer->SendData(29, {});
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_DATA, &notice));
    auto trio = TakeImport(notice);
    ASSERT_EQ(3, trio->GetSize());
    EXPECT_EQ(29u, (unsigned)trio->ElementAt(2).m_item);
    EXPECT_EQ(0x102u, trio->ElementAt(0)[0].m_row);
    ASSERT_TRUE(ExpectNotice(WM_LINK_READ_CELLS_DONE));
    // A second frame for the duplicated cell would show up here.
    EXPECT_TRUE(peer->ExpectSilence(300));
}

// The link sends one item, waits for its answer and then sends the next, so each reply below must
// be sent before the next frame is expected.
TEST_F(LinkTest, WritesChangesItemByItemAndReportsEachResult) {
    LoginAccepted();
    auto* changes = new CMsgUsrIPbxIExport;
    CMsgUsrIPbxIExportItemRowArray a = ExportItem(20, 3), b = ExportItem(21, 4, true, 2);
    changes->Add(a);
    changes->Add(b);
    Post(WM_LINK_WRITE_ITEMS, reinterpret_cast<WPARAM>(changes));
    // Item 20, column 0 and row 0 take two bytes each, then come the value 3, its end mark 0xFF
    // and a 1 because item 21 is still to come.
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(14, {20, 0, 0, 0, 0, 0, 3, 0xFF, 1})));
    peer->SendData(16, {0});
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_ACCEPTED));
    // A grouped message starts with its number of cells, here 2. Each cell then repeats the item
    // number and counts its second word up, 0 and then 1; the closing 0 marks the last item.
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(31, {2, 21, 0, 0, 0, 0, 0, 4, 0xFF, 21, 0, 1, 0, 0, 0, 4, 0xFF, 0})));
    peer->SendData(15, {21, 9, 0});
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_REJECTED, &notice));
    EXPECT_EQ(21, TakeLinkHeapWord(notice.wParam));
    EXPECT_EQ(9, TakeLinkHeapWord(notice.lParam));
    ASSERT_TRUE(ExpectNotice(WM_LINK_WRITE_DONE, &notice));
    // A rejection by the server still counts as an answer, so the write ends with 0. The value 1
    // is for items that were never sent.
    EXPECT_EQ(0u, notice.wParam);
}

TEST_F(LinkTest, AnItemTooLargeForOneMessageIsReportedAndTheWriteEndsIncomplete) {
    LoginAccepted();
    auto* changes = new CMsgUsrIPbxIExport;
    // A grouped cell takes 8 bytes, so 40 cells need 320 bytes plus the count and the closing
    // byte, 322 in all, which is more than one message holds.
    CMsgUsrIPbxIExportItemRowArray a = ExportItem(20, 3), big = ExportItem(22, 1, true, 40), c = ExportItem(23, 5),
                                   wide = ExportItem(24, 300);
    changes->Add(a);
    changes->Add(big);
    changes->Add(c);
    changes->Add(wide);  // 300 does not fit a one-byte cell
    Post(WM_LINK_WRITE_ITEMS, reinterpret_cast<WPARAM>(changes));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(14, {20, 0, 0, 0, 0, 0, 3, 0xFF, 1})));
    peer->SendData(16, {0});
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_ACCEPTED));
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_WRITE_ITEM_UNSENT, &notice));
    EXPECT_EQ(22u, notice.wParam);
    EXPECT_EQ(1, notice.lParam);
    // The closing byte is 1 although nothing follows on the wire: item 24 is still in the list
    // when 23 is sent, and is found not to fit only at its own turn.
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(14, {23, 0, 0, 0, 0, 0, 5, 0xFF, 1})));
    // Code 32 naming the item is accepted just as the bare code 16 was for item 20.
    peer->SendData(32, {23, 0, 0});
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_ACCEPTED));
    ASSERT_TRUE(ExpectNotice(WM_LINK_WRITE_ITEM_UNSENT, &notice));
    EXPECT_EQ(24u, notice.wParam);
    EXPECT_EQ(2, notice.lParam);
    ASSERT_TRUE(ExpectNotice(WM_LINK_WRITE_DONE, &notice));
    EXPECT_EQ(1u, notice.wParam);  // incomplete: the changes are kept
}

TEST_F(LinkTest, AChannelClosedBeforeTheLastRowsDropsTheQueuedReadOnce) {
    // The link reads the state while it handles the server's close; the pause there
    // lets the last rows reach the link's queue ahead of the reset that the close
    // posts, so the end of the read queues the next one before the reset frees it.
    static volatile LONG pauseOnce = 0;
    // Installed before the log-in but inert until pauseOnce is set, so the states read during the
    // log-in are not delayed. The flag is static, so the lambda needs no reference to a local of
    // this test.
    link->SetLinkStateSource([this] {
        // The exchange reads and clears the flag in one step, so a single call sleeps and later
        // ones return at once.
        if (::InterlockedExchange(&pauseOnce, 0) != 0)
            ::Sleep(400);
        return (int)linkState;
    });
    LoginAccepted();
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({5})));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {5})));
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({6})));  // queued
    ::InterlockedExchange(&pauseOnce, 1);
    // The close and the rows are joined into one buffer and sent with one call. Sent apart, the
    // rows could arrive after the pause had ended, and the order under test would be lost.
    Bytes closeThenLastRows = CloseChannel();
    Bytes lastRows = DataFrame(9, {5, 144, 255, 4, 241, 0, 0, 0, 7, 0xFF, 0});
    closeThenLastRows.insert(closeThenLastRows.end(), lastRows.begin(), lastRows.end());
    peer->SendRaw(closeThenLastRows);
    ASSERT_TRUE(ExpectNotice(WM_LINK_CHANNEL_CLOSED));
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_DATA, &notice));
    TakeImport(notice);
    // The reset dropped the queued request: nothing more is read or reported.
    ASSERT_TRUE(peer->WaitForClose());
    EXPECT_TRUE(ExpectNoNotice(300));
    // The next log-in reads exactly what it asks for, at once.
    LoginAccepted();
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({7})));
    // This frame checks two things: a read still marked as running would hold 7 back, and a
    // surviving request for 6 would appear in the frame.
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {7})));
}

// Builds a single text cell with whatever value type the caller names, so a text can be paired
// with a numeric type on purpose.
CMsgUsrIPbxIExportItemRowArray ExportText(int item, int valueType, const char* text) {
    CMsgUsrIPbxIExportItemRowArray rows;
    CMsgUsrIPbxIExportItemRow row(item, 0, 0, valueType, COleVariant(text));
    rows.Add(row);
    return rows;
}

// The text is "7", which could be read as a number, and it is still refused. The cases share one
// connection, so each must consume all its notices before the next begins.
TEST_F(LinkTest, ATextInANumericCellIsNotWrittenAsZero) {
    LoginAccepted();
    struct Case { const char* what; int valueType; } cases[] = {
        {"one byte (241)", 241},
        {"one byte (240)", 240},
        {"two bytes (242)", 242},
        {"a basic type stored in one byte", 4},
    };
    for (const Case& c : cases) {
        auto* changes = new CMsgUsrIPbxIExport;
        CMsgUsrIPbxIExportItemRowArray text = ExportText(30, c.valueType, "7"), number = ExportItem(31, 7);
        changes->Add(text);
        changes->Add(number);
        Post(WM_LINK_WRITE_ITEMS, reinterpret_cast<WPARAM>(changes));
        Notice notice;
        ASSERT_TRUE(ExpectNotice(WM_LINK_WRITE_ITEM_UNSENT, &notice)) << c.what;
        EXPECT_EQ(30u, notice.wParam) << c.what;
        EXPECT_EQ(CMsgTransHdl::UnsentValueDoesNotFit, notice.lParam) << c.what;
        // The next item goes as the last.
        ASSERT_TRUE(peer->ExpectFrame(DataFrame(14, {31, 0, 0, 0, 0, 0, 7, 0xFF, 0}))) << c.what;
        peer->SendData(16, {0});
        ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_ACCEPTED)) << c.what;
        ASSERT_TRUE(ExpectNotice(WM_LINK_WRITE_DONE, &notice)) << c.what;
        EXPECT_EQ(1u, notice.wParam) << c.what;  // incomplete: the change is kept
    }
}

TEST_F(LinkTest, AnEmptyTextOfATypeWithOptionOneIsWrittenAsZero) {
    LoginAccepted();
    // Restricted types as their descriptors describe them: digits (base 243), a number
    // (base 26, one byte), and digits with option 0 for contrast.
    CLinkValueCodec& codec = link->GetCodec();
    // The tables are set before the first write is posted, since the link thread uses them when it
    // encodes the values.
    codec.SetBaseType(158, 243);
    codec.SetOption(158, 1);
    codec.SetBaseType(144, 26);
    codec.SetOption(144, 1);
    codec.SetBaseType(160, 243);
    codec.SetOption(160, 0);
    // Digits are packed two to a byte, the first in the high half: "12" gives 0x12, then 0xFF.
    // With option 1 an empty text is written like the digit 0, with F filling the free half: 0x0F,
    // 0xFF. With option 0 only the 0xFF remains.
    struct Case { const char* what; int valueType; const char* text; Bytes value; } cases[] = {
        {"digits, option 1", 158, "", {0x0F, 0xFF}},
        {"digits, option 1, not empty", 158, "12", {0x12, 0xFF}},
        {"number, option 1", 144, "", {0x00}},
        {"digits, option 0", 160, "", {0xFF}},
    };
    for (const Case& c : cases) {
        auto* changes = new CMsgUsrIPbxIExport;
        CMsgUsrIPbxIExportItemRowArray rows = ExportText(40, c.valueType, c.text);
        changes->Add(rows);
        Post(WM_LINK_WRITE_ITEMS, reinterpret_cast<WPARAM>(changes));
        // Item 40, column 0 and row 0. For the first case the whole message is 40 0 0 0 0 0, 0F
        // FF, FF, 0.
        Bytes expected = {40, 0, 0, 0, 0, 0};
        expected.insert(expected.end(), c.value.begin(), c.value.end());
        expected.push_back(0xFF);  // the value's terminator
        expected.push_back(0);     // the last item
        ASSERT_TRUE(peer->ExpectFrame(DataFrame(14, expected))) << c.what;
        peer->SendData(16, {0});
        ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_ACCEPTED)) << c.what;
        Notice notice;
        ASSERT_TRUE(ExpectNotice(WM_LINK_WRITE_DONE, &notice)) << c.what;
        EXPECT_EQ(0u, notice.wParam) << c.what;
    }
}

TEST_F(LinkTest, PeerClosingMidReadIsSurvivedAndTheReadsStartAgain) {
    LoginAccepted();
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({5})));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {5})));
    peer->Drop();
    ASSERT_TRUE(ExpectNotice(WM_LINK_CONNECTION_LOST));
    Post(WM_LINK_ABORT);
    LoginAccepted();
    // A different item is asked for on purpose: a frame with 6 alone shows that the interrupted
    // read of 5 was not carried over.
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({6})));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {6})));
}

}  // namespace

namespace {

// Unlike queued item reads, which a reset drops, unanswered cells are kept. They are not sent
// right after the log-in but wait for an item read to finish.
TEST_F(LinkTest, SingleCellsPendingAtAResetAreAskedAgainAfterTheNextItemRead) {
    LoginAccepted();
    link->SetReplyTimeout(300);
    auto* cells = new CMsgUsrIPbxIImportExArray;
    CMsgUsrIPbxIImportExRow cell(2, 0, 40);
    cells->Add(cell);
    Post(WM_LINK_READ_CELLS, reinterpret_cast<WPARAM>(cells));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(27, {40, 0, 2, 0, 0, 0})));
    // No answer: the time-out, then the application resets the link.
    ASSERT_TRUE(ExpectNotice(WM_LINK_TIMEOUT));
    Post(WM_LINK_ABORT);
    // Back to a long limit before logging in again, as 300 ms could cut off the log-in or the item
    // read.
    link->SetReplyTimeout(20000);
    LoginAccepted();
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(Request({5})));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(7, {5})));
    peer->SendData(9, {5, 144, 255, 4, 241, 0, 0, 0, 7, 0xFF, 0});
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_ITEM_DATA, &notice));
    TakeImport(notice);
    ASSERT_TRUE(ExpectNotice(WM_LINK_READ_ITEMS_DONE));
    // No cell request was posted since the reset, so this frame can only be the kept one.
    EXPECT_TRUE(peer->ExpectFrame(DataFrame(27, {40, 0, 2, 0, 0, 0})));
}

// One element that does not fit holds back the whole list: 3 fits one byte, 256 is one above the
// largest value, 255. The 3 is not sent alone either, which the silence at the end confirms.
TEST_F(LinkTest, AListWithANumberThatDoesNotFitItsCellIsNotWritten) {
    LoginAccepted();
    auto* changes = new CMsgUsrIPbxIExport;
    CMsgUsrIPbxIExportItemRowArray rows;
    SAFEARRAY* list = ::SafeArrayCreateVector(VT_I4, 0, 2);
    LONG index = 0, small = 3, large = 256;
    ::SafeArrayPutElement(list, &index, &small);
    index = 1;
    ::SafeArrayPutElement(list, &index, &large);
    COleVariant value;
    // The variant owns the array from here on and destroys it when it is cleared, so the test must
    // not destroy the list itself.
    V_VT(&value) = VT_ARRAY | VT_I4;
    V_ARRAY(&value) = list;
    CMsgUsrIPbxIExportItemRow row(30, 0, 0, 4, value);
    rows.Add(row);
    changes->Add(rows);
    Post(WM_LINK_WRITE_ITEMS, reinterpret_cast<WPARAM>(changes));
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_WRITE_ITEM_UNSENT, &notice));
    EXPECT_EQ(30u, notice.wParam);
    ASSERT_TRUE(ExpectNotice(WM_LINK_WRITE_DONE, &notice));
    EXPECT_EQ(1u, notice.wParam);
    EXPECT_TRUE(peer->ExpectSilence(200));
}

}  // namespace
