// The cache thread end to end: it runs its own message loop and talks to a fake
// link thread and a fake user-interface thread only by posted thread messages.
#include <gtest/gtest.h>
#include "ModelTestSupport.h"
#include "CachePosts.h"
#include <cstring>
#include <functional>
#include <map>
#include "ThreadEnd.h"

namespace {

// What the fake threads saw, shared with the test's thread.
class CJournal {
public:
    // The event resets itself and starts unsignalled. A signal given while nobody waits is kept
    // until the next wait.
    CJournal() : m_changed(CreateEvent(NULL, FALSE, FALSE, NULL)) { InitializeCriticalSection(&m_lock); }
    // No thread may still be adding at this point; the fixture ends all its threads before its
    // journals are destroyed.
    ~CJournal()
    {
        DeleteCriticalSection(&m_lock);
        CloseHandle(m_changed);
    }

    // Called on the fake threads. The event is set after the lock is released, so a woken waiter
    // does not run straight into it.
    void Add(const CPosted& post)
    {
        EnterCriticalSection(&m_lock);
        m_posts.push_back(post);
        LeaveCriticalSection(&m_lock);
        SetEvent(m_changed);
    }

    // Hands out a copy, so that callers can walk the posts without holding the lock while other
    // threads keep adding.
    std::vector<CPosted> Posts()
    {
        EnterCriticalSection(&m_lock);
        std::vector<CPosted> posts = m_posts;
        LeaveCriticalSection(&m_lock);
        return posts;
    }

    // Waits (bounded) until the journal holds a post that matches.
    bool WaitFor(const std::function<bool(const CPosted&)>& matches, DWORD timeout = 10000)
    {
        // Tick counts are unsigned, so the difference stays right when the counter wraps: from
        // 0xFFFFFFF0 to 0x10 gives 32 milliseconds.
        const DWORD start = GetTickCount();
        for (;;) {
            // Looks through the whole journal before waiting, so a post that came before the call
            // also matches. To await a repeated notice, use Count.
            for (const CPosted& post : Posts())
                if (matches(post))
                    return true;
            const DWORD spent = GetTickCount() - start;
            if (spent >= timeout)
                return false;
            // A post added between the scan and this call has left the event signalled, so the
            // wait returns at once and the journal is scanned again.
            WaitForSingleObject(m_changed, timeout - spent);
        }
    }

    int Count(const std::function<bool(const CPosted&)>& matches)
    {
        int count = 0;
        for (const CPosted& post : Posts())
            count += matches(post) ? 1 : 0;
        return count;
    }

private:
    CRITICAL_SECTION m_lock;
    std::vector<CPosted> m_posts;
    HANDLE m_changed;
};

// AfxBeginThread creates the fake threads from their runtime class without arguments, so they find
// their surroundings in these globals.
CJournal* g_linkJournal = nullptr;
CJournal* g_uiJournal = nullptr;
CUdbh* g_udbh = nullptr;
CPbxFormat* g_format = nullptr;

// The values the fake telephone system holds: item -> cells (row, column, value).
std::map<CTI_CFG_ID, std::vector<std::vector<long>>> g_system;

} // namespace

// A link thread that answers the cache's requests at once.
class CFakeLinkThread : public CWinThread {
    DECLARE_DYNCREATE(CFakeLinkThread)
public:
    // TRUE starts the message loop; the inherited version returns FALSE, which would end the
    // thread at once.
    BOOL InitInstance() override { return TRUE; }

    void Answer(UINT message, WPARAM wParam = 0) { g_udbh->PostThreadMessage(message, wParam, 0); }

    void OnLogin(WPARAM wParam, LPARAM lParam)
    {
        MSG msg = {NULL, WM_LINK_LOGIN, wParam, lParam};
        // The request is recorded before it is answered. Whoever sees a consequence of the answer
        // can therefore rely on finding the request in the journal.
        g_linkJournal->Add(DescribePost(msg, nullptr));
        Answer(WM_LINK_LOGIN_ACCEPTED);
    }

    void OnReadParams(WPARAM, LPARAM)
    {
        MSG msg = {NULL, WM_LINK_READ_PARAMS, 0, 0};
        g_linkJournal->Add(DescribePost(msg, nullptr));
        // Not released here: the pointer travels on in the posted message, which is handled after
        // this function has returned.
        CPbxParams* params = new CPbxParams;
        strcpy(params->m_systemType, "K470");
        Answer(WM_LINK_SYSTEM_PARAMS, reinterpret_cast<WPARAM>(params));
    }

    void OnReadTypes(WPARAM wParam, LPARAM lParam)
    {
        MSG msg = {NULL, WM_LINK_READ_TYPES, wParam, lParam};
        g_linkJournal->Add(DescribePost(msg, nullptr));
        CPbxDataTypeSet batch;
        const BYTE first = 0;
        batch.AddBasicType(10, 241, &first, 1, 8, true);
        // The local batch is gone when this handler returns, so the message carries a heap copy.
        // The end mark is posted after it and arrives after it, since posts from one thread to
        // another keep their order.
        Answer(WM_LINK_DATA_TYPE, reinterpret_cast<WPARAM>(new CPbxDataTypeSet(batch)));
        Answer(WM_LINK_DATA_TYPES_END);
    }

    void OnReadItems(WPARAM wParam, LPARAM lParam)
    {
        MSG msg = {NULL, WM_LINK_READ_ITEMS, wParam, lParam};
        const CPosted post = DescribePost(msg, nullptr);
        g_linkJournal->Add(post);
        // One data message for each item in the order of the request, then a single end mark. An
        // item missing from g_system gets an empty entry and an answer without cells.
        for (CTI_CFG_ID item : post.items)
            Answer(WM_LINK_ITEM_DATA, reinterpret_cast<WPARAM>(MakeImport(item, 10, 10, g_system[item])));
        Answer(WM_LINK_READ_ITEMS_DONE);
    }

    void OnWriteItems(WPARAM wParam, LPARAM lParam)
    {
        MSG msg = {NULL, WM_LINK_WRITE_ITEMS, wParam, lParam};
        const CPosted post = DescribePost(msg, nullptr);
        g_linkJournal->Add(post);
        // Each exported element is acknowledged on its own, and the end mark follows the last one.
        // A row that matches no cell by row and column changes nothing but is still accepted.
        for (const auto& element : post.exportElements) {
            for (const CPostedExportRow& row : element)
                for (auto& cell : g_system[row.item])
                    if (cell[0] == row.row && cell[1] == row.column)
                        cell[2] = row.value;
            Answer(WM_LINK_ITEM_ACCEPTED);
        }
        Answer(WM_LINK_WRITE_DONE);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CFakeLinkThread, CWinThread)

BEGIN_MESSAGE_MAP(CFakeLinkThread, CWinThread)
    ON_THREAD_MESSAGE(WM_LINK_LOGIN, OnLogin)
    ON_THREAD_MESSAGE(WM_LINK_READ_PARAMS, OnReadParams)
    ON_THREAD_MESSAGE(WM_LINK_READ_TYPES, OnReadTypes)
    ON_THREAD_MESSAGE(WM_LINK_READ_ITEMS, OnReadItems)
    ON_THREAD_MESSAGE(WM_LINK_WRITE_ITEMS, OnWriteItems)
END_MESSAGE_MAP()

// A user-interface thread that handles each notice as the application does and
// answers it once.
class CFakeUiThread : public CWinThread {
    DECLARE_DYNCREATE(CFakeUiThread)
public:
    BOOL InitInstance() override { return TRUE; }

    // The notice is applied to the format first, then recorded and acknowledged. A test that finds
    // a relay in the journal can therefore rely on the format having taken it up.
    void OnNotify(WPARAM wParam, LPARAM lParam)
    {
        const MSG* block = reinterpret_cast<const MSG*>(lParam);
        if (wParam == UdbhNoticeRelay) {
            if (block->message == WM_LINK_SYSTEM_PARAMS) {
                // The format is handed the pointer itself, so it is not deleted here, unlike the
                // type batch below, whose content is merged and which is then released.
                g_format->SetParams(reinterpret_cast<CPbxParams*>(block->wParam));
            } else if (block->message == WM_LINK_DATA_TYPE) {
                CPbxDataTypeSet* batch = reinterpret_cast<CPbxDataTypeSet*>(block->wParam);
                g_format->GetDataTypeSet()->Merge(*batch);
                delete batch;
            } else if (block->message == WM_LINK_DATA_TYPES_END) {
                // The end mark comes after every batch, so the item types are built from the
                // complete set, and the set is initialised after that.
                CFakeFamilies families(0);
                g_format->GetDataTypeSet()->BuildItemTypes(&families);
                g_format->GetDataTypeSet()->Init();
            }
        }
        MSG msg = {NULL, WM_UDBH_NOTIFY, wParam, lParam};
        g_uiJournal->Add(DescribePost(msg, g_udbh));  // answers through Acknowledge
    }

protected:
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CFakeUiThread, CWinThread)

BEGIN_MESSAGE_MAP(CFakeUiThread, CWinThread)
    ON_THREAD_MESSAGE(WM_UDBH_NOTIFY, OnNotify)
END_MESSAGE_MAP()

namespace {

class UdbhThreadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fake threads read these globals without a lock, so they must be set before any
        // thread can receive a message.
        g_linkJournal = &m_linkJournal;
        g_uiJournal = &m_uiJournal;
        g_format = &m_format;
        g_system.clear();
        // Each cell is row, column, value: item 20 holds 1 and 2 in rows 0 and 1, item 21 holds 3
        // and 4.
        g_system[20] = {{0, 0, 1}, {1, 0, 2}};
        g_system[21] = {{0, 0, 3}, {1, 0, 4}};

        // Created suspended, so that its partners are known to it before its message loop handles
        // anything.
        m_udbh = static_cast<CUdbh*>(AfxBeginThread(RUNTIME_CLASS(CUdbh), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        ASSERT_NE(nullptr, m_udbh);
        // Without this the thread object would delete itself at its end, and TearDown could
        // neither wait on its handle nor delete it.
        m_udbh->m_bAutoDelete = FALSE;
        g_udbh = m_udbh;
        m_link = AfxBeginThread(RUNTIME_CLASS(CFakeLinkThread));
        m_ui = AfxBeginThread(RUNTIME_CLASS(CFakeUiThread));
        ASSERT_TRUE(m_link && m_ui);
        m_link->m_bAutoDelete = FALSE;
        m_ui->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_udbh->Init(m_link, m_ui, &m_format));
        m_udbh->SetTransactionThread(m_link);
        m_udbh->ResumeThread();
        m_format.Init(m_udbh);
    }

    void TearDown() override
    {
        // The cache thread ends first, while both partners it posts to still exist. The objects
        // are deleted only after all three threads have ended.
        CWinThread* threads[] = {m_udbh, m_link, m_ui};
        for (CWinThread* thread : threads) {
            // TearDown also runs after an assertion has stopped SetUp half way, so some pointers
            // may still be null.
            if (!thread)
                continue;
            thread->PostThreadMessage(WM_QUIT, 0, 0);
            AwaitThreadEnd(thread->m_hThread);
        }
        delete m_ui;
        delete m_link;
        delete m_udbh;
        g_udbh = nullptr;
        g_format = nullptr;
    }

    static std::function<bool(const CPosted&)> Relay(UINT notice)
    {
        return [notice](const CPosted& post) { return post.IsRelay(notice); };
    }

    static std::function<bool(const CPosted&)> Request(UINT message)
    {
        return [message](const CPosted& post) { return post.message == message; };
    }

    // Answers -1000 when the cache has no value; the values in these tests are not negative, so
    // the two cannot be confused.
    long Value(CTI_CFG_ID item, int row, int column)
    {
        COleVariant value;
        return m_udbh->GetValue(item, row, column, value) ? NumberOf(value) : -1000;
    }

    // Drives the sequence of login, parameters and types, and returns when the cache reports its
    // types ready. A failed ASSERT leaves only this helper, not the calling test.
    void LogIn()
    {
        m_udbh->LogIn("1234");
        ASSERT_TRUE(m_uiJournal.WaitFor([](const CPosted& post) {
            return post.kind == UdbhNoticeInternal && post.notice == WM_UDBH_TYPES_READY;
        }));
        EXPECT_TRUE(m_udbh->IsReady());
        ASSERT_NE(nullptr, m_format.GetParams());
        EXPECT_EQ(CString("K470"), m_format.GetParams()->GetPbxType());
    }

    // Declared first and so destroyed last: the text source outlives the format and the journals.
    CTextSourceScope m_texts;
    CJournal m_linkJournal;
    CJournal m_uiJournal;
    CPbxFormat m_format;
    CUdbh* m_udbh = nullptr;
    CWinThread* m_link = nullptr;
    CWinThread* m_ui = nullptr;
};

} // namespace

TEST_F(UdbhThreadFixture, LogInRunsTheWholeSequence)
{
    LogIn();
    const std::vector<CPosted> requests = m_linkJournal.Posts();
    // Only the first three requests are fixed; more may have followed by now.
    ASSERT_GE(requests.size(), 3u);
    EXPECT_EQ(static_cast<UINT>(WM_LINK_LOGIN), requests[0].message);
    EXPECT_EQ("1234", requests[0].text);
    EXPECT_EQ(static_cast<UINT>(WM_LINK_READ_PARAMS), requests[1].message);
    EXPECT_EQ(static_cast<UINT>(WM_LINK_READ_TYPES), requests[2].message);
    // The 8 was given by the fake link for type 10, so the batch has passed through the cache, the
    // relay and the merge.
    EXPECT_EQ(8, m_format.GetDataTypeSet()->GetCount(10));
}

TEST_F(UdbhThreadFixture, ScreenRequestsAreBatchedEditedAndExportedAsOneMessage)
{
    LogIn();

    // Two screens ask within the batch time: one read lists both items.
    CMsgUsrIPbxIImportRowArray first, second;
    first.AddId(20);
    second.AddId(21);
    second.AddId(20);
    m_udbh->RequestData(first);
    m_udbh->RequestData(second);
    ASSERT_TRUE(m_uiJournal.WaitFor(Relay(WM_LINK_READ_ITEMS_DONE)));
    // Two calls but a single read, which lists item 20 once although both screens asked for it.
    ASSERT_EQ(1, m_linkJournal.Count(Request(WM_LINK_READ_ITEMS)));
    for (const CPosted& post : m_linkJournal.Posts()) {
        if (post.message == WM_LINK_READ_ITEMS) {
            EXPECT_EQ((std::vector<CTI_CFG_ID>{20, 21}), post.items);
        }
    }
    // Merging the requests does not merge the interest: each screen counts as one reference.
    EXPECT_EQ(2, m_udbh->GetReferenceCount(20));

    // The answers are stored, relayed, and announced with their cells.
    EXPECT_EQ(2, m_uiJournal.Count(Relay(WM_LINK_ITEM_DATA)));
    EXPECT_EQ(2, Value(20, 1, 0));
    EXPECT_EQ(3, Value(21, 0, 0));
    EXPECT_TRUE(m_uiJournal.WaitFor([](const CPosted& post) {
        return post.IsHint(CStdViewUpdateHint::hintValueChanged) &&
               post.cells == std::vector<CPostedCell>{{21, 0, 0}, {21, 1, 0}};
    }));

    // Edits, one undone and redone, one undone for good.
    ASSERT_TRUE(m_udbh->SetLong(20, 0, 0, 5, true));
    ASSERT_TRUE(m_udbh->SetLong(20, 0, 0, 6, true));
    ASSERT_TRUE(m_udbh->SetLong(21, 1, 0, 7, true));
    ASSERT_TRUE(m_udbh->SetLong(21, 0, 0, 9, true));
    CUdbh::COperationItem operation;
    ASSERT_TRUE(m_udbh->Undo(operation));
    EXPECT_EQ(21u, operation.m_item);
    EXPECT_EQ(3, Value(21, 0, 0));
    ASSERT_TRUE(m_udbh->Redo(operation));
    EXPECT_EQ(9, Value(21, 0, 0));
    ASSERT_TRUE(m_udbh->Undo(operation));
    EXPECT_TRUE(m_udbh->IsModified());

    // The net changes travel as one message.
    m_udbh->Export();
    ASSERT_TRUE(m_uiJournal.WaitFor(Relay(WM_LINK_WRITE_DONE)));
    ASSERT_EQ(1, m_linkJournal.Count(Request(WM_LINK_WRITE_ITEMS)));
    for (const CPosted& post : m_linkJournal.Posts()) {
        if (post.message != WM_LINK_WRITE_ITEMS)
            continue;
        // Three edits remain but only two elements travel: 5 and 6 hit the same cell, so its last
        // value is sent, and the undone 9 is absent. Item 21 comes before item 20.
        ASSERT_EQ(2u, post.exportElements.size());
        EXPECT_EQ(21u, post.exportElements[0][0].item);
        EXPECT_EQ(7, post.exportElements[0][0].value);
        EXPECT_EQ(20u, post.exportElements[1][0].item);
        EXPECT_EQ(6, post.exportElements[1][0].value);
    }
    EXPECT_EQ(2, m_uiJournal.Count(Relay(WM_LINK_ITEM_ACCEPTED)));
    EXPECT_FALSE(m_udbh->IsExporting());
    EXPECT_FALSE(m_udbh->IsModified());
    // The link thread changed this cell before it posted the end mark awaited above, so it can be
    // read here without a lock.
    EXPECT_EQ(7, g_system[21][1][2]);
}

TEST_F(UdbhThreadFixture, ScreenCallsAndArrivingDataShareTheCacheSafely)
{
    LogIn();
    CMsgUsrIPbxIImportRowArray rows;
    rows.AddId(21);
    m_udbh->RequestData(rows);
    ASSERT_TRUE(m_uiJournal.WaitFor(Relay(WM_LINK_READ_ITEMS_DONE)));

    // The cache thread stores a stream of growing answers while this thread reads
    // and edits the same item; every cell must come out whole.
    const int answers = 200;
    for (int i = 0; i < answers; ++i) {
        // The row cycles through 0 to 7 while the column grows from 2, so each answer brings a new
        // cell and none touches the edited one. The last is row 7, column 201, value 199.
        CMsgPbxIUsrIImport* import = MakeImport(21, 10, 10, {{i % 8, 2 + i, i}});
        m_udbh->PostThreadMessage(WM_LINK_ITEM_DATA, reinterpret_cast<WPARAM>(import), 0);
    }
    // Posted behind the 200 answers and handled after them, so its relay tells that all are
    // stored. It is the second of its kind, after the one from the first read.
    m_udbh->PostThreadMessage(WM_LINK_READ_ITEMS_DONE, 0, 0);
    int edits = 0;
    // The bound on edits ends the loop even if the second end mark is never relayed.
    while (m_uiJournal.Count(Relay(WM_LINK_READ_ITEMS_DONE)) < 2 && edits < 100000) {
        m_udbh->SetLong(21, 0, 0, edits, false);
        COleVariant value;
        if (m_udbh->GetValue(21, 0, 0, value)) {
            // The edit and the read meet the cache thread at work; a cell caught half written
            // could show another type.
            EXPECT_EQ(VT_I4, value.vt);
        }
        m_udbh->GetMaxRow(21);
        ++edits;
    }
    // The two original cells plus 200 new ones. The edits overwrite an existing cell and add none.
    EXPECT_EQ(2 + answers, m_udbh->GetCellCount(21));
    EXPECT_EQ(answers - 1, Value(21, (answers - 1) % 8, 2 + answers - 1));
}
