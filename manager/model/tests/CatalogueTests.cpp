// The built-in item table, cell addresses, the catalogue and the cell texts it gives
// through the cache.
#include <gtest/gtest.h>
#include "ModelTestSupport.h"
#include "Udbh.h"

// Find gives a pointer to the item's entry, or null for an id the table does not hold, such as
// 300. Only item 56 is guarded by an assertion; the later lookups dereference the result directly,
// so removing item 10, 43, 64 or 72 from the table crashes this test instead of failing it.
TEST(ConfigurationItemInfo, FirstEntryOfAnItemAnswers)
{
    CPbxConfigurationItemInfo info;
    EXPECT_EQ(65, info.GetCount());
    const CPbxConfigurationItem* item56 = info.Find(56);
    ASSERT_NE(nullptr, item56);
    EXPECT_EQ(0u, item56->m_attributeA);
    EXPECT_EQ(VT_ARRAY | VT_I4, item56->m_default.vt);
    EXPECT_EQ(nullptr, info.Find(300));
    EXPECT_FALSE(info.Find(10)->IsEditable());
    EXPECT_TRUE(info.Find(72)->IsEditable());
    EXPECT_EQ(1u, info.Find(64)->m_attributeB);
    EXPECT_EQ(62756u, info.Find(43)->m_labelText);
}

// An unknown item still answers true, with VT_NULL, while item 10, which is in the table, gives
// VT_EMPTY. A caller therefore tells the two apart by the variant type and not by the return
// value.
TEST(ConfigurationItemInfo, DefaultValues)
{
    CPbxConfigurationItemInfo info;
    // One variant serves all the calls, so each call must also replace the type and value left by
    // the one before.
    CStdVariant value;
    EXPECT_TRUE(info.GetDefaultValue(value, 300, 0, 0));
    EXPECT_EQ(VT_NULL, value.vt);
    EXPECT_TRUE(info.GetDefaultValue(value, 10, 0, 0));
    EXPECT_EQ(VT_EMPTY, value.vt);
    EXPECT_TRUE(info.GetDefaultValue(value, 19, 0, 0));
    EXPECT_EQ(VT_I4, value.vt);
    EXPECT_EQ(2, value.lVal);
    EXPECT_TRUE(info.GetDefaultValue(value, 1, 0, 0));
    // The type has to be certain before bstrVal is read from the union. SysStringLen gives 0 for a
    // null BSTR as well as for an empty one, so both pass.
    ASSERT_EQ(VT_BSTR, value.vt);
    EXPECT_EQ(0u, SysStringLen(value.bstrVal));
}

// The key 28 need not be the first member of its group: the array found for it opens with 27 and
// ends with 29. An id without a group, such as 30, gives null and not an empty array.
TEST(ConfigurationItemInfo, WriteGroup)
{
    CPbxConfigurationItemInfo info;
    const CPbxConfigurationItemArray* group = info.FindGroup(28);
    ASSERT_NE(nullptr, group);
    ASSERT_EQ(3, group->GetSize());
    EXPECT_EQ(27u, group->GetData()[0].m_item);
    EXPECT_EQ(29u, group->GetData()[2].m_item);
    EXPECT_EQ(nullptr, info.FindGroup(30));
}

// Applies compares the saved value with the one held in the update and fires on a difference. For
// item 72 saving 1 fires and saving 2 does not; for item 33 saving 3 fires and saving 4 does not.
// The target value is VT_NULL in both entries.
TEST(ConfigurationItemInfo, DependentUpdatesFireWhenTheValueDiffers)
{
    CPbxConfigurationItemInfo info;
    struct { CTI_CFG_ID item; long saved; bool fires; CTI_CFG_ID target; } cases[] = {
        {72, 1, true, 73}, {72, 2, false, 73}, {33, 3, true, 195}, {33, 4, false, 195},
    };
    for (const auto& c : cases) {
        const CPbxConfigurationItem* entry = info.Find(c.item);
        ASSERT_EQ(1, entry->m_updates.GetSize());
        const CPbxConfigurationItem::CItemUpdate& update = entry->m_updates.GetData()[0];
        EXPECT_EQ(c.fires, update.Applies(COleVariant(c.saved))) << c.item << "=" << c.saved;
        EXPECT_EQ(c.target, update.m_target);
        EXPECT_EQ(VT_NULL, update.m_targetValue.vt);
    }
}

TEST(ConfigurationItemArray, NewElementsAreEditable)
{
    CPbxConfigurationItemArray items;
    items.SetSize(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(items.GetData()[i].IsEditable());
}

// A stored or requested -1 matches any row or column, and the lowest matching index wins. For (5,
// 2, 3) both cell 1 (any row, column 3) and cell 2 (row 2, any column) match, so 1 is answered;
// for (5, 2, 4) cell 1 drops out on its column and 2 is left.
TEST(CfgItemInfoArray, AnyRowOrColumnMatches)
{
    CPbxCfgItemInfoArray cells;
    cells.Add(4, 1, 1);
    cells.Add(5, -1, 3);
    cells.Add(5, 2, -1);
    cells.Add(5, 7, 7);
    EXPECT_EQ(1, cells.Find(5, -1, -1));
    EXPECT_EQ(1, cells.Find(5, 2, 3));
    EXPECT_EQ(2, cells.Find(5, 2, 4));
    EXPECT_EQ(-1, cells.Find(6, -1, -1));
    EXPECT_EQ(1, cells.FindId(5));
    CBaseArray<CTI_CFG_ID, CTI_CFG_ID> ids;
    // The 99 shows that GetIds replaces what the array held: appending would give five elements.
    // Duplicates stay, as the three cells of item 5 give three ids.
    ids.Add(99);
    cells.GetIds(ids);
    ASSERT_EQ(4, ids.GetSize());
    EXPECT_EQ(4u, ids[0]);
}

namespace {

// A catalogue with a cache that holds items stored directly (the cache thread is
// not started).
class CatalogueFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_format.Init(&m_udbh);
        CPbxDataTypeSet& set = *m_format.GetDataTypeSet();
        // A record of one byte 0 is counted on from 0 up to the requested number of rows, so count
        // 4 gives the values 0, 1, 2 and 3.
        const BYTE first = 0;
        set.AddBasicType(10, 241, &first, 1, 4, true);          // rows 0..3
        set.AddBasicType(22, 241, &first, 1, 3, true);          // table texts
        set.AddPrimitiveType(244, 244);
        set.AddRestrict(CPbxRestrictDataType(160, 244, 0, 0));  // a text type
        // The last two arguments are the first excluded value and how many follow from it: here
        // only the value 2 is excluded.
        set.AddRestrict(CPbxRestrictDataType(161, 10, 0, 0, 2, 1));
        set.AddRestrict(CPbxRestrictDataType(210, 10, 1, 0));  // three digits
        CFakeFamilies families(0);
        set.BuildItemTypes(&families);
        set.Init();
    }

    // Puts a single cell into the cache in the form of an import with one item. Rows and columns
    // are both typed 10, so only positions 0 to 3 exist for the formatter, whatever is stored; the
    // value type travels with the item and is used when a caller passes 255.
    void Store(CTI_CFG_ID item, CTI_CFG_DATA_TYPE valueType, int row, int column, const VARIANT& value)
    {
        CMsgPbxIUsrIImport import;
        CMsgPbxIUsrIImportRowArray rows;
        rows.m_item = item;
        rows.m_rowDataType = 10;
        rows.m_columnDataType = 10;
        rows.m_valueDataType = valueType;
        CMsgPbxIUsrIImportRow cell(static_cast<DWORD>(row), static_cast<DWORD>(column), value);
        rows.Add(cell);
        import.Add(rows);
        m_udbh.StoreItems(import, true);
    }

    CTextSourceScope m_texts;
    // Declared before m_format, which receives its address in SetUp, so that it is destroyed after
    // it.
    CUdbh m_udbh;
    CPbxFormat m_format;
};

} // namespace

// Index 2 gives 62756, the label the built-in table holds for item 43. Index 0 answers false and
// yet writes text 62793, so a false result does not mean that the text was left alone.
TEST_F(CatalogueFixture, ListTextsCountOnlyKnownItems)
{
    CBaseArray<CTI_CFG_ID, CTI_CFG_ID> items;
    items.Add(10);
    items.Add(999);
    items.Add(43);
    CString text;
    EXPECT_FALSE(m_format.GetListText(text, items, 0));
    EXPECT_EQ(Text(62793), text);
    EXPECT_TRUE(m_format.GetListText(text, items, 2));
    EXPECT_EQ(Text(62756), text);
    EXPECT_FALSE(m_format.GetListText(text, items, 3));
}

// Item 0 is not editable, but an id the table does not know, such as 999, is. For known items the
// answer agrees with IsEditable: true for 72, false for 10.
TEST_F(CatalogueFixture, ItemFlagMarksEditableCells)
{
    EXPECT_FALSE(m_format.TestItemFlag(0, 0, 0));
    EXPECT_TRUE(m_format.TestItemFlag(999, 0, 0));
    EXPECT_TRUE(m_format.TestItemFlag(72, 0, 0));
    EXPECT_FALSE(m_format.TestItemFlag(10, 0, 0));
}

TEST_F(CatalogueFixture, FormatValueOfTypedNumbersAndMissingCells)
{
    CString text;
    // With item 0 there is no cell to look up: the row argument 1 is itself the value, formatted
    // by type 22.
    EXPECT_TRUE(m_format.FormatValue(text, 0, 0, 22, 1, 0));
    EXPECT_EQ(Text(62517), text);

    Store(200, 22, 1, 0, COleVariant(2L));
    // Type 255 stands for no type given, so the type stored with the item, 22, formats the cell's
    // value 2.
    EXPECT_TRUE(m_format.FormatValue(text, 0, 200, 255, 1, 0));
    EXPECT_EQ(Text(62518), text);
    // Row 7 is no value of the row type: the row does not exist.
    EXPECT_TRUE(m_format.FormatValue(text, 0, 200, 255, 7, 0));
    EXPECT_EQ(CString("-"), text);
    // Row 2 exists but is not cached yet.
    EXPECT_FALSE(m_format.FormatValue(text, 0, 200, 255, 2, 0));
    EXPECT_EQ(CString("-"), text);
}

// The return value tells whether the answer is final, not whether there is something to show: the
// list that comes out as "-" still answers true.
TEST_F(CatalogueFixture, FormatValueOfListsAndTexts)
{
    COleVariant empty;
    // The variant type is set together with the array, so that the variant's destructor frees the
    // array.
    empty.vt = VT_ARRAY | VT_I4;
    empty.parray = SafeArrayCreateVector(VT_I4, 0, 0);
    Store(201, 22, 0, 0, empty);
    CString text;
    EXPECT_TRUE(m_format.FormatValue(text, 0, 201, 255, 0, 0));
    EXPECT_EQ(Text(62793), text);

    CBaseArray<long, long> numbers;
    numbers.Add(1);
    numbers.Add(2);
    Store(202, 22, 0, 0, numbers.CreateSafeArray(VT_I4));
    EXPECT_TRUE(m_format.FormatValue(text, 0, 202, 255, 0, 0));
    EXPECT_EQ(CString("-"), text);  // the list's base 241 as the set's start-up adds it shows no text

    Store(203, 160, 0, 0, COleVariant("Reception"));
    EXPECT_TRUE(m_format.FormatValue(text, 0, 203, 255, 0, 0));
    EXPECT_EQ(CString("Reception"), text);
    // VT_NULL and VT_EMPTY are shown differently: a null cell gives text 62793, as the empty list
    // does, and an empty one gives an empty string.
    COleVariant nullCell;
    nullCell.vt = VT_NULL;
    Store(204, 160, 0, 0, nullCell);
    EXPECT_TRUE(m_format.FormatValue(text, 0, 204, 255, 0, 0));
    EXPECT_EQ(Text(62793), text);
    Store(205, 160, 0, 0, COleVariant());
    EXPECT_TRUE(m_format.FormatValue(text, 0, 205, 255, 0, 0));
    EXPECT_EQ(CString(""), text);

    Store(206, 210, 0, 0, COleVariant(3L));
    EXPECT_TRUE(m_format.FormatValue(text, 0, 206, 255, 0, 0));
    EXPECT_EQ(CString("003"), text);
}

TEST_F(CatalogueFixture, CellValueAnswersNumbersOnly)
{
    long value = 0;
    Store(210, 22, 0, 0, COleVariant(2L));
    EXPECT_TRUE(m_format.GetCellValue(&value, 0, 210, 255, 0, 0));
    EXPECT_EQ(2, value);
    // Without an item the row argument is handed back as the number. It is not checked against the
    // type: 22 has the values 0 to 2 here, and 3 is still answered.
    EXPECT_TRUE(m_format.GetCellValue(&value, 0, 0, 22, 3, 0));
    EXPECT_EQ(3, value);
    // A text under a non-text type is not a number: its pointer is never answered.
    Store(211, 22, 0, 0, COleVariant("12"));
    // A value no cell holds, so that a write on the failing path would show.
    value = -5;
    EXPECT_FALSE(m_format.GetCellValue(&value, 0, 211, 255, 0, 0));
    EXPECT_EQ(-5, value);
    Store(212, 160, 0, 0, COleVariant("x"));
    EXPECT_FALSE(m_format.GetCellValue(&value, 0, 212, 255, 0, 0));
}

TEST_F(CatalogueFixture, TypedValueUsesTheRestrictedBaseWithExclusions)
{
    m_format.GetDataTypeSet()->AddRestrict(CPbxRestrictDataType(162, 161, 0, 0));
    // Types are linked to their bases when the set is built. The build in SetUp ran before 162 was
    // added, so it has to run again.
    m_format.GetDataTypeSet()->BuildItemTypes(nullptr);
    CString text;
    // 162 itself excludes nothing, but its base 161 excludes 2: the base formats.
    EXPECT_FALSE(m_format.FormatTypedValue(text, 0, 162, 0, 255, 2));
    EXPECT_TRUE(m_format.FormatTypedValue(text, 0, 162, 0, 255, 1));
    EXPECT_EQ(CString("1"), text);
}

// Kind 1 adds the extra number before printing (5 + 10 gives "15"), kind 2 inserts the text as a
// string, and kind 3 splits it into pairs of digits, so "0930" becomes 09 and 30 while three
// digits give "-". A mask replaces each character, six for "secret", and SetFormat reports whether
// it is on.
TEST(DataFormat, KindsReformatTheText)
{
    struct { int kind; const char* format; int extra; bool mask; const char* in; const char* out; } cases[] = {
        {1, "%.3d", 0, false, "7", "007"},
        {1, "%d", 10, false, "5", "15"},
        {1, "%.3d", 0, false, "7a", "7a"},   // not wholly a number: unchanged
        {2, "[%s]", 0, false, "ab", "[ab]"},
        {3, "%02d:%02d", 0, false, "0930", "09:30"},
        {3, "%02d:%02d", 0, false, "093", "-"},
        {0, "", 0, true, "secret", "******"},
    };
    for (const auto& c : cases) {
        CDataFormat format;
        EXPECT_EQ(c.mask, format.SetFormat(c.kind, c.format, c.extra, c.mask));
        CString text = c.in;
        format.FormatValue(text);
        EXPECT_EQ(CString(c.out), text) << c.kind << " " << c.in;
    }
}

TEST(StdVariant, KindsGiveTheirValue)
{
    CTextSourceScope texts;
    COleVariant out;
    CStdVariant value(42L, VT_I4);
    EXPECT_TRUE(value.GetValue(&out));
    EXPECT_EQ(42, out.lVal);
    // Only the kind changes; the stored 42 stays and is now read as a text id. The result is then
    // a BSTR, which the assertion below confirms before bstrVal is used. A kind the class does not
    // know, such as 7, makes GetValue fail.
    value.m_kind = CStdVariant::KindTextId;
    EXPECT_TRUE(value.GetValue(&out));
    ASSERT_EQ(VT_BSTR, out.vt);
    EXPECT_EQ(Text(42), CString(out.bstrVal));
    value.m_kind = CStdVariant::KindOther;
    EXPECT_TRUE(value.GetValue(&out));
    value.m_kind = 7;
    EXPECT_FALSE(value.GetValue(&out));
}
