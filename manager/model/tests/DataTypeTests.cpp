// Data types: kinds, basic and primitive value lists, restricted and hybrid maps,
// the data-type set and the value-text table.
#include <gtest/gtest.h>
#include "ModelTestSupport.h"
#include "PbxDataTypeSet.h"
#include "ValueTextTable.h"

namespace {

// Reads lVal without looking at the variant type, so it suits only maps whose rows hold numbers;
// for text rows use RowTexts.
std::vector<long> RowValues(const CPbxDataTypeTextMap& map)
{
    std::vector<long> values;
    for (int i = 0; i < map.GetRows().GetSize(); ++i)
        values.push_back(map.GetRows().GetData()[i].m_value.lVal);
    return values;
}

// A row that is not a BSTR becomes "<number>", so a map that unexpectedly holds numbers fails the
// comparison visibly and its union is not misread as a string pointer.
std::vector<std::string> RowTexts(const CPbxDataTypeTextMap& map)
{
    std::vector<std::string> texts;
    for (int i = 0; i < map.GetRows().GetSize(); ++i) {
        const VARIANT& v = map.GetRows().GetData()[i].m_value;
        texts.push_back(v.vt == VT_BSTR ? std::string(CString(v.bstrVal)) : std::string("<number>"));
    }
    return texts;
}

// Gives a type over base 241 with the values 0 to count - 1: the single byte 0 is counted on until
// there are enough rows, so count 3 gives 0, 1, 2.
CPbxBasicDataType BasicOfCount(CTI_CFG_DATA_TYPE id, int count)
{
    const BYTE first = 0;
    return CPbxBasicDataType(id, 241, &first, 1, count);
}

} // namespace

// The cases sit on both sides of each boundary, so moving a range by one fails here. The gaps
// between the ranges are Invalid, and so is 255, which other calls use to mean that there is no
// type.
TEST(DataTypeKind, RangesSelectTheKind)
{
    struct { CTI_CFG_DATA_TYPE id; EDataTypeKind kind; } cases[] = {
        {0, EDataTypeKind::Basic},          {92, EDataTypeKind::Basic},      {93, EDataTypeKind::Invalid},
        {127, EDataTypeKind::Invalid},      {128, EDataTypeKind::Hybrid},    {134, EDataTypeKind::Hybrid},
        {135, EDataTypeKind::Invalid},      {143, EDataTypeKind::Invalid},   {144, EDataTypeKind::Restrict},
        {216, EDataTypeKind::Restrict},     {217, EDataTypeKind::Invalid},   {223, EDataTypeKind::Invalid},
        {224, EDataTypeKind::Alias},        {228, EDataTypeKind::Alias},     {229, EDataTypeKind::Invalid},
        {239, EDataTypeKind::Invalid},      {240, EDataTypeKind::Fundamental}, {254, EDataTypeKind::Fundamental},
        {255, EDataTypeKind::Invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, GetDataTypeKind(c.id)) << c.id;
}

// 255 lies outside the ranges of all kinds, so an unset type cannot be mistaken for type 0, which
// is a valid basic type.
TEST(DataType, NewTypeHasNoIds)
{
    CPbxBasicDataType type;
    EXPECT_EQ(255u, type.GetId());
    EXPECT_EQ(255u, type.GetBaseType());
    EXPECT_EQ(0u, type.GetItem());
}

TEST(ValueTextTable, HoldsTheListedRowsInOrder)
{
    EXPECT_EQ(339, GetValueTextRowCount());
    // The end marker sits just after the last counted row, so reading the table at the index equal
    // to the count is allowed.
    EXPECT_TRUE(GetValueTextTable()[GetValueTextRowCount()].IsEnd());
    // The arguments are type, item, value and family. Value 25 has a row in family 2, while value
    // 12 has none in family 1; the tests of BuildItemTypes rely on the same rows.
    const CValueTextRow* row = FindValueTextRow(19, 0, 25, 2);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(277, row->textId);
    EXPECT_EQ(nullptr, FindValueTextRow(19, 0, 12, 1));
    EXPECT_EQ(nullptr, FindValueTextRows(100, 0));
}

TEST(BasicDataType, ByteListsCountOnAndSkipSeparators)
{
    // 0xFF only separates and adds no row. The record lists 1 and 2, and counting on from the last
    // value adds 3, 4 and 5 to reach five rows.
    const BYTE withSeparator[] = {0x01, 0xFF, 0x02};
    CPbxBasicDataType filled(5, 241, withSeparator, 3, 5);
    EXPECT_EQ((std::vector<long>{1, 2, 3, 4, 5}), RowValues(filled));

    CPbxBasicDataType unfilled;
    unfilled.Create(nullptr, 5, 0);
    unfilled.SetBaseType(241);
    // With the last argument false the count of 5 is ignored and only the listed values are added.
    unfilled.AddValues(withSeparator, 3, 5, false);
    EXPECT_EQ((std::vector<long>{1, 2}), RowValues(unfilled));

    // Counting on wraps within a byte: 254, 255, 0, 1. The value 255 can be reached this way
    // although a 0xFF in the record is a separator.
    const BYTE wrap[] = {0xFE};
    EXPECT_EQ((std::vector<long>{254, 255, 0, 1}), RowValues(CPbxBasicDataType(5, 241, wrap, 1, 4)));
}

TEST(BasicDataType, WordListsAreHighByteFirst)
{
    // The separator takes one byte, not two, so the next word starts at an odd offset: 01 00 is
    // 256, FF is skipped, 01 01 is 257, and counting on adds 258.
    const BYTE words[] = {0x01, 0x00, 0xFF, 0x01, 0x01};
    EXPECT_EQ((std::vector<long>{256, 257, 258}), RowValues(CPbxBasicDataType(5, 242, words, 5, 3)));
    const BYTE odd[] = {0x01, 0x00, 0x02};  // a lone trailing byte is not read as a word
    EXPECT_EQ((std::vector<long>{256}), RowValues(CPbxBasicDataType(5, 242, odd, 3, 0)));
}

// The high nibble comes first and 15 ends the string. Nibble 11 gives "*", 12 gives "#" and 10
// gives the two characters "10", so C5 AF reads as "#", "5", "10". In the third case the run FF FF
// between two strings adds no empty row.
TEST(BasicDataType, DigitStringsDecodeByNibbles)
{
    struct { std::vector<BYTE> bytes; std::vector<std::string> strings; } cases[] = {
        {{0x12, 0x3F}, {"123"}},
        {{0xB1, 0xFF}, {"*1"}},
        {{0x12, 0x34, 0xFF, 0xFF, 0x56, 0x7F}, {"1234", "567"}},
        {{0xC5, 0xAF}, {"#510"}},
    };
    for (const auto& c : cases) {
        CPbxBasicDataType type;
        type.Create(nullptr, 50, 0);  // no table rows: list mode keeps the strings
        type.SetBaseType(243);
        type.AddValues(c.bytes.data(), static_cast<int>(c.bytes.size()), 0, false);
        EXPECT_EQ(c.strings, RowTexts(type));
    }
}

// The string "12" stops in front of the first 0xF3, and each 0xF3 then gives an empty string of
// its own, hence two empty rows before "45".
TEST(BasicDataType, DigitStringOpeningWithNibble15Ends)
{
    // 0xF3 ends its string in the high nibble without a low 15: the parse must
    // still consume it and end.
    const BYTE bytes[] = {0x12, 0xF3, 0xF3, 0x45, 0xFF};
    CPbxBasicDataType type;
    type.Create(nullptr, 50, 0);
    type.SetBaseType(243);
    type.AddValues(bytes, 5, 0, false);
    EXPECT_EQ((std::vector<std::string>{"12", "", "", "45"}), RowTexts(type));

    CString out;
    int remaining = 1;
    const BYTE lone = 0xF7;
    // The decoder returns how many bytes it used and lowers the remaining count by as many. A
    // result of 0 here would leave the caller's loop on the same byte for ever.
    EXPECT_EQ(1, CPbxBasicDataType::DecodeDigitString(&lone, out, remaining));
    EXPECT_EQ(0, remaining);
}

// Only the number behind a leading "*" is counted on, and the prefix is kept. B1 0F decodes to
// "*10", since its last nibble ends the string, and three more rows follow up to "*13".
TEST(BasicDataType, DigitStringsCountOnWithPrefix)
{
    const BYTE star10[] = {0xB1, 0x0F};
    const BYTE twenty[] = {0x20, 0xFF};
    CPbxBasicDataType starred;
    starred.Create(nullptr, 50, 0);
    starred.SetBaseType(243);
    starred.AddValues(star10, 2, 4, true);
    EXPECT_EQ((std::vector<std::string>{"*10", "*11", "*12", "*13"}), RowTexts(starred));
    CPbxBasicDataType plain;
    plain.Create(nullptr, 50, 0);
    plain.SetBaseType(243);
    plain.AddValues(twenty, 2, 4, true);
    EXPECT_EQ((std::vector<std::string>{"20", "21", "22", "23"}), RowTexts(plain));
}

// Strings end at a zero byte. Counting on starts from the last one, "7", and so needs it to be a
// number: "8" and "9" fill the list up to four rows.
TEST(BasicDataType, TextListsCountOnAndAppendAcrossRecords)
{
    const BYTE texts[] = {'a', 'b', 0, '7', 0};
    CPbxBasicDataType type(50, 244, texts, 5, 4);
    EXPECT_EQ((std::vector<std::string>{"ab", "7", "8", "9"}), RowTexts(type));
    EXPECT_EQ(CPbxDataTypeTextMap::ModeList, type.GetMode());

    const BYTE more[] = {5};
    CPbxBasicDataType bytes(50, 241, more, 1, 0);  // one row
    const BYTE second[] = {9};
    // The limit covers the whole map and not just this record: one row is there already, so 9 is
    // counted on to 17, nine rows that make ten in all.
    bytes.AddValues(second, 1, 10, true);          // counts on only up to ten rows
    EXPECT_EQ(10, bytes.GetCount(nullptr));
    EXPECT_EQ((std::vector<long>{5, 9, 10, 11, 12, 13, 14, 15, 16, 17}), RowValues(bytes));
}

// Counting on needs a last value to start from. With no bytes there is none, so the requested five
// rows do not appear, and the null pointer goes with length 0.
TEST(BasicDataType, EmptyRecordAsksForCountingOnButAddsNothing)
{
    CPbxBasicDataType type(50, 241, nullptr, 0, 5);
    EXPECT_EQ(0, type.GetCount(nullptr));
}

// In list mode the number passed to Format is a row index, so -1 and 2 fail for two rows. In table
// mode it is compared with the value each row holds. The mode follows from the type id: 22 is
// named by the value-text table and 50 is not.
TEST(TextMap, ListAndTableModes)
{
    CTextSourceScope texts;
    CPbxBasicDataType list;
    list.Create(nullptr, 50, 0);
    list.AddText("first");
    list.AddText("second");
    CString text;
    EXPECT_TRUE(list.Format(nullptr, text, 1, false));
    EXPECT_EQ(CString("second"), text);
    EXPECT_FALSE(list.Format(nullptr, text, -1, false));
    EXPECT_FALSE(list.Format(nullptr, text, 2, false));

    CPbxBasicDataType table;
    table.Create(nullptr, 22, 0);
    ASSERT_EQ(CPbxDataTypeTextMap::ModeTable, table.GetMode());
    CPbxDataTypeTextMap::CMapDataRow byteRow;
    byteRow.m_value.vt = VT_UI1;
    byteRow.m_value.bVal = 5;
    byteRow.m_textId = 1234;
    table.GetRows().Add(byteRow);
    // A VT_UI1 row is compared by its low byte only: 261 is 0x105, whose low byte is 5, so it
    // finds the same row as 5.
    for (long value : {5L, 261L}) {
        EXPECT_TRUE(table.Format(nullptr, text, value, false)) << value;
        EXPECT_EQ(Text(1234), text);
    }
    // A value without a row must leave the caller's text as it was.
    text = "kept";
    EXPECT_FALSE(table.Format(nullptr, text, 6, false));
    EXPECT_EQ(CString("kept"), text);
}

// Each text id becomes one row, chosen by position: index 1 gives text 701, and index 2 is past
// the end.
TEST(BasicDataType, TextIdListGivesLanguageTexts)
{
    CTextSourceScope texts;
    CPbxBasicDataType::CTextIdArray ids;
    ids.Add(700);
    ids.Add(701);
    CPbxBasicDataType type(60, 241, ids);
    CString text;
    EXPECT_EQ(2, type.GetCount(nullptr));
    EXPECT_TRUE(type.Format(nullptr, text, 1, false));
    EXPECT_EQ(Text(701), text);
    EXPECT_FALSE(type.Format(nullptr, text, 2, false));
}

// A zero byte with nothing before it makes an empty row, and that row is what makes "" valid here.
// A type without rows refuses even the empty text. The comparison respects case.
TEST(DataType, IsValidTextTakesTheFirstMatch)
{
    const BYTE texts[] = {'x', 0, 0, 'x', 0};
    CPbxBasicDataType type(50, 244, texts, 5, 0);  // "x", "", "x"
    EXPECT_TRUE(type.IsValidText(nullptr, "x"));
    EXPECT_TRUE(type.IsValidText(nullptr, ""));
    EXPECT_FALSE(type.IsValidText(nullptr, "X"));
    CPbxBasicDataType empty;
    EXPECT_FALSE(empty.IsValidText(nullptr, ""));
}

// Type 241 stands for all byte values, 0 to 255, so index and value are the same number.
TEST(DataTypeSet, InitAddsType241AsItsOwnBase)
{
    CPbxDataTypeSet set;
    EXPECT_TRUE(set.Init());
    const CPbxDataType* type = set.Find(241);
    ASSERT_NE(nullptr, type);
    EXPECT_EQ(241u, type->GetBaseType());
    EXPECT_EQ(256, type->GetCount(&set));
    EXPECT_EQ(241u, type->GetFundamentalType(&set));
    // Walks of the base chain end on a type that is its own base.
    EXPECT_EQ(17, type->ValueToIndex(&set, 17));
    EXPECT_EQ(17, type->IndexToValue(&set, 17));
}

// A chain that ends on a missing type gives 255, and so does an alias that is its own base. Type
// 241 is its own base too, but being fundamental it is the answer of the walk and not a loop.
TEST(DataTypeSet, FundamentalWalkEndsOnMissingOrLoopingTypes)
{
    CPbxDataTypeSet set;
    set.Init();
    set.AddPrimitiveType(225, 241);
    set.AddBasic(BasicOfCount(10, 3));
    set.AddPrimitiveType(226, 227);  // 227 is missing
    set.AddPrimitiveType(224, 224);  // an alias that is its own base
    EXPECT_EQ(241u, set.Find(225)->GetFundamentalType(&set));
    EXPECT_EQ(241u, set.Find(10)->GetFundamentalType(&set));
    EXPECT_EQ(255u, set.Find(226)->GetFundamentalType(&set));
    EXPECT_EQ(255u, set.Find(224)->GetFundamentalType(&set));
    // The looping alias still maps values, unchanged, so a bad base does not make this call fail
    // or hang.
    EXPECT_EQ(4, set.Find(224)->ValueToIndex(&set, 4));
}

TEST(DataTypeSet, FindPrefersTheItemPrivateType)
{
    CPbxDataTypeSet set;
    CPbxBasicDataType generic = BasicOfCount(19, 2);
    set.AddBasic(generic);
    EXPECT_EQ(2, set.Find(7, 19)->GetCount(&set));
    CPbxBasicDataType own = BasicOfCount(19, 5);
    // Gives the copy its item, 7, and keeps its rows. This must come before AddBasic, because type
    // and item together are the key under which the set files it.
    own.Create(&set, 19, 7);
    set.AddBasic(own);
    EXPECT_EQ(5, set.Find(7, 19)->GetCount(&set));
    EXPECT_EQ(2, set.Find(19)->GetCount(&set));
    // 255 and 100 are ids of no kind and give null. GetCount reports a missing type as -1, which
    // differs from the 0 of a type without rows.
    EXPECT_EQ(nullptr, set.Find(0, 255));
    EXPECT_EQ(nullptr, set.Find(0, 100));
    EXPECT_EQ(-1, set.GetCount(100));
    // (19, 0) and (19, 15) share a bucket; both are found.
    CPbxBasicDataType other = BasicOfCount(19, 4);
    other.Create(&set, 19, 15);
    set.AddBasic(other);
    EXPECT_EQ(4, set.Lookup(15, 19)->GetCount(&set));
    EXPECT_EQ(2, set.Lookup(0, 19)->GetCount(&set));
}

// AddBasic appends even when the key exists, so both elements remain stored and count, but the key
// leads to the one added last.
TEST(DataTypeSet, ReplacedKeysAnswerTheNewestElement)
{
    CPbxDataTypeSet set;
    set.AddBasic(BasicOfCount(5, 2));
    set.AddBasic(BasicOfCount(5, 6));
    EXPECT_EQ(2, set.GetBasicCount());
    EXPECT_EQ(6, set.GetCount(5));
}

TEST(DataTypeSet, MergeCopiesAndOverwritesGenericTypes)
{
    CPbxDataTypeSet source;
    source.AddBasic(BasicOfCount(5, 3));
    source.AddRestrict(CPbxRestrictDataType(150, 5, 0, 0, 1, 1));
    CPbxDataTypeSet target;
    ASSERT_TRUE(target.Merge(source));
    ASSERT_NE(nullptr, target.Find(150));
    ASSERT_NE(nullptr, target.Find(5));
    // The map visits 150 (bucket 3) before 5 (bucket 12): its first attach found no
    // base; the second merge overwrites and attaches it against the target's base.
    EXPECT_EQ(0, target.Find(150)->GetIndexCount(&target));
    ASSERT_TRUE(target.Merge(source));
    // The base has three values and 150 excludes the value 1, which leaves two indexes.
    EXPECT_EQ(2, target.Find(150)->GetIndexCount(&target));
    // Merge overwrites an element whose key is present, so merging twice leaves one basic type,
    // where a second AddBasic would have left two.
    EXPECT_EQ(1, target.GetBasicCount());
    EXPECT_EQ(3, target.GetCount(5));
}

// Merge reports success although nothing was taken over, so its result cannot be used to tell
// whether a type arrived. A copied set loses such a type in the same way.
TEST(DataTypeSet, MergeOfAnItemPrivateTypeWithoutGenericAddsNothing)
{
    CPbxDataTypeSet source;
    CPbxBasicDataType own = BasicOfCount(19, 5);
    own.Create(&source, 19, 7);
    source.AddBasic(own);
    CPbxDataTypeSet target;
    EXPECT_TRUE(target.Merge(source));
    EXPECT_EQ(nullptr, target.Find(19));
    CPbxDataTypeSet copy(source);
    EXPECT_EQ(0, copy.GetBasicCount());
}

// Attaching an alias of base 240 gives it the rows 0 and 1. Attach runs again on types that
// already have them, so it must not simply append: three calls would otherwise leave six rows.
TEST(PrimitiveDataType, TwoValuedAliasHoldsItsPairOnceHoweverOftenItIsAttached)
{
    CPbxDataTypeSet set;
    CPbxPrimitiveDataType alias(224, 240);
    for (int i = 0; i < 3; ++i)
        alias.Attach(&set);
    ASSERT_EQ(2, alias.GetRows().GetSize());
    EXPECT_EQ(0, V_I4(&alias.GetRows()[0].m_value));
    EXPECT_EQ(1, V_I4(&alias.GetRows()[1].m_value));

    // One log-in after another merges a batch whose type was attached already: the
    // set's own type keeps two rows.
    CPbxDataTypeSet downloads;
    for (int login = 0; login < 3; ++login) {
        CPbxDataTypeSet batch;
        CPbxPrimitiveDataType received(225, 240);
        // Attached before it is added, so the type carries its two rows into the batch, and the
        // merge meets them already filled.
        received.Attach(&batch);
        batch.AddPrimitive(received);
        downloads.Merge(batch);
    }
    const CPbxPrimitiveDataType* held = dynamic_cast<const CPbxPrimitiveDataType*>(downloads.Find(225));
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(2, held->GetRows().GetSize());
}

// Init is not called on either set, so 228 counts 256 values and prints 200 without type 241
// having been added that way. Over base 243 it shows texts 62532 and 62533 for 0 and 1.
TEST(PrimitiveDataType, Alias228CountsAndPrintsByItsBase)
{
    CTextSourceScope texts;
    CPbxDataTypeSet set;
    CPbxDataTypeSet batch;
    batch.AddPrimitive(CPbxPrimitiveDataType(228, 241));
    set.Merge(batch);
    CString text;
    EXPECT_EQ(256, set.GetCount(228));
    EXPECT_TRUE(set.Format(228, text, 200));
    EXPECT_EQ(CString("200"), text);

    CPbxDataTypeSet textual;
    CPbxDataTypeSet textBatch;
    textBatch.AddPrimitive(CPbxPrimitiveDataType(228, 243));
    textual.Merge(textBatch);
    CFakeFamilies families(0);
    textual.BuildItemTypes(&families);
    EXPECT_TRUE(textual.Format(228, text, 0));
    EXPECT_EQ(Text(62532), text);
    EXPECT_TRUE(textual.Format(228, text, 1));
    EXPECT_EQ(Text(62533), text);
}

// Value 12 under family 1 stays unresolved even though family 2 names all 26 values: a name from a
// family newer than the system's own is not borrowed.
TEST(DataTypeSet, BuildItemTypesTakesTheNewestFamilyThatNamesAValue)
{
    CTextSourceScope texts;
    struct { int family; int rows; long value; bool resolved; UINT textId; } cases[] = {
        {2, 26, 25, true, 277},   // family 2: all 26 countries
        {1, 26, 9, true, 63155},  // family 1: ten of them
        {1, 26, 12, false, 0},    // family 1 names no value 12
        {0, 2, 1, true, 203},     // family 0: "Customized"
    };
    for (const auto& c : cases) {
        CPbxDataTypeSet set;
        const BYTE first = 0;
        set.AddBasicType(19, 241, &first, 1, c.rows, true);
        CFakeFamilies families(c.family);
        set.BuildItemTypes(&families);
        const CPbxBasicDataType* type = dynamic_cast<const CPbxBasicDataType*>(set.Find(19));
        ASSERT_NE(nullptr, type);
        // The rows count on from 0, so a value is also the index of its row. Each case needs more
        // rows than its value.
        const DWORD id = type->GetRows().GetData()[c.value].m_textId;
        if (c.resolved)
            EXPECT_EQ(c.textId, id) << c.family << "/" << c.value;
        else
            EXPECT_EQ(CPbxDataTypeTextMap::kUnresolved, id) << c.family << "/" << c.value;
    }
}

// The key functions (type 68) are named by the value-text table when the system sends
// their values, and by the system's own texts when it sends a list of texts: those
// must not give way to the table, whose values text rows do not hold.
TEST(DataTypeSet, ATypeTheTableNamesShowsTheTextsTheSystemSent)
{
    CTextSourceScope texts;
    const BYTE values[] = {0};
    const BYTE names[] = {'N', 'o', 'n', 'e', 0, 'R', 'e', 'd', 'i', 'a', 'l', 0, 'D', 'T', 'M', 'F', 0};
    // The first record holds numbers, so the type works as a table and value 17 is looked up
    // there. The other two send their own strings, so the type must become a list in which 0 and 2
    // are positions: "None" and "DTMF".
    struct {
        CTI_CFG_DATA_TYPE base;
        const BYTE* record;
        int length, count;
        long value;
        std::string shown;
        CPbxDataTypeTextMap::EMode mode;
    } cases[] = {
        {241, values, 1, 64, 17, "#226", CPbxDataTypeTextMap::ModeTable},  // "HF answerback on/off"
        {244, names, sizeof(names), 3, 2, "DTMF", CPbxDataTypeTextMap::ModeList},
        {244, names, sizeof(names), 3, 0, "None", CPbxDataTypeTextMap::ModeList},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        CPbxDataTypeSet set;
        set.AddBasicType(68, c.base, c.record, c.length, c.count, true);
        CFakeFamilies families(0);
        // Names are resolved first and Init runs afterwards, so the mode chosen here must survive
        // Init.
        set.BuildItemTypes(&families);
        set.Init();
        const CPbxBasicDataType* type = dynamic_cast<const CPbxBasicDataType*>(set.Find(68));
        ASSERT_NE(nullptr, type);
        EXPECT_EQ(c.mode, type->GetMode());
        CString text;
        EXPECT_TRUE(set.Format(68, text, c.value)) << c.value;
        EXPECT_EQ(c.shown, std::string(text));
    }
}

TEST(DataTypeSet, BuildItemTypesLeavesTypesOfOtherFamiliesUnresolved)
{
    CPbxDataTypeSet set;
    const BYTE first = 0;
    set.AddBasicType(89, 241, &first, 1, 3, true);  // only family 1 names type 89
    CFakeFamilies families(0);
    set.BuildItemTypes(&families);
    const CPbxBasicDataType* type = dynamic_cast<const CPbxBasicDataType*>(set.Find(89));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CPbxDataTypeTextMap::kUnresolved, type->GetRows().GetData()[i].m_textId);
}

// Excluding 1 and 3 from 0 to 4 leaves 0, 2 and 4 at the indexes 0, 1 and 2. GetCount still gives
// the five values of the base, while GetIndexCount gives the three that remain. Excluded and
// out-of-range inputs both map to -1.
TEST(RestrictDataType, ExcludedValuesLeaveTheIndexMaps)
{
    CTextSourceScope texts;
    CPbxDataTypeSet set;
    const BYTE first = 0;
    set.AddBasicType(10, 241, &first, 1, 5, true);
    CPbxRestrictDataType restricted(150, 10, 0, 0);
    restricted.AddExcluded(1);
    restricted.AddExcluded(3);
    set.AddRestrict(restricted);
    // The index maps are filled when the type is attached to its base, so this has to follow both
    // the base and the restriction.
    set.BuildItemTypes(nullptr);
    const CPbxDataType* type = set.Find(150);
    EXPECT_EQ(5, type->GetCount(&set));
    EXPECT_EQ(3, type->GetIndexCount(&set));
    const long valueToIndex[] = {0, -1, 1, -1, 2};
    for (long v = 0; v < 5; ++v)
        EXPECT_EQ(valueToIndex[v], type->ValueToIndex(&set, v)) << v;
    const long indexToValue[] = {0, 2, 4};
    for (long i = 0; i < 3; ++i)
        EXPECT_EQ(indexToValue[i], type->IndexToValue(&set, i)) << i;
    EXPECT_EQ(-1, type->IndexToValue(&set, 3));
    EXPECT_EQ(-1, type->ValueToIndex(&set, 5));
    CString text;
    // The last argument says that the number is an index: index 2 is the value 4. With false it
    // would be taken as the value 2.
    EXPECT_TRUE(type->Format(&set, text, 2, true));
    EXPECT_EQ(CString("4"), text);
}

// A value must pass every restriction on the way down: 151 refuses 4 itself and 1 through its base
// 150.
TEST(RestrictDataType, ChainsRejectEitherExclusionAndMissingBasesAcceptAll)
{
    CPbxDataTypeSet set;
    set.AddBasic(BasicOfCount(10, 6));
    set.AddRestrict(CPbxRestrictDataType(150, 10, 0, 0, 1, 1));
    set.AddRestrict(CPbxRestrictDataType(151, 150, 0, 0, 4, 1));
    set.AddRestrict(CPbxRestrictDataType(152, 99, 0, 0, 2, 1));
    CString text;
    EXPECT_FALSE(set.Format(151, text, 1));
    EXPECT_FALSE(set.Format(151, text, 4));
    EXPECT_TRUE(set.Format(151, text, 3));
    text = "unchanged";
    // With base 99 missing there is nothing to print with, so Format answers true and leaves the
    // text alone. The type's own exclusion of 2 still holds.
    EXPECT_TRUE(set.Format(152, text, 7));
    EXPECT_EQ(CString("unchanged"), text);
    EXPECT_FALSE(set.Format(152, text, 2));

    // An exclusion range is a first value and a length: 10 and 3 expand to 10, 11 and 12.
    CPbxRestrictDataType range(160, 10, 0, 0, 10, 3);
    CBaseIntArray excluded;
    range.GetExcluded(excluded);
    ASSERT_EQ(3, excluded.GetSize());
    EXPECT_EQ(10, excluded[0]);
    EXPECT_EQ(12, excluded[2]);
}

// The point is that these calls return at all; the result of Format is left unchecked on purpose.
// A type that is its own base has no countable values and gives -1.
TEST(RestrictDataType, TypesThatReferToEachOtherEnd)
{
    CPbxDataTypeSet set;
    set.AddRestrict(CPbxRestrictDataType(150, 151, 0, 0));
    set.AddRestrict(CPbxRestrictDataType(151, 150, 0, 0));
    set.AddRestrict(CPbxRestrictDataType(152, 152, 0, 0));
    set.BuildItemTypes(nullptr);
    CString text;
    set.Format(150, text, 1);
    EXPECT_EQ(-1, set.GetCount(152));
}

TEST(HybridDataType, MembersFollowOneAnother)
{
    CTextSourceScope texts;
    CPbxDataTypeSet set;
    set.AddBasic(BasicOfCount(10, 3));
    set.AddBasic(BasicOfCount(11, 4));
    CPbxDataTypeIdArray members(10);
    members.Add(11);
    CPbxHybridDataType hybrid(130, members, true);
    set.AddHybrid(hybrid);
    EXPECT_EQ(0, hybrid.GetMemberTypes().GetSize());  // adding empties the caller's list
    const CPbxDataType* type = set.Find(130);
    EXPECT_EQ(7, type->GetCount(&set));
    // The members' values are laid end to end: type 10 takes 0 to 2 and type 11 takes 3 to 6.
    // Hybrid value 3 is therefore value 0 of type 11, and that is what gets printed.
    EXPECT_EQ(11u, type->GetValueType(&set, 3, false));
    CString text;
    EXPECT_TRUE(type->Format(&set, text, 3, false));
    EXPECT_EQ(CString("0"), text);
    EXPECT_FALSE(type->Format(&set, text, 7, false));
    // A hybrid reports a value past its end as 255, not as the -1 that a restricted type gives.
    EXPECT_EQ(255, type->ValueToIndex(&set, 7));
    EXPECT_EQ(255u, type->GetValueType(&set, 7, false));
}

TEST(HybridDataType, RestrictedMemberMapsIndexesAndRefusesExcludedValues)
{
    CPbxDataTypeSet set;
    set.AddBasic(BasicOfCount(10, 3));
    set.AddBasic(BasicOfCount(11, 5));
    set.AddRestrict(CPbxRestrictDataType(150, 11, 0, 0, 0, 1));
    CPbxDataTypeIdArray members(10, CPbxDataTypeIdArray(150), CPbxDataTypeIdArray());
    CPbxHybridDataType hybrid(130, members, false);
    set.AddHybrid(hybrid);
    set.BuildItemTypes(nullptr);
    const CPbxDataType* type = set.Find(130);
    // Type 10 fills the indexes 0 to 2. Index 3 is the first one of member 150, whose value 0 is
    // excluded, so it stands for member value 1 and hybrid value 3 + 1 = 4.
    EXPECT_EQ(4, type->IndexToValue(&set, 3));
    EXPECT_EQ(3, type->ValueToIndex(&set, 4));
    // Value 3 is the restricted member's excluded value 0: it has no index, and must
    // not land on the last index of the member before it.
    EXPECT_EQ(255, type->ValueToIndex(&set, 3));
}

TEST(DataTypeSet, ThreeDigitRuleForTypes129And210)
{
    CPbxDataTypeSet set;
    set.Init();
    set.AddPrimitiveType(240, 240);
    set.AddRestrict(CPbxRestrictDataType(210, 241, 1, 0));
    set.BuildItemTypes(nullptr);
    // The type's format is applied straight to a text and rewrites it in place; no value is looked
    // up.
    CString text = "7";
    set.Find(210)->GetFormat().FormatValue(text);
    EXPECT_EQ(CString("007"), text);
}

namespace {

// Writes the source to memory and reads it back into the target, which must be of the same class
// because Serialize stores no type of its own here.
template <class T>
void RoundTrip(T& source, T& target)
{
    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        source.Serialize(store);
        // CArchive buffers its output, so it is closed before the file is read; otherwise the end
        // of the data could be missing.
        store.Close();
    }
    // Writing leaves the file position at the end, and loading has to start from the beginning.
    file.SeekToBegin();
    CArchive load(&file, CArchive::load);
    target.Serialize(load);
    load.Close();
}

} // namespace

TEST(DataTypeArchive, KindsStoreTheirOwnFields)
{
    CPbxRestrictDataType restricted(150, 10, 1, 20, 3, 2);
    CPbxRestrictDataType restrictedCopy;
    RoundTrip(restricted, restrictedCopy);
    EXPECT_EQ(150u, restrictedCopy.GetId());
    EXPECT_EQ(10u, restrictedCopy.GetBaseType());
    EXPECT_EQ(20, restrictedCopy.GetMaxCount());
    // The exclusion starts at 3 and covers two values. Asking for 4 proves that the length was
    // stored as well as the first value.
    EXPECT_TRUE(restrictedCopy.IsExcluded(4));

    CPbxDataTypeIdArray members(10);
    members.Add(11);
    CPbxHybridDataType hybrid(130, members, true);
    CPbxHybridDataType hybridCopy;
    RoundTrip(hybrid, hybridCopy);
    EXPECT_TRUE(hybridCopy.GetOption());
    EXPECT_EQ(2, hybridCopy.GetMemberTypes().GetSize());

    CPbxBasicDataType table = BasicOfCount(22, 3);
    // Text ids are not archived: the one set here comes back as kUnresolved, so a loaded type
    // needs its names resolved again. The rows and the table mode do survive.
    table.GetRows().ElementAt(0).m_textId = 62516;
    CPbxBasicDataType tableCopy;
    RoundTrip(table, tableCopy);
    ASSERT_EQ(3, tableCopy.GetCount(nullptr));
    EXPECT_EQ(CPbxDataTypeTextMap::ModeTable, tableCopy.GetMode());
    EXPECT_EQ(CPbxDataTypeTextMap::kUnresolved, tableCopy.GetRows().GetData()[0].m_textId);
}
