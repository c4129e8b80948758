// The LCR logic over the demonstration system's own data.
#include <gtest/gtest.h>
#include "DemoItemsLeastCostRouting.h"
#include "DemoItemsSettings.h"
#include "FakeScreenCells.h"
#include "LcrRuleStore.h"

namespace {

// Runs the destination-code correction of the LCR rule store over in-memory cells, once with the
// demonstration tables and then with small hand-made ones. Each test fills the cells before it
// builds the store, calls CorrectDestinationCodes and compares the answer, the stored codes and
// the recorded notice ids. The answer tells whether a code was changed, so a second call straight
// after a correction must return false.
typedef CLcrRuleStore S;

// The end marker is the only stop condition, so the table must close with a cell whose IsEnd() is
// true.
void Load(CFakeScreenCells& cells, CTI_CFG_ID item, const DemoData::Cell* table)
{
    for (const DemoData::Cell* cell = table; !cell->IsEnd(); ++cell) {
        switch (cell->kind) {
        case DemoData::ValueKind::Number:
            cells.PutLong(item, cell->row, cell->number, cell->column);
            break;
        case DemoData::ValueKind::Text:
            cells.PutText(item, cell->row, cell->text, cell->column);
            break;
        case DemoData::ValueKind::NumberList:
            // PutNumbers takes no column and stores the list at column 0. The pointer and count of
            // the table cell become a vector here.
            cells.PutNumbers(item, cell->row, std::vector<long>(cell->numbers, cell->numbers + cell->count));
            break;
        // A cell of another kind is skipped and so stays absent, which the getters report as
        // false.
        default:
            break;
        }
    }
}

}  // namespace

// The demonstration's codes all match their kinds: the LCR screen, which corrects
// them at every opening, changes none and tells the user of nothing.
TEST(DemoLcr, TheDemonstrationCodesNeedNoCorrection)
{
    CFakeScreenCells cells;
    cells.counts[S::TypeDestinations] = 30;
    cells.maxCounts[S::TypeDestinationCode] = 16;
    Load(cells, 87, DemoData::kItem87);
    Load(cells, 88, DemoData::kItem88);
    Load(cells, 110, DemoData::kItem110);
    Load(cells, 111, DemoData::kItem111);
    Load(cells, 188, DemoData::kItem188);
    CRecordedNotices notices;
    CLcrRuleStore store(cells, &notices, 0, 1);
    EXPECT_FALSE(store.CorrectDestinationCodes());
    EXPECT_TRUE(notices.shown.empty());
    // Reads each code back against the table it came from, so a rewritten code would show even if
    // the call had answered false.
    for (const DemoData::Cell* code = DemoData::kItem111; !code->IsEnd(); ++code)
        EXPECT_EQ(CString(code->text), cells.Text(111, code->row)) << code->row;
}

// Codes of another kind than they are written for are corrected once, with one notice.
TEST(DemoLcr, CodesAreCorrectedToTheirKindsWithOneNotice)
{
    CFakeScreenCells cells;
    cells.counts[S::TypeDestinations] = 3;
    cells.maxCounts[S::TypeDestinationCode] = 16;
    cells.PutText(87, 0, "0");
    cells.PutText(88, 0, "00");
    const char* codes[] = {"040", "030", "0511"};
    // Destination d gets kind d, so one call meets all three kinds. "0511" with kind 2 loses its
    // "0" and gains "00", which makes "00511".
    for (int d = 0; d < 3; ++d) {
        cells.PutText(111, d, codes[d]);
        cells.PutLong(188, d, d);
    }
    CRecordedNotices notices;
    CLcrRuleStore store(cells, &notices, 0, 1);
    EXPECT_TRUE(store.CorrectDestinationCodes());
    EXPECT_EQ(CString("00511"), cells.Text(111, 2));  // kind 2: international prefix
    EXPECT_EQ(CString("030"), cells.Text(111, 1));    // kind 1: already national
    EXPECT_EQ(CString("40"), cells.Text(111, 0));     // kind 0: no prefix
    EXPECT_EQ(std::vector<UINT>{S::TextCodesCorrected}, notices.shown);
    // Without this, the notice of the first call would still be in the list when the second call
    // is checked.
    notices.shown.clear();
    EXPECT_FALSE(store.CorrectDestinationCodes());
    EXPECT_TRUE(notices.shown.empty());
}

TEST(DemoLcr, TheLaterOfTwoEqualCodesIsEmptied)
{
    CFakeScreenCells cells;
    cells.counts[S::TypeDestinations] = 3;
    cells.PutText(87, 0, "0");
    cells.PutText(88, 0, "00");
    // All three destinations get kind 1 and already start with "0", so only the rule about equal
    // codes can change anything.
    const char* codes[] = {"0511", "0511", "030"};
    for (int d = 0; d < 3; ++d) {
        cells.PutText(111, d, codes[d]);
        cells.PutLong(188, d, 1);
    }
    CRecordedNotices notices;
    CLcrRuleStore store(cells, &notices, 0, 1);
    EXPECT_TRUE(store.CorrectDestinationCodes());
    EXPECT_EQ(CString("0511"), cells.Text(111, 0));
    EXPECT_EQ(CString(), cells.Text(111, 1));
    EXPECT_EQ(std::vector<UINT>{S::TextDuplicateCodes}, notices.shown);
}
