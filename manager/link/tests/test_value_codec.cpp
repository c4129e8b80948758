// Cell values on the link: storage types, the byte forms of values and the
// reading of cells back into rows.
#include "LinkValueCodec.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Returns the value's own bytes: EncodeValue adds no cell terminator, so a test that reads them
// back appends one.
Bytes Encode(const CLinkValueCodec& codec, int type, int storage, const COleVariant& value) {
    CByteArray out;
    codec.EncodeValue(out, type, storage, value);
    return Bytes(out.GetData(), out.GetData() + out.GetSize());
}

COleVariant Text(const char* s) { return COleVariant(s); }

COleVariant Number(long n) {
    COleVariant v;
    V_VT(&v) = VT_I4;
    V_I4(&v) = n;
    return v;
}

// The placeholder makes a value of another type fail the comparison, instead of having its union
// read as a BSTR.
CString TextOf(const COleVariant& v) { return V_VT(&v) == VT_BSTR ? CString(V_BSTR(&v)) : CString("<not text>"); }

TEST(LinkValueCodec, StorageTypeFollowsKindsAndBases) {
    CLinkValueCodec codec;
    codec.SetValueCount(5, 300);
    codec.SetBaseType(150, 244);
    codec.SetBaseType(225, 150);  // alias of a restricted type
    EXPECT_EQ(243, codec.GetStorageType(243));
    // Types 4 and 5 are of the same kind and differ only in their counts: 4 has the default of 1
    // and gets one byte, 5 has 300 and gets two.
    EXPECT_EQ(241, codec.GetStorageType(4));
    EXPECT_EQ(242, codec.GetStorageType(5));  // a basic type with 300 values
    EXPECT_EQ(244, codec.GetStorageType(150));
    EXPECT_EQ(244, codec.GetStorageType(225));
    EXPECT_EQ(241, codec.GetStorageType(100));  // no known kind
    codec.SetBaseType(151, 152);
    codec.SetBaseType(152, 151);  // a loop of bases ends
    EXPECT_EQ(241, codec.GetStorageType(151));
}

TEST(LinkValueCodec, ValuesAreWrittenInTheirStorageForms) {
    CLinkValueCodec codec;
    // Five digits with one decimal leave 5 - 1 - 1 = 3 for the whole part, so "12.5" becomes 012,
    // 5 and the closing digit 1, packed as 01 25 1F and ended by FF.
    codec.SetValueCount(160, 5);
    codec.SetOption(160, 1);
    COleVariant null;
    V_VT(&null) = VT_NULL;
    // In "12#" the # packs as 12 and the unpaired half byte is filled with 15, giving 12 CF before
    // the closing FF. A null takes the form of its storage's terminator, hence two bytes in 242.
    struct Case { const char* name; int type; int storage; COleVariant value; Bytes expected; } cases[] = {
        {"packed digits", 243, 243, Text("12#"), {0x12, 0xCF, 0xFF}},
        {"empty packed digits", 243, 243, Text(""), {0xFF}},
        {"text", 244, 244, Text("AB"), {'A', 'B', 0}},
        {"empty text stays empty", 244, 244, Text(""), {0}},
        {"two-digit fields", 247, 247, Text("0930"), {9, 30}},
        {"odd last digit dropped", 246, 246, Text("123"), {12}},
        {"fixed point", 160, 252, Text("12.5"), {0x01, 0x25, 0x1F, 0xFF}},
        {"number in one byte", 241, 241, Number(0x1234), {0x34}},
        {"number in two bytes", 242, 242, Number(0x1234), {0x34, 0x12}},
        {"null in two bytes", 242, 242, null, {0xFF, 0xFF}},
        {"text in a numeric storage", 241, 241, Text("7"), {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Encode(codec, c.type, c.storage, c.value)) << c.name;
}

TEST(LinkValueCodec, DigitsAndFixedPointReadBack) {
    CString text;
    // Half byte 11 is the star, and the returned 2 includes the closing 0xFF.
    const BYTE star[] = {0x1B, 0xFF};
    EXPECT_EQ(2, CLinkValueCodec::DecodeDigits(star, 2, text));
    EXPECT_STREQ("1*", text);
    const BYTE open[] = {0x12, 0x34};
    EXPECT_EQ(0, CLinkValueCodec::DecodeDigits(open, 2, text));  // no closing byte within the data

    CLinkValueCodec codec;
    // The inputs hold packed digits, their closing 0xFF and then the cell's terminator. In the
    // second, the digits 012502 end in 2, so they split into 012 and 50; dropping the zero leaves
    // 12.5.
    struct Case { Bytes bytes; const char* expected; } cases[] = {
        {{0x01, 0x25, 0x1F, 0xFF, 0xFF}, "12.5"},
        {{0x01, 0x25, 0x02, 0xFF, 0xFF}, "12.5"},  // trailing zeros of the fraction go
        {{0x12, 0x0F, 0xFF, 0xFF}, "12."},          // no decimals: the separator ends the text
    };
    for (const Case& c : cases) {
        std::vector<CLinkCell> cells;
        DWORD row = 0;
        codec.DecodeCells(c.bytes.data(), (int)c.bytes.size(), 252, 255, 252, &row, cells);
        ASSERT_EQ(1u, cells.size());
        EXPECT_STREQ(c.expected, TextOf(cells[0].value));
    }
}

// An amount written and read back keeps its value: the decimals it holds beyond its
// type's are cut, never moved into the whole part.
TEST(LinkValueCodec, FixedPointAmountsKeepTheirValueThroughTheLink) {
    CLinkValueCodec codec;
    codec.SetValueCount(168, 10);  // the call charge accounts' amounts: no decimals
    codec.SetOption(168, 0);
    codec.SetValueCount(203, 10);  // three decimals
    codec.SetOption(203, 3);
    struct Case { int type; const char* written; const char* read; } cases[] = {
        {168, "60.00", "60."},
        {168, "49.12", "49."},
        {168, "60", "60."},
        {168, "60.", "60."},
        {203, "0.01", "0.01"},
        {203, "12.3456", "12.345"},
        {203, "7", "7.0"},
    };
    for (const Case& c : cases) {
        // "0.01" of type 203 becomes 000000, 010 and 3, ten digits in all; reading splits off
        // three decimals and drops the trailing zero. "7" reads as "7.0" because the trimming
        // leaves one decimal.
        Bytes bytes = Encode(codec, c.type, 252, Text(c.written));
        bytes.push_back(0xFF);  // the end of the item's cells
        std::vector<CLinkCell> cells;
        DWORD row = 0;
        codec.DecodeCells(bytes.data(), (int)bytes.size(), c.type, 255, 252, &row, cells);
        ASSERT_EQ(1u, cells.size()) << c.written;
        EXPECT_STREQ(c.read, TextOf(cells[0].value)) << c.written;
    }
}

TEST(LinkValueCodec, EmptyByteIsNullOnlyInASingleColumnItem) {
    CLinkValueCodec codec;
    codec.SetValueCount(10, 2);  // a column type of two columns
    // FF FF is an empty cell and its terminator, 05 FF the number 5 and its terminator. Without a
    // column type each cell is a row of its own, so row ends at 2.
    const Bytes single = {0xFF, 0xFF, 0x05, 0xFF};
    std::vector<CLinkCell> cells;
    DWORD row = 0;
    codec.DecodeCells(single.data(), (int)single.size(), 4, 255, 241, &row, cells);
    ASSERT_EQ(2u, cells.size());
    EXPECT_EQ(VT_NULL, V_VT(&cells[0].value));
    EXPECT_EQ(5, V_I4(&cells[1].value));
    EXPECT_EQ(1u, cells[1].row);
    EXPECT_EQ(2u, row);

    // The same first byte is now the number 255. The last FF is the extra terminator that closes a
    // row when the item has a column type.
    const Bytes twoColumns = {0xFF, 0xFF, 0x07, 0xFF, 0xFF};
    cells.clear();
    row = 0;
    codec.DecodeCells(twoColumns.data(), (int)twoColumns.size(), 4, 10, 241, &row, cells);
    ASSERT_EQ(2u, cells.size());
    EXPECT_EQ(255, V_I4(&cells[0].value));
    EXPECT_EQ(0u, cells[0].column);
    EXPECT_EQ(7, V_I4(&cells[1].value));
    EXPECT_EQ(1u, cells[1].column);
}

TEST(LinkValueCodec, ListsTextsAndFieldsReadBack) {
    CLinkValueCodec codec;
    std::vector<CLinkCell> cells;
    DWORD row = 0;
    // Type 150 is of the restricted kind, so the bytes up to 0xFF form one list and not three
    // cells.
    const Bytes list = {1, 2, 3, 0xFF};
    codec.DecodeCells(list.data(), (int)list.size(), 150, 255, 241, &row, cells);
    ASSERT_EQ(1u, cells.size());
    EXPECT_EQ(VT_ARRAY | VT_I4, V_VT(&cells[0].value));

    cells.clear();
    // Two zero-ended texts make an array; a single one would come back as plain text.
    const Bytes texts = {'A', 0, 'B', 'C', 0, 0xFF};
    codec.DecodeCells(texts.data(), (int)texts.size(), 244, 255, 244, &row, cells);
    ASSERT_EQ(1u, cells.size());
    EXPECT_EQ(VT_ARRAY | VT_BSTR, V_VT(&cells[0].value));

    cells.clear();
    const Bytes time = {9, 30, 0xFF, 0xFF};  // a value, then an empty value
    codec.DecodeCells(time.data(), (int)time.size(), 247, 255, 247, &row, cells);
    ASSERT_EQ(2u, cells.size());
    EXPECT_STREQ("0930", TextOf(cells[0].value));
    EXPECT_STREQ("", TextOf(cells[1].value));
}

TEST(LinkValueCodec, ReadingStopsAtTheEndOfTheData) {
    CLinkValueCodec codec;
    std::vector<CLinkCell> cells;
    DWORD row = 0;
    // A value cut short adds no cell and raises no error, so the caller just sees fewer cells.
    const Bytes cut = {'A', 'B'};  // a text without its end
    codec.DecodeCells(cut.data(), (int)cut.size(), 244, 255, 244, &row, cells);
    EXPECT_TRUE(cells.empty());
    const Bytes half = {0x34};  // half of a two-byte value
    codec.DecodeCells(half.data(), (int)half.size(), 4, 255, 242, &row, cells);
    EXPECT_TRUE(cells.empty());
}

}  // namespace
