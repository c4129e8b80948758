// The numbering-plan check over a table of numbers: which numbers overlap, how
// they are grouped, and the rows the check list shows.
#include <afx.h>
#include <gtest/gtest.h>
#include <map>
#include <vector>
#include "NumberingPlan.h"
#include "TextIds.h"

namespace {

// A cached cell that holds no text (read as VT_EMPTY).
const char* const kNoText = "<no text>";

// Numbers per item, read from the "cache" for collected items and from the number
// type otherwise; a null text is a cell not in the cache, kNoText one that holds no
// text. Labels are "L<type>.<k>".
class CTableSource : public INumberingPlanSource {
public:
    int GetCellCount(CTI_CFG_ID item) override {
        auto found = cached.find(item);
        return found == cached.end() ? -1 : (int)found->second.size();
    }
    bool GetValue(CTI_CFG_ID item, int row, int, VARIANT& value) override {
        const char* text = cached.at(item).at(row);
        if (text == nullptr)
            return false;
        if (text == kNoText) {
            V_VT(&value) = VT_EMPTY;  // a cell the cache holds without a value yet
            return true;
        }
        V_VT(&value) = VT_BSTR;
        V_BSTR(&value) = CString(text).AllocSysString();
        return true;
    }
    int GetTypeCount(CTI_CFG_DATA_TYPE type) override {
        auto found = typed.find(type);
        return found == typed.end() ? -1 : (int)found->second.size();
    }
    bool FormatValue(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CString& text, long index) override {
        if (item == 0) {
            text.Format("L%lu.%ld", type, index);
            return true;
        }
        const char* number = typed.at(type).at(index);
        if (number == nullptr)
            return false;
        text = number;
        return true;
    }
    void ShowMessage(UINT id, UINT) override { shown.push_back(id); }

    std::map<CTI_CFG_ID, std::vector<const char*>> cached;
    std::map<CTI_CFG_DATA_TYPE, std::vector<const char*>> typed;
    std::vector<UINT> shown;
};

struct Row {
    int kind;
    std::string text;
    int key;
    bool operator==(const Row& o) const { return kind == o.kind && text == o.text && key == o.key; }
};

std::vector<Row> Rows(const CNumberingPlan& plan) {
    std::vector<Row> rows;
    for (int r = 0; r < plan.GetRowCount(); ++r) {
        CString text;
        EXPECT_TRUE(plan.GetRowText(text, r));
        rows.push_back({plan.GetRowKind(r), (LPCSTR)text, plan.GetRowKey(r)});
    }
    return rows;
}

void PrintTo(const Row& r, std::ostream* os) { *os << "{" << r.kind << ", " << r.text << ", " << r.key << "}"; }

CNumberingPlan::CItemArray Items(std::initializer_list<CTI_CFG_ID> items) {
    CNumberingPlan::CItemArray array;
    for (CTI_CFG_ID item : items)
        array.Add(item);
    return array;
}

TEST(NumberingPlan, TheRulesAreTheEightNumberItemsInTheirOrder) {
    CTableSource source;
    CNumberingPlan plan;
    plan.Check(Items({}), source);
    const CTI_CFG_ID rules[8][3] = {{173, 69, 66}, {13, 26, 75}, {57, 9, 10}, {59, 31, 32},
                                   {65, 38, 39},  {80, 74, 74}, {92, 54, 40}, {94, 33, 33}};
    ASSERT_EQ(8, plan.GetRules().GetSize());
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(rules[i][0], plan.GetRules().GetAt(i).m_item);
        EXPECT_EQ(rules[i][1], plan.GetRules().GetAt(i).m_numberType);
        EXPECT_EQ(rules[i][2], plan.GetRules().GetAt(i).m_labelType);
    }
    // No conflicts: no rows, and every row query answers "none".
    EXPECT_EQ(0, plan.GetRowCount());
    CString text = "kept";
    for (int row : {-1, 0, 1}) {
        EXPECT_EQ(-1, plan.GetRowKind(row));
        EXPECT_EQ(255, plan.GetRowKey(row));
        EXPECT_FALSE(plan.GetRowText(text, row));
    }
    EXPECT_TRUE(source.shown.empty());
}

TEST(NumberingPlan, OverlappingNumbersFormGroupsByTheNumberThatOpenedThem) {
    struct Case {
        const char* name;
        std::map<CTI_CFG_DATA_TYPE, std::vector<const char*>> typed;
        std::vector<Row> rows;
    } cases[] = {
        // 12 of rule 1 (type 69) and 123 of rule 3 (type 9): one group, rule 1 first.
        {"prefix across rules", {{69, {"12"}}, {9, {"123"}}}, {{0, "12", 255}, {1, "L66.0", 69}, {1, "L10.0", 9}}},
        // 5, 5, 51 in one rule: one group of three; entry 1's group merges into it.
        {"equal numbers", {{26, {"5", "5", "51"}}},
         {{0, "5", 255}, {1, "L75.0", 26}, {1, "L75.1", 26}, {1, "L75.2", 26}}},
        // 1, 10, 100: two groups, 1 with three items and 10 with two.
        {"chain", {{9, {"1", "10", "100"}}},
         {{0, "1", 255}, {1, "L10.0", 9}, {1, "L10.1", 9}, {1, "L10.2", 9}, {0, "10", 255}, {1, "L10.1", 9}, {1, "L10.2", 9}}},
        // Different numbers do not conflict; entries that do not format take no part.
        {"apart", {{69, {"12", nullptr, "21"}}, {33, {"3", nullptr}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableSource source;
        source.typed = c.typed;
        CNumberingPlan plan;
        plan.Check(Items({}), source);
        EXPECT_EQ(c.rows, Rows(plan));
        EXPECT_EQ((int)c.rows.size(), plan.GetRowCount());
        EXPECT_EQ(-1, plan.GetRowKind(plan.GetRowCount()));
    }
}

TEST(NumberingPlan, TheOpenViewsNumbersComeFromTheCache) {
    CTableSource source;
    source.typed[26] = {"99", "7"};  // not read: item 13 is collected
    source.cached[13] = {"7", nullptr, "70"};
    source.typed[9] = {"77"};
    CNumberingPlan plan;
    plan.Check(Items({13, 200}), source);  // item 200 has no rule; a collected item not cached gives nothing
    std::vector<Row> expected = {{0, "7", 255}, {1, "L75.0", 26}, {1, "L75.2", 26}, {1, "L10.0", 9}};
    EXPECT_EQ(expected, Rows(plan));
}

// Update pressed while the open views' items are still being read: what the cache
// has not got yet is no number, so it neither conflicts nor counts as an empty
// number (which would ask about conflicts before the write); the numbers that are
// in still find their duplicates.
TEST(NumberingPlan, NumbersNotReadYetMakeNoConflict) {
    struct Case {
        const char* name;
        std::map<CTI_CFG_ID, std::vector<const char*>> cached;
        std::vector<Row> rows;
    } cases[] = {
        // Item 94 bound by the service codes' page, its read not asked or answered.
        {"collected item not in the cache", {}, {}},
        {"collected item with no cell yet", {{94, {}}}, {}},
        // Rows 0 and 2 not read yet, row 1 held without a value.
        {"cells not read or without a value", {{94, {nullptr, kNoText, nullptr}}}, {}},
        // A read number equal to a station number is a conflict all the same.
        {"a read duplicate", {{94, {nullptr, "770", kNoText}}}, {{0, "770", 255}, {1, "L10.0", 9}, {1, "L33.1", 33}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableSource source;
        source.cached = c.cached;
        source.typed[9] = {"770", "771"};  // station numbers (rule 3, not collected)
        source.typed[26] = {"10", "11"};   // rule 2, not collected
        source.typed[33] = {"0", "1"};     // item 94's own numbers are read from the cache
        CNumberingPlan plan;
        plan.Check(Items({94}), source);
        EXPECT_EQ(c.rows, Rows(plan));
        EXPECT_FALSE(plan.HasEmptyNumber());
        EXPECT_TRUE(source.shown.empty());
    }
}

TEST(NumberingPlan, AnEmptyNumberIsFlaggedAndToldOncePerCheckUnlessSuppressed) {
    CTableSource source;
    source.typed[69] = {"", "12", "3"};
    source.typed[9] = {""};
    CNumberingPlan plan;
    plan.Check(Items({}), source);
    EXPECT_TRUE(plan.HasEmptyNumber());
    EXPECT_EQ(0, plan.GetRowCount());  // empty numbers are part of no group
    EXPECT_EQ(std::vector<UINT>{IDS_NUMBERING_PLAN_EMPTY_NUMBER}, source.shown);
    EXPECT_EQ(63115u, (UINT)IDS_NUMBERING_PLAN_EMPTY_NUMBER);

    // The check window's check shows nothing; the suppression lasts that one check.
    plan.SuppressMessage();
    plan.Check(Items({}), source);
    EXPECT_TRUE(plan.HasEmptyNumber());
    EXPECT_FALSE(plan.IsMessageSuppressed());
    EXPECT_EQ(1u, source.shown.size());
    plan.Check(Items({}), source);
    EXPECT_EQ(2u, source.shown.size());

    // A later check without empty numbers clears the flag.
    source.typed[69] = {"12"};
    source.typed[9] = {"3"};
    plan.Check(Items({}), source);
    EXPECT_FALSE(plan.HasEmptyNumber());
    EXPECT_EQ(2u, source.shown.size());
}

TEST(NumberingPlan, AnItemOfTheSameKeyAndLabelIsHeldOnceInAGroup) {
    CTableSource source;
    // Rule 6 (item 80) numbers and labels both of type 74; rule 8 (item 94) of type 33.
    source.typed[74] = {"4", "4"};
    source.typed[33] = {"4"};
    CNumberingPlan plan;
    plan.Check(Items({}), source);
    // Group 4: entry 0 of rule 6, entry 1 of rule 6, entry 0 of rule 8. Entry 1's
    // own group (itself and rule 8's entry) holds nothing new; rule 8's "4" finds
    // nothing after it.
    std::vector<Row> expected = {{0, "4", 255}, {1, "L74.0", 74}, {1, "L74.1", 74}, {1, "L33.0", 33}};
    EXPECT_EQ(expected, Rows(plan));
    // Checked again, the groups are rebuilt, not added to.
    plan.Check(Items({}), source);
    EXPECT_EQ(expected, Rows(plan));
}

}  // namespace
