// Code-page conversions.
#include <gtest/gtest.h>
#include "WideText.h"
#include "tolbak/International.h"
#include "tolbak/WStr.h"
#include <stdlib.h>
#include <string>

namespace {

TEST(International, Latin1IsCodePage1252)
{
    CWStr text;
    // Byte 0x80 tells the code pages apart: in 1252 it is the euro sign, while in ISO 8859-1 it is
    // a control character.
    ASSERT_TRUE(CInternational::Latin1ToUnicode(text, "\x80", 1));
    EXPECT_EQ(u"\u20AC", S(text));
    EXPECT_EQ(1, text.Copy("\x80x", 2));
    EXPECT_EQ(u"\u20ACx", S(text));
}

TEST(International, Counts)
{
    // This count leaves out the terminating zero, while the functions below include it: an empty
    // text gives 0 here and 1 there, and "abc" gives 4.
    EXPECT_EQ(0, CInternational::CPToUnicodeCount(CP_ACP, ""));
    EXPECT_EQ(1, CInternational::AnsiToUnicodeCount(""));
    EXPECT_EQ(4, CInternational::AnsiToUnicodeCount("abc"));
    EXPECT_EQ(4, CInternational::UnicodeToAnsiCount(U(u"abc")));
    EXPECT_EQ(4, CInternational::StringToLatin1Count("abc"));
}

TEST(International, UnrepresentableTextStillConverts)
{
    CString text;
    // The middle character has no equivalent in the code page used here and becomes a single
    // substitute. Its value is left unchecked; only the length and the neighbours matter.
    EXPECT_TRUE(CInternational::UnicodeToAnsi(text, U(u"a\u4E00b")));
    EXPECT_EQ(3, text.GetLength());
    EXPECT_EQ('a', text[0]);
    EXPECT_EQ('b', text[2]);
}

TEST(International, StringToLatin1StorageEndsWithTwoZeros)
{
    CMemoryStorage storage;
    ASSERT_TRUE(CInternational::StringToLatin1(storage, "abc"));
    // Three characters and two zeros make five bytes. The comparison uses memcmp because a string
    // comparison would stop at the first zero.
    ASSERT_EQ(5u, storage.GetStorageSize());
    EXPECT_EQ(0, memcmp(storage.GetAllocation(), "abc\0\0", 5));
}

TEST(International, EightBitTargetsStayInsideTheirSize)
{
    char buffer[8];
    memset(buffer, '#', sizeof buffer);
    // The size of 4 includes the terminator, so three characters fit. The text is cut and the call
    // still reports success; buffer[4] is the first byte beyond the target and must keep its
    // filler.
    EXPECT_TRUE(CInternational::StringToLatin1(buffer, 4, "abcdefg"));
    EXPECT_STREQ("abc", buffer);
    EXPECT_EQ('#', buffer[4]);
    memset(buffer, '#', sizeof buffer);
    EXPECT_TRUE(CInternational::StringToShiftJis(buffer, 4, "xy"));
    EXPECT_STREQ("xy", buffer);
    EXPECT_EQ('#', buffer[4]);
}

TEST(International, ShiftJisEndsWhereTheConversionEnds)
{
    CWStr text;
    // Two double-byte characters: four bytes give two units.
    ASSERT_TRUE(CInternational::ShiftJisToUnicode(text, "\x82\xa0\x82\xa2", 4));
    EXPECT_EQ(u"\u3042\u3044", S(text));
    // A longer conversion first leaves text in the shared buffer; a shorter one must not show it.
    ASSERT_TRUE(CInternational::ShiftJisToUnicode(text, "abcdef", 6));
    ASSERT_TRUE(CInternational::ShiftJisToUnicode(text, "x", 1));
    EXPECT_EQ(u"x", S(text));
    // The given length includes the terminator, which must not become an extra character of the
    // text.
    ASSERT_TRUE(CInternational::ShiftJisToUnicode(text, "x", 2));   // length counting the zero
    EXPECT_EQ(u"x", S(text));
    // Empty input is a success, not a failure, and has to clear the "x" left by the previous call.
    ASSERT_TRUE(CInternational::ShiftJisToUnicode(text, "", 0));
    EXPECT_TRUE(text.IsEmpty());
    CString narrow;
    ASSERT_TRUE(CInternational::ShiftJisToString(narrow, "abc", 3));
    EXPECT_STREQ("abc", narrow);
}

TEST(International, WorkBuffersAreReused)
{
    CWStr text;
    CInternational::Latin1ToUnicode(text, "a longer text first", 19);
    // Remembers the shared work buffer after the longer conversion. The shorter one fits into it,
    // so the pointer must stay the same and nothing of the longer text may remain in the result.
    unsigned short* buffer = CInternational::m_pwch;
    CInternational::Latin1ToUnicode(text, "short", 5);
    EXPECT_EQ(buffer, CInternational::m_pwch);
    EXPECT_EQ(u"short", S(text));
}

TEST(International, RoundTripsThroughCodePages)
{
    CString oem;
    // Plain ASCII letters have the same codes in the usual OEM code pages, so the result does not
    // depend on the system's setting.
    ASSERT_TRUE(CInternational::UnicodeToOEM(oem, U(u"plain")));
    CWStr back;
    back.SetOEM(oem);
    EXPECT_EQ(u"plain", S(back));
    unsigned short wide[8];
    // The size counts 16-bit units, not bytes: 8 is the array length, and "abc" with its zero
    // needs 4.
    ASSERT_TRUE(CInternational::AnsiToUnicode(wide, 8, "abc"));
    EXPECT_EQ(u"abc", std::u16string((const char16_t*)wide));
    char narrow[8];
    // The reverse of the euro conversion tested first: U+20AC must return to the single byte 0x80.
    ASSERT_TRUE(CInternational::UnicodeToLatin1(narrow, 8, U(u"\u20AC")));
    EXPECT_STREQ("\x80", narrow);
    CString latin;
    ASSERT_TRUE(CInternational::Latin1ToString(latin, "abc", 3));
    EXPECT_STREQ("abc", latin);
    // The duplicating functions hand over a buffer that the caller owns and releases with free,
    // not delete.
    unsigned short* dup = CInternational::ToUnicodeDup_("dup");
    EXPECT_EQ(u"dup", std::u16string((const char16_t*)dup));
    free(dup);
    char* copy = CInternational::UnicodeToAnsiDup_("copy");
    EXPECT_STREQ("copy", copy);
    free(copy);
}

} // namespace
