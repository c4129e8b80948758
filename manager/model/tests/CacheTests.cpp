// The cache's entries, its undo log and export, and its operations and handlers
// called directly on one thread (posts land in this thread's queue).
#include <gtest/gtest.h>
#include "ModelTestSupport.h"
#include "CachePosts.h"
#include "UdbhChangeLedger.h"

// Cells go in as (row, column, value) and come out sorted by column, then by row, both descending:
// (0,2), (1,0), (0,0). FindColumns returns the matching columns in that same order, so row 0 with
// the value 1 gives 2, then 0.
TEST(CacheEntry, CellsStayInDescendingOrder)
{
    CUdbhCfgInfo entry(5, 1);
    CMsgPbxIUsrIImport* import = MakeImport(5, 10, 10, {{0, 0, 1}, {1, 0, 1}, {0, 2, 1}});
    entry.Apply(import->GetData()[0], true);
    // The import is freed before the first check, so the entry must hold its own copies of the
    // cells and not point into the message.
    delete import;
    ASSERT_EQ(3, entry.GetCellCount());
    EXPECT_EQ(2, entry.GetCell(0).m_column);
    EXPECT_EQ(1, entry.GetCell(1).m_row);
    EXPECT_EQ(0, entry.GetCell(2).m_column);
    CDWordArray columns;
    EXPECT_TRUE(entry.FindColumns(0, COleVariant(1L), columns));
    ASSERT_EQ(2, columns.GetSize());
    EXPECT_EQ(2u, columns[0]);
    EXPECT_EQ(0u, columns[1]);
    EXPECT_EQ(1, entry.GetMaxRow());
}

// An entry without cells answers -1 to both a cell search and the maximum row. The cache itself
// answers -2 for an item it does not know, so callers can tell the two apart.
TEST(CacheEntry, SearchOfAnEmptyEntryAndOfExtremeRows)
{
    CUdbhCfgInfo entry(5, 1);
    EXPECT_EQ(-1, entry.FindCell(0, 0));
    EXPECT_EQ(-1, entry.GetMaxRow());
    // The largest and smallest 32-bit rows sit beside 0, -1 and 3. A comparison that subtracts
    // rows would overflow here, for example 0x7FFFFFFF - (-1), and break both the sort order and
    // the search that relies on it.
    const long extremes[] = {0x7FFFFFFF, static_cast<long>(0x80000000), 0, -1, 3};
    std::vector<std::vector<long>> cells;
    for (long row : extremes)
        cells.push_back({row, 0, row});
    CMsgPbxIUsrIImport* import = MakeImport(5, 10, 10, cells);
    entry.Apply(import->GetData()[0], true);
    delete import;
    for (long row : extremes) {
        // Each cell stores its own row number as its value, so the value shows that the search
        // found the right cell and not just some cell. The index is asserted first because GetCell
        // needs a valid one.
        const int index = entry.FindCell(static_cast<int>(row), 0);
        ASSERT_GE(index, 0) << row;
        EXPECT_EQ(row, entry.GetCell(index).m_value.lVal);
    }
    // The smallest row exists in column 0 but not in column 1, so a search that matched the row
    // alone would wrongly find it.
    EXPECT_EQ(-1, entry.FindCell(static_cast<int>(0x80000000), 1));
}

// An entry refuses a store until it holds a cell (0, 0). Once that cell is imported, a store to
// row 5 succeeds even though row 5 had no cell before.
TEST(CacheEntry, StoresNeedACellZeroZero)
{
    CUdbhCfgInfo entry(5, 1);
    EXPECT_FALSE(entry.SetValue(5, 0, COleVariant(1L)));
    CMsgPbxIUsrIImport* import = MakeImport(5, 10, 10, {{0, 0, 1}});
    entry.Apply(import->GetData()[0], true);
    delete import;
    EXPECT_TRUE(entry.SetValue(5, 0, COleVariant(7L)));
    COleVariant value;
    EXPECT_TRUE(entry.GetValue(5, 0, value));
    EXPECT_EQ(7, value.lVal);
}

namespace {

// Three applied edits of cells given as (item, row, column, old, new).
void Edit(CUdbhOperationQueue& log, CTI_CFG_ID item, int row, int column, long oldValue, long newValue)
{
    // The entry is destroyed when the helper returns, while the log is used long afterwards.
    // Whatever the log keeps of it, such as the item number, must therefore not depend on the
    // entry's lifetime.
    CUdbhCfgInfo entry(item, 1);
    log.Add(entry, row, column, COleVariant(oldValue), COleVariant(newValue));
}

// Takes ownership of the array and deletes it, so each GetNetChanges result can be passed in
// directly. The triples are (item, row, value); the column is left out, and the order is kept
// because the tests check it.
std::vector<std::vector<long>> Rows(CMsgUsrIPbxIExportItemRowArray* rows)
{
    std::vector<std::vector<long>> out;
    for (int i = 0; i < rows->GetSize(); ++i) {
        const CMsgUsrIPbxIExportItemRow& row = rows->GetData()[i];
        out.push_back({static_cast<long>(row.m_item), static_cast<long>(row.m_row), NumberOf(row.m_value)});
    }
    delete rows;
    return out;
}

} // namespace

TEST(OperationQueue, NetChangesKeepTheLastValueOfEachCell)
{
    // Three edits of one cell, 1 to 2 to 3 to 4, collapse into a single row with the value 4. The
    // intermediate values are not sent.
    CUdbhOperationQueue log;
    Edit(log, 5, 0, 0, 1, 2);
    Edit(log, 5, 0, 0, 2, 3);
    Edit(log, 5, 0, 0, 3, 4);
    EXPECT_EQ((std::vector<std::vector<long>>{{5, 0, 4}}), Rows(log.GetNetChanges()));

    // The order follows the latest edit of each cell, newest first. Item 5 was edited before item
    // 6, but its second edit is the newest, so it leads with 3 and item 6 follows with 9.
    CUdbhOperationQueue mixed;
    Edit(mixed, 5, 0, 0, 1, 2);  // X
    Edit(mixed, 6, 0, 0, 1, 9);  // Y
    Edit(mixed, 5, 0, 0, 2, 3);  // X again
    EXPECT_EQ((std::vector<std::vector<long>>{{5, 0, 3}, {6, 0, 9}}), Rows(mixed.GetNetChanges()));
}

TEST(OperationQueue, UndoPastTheSavedPointWritesTheOldValues)
{
    CUdbhOperationQueue log;
    Edit(log, 5, 0, 0, 1, 2);
    Edit(log, 6, 0, 0, 1, 3);
    Edit(log, 6, 0, 0, 3, 4);
    // From here on the system is taken to hold the results of all three edits, so undoing them
    // creates changes that have to be written back.
    log.SetSaved();
    CUdbhOperationItem operation;
    log.Undo(operation);
    log.Undo(operation);
    // The current index is that of the last operation still applied, counted from zero: 2 after
    // three edits, 0 after two undos. An empty or fully undone log therefore cannot be recognised
    // by the index 0.
    EXPECT_EQ(0, log.GetCurrentIndex());
    EXPECT_TRUE(log.IsModified());
    // Item 6 went from 1 to 3 to 4 and both steps are undone, so the value to write is 1, the old
    // value of the earliest undone step, and not 3. Item 5 is absent because its edit is still
    // applied and already saved.
    EXPECT_EQ((std::vector<std::vector<long>>{{6, 0, 1}}), Rows(log.GetNetChanges()));
}

// A new edit normally discards the redo part of the log. When that part was already saved, its old
// values must survive the discard, or the system would keep values that the user has undone.
TEST(OperationQueue, EditAfterUndoPastTheSavedPointStillUndoesTheSystem)
{
    CUdbhOperationQueue log;
    Edit(log, 5, 0, 0, 1, 2);
    Edit(log, 6, 0, 0, 1, 3);
    Edit(log, 7, 0, 0, 1, 4);
    log.SetSaved();  // the system holds 5=2, 6=3, 7=4
    CUdbhOperationItem operation;
    log.Undo(operation);
    log.Undo(operation);
    Edit(log, 8, 0, 0, 1, 5);  // drops the undone operations
    EXPECT_EQ(2, log.GetCount());
    // The saved index stood at the third operation, but the log now has only two. It must be
    // brought back inside the log, or later comparisons with it would refer to operations that are
    // gone.
    EXPECT_LT(log.GetSavedIndex(), log.GetCount());
    EXPECT_TRUE(log.IsModified());
    // The new edit comes first, then the restored values of the dropped operations in the order
    // they were made: item 6 from 3 back to 1 and item 7 from 4 back to 1. Item 5 stays at its
    // saved 2 and is not sent.
    EXPECT_EQ((std::vector<std::vector<long>>{{8, 0, 5}, {6, 0, 1}, {7, 0, 1}}), Rows(log.GetNetChanges()));
}

TEST(OperationQueue, AmendAndEnds)
{
    CUdbhOperationQueue log;
    CUdbhOperationItem operation;
    EXPECT_FALSE(log.Undo(operation));
    EXPECT_FALSE(log.Redo(operation));
    CUdbhCfgInfo entry(5, 1);
    // With no operation to amend the call leaves the log empty; it does not create an operation of
    // its own.
    log.Amend(entry, 0, 0, COleVariant(9L));
    EXPECT_EQ(0, log.GetCount());
    Edit(log, 5, 0, 0, 1, 2);
    // Amending replaces the new value of the last operation, here 2 by 9, without adding a step.
    // One undo therefore covers both, and the redo brings back 9.
    log.Amend(entry, 0, 0, COleVariant(9L));
    EXPECT_EQ((std::vector<std::vector<long>>{{5, 0, 9}}), Rows(log.GetNetChanges()));
    EXPECT_TRUE(log.Undo(operation));
    EXPECT_TRUE(log.Redo(operation));
    EXPECT_EQ(9, operation.m_newValue.lVal);
}

namespace {

// Runs the cache without starting any thread. The link, the user interface and the cache all carry
// this thread's id, so whatever they post to each other lands in one queue where a test can
// inspect it, while the handlers are called directly and finish before the next line.
class CacheFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        MSG msg;
        // Windows creates a thread's message queue on first use, and posting to a thread without
        // one fails. This call forces the queue into existence before anything is posted.
        PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);  // this thread's queue
        m_link.m_nThreadID = GetCurrentThreadId();
        m_ui.m_nThreadID = GetCurrentThreadId();
        m_udbh.m_nThreadID = GetCurrentThreadId();
        // The cache is a member of the fixture and was not allocated with new, so MFC must not
        // delete it when the thread object ends.
        m_udbh.m_bAutoDelete = FALSE;
        m_format.Init(&m_udbh);
        ASSERT_TRUE(m_udbh.Init(&m_link, &m_ui, &m_format));
        const BYTE first = 0;
        // The imports in these tests name type 10, so it has to be known before cells are stored:
        // SetValue checks a row against the row type.
        m_format.GetDataTypeSet()->AddBasicType(10, 241, &first, 1, 8, true);  // rows 0..7
        m_udbh.OnLoginAccepted(0, 0);
        // Removes what the login posted, so that each test starts with an empty queue and can
        // count its own posts.
        Drain();
    }

    void TearDown() override
    {
        Drain();
        // With the ids cleared, a post made while the members are being destroyed can no longer
        // reach this thread's queue and leak into the next test.
        m_link.m_nThreadID = 0;
        m_ui.m_nThreadID = 0;
        m_udbh.m_nThreadID = 0;
    }

    // Takes every posted message over; notices are freed without follow-up.
    std::vector<CPosted> Drain()
    {
        std::vector<CPosted> posts;
        MSG msg;
        // The window handle -1 limits the search to messages posted to the thread itself, leaving
        // window messages alone. The loop ends when none is left.
        while (PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE))
            posts.push_back(DescribePost(msg, nullptr));
        return posts;
    }

    static int Count(const std::vector<CPosted>& posts, UINT message)
    {
        int count = 0;
        for (const CPosted& post : posts)
            count += post.message == message ? 1 : 0;
        return count;
    }

    // The first post of a kind, inside `posts`: the vector must outlive the pointer,
    // so a temporary (such as Drain()'s result) is refused at compile time.
    static const CPosted* Find(const std::vector<CPosted>& posts, UINT message)
    {
        for (const CPosted& post : posts)
            if (post.message == message)
                return &post;
        return nullptr;
    }
    static const CPosted* Find(std::vector<CPosted>&& posts, UINT message) = delete;

    // Whether the first notice among the posts relays the link's message `number`.
    static bool FirstNoticeRelays(const std::vector<CPosted>& posts, UINT number)
    {
        const CPosted* notice = Find(posts, WM_UDBH_NOTIFY);
        return notice != nullptr && notice->IsRelay(number);
    }

    // Delivers cells given as (row, column, value), as if the link had read them. The message is
    // not deleted here because the handler takes it over.
    void Receive(CTI_CFG_ID item, const std::vector<std::vector<long>>& cells)
    {
        m_udbh.OnItemData(reinterpret_cast<WPARAM>(MakeImport(item, 10, 10, cells)), 0);
    }

    long Value(CTI_CFG_ID item, int row, int column)
    {
        COleVariant value;
        // -1000 means that the cache has no such cell. An existing cell with an empty value reads
        // as -999, so a test can tell "missing" from "empty".
        return m_udbh.GetValue(item, row, column, value) ? NumberOf(value) : -1000;
    }

    void ImportRows(const CMsgUsrIPbxIImportRowArray& rows)
    {
        // The handler gets its own heap copy, which lets a test import the same row list several
        // times to raise the reference count.
        m_udbh.OnImportRows(0, reinterpret_cast<LPARAM>(new CMsgUsrIPbxIImportRowArray(rows)));
    }

    // Declared first, so the texts exist before the cache and the format are built and outlive
    // them on destruction.
    CTextSourceScope m_texts;
    CWinThread m_link;
    CWinThread m_ui;
    CUdbh m_udbh;
    CPbxFormat m_format;
};

} // namespace

TEST_F(CacheFixture, BatchListsAnItemOnceAndCountsReferences)
{
    CMsgUsrIPbxIImportRowArray first, second;
    first.AddId(7);
    second.AddId(7);
    ImportRows(first);
    ImportRows(second);
    Drain();
    ASSERT_TRUE(m_udbh.SendReadRequests());
    std::vector<CPosted> posts = Drain();
    ASSERT_EQ(1, Count(posts, WM_LINK_READ_ITEMS));
    // Both lists name item 7, yet it is requested once. The reference count still rises to 2,
    // because each list will be released separately.
    EXPECT_EQ((std::vector<CTI_CFG_ID>{7}), Find(posts, WM_LINK_READ_ITEMS)->items);
    EXPECT_EQ(2, m_udbh.GetReferenceCount(7));
    bool importStartedAlone = false;
    for (const CPosted& post : posts)
        importStartedAlone = importStartedAlone || (post.hintTypes == std::vector<int>{24});
    EXPECT_TRUE(importStartedAlone);

    // Item 7 has already been requested, although no data has come in. A third list adds a
    // reference, but nothing is read again.
    ImportRows(first);
    m_udbh.SendReadRequests();
    posts = Drain();
    EXPECT_EQ(0, Count(posts, WM_LINK_READ_ITEMS));
    EXPECT_EQ(3, m_udbh.GetReferenceCount(7));
}

TEST_F(CacheFixture, ReleasesDestroyTheEntryAtZero)
{
    CMsgUsrIPbxIImportRowArray rows;
    rows.AddId(7);
    ImportRows(rows);
    ImportRows(rows);
    m_udbh.SendReadRequests();
    // Releasing the list takes one of the two references, and the single release takes the last.
    // The entry is then gone: the maximum row is -2, the answer for an unknown item, and a further
    // release fails.
    m_udbh.ReleaseData(rows);
    EXPECT_EQ(1, m_udbh.GetReferenceCount(7));
    EXPECT_TRUE(m_udbh.ReleaseItem(7));
    EXPECT_EQ(-2, m_udbh.GetMaxRow(7));
    EXPECT_FALSE(m_udbh.ReleaseItem(7));
}

TEST_F(CacheFixture, QueriesOnUnknownItems)
{
    COleVariant value;
    CTI_CFG_DATA_TYPE type = 0;
    CDWordArray columns;
    EXPECT_FALSE(m_udbh.GetValue(99, 0, 0, value));
    EXPECT_FALSE(m_udbh.GetValueEx(99, 0, 0, type, value));
    EXPECT_EQ(255u, m_udbh.GetValueDataType(99));
    EXPECT_EQ(255u, m_udbh.GetRowDataType(99));
    EXPECT_EQ(-2, m_udbh.GetMaxRow(99));
    EXPECT_EQ(-1, m_udbh.GetCellCount(99));
    EXPECT_EQ(0, m_udbh.GetItemAttributes(99));
    EXPECT_FALSE(m_udbh.FindColumns(99, 0, value, columns));
    EXPECT_EQ(nullptr, m_udbh.GetUpdateProperties(99));
    // Asking about an unknown item has no side effect: no read is requested on its behalf. Each
    // getter has its own "unknown" answer, which callers have to test for.
    EXPECT_TRUE(Drain().empty());
}

TEST_F(CacheFixture, SetValueChecksTheRowAndRecords)
{
    Receive(20, {{0, 0, 1}, {1, 0, 2}});
    Drain();
    // Column -1 addresses the cell in column 0 here: the value is read back from (1, 0), and the
    // posted change names that cell.
    EXPECT_TRUE(m_udbh.SetValue(20, 1, -1, COleVariant(5L), true, true, true, false));
    EXPECT_EQ(5, Value(20, 1, 0));
    std::vector<CPosted> posts = Drain();
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ((std::vector<CPostedCell>{{20, 1, 0}}), posts[0].cells);
    // Row 9 is no value of the row type; row 2 is missing but within the count.
    EXPECT_FALSE(m_udbh.SetValue(20, 9, 0, COleVariant(5L), false, true, true, false));
    EXPECT_TRUE(m_udbh.SetValue(20, 2, 0, COleVariant(6L), false, true, true, false));
    // Force off and an equal value: nothing stored, but an operation is recorded.
    EXPECT_TRUE(m_udbh.SetValue(20, 2, 0, COleVariant(6L), false, false, true, false));
    CUdbh::COperationItem operation;
    // The first undo takes back the recorded step from 6 to 6, which changes nothing visible. The
    // second takes back the store into row 2.
    EXPECT_TRUE(m_udbh.Undo(operation));
    EXPECT_EQ(6, operation.m_oldValue.lVal);
    EXPECT_EQ(6, operation.m_newValue.lVal);
    EXPECT_TRUE(m_udbh.Undo(operation));
    EXPECT_EQ(-999, Value(20, 2, 0));  // back to the empty value the cell had before
    EXPECT_TRUE(m_udbh.Redo(operation));
    EXPECT_EQ(6, Value(20, 2, 0));
    // An item the cache does not hold cannot be edited, even with force on.
    EXPECT_FALSE(m_udbh.SetValue(99, 0, 0, COleVariant(1L), true, true, true, false));
}

TEST_F(CacheFixture, EditsMadeWhileExportingAreSentByTheNextExport)
{
    Receive(20, {{0, 0, 1}, {1, 0, 1}});
    Drain();
    m_udbh.SetLong(20, 0, 0, 2, false);
    m_udbh.Export();
    EXPECT_TRUE(m_udbh.IsExporting());
    std::vector<CPosted> posts = Drain();
    ASSERT_EQ(1, Count(posts, WM_LINK_WRITE_ITEMS));
    // This edit comes after the export message was built. The end of the write must mark as saved
    // only what was sent, or the 7 would count as written and be lost.
    m_udbh.SetLong(20, 1, 0, 7, false);  // during the write
    m_udbh.OnWriteDone(0, 0);
    EXPECT_FALSE(m_udbh.IsExporting());
    EXPECT_TRUE(m_udbh.IsModified());
    EXPECT_TRUE(FirstNoticeRelays(Drain(), WM_LINK_WRITE_DONE));
    m_udbh.Export();
    posts = Drain();
    const CPosted* write = Find(posts, WM_LINK_WRITE_ITEMS);
    ASSERT_NE(nullptr, write);
    // Row 0 was confirmed by the first write, so the second export carries the single cell of row
    // 1.
    ASSERT_EQ(1u, write->exportElements.size());
    EXPECT_EQ(1, write->exportElements[0][0].row);
    EXPECT_EQ(7, write->exportElements[0][0].value);
    m_udbh.OnWriteDone(0, 0);
    EXPECT_FALSE(m_udbh.IsModified());
}

TEST_F(CacheFixture, ExportGroupsTheStationItems)
{
    Receive(27, {{0, 0, 1}, {1, 0, 1}});
    Receive(28, {{0, 0, 1}, {1, 0, 1}});
    Receive(29, {{0, 0, 1}});
    Receive(30, {{0, 0, 1}});
    Drain();
    // The edit order is 29, 30, 27, 28, and the export runs backwards through it. Item 29 was
    // edited first, yet it does not end the list: it joins the element of item 27, whose edit is
    // also in row 0. The edit of item 28 is in row 1 and stays apart.
    m_udbh.SetLong(29, 0, 0, 5, false);
    m_udbh.SetLong(30, 0, 0, 6, false);
    m_udbh.SetLong(27, 0, 0, 4, false);
    m_udbh.SetLong(28, 1, 0, 3, false);
    m_udbh.Export();
    const std::vector<CPosted> posts = Drain();
    const CPosted* write = Find(posts, WM_LINK_WRITE_ITEMS);
    ASSERT_NE(nullptr, write);
    ASSERT_EQ(3u, write->exportElements.size());
    // Latest edit first: 28 alone (grouped, one row), then 27 with 29, then 30 alone.
    EXPECT_EQ(1u, write->grouped[0]);
    ASSERT_EQ(1u, write->exportElements[0].size());
    EXPECT_EQ(28u, write->exportElements[0][0].item);
    EXPECT_EQ(1u, write->grouped[1]);
    ASSERT_EQ(2u, write->exportElements[1].size());
    EXPECT_EQ(27u, write->exportElements[1][0].item);
    EXPECT_EQ(29u, write->exportElements[1][1].item);
    EXPECT_EQ(0u, write->grouped[2]);
    EXPECT_EQ(30u, write->exportElements[2][0].item);
}

TEST_F(CacheFixture, ResetEndsTheExportAndTheLogButKeepsValues)
{
    Receive(20, {{0, 0, 1}});
    Drain();
    m_udbh.SetLong(20, 0, 0, 2, false);
    m_udbh.Export();
    // A time-out arrives while the write is still open. It ends the export and the connection and
    // empties the undo log, but the edited value 2 stays readable.
    m_udbh.OnTimeout(0, 0);
    EXPECT_FALSE(m_udbh.IsExporting());
    EXPECT_FALSE(m_udbh.IsConnected());
    EXPECT_FALSE(m_udbh.IsReady());
    EXPECT_FALSE(m_udbh.CanUndo());
    EXPECT_EQ(2, Value(20, 0, 0));
    Drain();
    // Read requests are no longer held back by the ended export.
    CMsgUsrIPbxIImportRowArray rows;
    rows.AddId(40);
    ImportRows(rows);
    EXPECT_TRUE(m_udbh.SendReadRequests());
}

TEST_F(CacheFixture, RequestsWaitForTheEndOfAWrite)
{
    Receive(20, {{0, 0, 1}, {1, 0, 1}});
    Drain();
    m_udbh.SetLong(20, 0, 0, 2, false);
    m_udbh.Export();
    CMsgUsrIPbxIImportRowArray rows;
    rows.AddId(40);
    ImportRows(rows);
    // False means that the requests were held back. Item 40 stays queued and goes out when the
    // write ends.
    EXPECT_FALSE(m_udbh.SendReadRequests());
    // The system refuses the value written to item 20, so the cache no longer knows what the
    // system holds and has to read the item back. It joins the waiting item 40 in one request,
    // after it.
    m_udbh.OnItemRejected(MakeLinkHeapWord(20), MakeLinkHeapWord(3));
    Drain();
    m_udbh.OnWriteDone(0, 0);
    const std::vector<CPosted> posts = Drain();
    const CPosted* read = Find(posts, WM_LINK_READ_ITEMS);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ((std::vector<CTI_CFG_ID>{40, 20}), read->items);
    // The end of the write is not relayed while this read is about to follow, unlike after a write
    // without rejections, where it is the first notice.
    for (const CPosted& post : posts)
        EXPECT_FALSE(post.IsRelay(WM_LINK_WRITE_DONE));
    // The read-back of item 20 reports only cell (0, 0): nothing else stays.
    Receive(20, {{0, 0, 1}});
    // Cells that the read did not report are dropped when the read ends. Cell (1, 0) disappears
    // and the edited 2 gives way to the system's 1.
    m_udbh.OnReadItemsDone(0, 0);
    EXPECT_EQ(1, Value(20, 0, 0));
    EXPECT_EQ(1, m_udbh.GetCellCount(20));
}

TEST_F(CacheFixture, ANewLoginForgetsThePreviousSystem)
{
    CMsgUsrIPbxIImportRowArray rows;
    rows.AddId(20);
    ImportRows(rows);
    m_udbh.SendReadRequests();
    Receive(20, {{0, 0, 1}, {3, 0, 1}});
    Drain();
    m_udbh.OnLoginAccepted(0, 0);
    // The values of the old system are gone, but the entry and its reference remain because a
    // screen still uses the item. That reference is what causes the new read below.
    EXPECT_EQ(-1000, Value(20, 0, 0));
    EXPECT_EQ(0, m_udbh.GetCellCount(20));
    EXPECT_EQ(1, m_udbh.GetReferenceCount(20));
    Drain();
    // Once the new system's data types are in, the item is read again.
    MSG* block = new MSG();
    block->message = WM_LINK_DATA_TYPES_END;
    m_udbh.OnNotifyDone(UdbhNoticeRelay, reinterpret_cast<LPARAM>(block));
    const std::vector<CPosted> posts = Drain();
    const CPosted* read = Find(posts, WM_LINK_READ_ITEMS);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ((std::vector<CTI_CFG_ID>{20}), read->items);
    const CPosted* ready = Find(posts, WM_UDBH_NOTIFY);
    ASSERT_NE(nullptr, ready);
    EXPECT_EQ(static_cast<WPARAM>(UdbhNoticeInternal), ready->kind);
    EXPECT_EQ(WM_UDBH_TYPES_READY, ready->notice);
}

TEST_F(CacheFixture, OnDemandCellsAreAskedOnceWhilePending)
{
    CMsgUsrIPbxIImportRowArray rows;
    // An on-demand item is not read as a whole. Each missing cell is requested when somebody asks
    // for its value, and the call returns false until the answer is in.
    rows.AddOnDemandId(50);
    ImportRows(rows);
    Drain();
    CTI_CFG_DATA_TYPE type = 0;
    COleVariant value;
    EXPECT_FALSE(m_udbh.GetValueEx(50, 2, 1, type, value));
    EXPECT_FALSE(m_udbh.GetValueEx(50, 2, 1, type, value));
    EXPECT_FALSE(m_udbh.GetValueEx(50, 3, 1, type, value));
    std::vector<CPosted> posts = Drain();
    // Three questions give two requests: cell (2, 1) was asked twice, but its first request was
    // still pending.
    ASSERT_EQ(2, Count(posts, WM_LINK_READ_CELLS));
    EXPECT_EQ((std::vector<CPostedCell>{{50, 2, 1}}), Find(posts, WM_LINK_READ_CELLS)->cells);
    // The watchdog after the end of the cell reads empties the pending cells: a cell
    // the system answered (3, 1) is served; one it holds no value for (2, 1) is not
    // asked again, or a screen that reloads at every end of the cell reads (the key
    // form) would ask for it for ever, its frame disabled each time.
    Receive(50, {{3, 1, 7}});
    Drain();
    // The timer handler is called by hand, so the test does not have to wait for the real delay.
    m_udbh.OnTimer(CUdbh::TimerCellWatchdog);
    posts = Drain();
    EXPECT_TRUE(FirstNoticeRelays(posts, WM_LINK_READ_CELLS_DONE));
    EXPECT_FALSE(m_udbh.GetValueEx(50, 2, 1, type, value));
    EXPECT_TRUE(m_udbh.GetValueEx(50, 3, 1, type, value));
    // The memory of unanswered cells works per cell: (4, 1) was not asked before, so it still
    // causes a request although (2, 1) does not.
    EXPECT_FALSE(m_udbh.GetValueEx(50, 4, 1, type, value));
    posts = Drain();
    ASSERT_EQ(1, Count(posts, WM_LINK_READ_CELLS));
    EXPECT_EQ((std::vector<CPostedCell>{{50, 4, 1}}), Find(posts, WM_LINK_READ_CELLS)->cells);
    // A write may give the system the value: the cell is asked for again.
    m_udbh.OnWriteDone(0, 0);
    Drain();
    m_udbh.OnTimer(CUdbh::TimerCellWatchdog);
    Drain();
    EXPECT_FALSE(m_udbh.GetValueEx(50, 2, 1, type, value));
    EXPECT_EQ(1, Count(Drain(), WM_LINK_READ_CELLS));

    // A whole-read item whose cell is missing asks nothing.
    Receive(20, {{0, 0, 1}});
    Drain();
    EXPECT_FALSE(m_udbh.GetValueEx(20, 1, 0, type, value));
    EXPECT_TRUE(m_udbh.GetValueEx(20, 0, 0, type, value));
    EXPECT_EQ(10u, type);
    EXPECT_EQ(0, Count(Drain(), WM_LINK_READ_CELLS));
}

TEST_F(CacheFixture, FactoryStandardAsksOnceAndSetsTheValuesWhenTheyArrive)
{
    Receive(20, {{0, 0, 1}, {1, 0, 1}});
    Drain();
    CUdbh::CFactoryStandardRequest request;
    request.Add(20, 0, 0);
    request.Add(20, 1, 0);
    m_udbh.SetFactoryStandard(request);
    std::vector<CPosted> posts = Drain();
    const CPosted* read = Find(posts, WM_LINK_READ_FACTORY_VALUES);
    ASSERT_NE(nullptr, read);
    // Both cells belong to item 20, so one read of the item serves them. The request stays pending
    // until its factory values arrive.
    EXPECT_EQ((std::vector<CTI_CFG_ID>{20}), read->items);
    EXPECT_EQ(1, m_udbh.GetPendingFactoryRequestCount());

    m_udbh.OnItemDataEx(reinterpret_cast<WPARAM>(MakeImport(20, 10, 10, {{0, 0, 8}, {1, 0, 9}})), 0);
    EXPECT_EQ(8, Value(20, 0, 0));
    EXPECT_EQ(9, Value(20, 1, 0));
    EXPECT_EQ(0, m_udbh.GetPendingFactoryRequestCount());
    CUdbh::COperationItem operation;
    // Each cell is set as a separate undoable operation. Two undos put back 1 in both cells, and a
    // third finds nothing.
    EXPECT_TRUE(m_udbh.Undo(operation));
    EXPECT_TRUE(m_udbh.Undo(operation));
    EXPECT_FALSE(m_udbh.Undo(operation));
    Drain();

    // Known values are set at once, without asking.
    CUdbh::CFactoryStandardRequest again;
    again.Add(20, 1, 0);
    m_udbh.SetFactoryStandard(again);
    EXPECT_EQ(0, Count(Drain(), WM_LINK_READ_FACTORY_VALUES));
    // The undos had left 1 in this cell, so 9 shows that the remembered factory value was really
    // applied again.
    EXPECT_EQ(9, Value(20, 1, 0));
}

TEST_F(CacheFixture, FactoryRequestsThatCanNeverBeServedEndTheBusyState)
{
    Receive(20, {{0, 0, 1}, {1, 0, 1}});
    Receive(21, {{0, 0, 1}});
    Drain();
    // Four ways in which a pending request can lose its answer. Each must bring the pending count
    // to zero and end the busy state, or the user interface would stay blocked.
    struct { const char* what; } cases[] = {{"unreported cell"}, {"refused"}, {"reset"}, {"login"}};
    for (const auto& c : cases) {
        CUdbh::CFactoryStandardRequest request;
        request.Add(21, 0, 0);
        if (std::string(c.what) == "unreported cell")
            request.Add(20, 1, 0);
        m_udbh.SetFactoryStandard(request);
        Drain();
        ASSERT_EQ(1, m_udbh.GetPendingFactoryRequestCount()) << c.what;
        const std::string what = c.what;
        if (what == "unreported cell") {
            m_udbh.OnItemDataEx(reinterpret_cast<WPARAM>(MakeImport(21, 10, 10, {{0, 0, 4}})), 0);
            m_udbh.OnItemDataEx(reinterpret_cast<WPARAM>(MakeImport(20, 10, 10, {{0, 0, 4}})), 0);
            // Item 20 has answered without cell (1, 0), but more data could still follow. The
            // request is given up only when the end of the read is reported.
            EXPECT_EQ(1, m_udbh.GetPendingFactoryRequestCount());
            m_udbh.OnReadItemsDone(0, 0);
        } else if (what == "refused") {
            m_udbh.OnItemErrorEx(MakeLinkHeapWord(21), MakeLinkHeapWord(1));
        } else if (what == "reset") {
            m_udbh.OnConnectionLost(0, 0);
        } else {
            m_udbh.OnLoginAccepted(0, 0);
        }
        EXPECT_EQ(0, m_udbh.GetPendingFactoryRequestCount()) << what;
        bool busyOff = false;
        for (const CPosted& post : Drain())
            busyOff = busyOff || (post.IsHint(22) && post.busy == 0 && post.enable == 1);
        EXPECT_TRUE(busyOff) << what;
        Receive(20, {{0, 0, 1}, {1, 0, 1}});
        Receive(21, {{0, 0, 1}});
        // Without this, the factory values learnt in the first case would serve the next request
        // at once, and the check for one pending request would fail.
        m_udbh.OnLoginAccepted(0, 0);  // forget the factory values for the next case
        Receive(20, {{0, 0, 1}, {1, 0, 1}});
        Receive(21, {{0, 0, 1}});
        Drain();
    }
}

TEST_F(CacheFixture, DemonstrationNeverWaitsForFactoryValues)
{
    Receive(20, {{0, 0, 1}});
    Drain();
    m_udbh.SetTransactionThread(&m_link, true);
    CUdbh::CFactoryStandardRequest request;
    request.Add(20, 0, 0);
    m_udbh.SetFactoryStandard(request);
    const std::vector<CPosted> posts = Drain();
    EXPECT_EQ(0, Count(posts, WM_LINK_READ_FACTORY_VALUES));
    EXPECT_EQ(0, m_udbh.GetPendingFactoryRequestCount());
    // One post that ends the busy state is all that happens: nothing is asked of the link and
    // nothing is left waiting.
    ASSERT_EQ(1u, posts.size());
    EXPECT_EQ(0, posts[0].busy);
}

// A screen's views ask one by one while it is built. The demonstration system reads
// them all in one request as soon as the user-interface thread is idle; a real line
// keeps waiting for the batch delay, and neither reads without a request.
TEST_F(CacheFixture, IdleViewsSendTheDemonstrationBatchAtOnce)
{
    struct Case {
        bool demonstration;
        int readsAfterIdle;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.demonstration ? "demonstration" : "real line");
        m_udbh.SetTransactionThread(&m_link, c.demonstration);
        CMsgUsrIPbxIImportRowArray list, form;
        list.AddId(7);
        form.AddId(8);
        m_udbh.RequestData(list);
        m_udbh.RequestData(form);
        // Queued after the two import messages, so both items are in the batch by the time the
        // send is handled.
        m_udbh.OnRequesterIdle();
        m_udbh.OnRequesterIdle();  // nothing asked since: nothing more to send
        std::vector<CPosted> posts;
        MSG msg;
        int sends = 0;
        // Plays the message loop of the cache's thread. The two cache messages must be handled
        // here, in posting order, since Drain would take them away unhandled. Posts made by the
        // handlers are picked up by the same loop.
        while (PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE)) {
            if (msg.message == WM_UDBH_IMPORT_ROWS)
                m_udbh.OnImportRows(msg.wParam, msg.lParam);
            else if (msg.message == WM_UDBH_SEND_READS) {
                ++sends;
                m_udbh.OnSendReads(msg.wParam, msg.lParam);
            } else
                posts.push_back(DescribePost(msg, nullptr));
        }
        EXPECT_EQ(c.readsAfterIdle, sends);
        ASSERT_EQ(c.readsAfterIdle, Count(posts, WM_LINK_READ_ITEMS));
        if (c.readsAfterIdle > 0)
            EXPECT_EQ((std::vector<CTI_CFG_ID>{7, 8}), Find(posts, WM_LINK_READ_ITEMS)->items);
        // The batch timer's read: the real line's items now, nothing left in demonstration.
        ASSERT_TRUE(m_udbh.SendReadRequests());
        posts = Drain();
        EXPECT_EQ(1 - c.readsAfterIdle, Count(posts, WM_LINK_READ_ITEMS));
        // Drops the last references, so that the second case starts with unknown items. An item
        // already requested would not be read again.
        m_udbh.ReleaseItem(7);
        m_udbh.ReleaseItem(8);
    }
}

TEST_F(CacheFixture, FactoryResetClearsAtOnce)
{
    Receive(20, {{0, 0, 1}});
    m_udbh.OnItemDataEx(reinterpret_cast<WPARAM>(MakeImport(20, 10, 10, {{0, 0, 8}})), 0);
    m_udbh.SetLong(20, 0, 0, 3, false);
    Drain();
    m_udbh.FactoryReset();
    EXPECT_FALSE(m_udbh.CanUndo());
    COleVariant value;
    // The remembered factory values go together with the log, so a later factory request cannot be
    // served from values learnt before the reset.
    EXPECT_FALSE(m_udbh.GetFactoryStandardValue(20, 0, 0, value));
    const std::vector<CPosted> posts = Drain();
    EXPECT_EQ(1, Count(posts, WM_LINK_FACTORY_RESET));
    EXPECT_TRUE(FirstNoticeRelays(posts, WM_LINK_NOTICE_C21));
}

TEST_F(CacheFixture, RelaysCarryTheNoticeNumbers)
{
    m_udbh.OnCallRefused(MakeLinkHeapWord(4), WM_LINK_RELEASE_REFUSED);
    m_udbh.OnItemValue(MakeLinkHeapWord(12), reinterpret_cast<LPARAM>(new CMsgUsrIPbxIImportExRow(1, 2, 20)));
    m_udbh.OnNoticeC14(MakeLinkHeapWord(1), MakeLinkHeapWord(2));
    const std::vector<CPosted> posts = Drain();
    // Three handlers ran but only two notices were posted; OnNoticeC14 causes none here. The item
    // value is relayed without its data, hence the zero lParam below.
    ASSERT_EQ(2u, posts.size());
    EXPECT_TRUE(posts[0].IsRelay(WM_LINK_RELEASE_REFUSED));
    EXPECT_TRUE(posts[1].IsRelay(WM_LINK_ITEM_VALUE));
    EXPECT_EQ(0, posts[1].lParam);
    // The cell to read back goes out after the write.
    m_udbh.OnWriteDone(0, 0);
    const std::vector<CPosted> afterWrite = Drain();
    const CPosted* cells = Find(afterWrite, WM_LINK_READ_CELLS);
    ASSERT_NE(nullptr, cells);
    EXPECT_EQ((std::vector<CPostedCell>{{20, 1, 2}}), cells->cells);
}

TEST_F(CacheFixture, FactoryValuesTheCacheRefusesAreReportedNotDroppedSilently)
{
    // Type 10 has the rows 0 to 7: a factory value for row 9 cannot be taken.
    Receive(20, {{0, 0, 1}});
    Drain();
    CUdbh::CFactoryStandardRequest request;
    request.Add(20, 0, 0);
    request.Add(20, 9, 0);
    m_udbh.SetFactoryStandard(request);
    Drain();
    // The row that cannot be stored does not stop the request: the item is still read, and the
    // refusal comes when the values are applied.
    ASSERT_EQ(1, m_udbh.GetPendingFactoryRequestCount());

    // The values arrive: one cell is set, the other is reported, and none waits.
    m_udbh.OnItemDataEx(reinterpret_cast<WPARAM>(MakeImport(20, 10, 10, {{0, 0, 8}, {9, 0, 9}})), 0);
    EXPECT_EQ(8, Value(20, 0, 0));
    EXPECT_EQ(0, m_udbh.GetPendingFactoryRequestCount());
    std::vector<CPosted> posts = Drain();
    const CPosted* refused = nullptr;
    for (const CPosted& post : posts)
        if (post.IsHint(CStdViewUpdateHint::hintFactoryValueRefused))
            refused = &post;
    ASSERT_NE(nullptr, refused);
    EXPECT_EQ((std::vector<CPostedCell>{{20, 9, 0}}), refused->cells);

    // Known at once: reported at once, nothing asked of the system.
    CUdbh::CFactoryStandardRequest again;
    again.Add(20, 9, 0);
    m_udbh.SetFactoryStandard(again);
    posts = Drain();
    EXPECT_EQ(0, Count(posts, WM_LINK_READ_FACTORY_VALUES));
    EXPECT_EQ(0, m_udbh.GetPendingFactoryRequestCount());
    // The pointer referred to an element of the previous posts, which the assignment above
    // destroyed. It is cleared so that the check below can succeed only with a new hint.
    refused = nullptr;
    for (const CPosted& post : posts)
        if (post.IsHint(CStdViewUpdateHint::hintFactoryValueRefused))
            refused = &post;
    ASSERT_NE(nullptr, refused);
    EXPECT_EQ((std::vector<CPostedCell>{{20, 9, 0}}), refused->cells);
}

// The change ledger beside the cache: edits survive the resets that clear the log.
class LedgerFixture : public CacheFixture {
protected:
    void Edit(CTI_CFG_ID item, int row, long value)
    {
        COleVariant original;
        // Has to run before the store, because the ledger needs the value that the edit replaces.
        // The edit is recorded only after the cache has accepted it.
        m_udbh.GetValue(item, row, 0, original);
        const COleVariant changed(value, VT_I4);
        // A fatal failure leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(m_udbh.SetValue(item, row, 0, changed, false, false, true, false));
        m_ledger.Record(item, row, 0, original, changed);
    }

    // The cells the next update would write, as (item, row, column, value), sorted.
    std::vector<std::vector<long>> NetChanges()
    {
        std::vector<std::vector<long>> cells;
        CMsgUsrIPbxIExport* exported = m_udbh.BuildExportMessage();
        for (int e = 0; e < exported->GetSize(); ++e)
            for (int c = 0; c < exported->GetData()[e].GetSize(); ++c) {
                const CMsgUsrIPbxIExportItemRow& row = exported->GetData()[e].GetData()[c];
                cells.push_back({static_cast<long>(row.m_item), static_cast<long>(row.m_row),
                                 static_cast<long>(row.m_column), NumberOf(row.m_value)});
            }
        delete exported;
        // The export lists the latest edit first; sorting lets the tests compare contents without
        // depending on the order of edits.
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    CUdbhChangeLedger m_ledger;
};

TEST_F(LedgerFixture, EditsClearedFromTheLogByAResetArePutBack)
{
    struct { const char* what; void (CUdbh::*notice)(WPARAM, LPARAM); } cases[] = {
        {"time-out", &CUdbh::OnTimeout},
        {"connection lost", &CUdbh::OnConnectionLost},
        {"channel closed", &CUdbh::OnChannelClosed},
    };
    for (const auto& c : cases) {
        // Ledger and log are both emptied, so edits from the previous kind of reset cannot make
        // this case pass.
        m_ledger.Clear();
        m_udbh.ClearHistory();
        Receive(20, {{0, 0, 1}, {1, 0, 1}});
        Drain();
        ASSERT_NO_FATAL_FAILURE(Edit(20, 0, 5));
        ASSERT_NO_FATAL_FAILURE(Edit(20, 1, 6));
        (m_udbh.*c.notice)(0, 0);
        Drain();
        // The reset emptied the log; the edited values stay in the cache.
        EXPECT_FALSE(m_udbh.IsModified()) << c.what;
        EXPECT_EQ(5, Value(20, 0, 0)) << c.what;
        // Restoring puts both edits into the cache's log again, which makes the cache modified and
        // gives the next export the same two cells as before the reset.
        EXPECT_TRUE(m_ledger.Restore(m_udbh).empty()) << c.what;
        EXPECT_TRUE(m_udbh.IsModified()) << c.what;
        EXPECT_EQ((std::vector<std::vector<long>>{{20, 0, 0, 5}, {20, 1, 0, 6}}), NetChanges()) << c.what;
        m_udbh.OnLoginAccepted(0, 0);
        Drain();
    }
}

TEST_F(LedgerFixture, AnUpdateCutShortWritesOnlyWhatTheSystemDoesNotHold)
{
    Receive(20, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}});
    Drain();
    ASSERT_NO_FATAL_FAILURE(Edit(20, 0, 5));
    ASSERT_NO_FATAL_FAILURE(Edit(20, 1, 6));
    ASSERT_NO_FATAL_FAILURE(Edit(20, 2, 7));
    CMsgUsrIPbxIExport* exported = m_udbh.BuildExportMessage();
    ASSERT_EQ(3, exported->GetSize());
    m_ledger.BeginWrite(*exported);
    // The rows are taken from the message itself, since answers arrive in element order and the
    // test should not assume which row comes first. Row r was edited to r + 5, which the checks
    // below use to work out values.
    const long first = static_cast<long>(exported->GetData()[0].GetData()[0].m_row);
    const long second = static_cast<long>(exported->GetData()[1].GetData()[0].m_row);
    const long third = static_cast<long>(exported->GetData()[2].GetData()[0].m_row);
    delete exported;
    // One answer for three elements: the first is written, the second was sent but not answered,
    // and the third was not sent.
    m_ledger.OnElementAnswered(EUdbhElementAnswer::Accepted);

    // The connection ends with the second element in flight.
    m_udbh.OnConnectionLost(0, 0);
    Drain();
    const CUdbhWriteOutcome outcome = m_ledger.InterruptWrite();
    ASSERT_EQ(1u, outcome.written.size());
    ASSERT_EQ(1u, outcome.unconfirmed.size());
    ASSERT_EQ(1u, outcome.unwritten.size());
    EXPECT_EQ(first, outcome.written[0].row);
    EXPECT_EQ(second, outcome.unconfirmed[0].row);
    EXPECT_EQ(third, outcome.unwritten[0].row);
    EXPECT_TRUE(m_ledger.Restore(m_udbh).empty());
    // The unanswered cell is put back along with the unwritten one, because nothing shows yet
    // whether the system took it. The accepted cell is left out.
    EXPECT_EQ(2u, NetChanges().size());

    // Read again after the next log-in: the system holds the cell that was in flight
    // but not the unwritten one, which alone is left to write.
    m_udbh.OnLoginAccepted(0, 0);
    // The system now holds the edited values of the first two rows and the original 1 in the
    // third. This settles the open question: the second write did arrive.
    Receive(20, {{first, 0, first + 5}, {second, 0, second + 5}, {third, 0, 1}});
    Drain();
    std::vector<CUdbhChangedCell> notApplied;
    // Compares the open edits with the values just read. The second row already matches and is
    // reported instead of being written again; the third differs and stays to be written. The
    // first was confirmed earlier and is not reported.
    const std::vector<CUdbhChangedCell> already = m_ledger.Reconcile(m_udbh, notApplied);
    EXPECT_TRUE(notApplied.empty());
    ASSERT_EQ(1u, already.size());
    EXPECT_EQ(second, already[0].row);
    EXPECT_EQ((std::vector<std::vector<long>>{{20, third, 0, third + 5}}), NetChanges());
    // The read had put 1 into the cache, so the edit must be stored again as well as logged, or
    // the screen would show the old value.
    EXPECT_EQ(third + 5, Value(20, third, 0));
}
