// The screen cells over the real cache: texts, numbers and both kinds of lists go in
// and come out as the logic expects, and writes are recorded for the next update.
#include <gtest/gtest.h>
#include "../../model/tests/ModelTestSupport.h"
#include "NightServiceSchedule.h"
#include "Udbh.h"
#include "UdbhScreenCells.h"

namespace {

// Runs the screen cells against a real cache whose link, user interface and own thread are all the
// test's thread. Receive hands in an item as if it had arrived from the system, and Drain then
// answers the notifications the cache posted, so every step is finished before the next begins.
class UdbhCells : public ::testing::Test {
protected:
    void SetUp() override
    {
        MSG msg;
        // Peeking makes Windows create this thread's message queue; a message posted to a thread
        // without one is lost.
        PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
        m_link.m_nThreadID = m_ui.m_nThreadID = m_udbh.m_nThreadID = GetCurrentThreadId();
        // The cache is a member of the fixture and not allocated with new, so it must not delete
        // itself.
        m_udbh.m_bAutoDelete = FALSE;
        m_format.Init(&m_udbh);
        ASSERT_TRUE(m_udbh.Init(&m_link, &m_ui, &m_format));
        const BYTE first = 0;
        m_format.GetDataTypeSet()->AddBasicType(10, 241, &first, 1, 8, true);  // rows 0..7
        m_udbh.OnLoginAccepted(0, 0);
        Drain();
    }
    void TearDown() override
    {
        Drain();
        m_link.m_nThreadID = m_ui.m_nThreadID = m_udbh.m_nThreadID = 0;
    }
    void Drain()
    {
        MSG msg;
        // The window handle -1 picks only messages posted to the thread itself. Those other than
        // the cache's notifications are removed and dropped.
        while (PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE))
            if (msg.message == WM_UDBH_NOTIFY)
                m_udbh.Acknowledge(msg.wParam, msg.lParam);
    }
    // Item `item` arrives with one cell in row 0 holding the value.
    void Receive(CTI_CFG_ID item, const COleVariant& value)
    {
        // The import is passed on as a bare pointer in the message parameter and is not deleted
        // here.
        auto* import = new CMsgPbxIUsrIImport;
        CMsgPbxIUsrIImportRowArray rows;
        rows.m_item = item;
        rows.m_rowDataType = rows.m_columnDataType = rows.m_valueDataType = 10;
        rows.m_attribute = 4;
        CMsgPbxIUsrIImportRow row(0, 0, value);
        rows.Add(row);
        import->Add(rows);
        m_udbh.OnItemData(reinterpret_cast<WPARAM>(import), 0);
        Drain();
    }

    CTextSourceScope m_texts;
    CWinThread m_link, m_ui;
    CUdbh m_udbh;
    CPbxFormat m_format;
};

}  // namespace

TEST_F(UdbhCells, ValuesOfEveryKindGoThroughTheCache)
{
    Receive(109, COleVariant("North"));
    Receive(189, COleVariant(2L, VT_I4));
    CUdbhScreenCells cells(m_udbh, m_format);

    CString text;
    long number = 0;
    EXPECT_TRUE(cells.GetText(109, 0, 0, text));
    EXPECT_EQ(CString("North"), text);
    EXPECT_FALSE(cells.GetLong(109, 0, 0, number));  // another kind of value
    EXPECT_TRUE(cells.GetLong(189, 0, 0, number));
    EXPECT_EQ(2, number);
    EXPECT_FALSE(cells.GetText(300, 0, 0, text));    // not cached

    // The item arrives as a plain number, and writing a list replaces that value in the cached
    // cell.
    Receive(110, COleVariant(0L, VT_I4));
    EXPECT_TRUE(cells.SetNumbers(110, 0, 0, {0, 1, 2}));
    std::vector<long> numbers;
    EXPECT_TRUE(cells.GetNumbers(110, 0, 0, numbers));
    EXPECT_EQ((std::vector<long>{0, 1, 2}), numbers);
    // An empty list is a value too: reading it succeeds, unlike a cell that is not cached. The
    // vector still holds three numbers from the read before, so it must be cleared by the call.
    EXPECT_TRUE(cells.SetNumbers(110, 0, 0, {}));
    EXPECT_TRUE(cells.GetNumbers(110, 0, 0, numbers));
    EXPECT_TRUE(numbers.empty());

    Receive(108, COleVariant(0L, VT_I4));
    CNightServiceSchedule schedule(cells);
    // The two intervals touch at 09:00 and must come back as one, which takes a read and a rewrite
    // of the list through the cache.
    schedule.AddInterval(0, "08000859");
    schedule.AddInterval(0, "09000959");
    std::vector<CString> texts;
    EXPECT_TRUE(cells.GetTexts(108, 0, 0, texts));
    EXPECT_EQ(std::vector<CString>{"08000959"}, texts);
    EXPECT_TRUE(m_udbh.IsModified());
}
