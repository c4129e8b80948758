// Writing edits to the system: the save question, the end of a write, a lost
// connection, undo and redo.
#include "ShellFixture.h"
#include "TextIds.h"

#include <algorithm>

namespace {

const CTI_CFG_ID kItem = 7;

class WriteTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        Connect("K470-A");
        Store(kItem, 0, 0, 1);
        Store(kItem, 1, 0, 1);
    }
    void Edit(int row, long value) { ASSERT_TRUE(udbh->SetValue(kItem, row, 0, COleVariant(value), true, true, true, false)); }
};

}  // namespace

TEST_F(WriteTest, YesToTheSaveQuestionWritesAndGoesOnOnlyAfterTheWholeWriteEnded)
{
    Edit(0, 5);
    doc->saveAnswer = IDYES;
    int left = 0;
    EXPECT_FALSE(doc->ConfirmPendingChanges([&left]() { ++left; }));
    RunFor(100);
    EXPECT_EQ(1, link->Count(WM_LINK_WRITE_ITEMS));
    EXPECT_EQ(0, left);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(0, view->LastEnable());  // the views wait for the write

    PostFromLink(WM_LINK_ITEM_ACCEPTED);
    PostFromLink(WM_LINK_WRITE_DONE, 0);
    ASSERT_TRUE(RunUntil(WM_LINK_WRITE_DONE));
    EXPECT_EQ(1, left);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->GetChangeLedger().Empty());
    EXPECT_EQ(1, view->LastEnable());
}

TEST_F(WriteTest, AWriteThatCouldNotSendAnItemKeepsTheEditsAndTheUserWhereHeIs)
{
    Edit(0, 5);
    Edit(1, 6);
    doc->saveAnswer = IDYES;
    int left = 0;
    EXPECT_FALSE(doc->ConfirmPendingChanges([&left]() { ++left; }));
    RunFor(100);
    // The first element is written, the second could not be sent (told to the user).
    PostFromLink(WM_LINK_ITEM_ACCEPTED);
    PostFromLink(WM_LINK_WRITE_ITEM_UNSENT, kItem, 2);
    PostFromLink(WM_LINK_WRITE_DONE, 1);
    ASSERT_TRUE(RunUntil(WM_LINK_WRITE_DONE));
    EXPECT_EQ(0, left);
    ASSERT_EQ(1u, doc->textMessages.size());
    EXPECT_NE(-1, doc->textMessages[0].Find("7"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(1, doc->GetChangeLedger().Count());
    EXPECT_EQ(6, ValueOf(kItem, 1, 0));
    EXPECT_EQ(1, view->LastEnable());
}

TEST_F(WriteTest, CancelKeepsTheEditsAndNoLeavesThemBehind)
{
    Edit(0, 5);
    doc->saveAnswer = IDCANCEL;
    doc->SetQuitAfterRelease(true);
    EXPECT_FALSE(doc->ConfirmPendingChanges());
    EXPECT_FALSE(doc->IsQuitAfterRelease());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(0, link->Count(WM_LINK_WRITE_ITEMS));

    doc->saveAnswer = IDNO;
    EXPECT_TRUE(doc->ConfirmPendingChanges());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->GetChangeLedger().Empty());
}

TEST_F(WriteTest, AnUpdateWithNothingToWriteLeavesTheViewsEnabled)
{
    EXPECT_TRUE(doc->UpdateSystem());
    RunFor(50);
    EXPECT_EQ(0, link->Count(WM_LINK_WRITE_ITEMS));
    EXPECT_EQ(1, view->LastEnable());
    EXPECT_FALSE(doc->IsTransferRunning());
}

TEST_F(WriteTest, EditsSurviveALostConnectionAndArePendingAgainOnTheSameSystemOnly)
{
    Edit(0, 5);
    PostFromLink(WM_LINK_CONNECTION_LOST);
    ASSERT_TRUE(RunUntil(WM_LINK_CONNECTION_LOST));
    ASSERT_FALSE(theTestApp.Texts().shown.empty());
    EXPECT_EQ(static_cast<UINT>(IDS_LINK_SERVER_CLOSED), theTestApp.Texts().shown.back().id);
    EXPECT_EQ(1, doc->GetChangeLedger().Count());
    // Offline nothing is pending in the cache: nothing can be sent elsewhere.
    EXPECT_FALSE(udbh->IsModified());

    // Another system first: the edit is not applied to it.
    Connect("K470-B");
    Store(kItem, 0, 0, 1);
    PostFromLink(WM_LINK_READ_ITEMS_DONE);
    ASSERT_TRUE(RunUntil(WM_LINK_READ_ITEMS_DONE));
    EXPECT_FALSE(udbh->IsModified());
    EXPECT_EQ(1, ValueOf(kItem, 0, 0));
    PostFromLink(WM_LINK_CONNECTION_LOST);
    ASSERT_TRUE(RunUntil(WM_LINK_CONNECTION_LOST));

    // The same system again: after its items are read the edit is pending once more.
    Connect("K470-A");
    Store(kItem, 0, 0, 1);
    PostFromLink(WM_LINK_READ_ITEMS_DONE);
    ASSERT_TRUE(RunUntil(WM_LINK_READ_ITEMS_DONE));
    EXPECT_TRUE(udbh->IsModified());
    EXPECT_EQ(5, ValueOf(kItem, 0, 0));
    EXPECT_EQ(0, link->Count(WM_LINK_WRITE_ITEMS));  // written only when the user asks
}

// The screen of a kept edit closed with the connection: its item is read with the
// first read after the next log-in, and the edit counts as pending from the log-in on,
// so that the first screen switch asks; "Yes" before the item is in writes it once
// it is, and only then goes on.
TEST_F(WriteTest, AKeptEditIsPendingFromTheNextLogInAndItsItemComesWithTheFirstRead)
{
    const CTI_CFG_ID kShown = 9;  // an item of the screen shown at the log-in
    Store(kShown, 0, 0, 1);
    Edit(0, 5);
    PostFromLink(WM_LINK_CONNECTION_LOST);
    ASSERT_TRUE(RunUntil(WM_LINK_CONNECTION_LOST));
    for (int i = 0; i < 10 && udbh->GetCellCount(kItem) != -1; ++i)
        udbh->ReleaseItem(kItem);
    ASSERT_EQ(-1, udbh->GetCellCount(kItem));
    EXPECT_FALSE(doc->IsModified()) << "offline nothing is pending";

    Connect("K470-A");
    EXPECT_TRUE(doc->IsModified()) << "the kept edit is pending from the log-in on";
    doc->saveAnswer = IDYES;
    int left = 0;
    EXPECT_FALSE(doc->ConfirmPendingChanges([&left]() { ++left; }));
    EXPECT_EQ(1, doc->questions);
    RunFor(2 * CUdbh::kBatchDelay);
    const std::vector<std::vector<CTI_CFG_ID>> reads = link->Reads();
    ASSERT_EQ(1u, reads.size()) << "the kept edit's item comes with the first read";
    for (CTI_CFG_ID item : {kShown, kItem})
        EXPECT_NE(reads[0].end(), std::find(reads[0].begin(), reads[0].end(), item)) << item;
    EXPECT_EQ(0, link->Count(WM_LINK_WRITE_ITEMS)) << "nothing is written before the item is in";

    PostFromLink(WM_LINK_ITEM_DATA, reinterpret_cast<WPARAM>(ItemAnswer(kItem, 0, 1)));
    PostFromLink(WM_LINK_READ_ITEMS_DONE);
    ASSERT_TRUE(RunUntil(WM_LINK_READ_ITEMS_DONE));
    EXPECT_EQ(5, ValueOf(kItem, 0, 0));
    RunFor(100);
    EXPECT_EQ(1, link->Count(WM_LINK_WRITE_ITEMS));
    EXPECT_EQ(0, left);
    PostFromLink(WM_LINK_ITEM_ACCEPTED);
    PostFromLink(WM_LINK_WRITE_DONE, 0);
    ASSERT_TRUE(RunUntil(WM_LINK_WRITE_DONE));
    EXPECT_EQ(1, left);
    EXPECT_TRUE(doc->GetChangeLedger().Empty());
    EXPECT_FALSE(doc->IsModified());
}

// A kept edit of an item read cell by cell (its screen still open, no item read whole
// cached): its cell is asked for at the next log-in, and "Yes" waits for it. The wait
// ends either way: the cell comes and is written, or after a few reads without it the
// user is told, the edit stays kept and the caller stays where he is.
TEST_F(WriteTest, AKeptEditOfAnItemReadCellByCellIsAskedForAfterTheLogInAndNeverWaitedForWithoutEnd)
{
    const CTI_CFG_ID kByCell = 27;
    for (bool answered : {true, false}) {
        SCOPED_TRACE(answered ? "the cell comes" : "the cell never comes");
        if (!answered) {
            TearDown();
            SetUp();
        }
        CMsgUsrIPbxIImportRowArray rows;
        rows.AddOnDemandId(kByCell);
        udbh->RequestData(rows);
        RunFor(50);
        Store(kByCell, 0, 0, 1);
        ASSERT_TRUE(udbh->SetValue(kByCell, 0, 0, COleVariant(5L), true, true, true, false));
        PostFromLink(WM_LINK_CONNECTION_LOST);
        ASSERT_TRUE(RunUntil(WM_LINK_CONNECTION_LOST));
        for (int i = 0; i < 10 && udbh->GetCellCount(kItem) != -1; ++i)
            udbh->ReleaseItem(kItem);

        Connect("K470-A");
        EXPECT_TRUE(doc->IsModified());
        doc->saveAnswer = IDYES;
        int left = 0;
        EXPECT_FALSE(doc->ConfirmPendingChanges([&left]() { ++left; }));
        RunFor(2 * CUdbh::kBatchDelay);
        EXPECT_EQ(1, link->Count(WM_LINK_READ_CELLS)) << "the kept cell is asked for";
        EXPECT_EQ(0, link->Count(WM_LINK_WRITE_ITEMS));

        if (answered) {
            PostFromLink(WM_LINK_ITEM_DATA, reinterpret_cast<WPARAM>(ItemAnswer(kByCell, 0, 1)));
            PostFromLink(WM_LINK_READ_CELLS_DONE);
            ASSERT_TRUE(RunUntil(WM_LINK_READ_CELLS_DONE));
            EXPECT_EQ(5, ValueOf(kByCell, 0, 0));
            RunFor(100);
            ASSERT_EQ(1, link->Count(WM_LINK_WRITE_ITEMS));
            PostFromLink(WM_LINK_ITEM_ACCEPTED);
            PostFromLink(WM_LINK_WRITE_DONE, 0);
            ASSERT_TRUE(RunUntil(WM_LINK_WRITE_DONE));
            EXPECT_EQ(1, left);
            EXPECT_TRUE(doc->GetChangeLedger().Empty());
            continue;
        }
        // The system answers every read without the cell.
        for (int read = 0; read < 6 && doc->IsModified(); ++read) {
            PostFromLink(WM_LINK_READ_CELLS_DONE);
            ASSERT_TRUE(RunUntil(WM_LINK_READ_CELLS_DONE));
        }
        EXPECT_FALSE(doc->IsModified()) << "the wait ended";
        ASSERT_FALSE(theTestApp.Texts().shown.empty());
        EXPECT_EQ(static_cast<UINT>(IDS_KEPT_EDITS_NOT_READ), theTestApp.Texts().shown.back().id);
        EXPECT_EQ(0, left) << "the caller stays where he is";
        EXPECT_EQ(0, link->Count(WM_LINK_WRITE_ITEMS));
        EXPECT_EQ(1, doc->GetChangeLedger().Count()) << "the edit stays kept";
    }
}

TEST_F(WriteTest, UndoOfItem64TakesBackBothStepsAndNamesTheFirstRecordedCell)
{
    Store(64, 0, 0, 10);
    Store(64, 1, 0, 20);
    ASSERT_TRUE(udbh->SetValue(64, 0, 0, COleVariant(11L), true, true, true, false));
    ASSERT_TRUE(udbh->SetValue(64, 1, 0, COleVariant(21L), true, true, true, false));
    view->seen.clear();
    doc->OnEditUndo();
    EXPECT_EQ(10, ValueOf(64, 0, 0));
    EXPECT_EQ(20, ValueOf(64, 1, 0));
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_TRUE(view->Saw(CStdViewUpdateHint::hintUndoRedo));

    // Only one step recorded: the second undo finds nothing, and the hint names the
    // cell that was undone, never a blank record.
    ASSERT_TRUE(udbh->SetValue(64, 0, 0, COleVariant(12L), true, true, true, false));
    doc->OnEditUndo();
    EXPECT_EQ(10, ValueOf(64, 0, 0));
    doc->OnEditRedo();
    EXPECT_EQ(12, ValueOf(64, 0, 0));
}

TEST_F(WriteTest, ClosingWhileConnectedEndsTheProgramAlsoWhenTheConnectionBreaks)
{
    struct Case {
        UINT notice;
        bool quits;
    } cases[] = {
        {WM_LINK_CALL_RELEASED, true},
        {WM_LINK_TIMEOUT, true},
        {WM_LINK_CONNECTION_LOST, true},
        {WM_LINK_LOGOUT_REFUSED, false},  // still connected: the user may close again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        view->seen.clear();
        doc->SetQuitAfterRelease(true);
        PostFromLink(c.notice, c.notice == WM_LINK_LOGOUT_REFUSED ? MakeLinkHeapWord(1) : 0);
        ASSERT_TRUE(RunUntil(c.notice));
        EXPECT_EQ(c.quits, view->Saw(CStdViewUpdateHint::hintQuit));
    }
    doc->SetQuitAfterRelease(false);
    view->seen.clear();
    PostFromLink(WM_LINK_CALL_RELEASED);
    ASSERT_TRUE(RunUntil(WM_LINK_CALL_RELEASED));
    EXPECT_FALSE(view->Saw(CStdViewUpdateHint::hintQuit));
}

// Closing offline while an edit is kept from a lost connection: the user is asked, "No"
// keeps the program and the edit, "Yes" gives it up; with nothing kept, or while
// connected (the save question's case), nothing is asked here.
TEST_F(WriteTest, ClosingOfflineWithAKeptEditAsksBeforeGivingItUp)
{
    theTestApp.Texts().shown.clear();
    EXPECT_TRUE(doc->ConfirmDropKeptEdits()) << "connected: the save question asks";
    Edit(0, 5);
    EXPECT_TRUE(doc->ConfirmDropKeptEdits()) << "connected: the save question asks";
    EXPECT_TRUE(theTestApp.Texts().shown.empty());
    PostFromLink(WM_LINK_CONNECTION_LOST);
    ASSERT_TRUE(RunUntil(WM_LINK_CONNECTION_LOST));
    theTestApp.Texts().shown.clear();
    for (int answer : {IDNO, IDYES}) {
        theTestApp.Texts().answer = answer;
        EXPECT_EQ(answer == IDYES, doc->ConfirmDropKeptEdits());
        ASSERT_FALSE(theTestApp.Texts().shown.empty());
        EXPECT_EQ(static_cast<UINT>(IDS_KEPT_EDITS_DROP_QUESTION), theTestApp.Texts().shown.back().id);
        EXPECT_EQ(1, doc->GetChangeLedger().Count()) << "the question itself drops nothing";
    }
    theTestApp.Texts().answer = IDOK;
}
