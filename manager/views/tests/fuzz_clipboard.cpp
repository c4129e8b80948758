// Seeded mutations of text other programs put on the clipboard, pasted into a list as
// the list view does it: the clipboard block read up to its NUL or its end, its fields
// bound to the selected text cells, and only valid texts written into cells an edit
// may change. The corpus is the demonstration data set's text cells as a list copies
// them (rows of TAB-separated fields joined by CR LF).
#include <gtest/gtest.h>
#include "Campaign.h"
#include "DemoItemTable.h"
#include "ListClipboardText.h"
#include "ListTestSupport.h"
#include "ListViewClipboard.h"
#include <map>

using fuzz::Bytes;
using fuzz::Verdict;

namespace {

const CTI_CFG_ID kTextItems[] = {21, 22, 23};
const CTI_CFG_ID kNumbers = 24;
const int kRows = 6;

// Each demonstration item's texts, row by row, as the clipboard text of a copied block.
std::vector<Bytes> DemonstrationClipboardTexts()
{
    std::vector<Bytes> corpus;
    for (const DemoData::ItemEntry* entry = DemoData::ItemTable(); !entry->IsEnd(); ++entry) {
        std::map<int32_t, ListClipboardText::CRowTexts> rows;
        for (const DemoData::Cell* cell = entry->rows; !cell->IsEnd(); ++cell) {
            if (cell->kind == DemoData::ValueKind::Text && cell->text)
                rows[cell->row].push_back(cell->text);
            if (cell->kind == DemoData::ValueKind::TextList)
                for (int i = 0; i < cell->count; ++i)
                    rows[cell->row].push_back(cell->texts[i]);
        }
        std::vector<ListClipboardText::CRowTexts> lines;
        for (const auto& row : rows)
            lines.push_back(row.second);
        if (lines.empty())
            continue;
        const CString text = ListClipboardText::Build(lines);
        const char* octets = text;
        corpus.emplace_back(octets, octets + text.GetLength() + 1);  // with its NUL
    }
    return corpus;
}

class FuzzListClipboard : public ::testing::Test {
protected:
    FuzzListClipboard() : m_list(m_cache)
    {
        for (CTI_CFG_ID item : kTextItems)
            m_cache.StoreTexts(item, std::vector<std::string>(kRows, "name"));
        m_cache.Store(kNumbers, CListTestCache::kNumberBase, std::vector<COleVariant>(kRows, COleVariant(1L)));
        for (CTI_CFG_ID item : {kTextItems[0], kTextItems[1], kTextItems[2], kNumbers}) {
            CStdListCtrlInterface::CColumn column;
            column.m_item = item;
            column.m_width = 60;
            column.m_bindings.push_back(item == kNumbers ? 1 : 0);
            m_list.m_columnsToAdd.push_back(column);
        }
        m_host = new CListTestHost(m_list);
        m_list.Activate();
        m_list.OnItemsChanged(CPbxCfgItemInfoArray());
        CItemRangeArray ranges;
        ranges.AddRange(1, kRows - 2, 0, 3, 0, CListItemRange::kUnbounded);
        m_list.SetSelection(ranges);
    }
    ~FuzzListClipboard() override { delete m_host; }

    // One paste of a clipboard block; the written steps are dropped afterwards so that
    // the cache's history stays small over a long run.
    Verdict Paste(const uint8_t* data, size_t size)
    {
        CListViewClipboard clipboard(m_list, m_cache.m_udbh);
        const CString text = ListClipboardText::FromBlock(reinterpret_cast<const char*>(data), size);
        CListRowDataSet rows;
        clipboard.BindOutsideText(text, rows);
        CStdViewUpdateHint hint;
        clipboard.Paste(rows, true, hint);
        m_cache.Drain();
        m_cache.m_udbh.ClearHistory();
        return hint.m_items.GetSize() > 0 ? Verdict::Taken : Verdict::Refused;
    }

    CListTestTexts m_texts;
    CListTestCache m_cache;
    CEditedList m_list;
    CListTestHost* m_host;
};

TEST_F(FuzzListClipboard, OutsideTextsPastedIntoTheSelectedCells)
{
    const std::vector<Bytes> corpus = DemonstrationClipboardTexts();
    ASSERT_FALSE(corpus.empty());
    auto feed = [this](const uint8_t* data, size_t size) { return Paste(data, size); };

    // A block without a NUL (text another program left unterminated) and the recorded
    // texts as they stand are read within their blocks.
    const Bytes unterminated = {'a', '\t', 'b', '\r', '\n', 'c'};
    EXPECT_EQ(Verdict::Taken, fuzz::FeedOne("list clipboard", unterminated, feed));
    EXPECT_EQ("c", m_cache.Text(kTextItems[0], 2));
    for (const Bytes& recorded : corpus)
        fuzz::FeedOne("list clipboard", recorded, feed);

    fuzz::Budget budget = fuzz::BudgetFromEnvironment(83, 2000);
    fuzz::Mutator mutator(budget.seed, corpus);
    fuzz::Result result = fuzz::RunCampaign("list clipboard", mutator, budget, feed);
    EXPECT_GT(result.taken, 0u);

    // The list still copies and pastes a block of its own as before.
    CListViewClipboard clipboard(m_list, m_cache.m_udbh);
    CListRowDataSet rows;
    CString text;
    EXPECT_TRUE(clipboard.Copy(rows, text));
    EXPECT_FALSE(text.IsEmpty());
}

}  // namespace
