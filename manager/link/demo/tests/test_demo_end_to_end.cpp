// The configuration cache bound to the demonstration thread: a log-in with any
// password runs the whole log-in sequence, and the whole demonstration configuration
// can then be read through the cache.
#include "DemoExpectedValues.h"
#include "DemoItemTable.h"
#include "LinkMessages.h"
#include "MsgTransHdlVirtual.h"
#include "PostedMessages.h"

#include <PbxFormat.h>
#include <StdViewUpdateHint.h>
#include <Udbh.h>
#include <UdbhMessages.h>

#include <gtest/gtest.h>

#include <functional>
#include "ThreadEnd.h"

namespace {

// The test's own thread stands in for the user-interface thread.
class CUserInterfaceThread : public CWinThread {
public:
    // The object is never started as a thread. It only carries the id of the thread that
    // constructs it, so a message posted through this CWinThread lands in the queue that the test
    // itself reads.
    CUserInterfaceThread() { m_nThreadID = ::GetCurrentThreadId(); }
};

// Three parties take part: the cache on its thread, the demonstration thread behind it, and the
// test's own thread in the place of the user interface. A request goes to the cache. The notices
// come back as WM_UDBH_NOTIFY messages that are taken from the queue only while RunUntil runs, so
// a test must call it whenever it waits for a result that Handle has to process.
class DemoEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The peek removes nothing but makes Windows create this thread's message queue. Without a
        // queue, a message posted by one of the new threads would fail and its notice would be
        // lost.
        MSG msg;
        ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);

        // Created suspended, so that the settings and links below are in place before the thread
        // runs its first instruction.
        m_demo = static_cast<CMsgTransHdlVirtual*>(
            AfxBeginThread(RUNTIME_CLASS(CMsgTransHdlVirtual), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        ASSERT_NE(nullptr, m_demo);
        // With automatic deletion MFC would destroy the object as its thread ends, and TearDown
        // would then read the handle of, and delete, an object that is gone.
        m_demo->m_bAutoDelete = FALSE;

        m_udbh = static_cast<CUdbh*>(
            AfxBeginThread(RUNTIME_CLASS(CUdbh), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        ASSERT_NE(nullptr, m_udbh);
        m_udbh->m_bAutoDelete = FALSE;
        // The two threads get to know each other in both directions, and the format gets the
        // cache, while neither is running yet. None of these calls can therefore race with a
        // message.
        ASSERT_TRUE(m_udbh->Init(m_demo, &m_ui, &m_format));
        m_udbh->SetTransactionThread(m_demo, true);
        m_demo->SetUdbh(m_udbh);
        m_format.Init(m_udbh);

        m_demo->ResumeThread();
        m_udbh->ResumeThread();
    }

    void TearDown() override
    {
        // The cache's thread is ended before the demonstration thread, to which the cache was
        // given a pointer. A pointer is still null if SetUp stopped before creating that thread,
        // and is then skipped.
        for (CWinThread* thread : {static_cast<CWinThread*>(m_udbh), static_cast<CWinThread*>(m_demo)}) {
            if (!thread)
                continue;
            thread->PostThreadMessage(WM_QUIT, 0, 0);
            AwaitThreadEnd(thread->m_hThread);
        }
        // The deletes come after both waits because the destructor of CWinThread closes the thread
        // handle that the wait uses. Deleting a null pointer does nothing.
        delete m_udbh;
        delete m_demo;
    }

    // Handles the cache's notices as the application does, until `done` holds for one
    // of them; false after ten seconds without.
    bool RunUntil(const std::function<bool(WPARAM kind, const MSG& block)>& done)
    {
        // One deadline covers the whole wait. It is not renewed by each message, so a steady flow
        // of other notices cannot stretch the ten seconds.
        const DWORD deadline = ::GetTickCount() + 10000;
        MSG msg;
        while (NextPostedMessage(msg, deadline)) {
            if (msg.message != WM_UDBH_NOTIFY)
                continue;
            MSG* block = reinterpret_cast<MSG*>(msg.lParam);
            // The predicate sees the notice before Handle does, since Handle may delete the
            // payload that the block points to. Its answer is kept in a variable so that the last
            // notice is also handled and acknowledged before the return; the block is not touched
            // after Acknowledge.
            const bool finished = done(msg.wParam, *block);
            Handle(msg.wParam, *block);
            m_udbh->Acknowledge(msg.wParam, msg.lParam);
            if (finished)
                return true;
        }
        return false;
    }

    // What the document does with the payloads that the cache relays.
    void Handle(WPARAM kind, const MSG& block)
    {
        // A hint passes into the receiver's ownership and no view exists here to use it, so it is
        // deleted at once.
        if (kind == UdbhNoticeHint) {
            delete reinterpret_cast<CStdViewUpdateHint*>(block.lParam);
            return;
        }
        // Other kinds, such as UdbhNoticeInternal, matter only to the predicate of RunUntil and
        // need no work here.
        if (kind != UdbhNoticeRelay)
            return;
        switch (block.message) {
        case WM_LINK_SYSTEM_PARAMS: {
            CPbxParams* params = reinterpret_cast<CPbxParams*>(block.wParam);
            // The strings are copied into the fixture before the record goes to the format. Unlike
            // the type batch below, the record is not deleted here.
            m_systemType = params->GetPbxType();
            m_firmware = params->GetFirmwareVersion();
            m_format.SetParams(params);
            break;
        }
        case WM_LINK_DATA_TYPE: {
            CPbxDataTypeSet* batch = reinterpret_cast<CPbxDataTypeSet*>(block.wParam);
            // The batch is deleted right after the merge, so the format's set must not depend on
            // anything the batch owns. The tests look up the hybrid type's members later to check
            // exactly this.
            m_format.GetDataTypeSet()->Merge(*batch);
            delete batch;
            ++m_typeBatches;
            break;
        }
        default:
            break;
        }
    }

    static bool Is(WPARAM kind, const MSG& block, WPARAM wantedKind, UINT wanted)
    {
        // Both parts must match: the message number is only looked at together with the kind of
        // notice that delivered it.
        return kind == wantedKind && block.message == wanted;
    }

    // Returns void because ASSERT_TRUE leaves the function without a value. On return the types
    // have also been merged into m_format, since RunUntil handles every notice up to the awaited
    // one.
    void LogInAndWaitForTypes(const char* password)
    {
        m_udbh->LogIn(password);
        ASSERT_TRUE(RunUntil([](WPARAM kind, const MSG& block) {
            // EXPECT_FALSE is used because the lambda returns a bool, which rules out the ASSERT
            // form. A refusal is recorded as a failure, but the wait goes on until the types are
            // ready or time runs out.
            EXPECT_FALSE(Is(kind, block, UdbhNoticeRelay, WM_LINK_LOGIN_REFUSED));
            return Is(kind, block, UdbhNoticeInternal, WM_UDBH_TYPES_READY);
        }));
    }

    CUserInterfaceThread m_ui;
    CPbxFormat m_format;
    CMsgTransHdlVirtual* m_demo = nullptr;
    CUdbh* m_udbh = nullptr;
    CString m_systemType;
    CString m_firmware;
    // Counts over the whole life of the fixture and is not reset by a further log-in.
    int m_typeBatches = 0;
};

} // namespace

TEST_F(DemoEndToEnd, LogsInWithAnEmptyPasswordAndReceivesParamsAndTypes)
{
    LogInAndWaitForTypes("");
    EXPECT_TRUE(m_udbh->IsReady());
    EXPECT_STREQ("OrtaviK470", m_systemType);
    EXPECT_STREQ("QS73T5.02.000", m_firmware);
    // Each batch carries one type: 81 basic, 64 restrict, 1 hybrid and 4 primitive types make 150.
    EXPECT_EQ(150, m_typeBatches);
    // The hybrid type keeps its members through the merge.
    const CPbxDataType* hybrid = m_format.GetDataTypeSet()->Find(128);
    ASSERT_NE(nullptr, hybrid);
    EXPECT_EQ(3, static_cast<const CPbxHybridDataType*>(hybrid)->GetMemberTypes().GetSize());
}

TEST_F(DemoEndToEnd, ReadsTheWholeDemonstrationConfiguration)
{
    LogInAndWaitForTypes("any password");

    CMsgUsrIPbxIImportRowArray rows;
    // The item table has no stored length; the walk stops at its end marker. All items go into a
    // single request, so one WM_LINK_READ_ITEMS_DONE ends the wait below.
    for (const DemoData::ItemEntry* e = DemoData::ItemTable(); !e->IsEnd(); ++e)
        rows.AddId(e->item);
    ASSERT_TRUE(m_udbh->RequestData(rows));
    ASSERT_TRUE(RunUntil([](WPARAM kind, const MSG& block) {
        return Is(kind, block, UdbhNoticeRelay, WM_LINK_READ_ITEMS_DONE);
    }));

    // The test keeps no item data of its own. Counts and values are read back from the cache and
    // compared with the built-in table.
    for (const DemoData::ItemEntry* e = DemoData::ItemTable(); !e->IsEnd(); ++e)
        EXPECT_EQ(DemoData::CountCells(e->rows), m_udbh->GetCellCount(e->item)) << e->item;

    for (const ExpectedValue& expected : ExpectedDemoValues()) {
        COleVariant value;
        // Stops the test if the cell is missing, so that an unfilled variant is not compared.
        ASSERT_TRUE(m_udbh->GetValue(expected.item, expected.row, expected.column, value))
            << expected.item << " " << expected.row << "/" << expected.column;
        EXPECT_TRUE(Matches(value, expected));
    }
}

TEST_F(DemoEndToEnd, ASecondLogInStillHasTheHybridMembers)
{
    LogInAndWaitForTypes("first");
    m_udbh->EndSession();
    // The next log-in is sent only after the end of the first session has come through; otherwise
    // the notices of both sessions could mix in the queue.
    ASSERT_TRUE(RunUntil([](WPARAM kind, const MSG& block) {
        return Is(kind, block, UdbhNoticeRelay, WM_LINK_LOGGED_OUT);
    }));
    LogInAndWaitForTypes("second");
    const CPbxDataType* hybrid = m_format.GetDataTypeSet()->Find(128);
    ASSERT_NE(nullptr, hybrid);
    // The second session's types are merged into the same format object. Three members again means
    // the list was neither doubled to six nor emptied by the repeat.
    EXPECT_EQ(3, static_cast<const CPbxHybridDataType*>(hybrid)->GetMemberTypes().GetSize());
}

TEST_F(DemoEndToEnd, EndsSingleCellReadsSoThatTheViewsHearOfIt)
{
    LogInAndWaitForTypes("");

    // An item read cell by cell on demand gets its entry without a read.
    CMsgUsrIPbxIImportRowArray rows;
    rows.AddOnDemandId(7);
    ASSERT_TRUE(m_udbh->RequestData(rows));
    const DWORD deadline = ::GetTickCount() + 10000;
    // A negative count means the cache has no entry for the item yet. The wait sleeps at most 10
    // ms at a time and removes no message, so the notices stay queued for RunUntil. The signed
    // difference survives a wrap of the tick counter: a deadline of 5 with the clock at 0xFFFFFFFB
    // still gives 10 ms left.
    while (m_udbh->GetCellCount(7) < 0 && static_cast<LONG>(deadline - ::GetTickCount()) > 0)
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLPOSTMESSAGE);
    // Zero, not negative: the entry exists but holds no cell.
    ASSERT_EQ(0, m_udbh->GetCellCount(7));

    CTI_CFG_DATA_TYPE type = PBX_NO_TYPE;
    COleVariant value;
    EXPECT_FALSE(m_udbh->GetValueEx(7, 498, 0, type, value));  // asks for the cell
    ASSERT_TRUE(RunUntil([](WPARAM kind, const MSG& block) {
        return Is(kind, block, UdbhNoticeRelay, WM_LINK_READ_CELLS_DONE);
    }));
    ASSERT_TRUE(m_udbh->GetValueEx(7, 498, 0, type, value));
    // The variable started as PBX_NO_TYPE and the first call returned no value, so 180 shows that
    // the type arrives together with the cell.
    EXPECT_EQ(180u, type);
    EXPECT_TRUE(Matches(value, ExpectedValue{7, 498, 0, VT_BSTR, 0, "Police", {}, {}}));
}
