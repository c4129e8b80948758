// The typing and pasting checks of bound edits, as functions of text and caret.
#include <gtest/gtest.h>
#include "EditText.h"

using namespace EditText;

// FindRejected returns the zero-based index of the first character the set refuses, or -1 when all
// pass. For SetDialString the place matters as well as the character: "*123" passes, but "1*23" is
// rejected at 1 and "12#3" at 2, while SetDialDigits takes both signs anywhere.
TEST(EditTextChars, SetsAcceptAndRejectByPosition)
{
    const struct {
        ECharSet set;
        const char* text;
        int rejected;
    } cases[] = {
        {SetDigits, "0123456789", -1},
        {SetDigits, "12a45", 2},
        {SetDigits, " 1", 0},
        {SetDialDigits, "#12*", -1},
        {SetDialDigits, "1-2", 1},
        {SetDialString, "*123", -1},
        {SetDialString, "#9", -1},
        {SetDialString, "1*23", 1},
        {SetDialString, "12#3", 2},
        {SetNameChars, "Ann $5 \xA3\x80", -1},
        {SetNameChars, "Ann!", 3},
        {SetNameChars, "Ann_", 3},
        {SetAlphanumeric, "Room 12", -1},
        {SetAlphanumeric, "Room$", 4},
        {SetAlphanumeric, "\xA3", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rejected, FindRejected(c.text, c.set)) << c.text;
    // An empty text holds no character to reject, so it passes here. Refusing empty input is left
    // to CutAccepts.
    EXPECT_TRUE(CheckChars("", SetNameChars));
}

// The whole text must be digits, so a sign, a leading space or a trailing letter fails the parse
// instead of ending it early. Leading zeros are allowed: "007" gives 7. The twenty-digit row must
// fail, not wrap round into the range.
TEST(EditTextNumbers, OnlyWholeDigitTextsInRangeAreNumbers)
{
    const struct {
        const char* text;
        long high;
        bool number;
        long value;
    } cases[] = {
        {"0", 255, true, 0},       {"255", 255, true, 255},      {"256", 255, false, 0},
        {"65535", 65535, true, 65535}, {"65536", 65535, false, 0}, {"12x", 65535, false, 0},
        {"abc", 65535, false, 0},  {"", 65535, false, 0},        {"-1", 65535, false, 0},
        {" 12", 65535, false, 0},  {"99999999999999999999", 0x7FFFFFFF, false, 0},
        {"007", 255, true, 7},
    };
    for (const auto& c : cases) {
        long value = -1;
        EXPECT_EQ(c.number, ParseNumber(c.text, 0, c.high, value)) << c.text;
        // The value is compared only after a successful parse, so these rows promise nothing about
        // its content after a failure.
        if (c.number) {
            EXPECT_EQ(c.value, value) << c.text;
        }
    }
}

TEST(EditTextCut, CutsBeforeTheFirstRejectedCharacter)
{
    const struct {
        ECharSet set;
        const char* window;
        // The comparison with the last text comes after trimming: "34 " becomes "34", equals the
        // last text and is not scanned.
        const char* last;
        const char* text;
        bool scanned;
        // Set only when a rejected character shortened the text. Trimming " 34 " to "34" leaves it
        // false.
        bool cut;
        // The result when CutAccepts gets true as its third argument. It needs a scanned, uncut
        // text, so the unscanned "34 " gives false although its characters are valid.
        bool plainAccepts;
    } cases[] = {
        // A letter typed after 12 is removed with one beep.
        {SetDigits, "12a", "12", "12", true, true, false},
        // A pasted 12a45 is cut to 12; the cut text holds only digits.
        {SetDigits, "12a45", "", "12", true, true, false},
        {SetDialString, "1*23", "", "1", true, true, false},
        {SetDialString, "*23", "", "*23", true, false, true},
        {SetDialDigits, "#12*", "", "#12*", true, false, true},
        // White space around the text is not part of it.
        {SetDigits, " 34 ", "", "34", true, false, true},
        // The same text as this edit's last one is not scanned again.
        {SetDigits, "34 ", "34", "34", false, false, false},
        // An empty text: refused by digits and dial strings, taken by dial digits.
        {SetDigits, "", "5", "", true, false, false},
        {SetDialString, "", "5", "", true, false, false},
        {SetDialDigits, "", "5", "", true, false, true},
        {SetDigits, "a", "", "", true, true, false},
    };
    for (const auto& c : cases) {
        const CCut cut = Cut(c.window, c.set, c.last);
        EXPECT_STREQ(c.text, cut.text) << c.window;
        EXPECT_EQ(c.scanned, cut.scanned) << c.window;
        EXPECT_EQ(c.cut, cut.cut) << c.window;
        EXPECT_EQ(c.plainAccepts, CutAccepts(cut, c.set, true)) << c.window;
        // With false as the third argument every row is accepted, even the cut, empty and
        // unscanned ones.
        EXPECT_TRUE(CutAccepts(cut, c.set, false)) << c.window;
    }
}

TEST(EditTextDecimal, TypingKeepsTheDigitsTheTypeAllows)
{
    // The 6 counts the point too: 3 + 1 + 2.
    const CLimits six2 = CLimits::Text(6, 2);  // three integer digits, two decimals
    const struct {
        const char* text;
        // The caret stands behind the character just typed, and that character is the one removed.
        // In "1234.45" with caret 4 the character at index 3 goes, leaving "123.45" and caret 3.
        // At caret 0 nothing stands before it, so the first character goes and the caret stays.
        int caret;
        const char* after;
        int caretAfter;
        // A surplus digit is taken out silently and the remaining text is accepted. A wrong
        // character is taken out too, but with a beep and a refusal, so the corrected text alone
        // does not tell the two apart.
        bool beep;
        bool accepted;
    } cases[] = {
        {"123.45", 6, "123.45", 6, false, true},
        {"1234.45", 4, "123.45", 3, false, true},   // a fourth integer digit
        {"123.456", 7, "123.45", 6, false, true},   // a third decimal
        {"1234", 4, "123", 3, false, true},
        {"12a", 3, "12", 2, true, false},
        {"1.2.", 4, "1.2", 3, true, false},         // a second point
        {"9123", 0, "123", 0, false, true},         // caret at the start: the first character
        {"", 0, "", 0, false, true},
    };
    for (const auto& c : cases) {
        const CDecimal result = FilterDecimal(c.text, c.caret, six2);
        EXPECT_STREQ(c.after, result.text) << c.text;
        EXPECT_EQ(c.caretAfter, result.caret) << c.text;
        EXPECT_EQ(c.beep, result.beep) << c.text;
        EXPECT_EQ(c.accepted, result.accepted) << c.text;
    }
    // Without a restricted type only the characters are checked.
    EXPECT_STREQ("123456.789", FilterDecimal("123456.789", 3, CLimits::Of(CLimits::NotCached)).text);
}

// The two kinds of limit react differently: a number above its maximum is refused but left as
// typed, while a text that is too long is accepted after being cut, "abcdef" to "abcd". An empty
// text passes a number limit, although ParseNumber refuses one.
TEST(EditTextRange, NumbersWithinTheirFundamentalTypeAndTextsWithinTheirCount)
{
    // A number out of range is refused silently; a character that is no digit beeps.
    const struct {
        CLimits limits;
        const char* text;
        bool accepted;
        const char* after;
        bool beep;
    } cases[] = {
        {CLimits::NumberUpTo(65535), "65535", true, "65535", false},
        {CLimits::NumberUpTo(65535), "65536", false, "65536", false},
        {CLimits::NumberUpTo(255), "256", false, "256", false},
        {CLimits::NumberUpTo(255), "", true, "", false},
        {CLimits::NumberUpTo(255), "12x", false, "12x", true},
        {CLimits::Of(CLimits::NotCached), "anything", true, "anything", false},
        {CLimits::Of(CLimits::Unchecked), "anything", true, "anything", false},
        {CLimits::Text(4, 0), "abcdef", true, "abcd", false},
        {CLimits::Text(4, 0), "abcd", true, "abcd", false},
    };
    for (const auto& c : cases) {
        const CRange range = CheckNumberRange(c.text, c.limits);
        EXPECT_EQ(c.accepted, range.accepted) << c.text;
        EXPECT_STREQ(c.after, range.text) << c.text;
        EXPECT_EQ(c.beep, range.beep) << c.text;
    }
}

// CheckPasted edits the text in place. A wrong character empties it with one beep, excess length
// is cut silently, and a number out of range returns false with its text left standing, as "256"
// shows.
TEST(EditTextPaste, PastedTextsAreEmptiedOrCut)
{
    CChecks decimal;
    decimal.decimal = true;
    CChecks dialString;
    dialString.dialString = true;
    CChecks digits;
    digits.digits = true;
    CChecks name;
    name.nameChars = true;
    CChecks none;
    const struct {
        CChecks checks;
        // Decimal pastes are held to the total length and the decimals, not to the integer digits
        // that typing allows: "1234567" becomes "123456", and "1.234" becomes "1.23". With
        // NotCached limits nothing is cut.
        CLimits limits;
        const char* pasted;
        // The return value ignores trimming: " *12 " comes back as "*12" and still counts as
        // unchanged.
        bool unchanged;
        const char* after;
        int beeps;
    } cases[] = {
        {decimal, CLimits::Text(6, 2), "123.45", true, "123.45", 0},
        {decimal, CLimits::Text(6, 2), "1.2.3", false, "", 1},
        {decimal, CLimits::Text(6, 2), "1234567", false, "123456", 0},
        {decimal, CLimits::Text(6, 2), "1.234", false, "1.23", 0},
        {decimal, CLimits::Of(CLimits::NotCached), "1234567", true, "1234567", 0},
        {dialString, CLimits::Of(CLimits::NotCached), "12#3", false, "", 1},
        {dialString, CLimits::Of(CLimits::NotCached), " *12 ", true, "*12", 0},
        {digits, CLimits::NumberUpTo(255), "256", false, "256", 0},
        {digits, CLimits::NumberUpTo(255), "2a", false, "", 1},
        {name, CLimits::Text(3, 0), "Anna", false, "Ann", 0},
        {none, CLimits::NumberUpTo(65535), "65535", true, "65535", 0},
    };
    for (const auto& c : cases) {
        // Each row needs its own copy because the call overwrites the text.
        CString text(c.pasted);
        int beeps = 0;
        EXPECT_EQ(c.unchanged, CheckPasted(c.checks, text, c.limits, beeps)) << c.pasted;
        EXPECT_STREQ(c.after, text) << c.pasted;
        EXPECT_EQ(c.beeps, beeps) << c.pasted;
    }
}
