// The wide string and its archive form, and CWArchive line reading.
#include <gtest/gtest.h>
#include "WideText.h"
#include "tolbak/WStr.h"
#include "tolbak/WArchive.h"
#include "tolbak/MemoryFile.h"
#include <string>
#include <vector>

namespace {

TEST(WStr, CopiesShareUntilWritten)
{
    CWStr first(U(u"shared text"));
    CWStr copy(first);
    // Equal pointers show that copying duplicated no text; both strings use one block with a count
    // of 2.
    EXPECT_EQ((const unsigned short*)first, (const unsigned short*)copy);
    EXPECT_EQ(2, first.GetData()->nRefs);
    // Writing first detaches the copy into a block of its own, so the original keeps its text and
    // its count falls back to 1.
    copy.SetAt(0, 'S');
    EXPECT_EQ(u"shared text", S(first));
    EXPECT_EQ(u"Shared text", S(copy));
    EXPECT_EQ(1, first.GetData()->nRefs);
}

TEST(WStr, CapacityClasses)
{
    // Capacity is rounded up to 8, 64, 128, 256 or 512 units; beyond 512 it is exact. So 9 units
    // get 64, 65 get 128, and 600 get 600.
    struct { int length; int capacity; } cases[] = {{1, 8}, {8, 8}, {9, 64}, {64, 64}, {65, 128}, {200, 256}, {512, 512}, {600, 600}};
    for (auto& c : cases)
    {
        CWStr text('x', c.length);
        EXPECT_EQ(c.length, text.GetLength());
        EXPECT_EQ(c.capacity, text.GetAllocLength()) << c.length;
    }
}

TEST(WStr, RepeatedUnitAndFind)
{
    CWStr smiles(0x263A, 3);
    EXPECT_EQ(3, smiles.GetLength());
    EXPECT_EQ(0x263A, smiles[2]);
    EXPECT_EQ(0, smiles.Find(0x263A));
    // 0x003A is the low byte of 0x263A; a search that looked at bytes or cut the unit short would
    // find it.
    EXPECT_EQ(-1, smiles.Find(0x003A));
    EXPECT_EQ(-1, smiles.Find(0x263A, 3));
    EXPECT_TRUE(CWStr('x', 0).IsEmpty());
}

TEST(WStr, SearchAndSubstrings)
{
    CWStr text(U(u"hello world"));
    EXPECT_EQ(6, text.Find(U(u"world")));
    // The start index 12 lies beyond the length of 11, which gives "not found" and no read past
    // the end.
    EXPECT_EQ(-1, text.Find(U(u"o"), 12));
    EXPECT_EQ(7, text.ReverseFind('o'));
    EXPECT_EQ(2, text.FindOneOf(U(u"lw")));
    EXPECT_EQ(u"world", S(text.Mid(6)));
    EXPECT_EQ(u"", S(CWStr(U(u"12345")).Mid(10)));
    EXPECT_EQ(u"", S(text.Left(-1)));
    EXPECT_EQ(u"ld", S(text.Right(2)));
    // Stops at the first unit outside the set, the 'o' at index 4.
    EXPECT_EQ(u"hell", S(text.SpanIncluding(U(u"hel"))));
    EXPECT_EQ(u"hell", S(text.SpanExcluding(U(u"o"))));
    EXPECT_EQ(text.GetData(), text.Mid(0).GetData());   // the whole text shares its block
}

TEST(WStr, Edits)
{
    CWStr text(U(u"12345"));
    // The count is cut to the 3 units that remain after index 2. The result is the length before
    // the deletion, 5, and not the new one.
    EXPECT_EQ(5, text.Delete(2, 100));
    EXPECT_EQ(u"12", S(text));
    CWStr pattern(U(u"abcab"));
    EXPECT_EQ(2, pattern.Replace(U(u"ab"), U(u"x")));
    EXPECT_EQ(u"xcx", S(pattern));
    // An empty search text matches nothing; treating it as a match would never advance.
    EXPECT_EQ(0, pattern.Replace(U(u""), U(u"y")));
    EXPECT_EQ(2, pattern.Replace('x', 'z'));
    EXPECT_EQ(1, pattern.Remove('c'));
    EXPECT_EQ(u"zz", S(pattern));
    // Indices are clamped: -5 inserts at the front, and 99 below appends. The result is the new
    // length, 2 + 1 = 3 and then 3 + 3 = 6.
    EXPECT_EQ(3, pattern.Insert(-5, 'a'));
    EXPECT_EQ(6, pattern.Insert(99, U(u"end")));
    EXPECT_EQ(u"azzend", S(pattern));
    pattern.MakeUpper();
    EXPECT_EQ(u"AZZEND", S(pattern));
    pattern.MakeReverse();
    EXPECT_EQ(u"DNEZZA", S(pattern));
}

TEST(WStr, Trimming)
{
    CWStr text(U(u" \t value \r\n"));
    text.TrimLeft();
    text.TrimRight();
    EXPECT_EQ(u"value", S(text));
    CWStr stars(U(u"**x**"));
    stars.TrimLeft('*');
    EXPECT_EQ(u"x**", S(stars));
    stars.TrimRight(U(u"*"));
    EXPECT_EQ(u"x", S(stars));
}

TEST(WStr, ConcatenationAndComparison)
{
    CWStr a(U(u"ab"));
    // The cast is needed to append a wide unit, since 'e' alone is a char.
    CWStr joined = a + U(u"cd") + (unsigned short)'e';
    EXPECT_EQ(u"abcde", S(joined));
    joined += a;
    EXPECT_EQ(u"abcdeab", S(joined));
    EXPECT_EQ(0, CWStr(U(u"ABC")).CompareNoCase(U(u"abc")));
    EXPECT_LT(CWStr(U(u"ABC")).Compare(U(u"abc")), 0);
    EXPECT_EQ(u"xab", S((unsigned short)'x' + a));
}

TEST(WStr, FormatIsBoundedByTheMeasuredLength)
{
    CWStr text;
    text.Format(U(u"%d-%s"), 42, L"wide");
    EXPECT_EQ(u"42-wide", S(text));
    // A width far beyond any guess from the format's plain characters.
    text.Format(U(u"%*d|"), 3000, 7);
    EXPECT_EQ(3001, text.GetLength());
    // The field is 3000 wide, so the digit stands in its last place, index 2999, and the bar
    // brings the length to 3001.
    EXPECT_EQ('7', text[2999]);
    std::u16string longArgument(5000, u'q');
    // The cast holds on Windows, where wchar_t and char16_t are both 16 bits wide. The length is
    // 5000 plus the two brackets.
    text.Format(U(u"<%s>"), (const wchar_t*)longArgument.c_str());
    EXPECT_EQ(5002, text.GetLength());
    text.Format(U(u"%.3f"), 2.5);
    EXPECT_EQ(u"2.500", S(text));
}

TEST(WStr, EncodeMnemonics)
{
    // flagged is the index, in the finished text, of the unit that followed a single &. In "Sa&ve"
    // the & goes and 'v' moves to index 2. A doubled & becomes one, a trailing & stays, and both
    // leave no flag (-1).
    struct { const char16_t* input; const char16_t* output; int flagged; } cases[] = {
        {u"&File", u"File", 0}, {u"A&&B", u"A&B", -1}, {u"AB&", u"AB&", -1}, {u"Sa&ve", u"Save", 2}};
    for (auto& c : cases)
    {
        CWStr text(U(c.input));
        bool flags[8] = {};
        EXPECT_EQ(1, text._EncodeV033(flags, 8));
        EXPECT_EQ(c.output, S(text));
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(i == c.flagged, flags[i]) << i;
    }
}

TEST(WStr, EncodeMnemonicsStaysInsideTheFlagArray)
{
    CWStr text(U(u"abc&d"));
    // Filled with true to show what is written: the three entries within the count are cleared,
    // the fourth must stay. The marked 'd' lands on index 3, just outside.
    bool flags[4] = {true, true, true, true};
    text._EncodeV033(flags, 3);
    EXPECT_EQ(u"abcd", S(text));
    EXPECT_FALSE(flags[0] || flags[1] || flags[2]);
    EXPECT_TRUE(flags[3]);   // index 3 is outside the given count
    CWStr other(U(u"&x"));
    other._EncodeV033(NULL, 0);
    EXPECT_EQ(u"x", S(other));
}

TEST(WStr, BufferLockAndRelease)
{
    CWStr text(U(u"abc"));
    unsigned short* buffer = text.GetBuffer(20);
    buffer[3] = 'd';
    // ReleaseBuffer is called without a length and finds it by looking for the terminator, so this
    // zero must be written first.
    buffer[4] = 0;
    text.ReleaseBuffer();
    EXPECT_EQ(u"abcd", S(text));
    text.LockBuffer();
    CWStr copy(text);
    EXPECT_NE(text.GetData(), copy.GetData());   // a locked buffer is never shared
    text.UnlockBuffer();
    // The request for 20 units had enlarged the block; the 4 units left now fit the smallest
    // capacity, 8.
    text.FreeExtra();
    EXPECT_EQ(8, text.GetAllocLength());
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
}

TEST(WStr, SysStrings)
{
    // The explicit length keeps the zero in the middle; counting up to a terminator would give 1.
    CWStr text(U(u"a\0b"), 3);
    BSTR bstr = text.AllocSysString();
    EXPECT_EQ(3u, SysStringLen(bstr));
    CWStr other(U(u"xy"));
    // Replaces the string behind the pointer, so bstr names the new one and a single SysFreeString
    // at the end is enough.
    other.SetSysString(&bstr);
    EXPECT_EQ(2u, SysStringLen(bstr));
    SysFreeString(bstr);
}

TEST(WStr, MissingStringResource)
{
    CWStr text(U(u"old"));
    // A missing resource returns 0 and also clears the old text, so no stale value remains.
    EXPECT_EQ(0, text.LoadStringA(0xFFF0));
    EXPECT_TRUE(text.IsEmpty());
}

std::vector<BYTE> Stored(const CWStr& text)
{
    CMemoryFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << text;
        // Closing flushes the archive's buffer into the file; only then is the file length
        // complete.
        archive.Close();
    }
    std::vector<BYTE> bytes(file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

TEST(WStrArchive, LengthForms)
{
    std::vector<BYTE> shortForm = Stored(CWStr(U(u"abc")));
    // The marker FF FE FF is followed by the length in one byte and then two bytes a unit, low
    // byte first: 3 + 1 + 6 = 10 bytes.
    EXPECT_EQ(std::vector<BYTE>({0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0, 'c', 0}), shortForm);
    std::vector<BYTE> longForm = Stored(CWStr('z', 300));
    // 300 does not fit the one-byte form, so an FF and a 16-bit length follow the marker: 300 is
    // 0x012C, stored as 2C 01. Six header bytes and 600 of text make 606.
    ASSERT_EQ(6u + 600u, longForm.size());
    EXPECT_EQ(std::vector<BYTE>({0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}), std::vector<BYTE>(longForm.begin(), longForm.begin() + 6));
}

TEST(WStrArchive, RoundTripAndShortRead)
{
    // The lengths cover the empty text, the one-byte and the 16-bit form, and 70000, which exceeds
    // the 65535 that 16 bits can hold.
    for (int length : {0, 3, 300, 70000})
    {
        CWStr text(0x263A, length);
        CMemoryFile file;
        {
            CArchive store(&file, CArchive::store);
            store << text;
            store.Close();
        }
        file.SeekToBegin();
        CArchive load(&file, CArchive::load);
        CWStr back;
        load >> back;
        EXPECT_EQ(S(text), S(back)) << length;
    }
    CMemoryFile truncated;
    // The header promises 3 units, or 6 bytes, but only one unit follows.
    const BYTE bytes[] = {0xFF, 0xFE, 0xFF, 0x03, 'a', 0};
    truncated.Write(bytes, sizeof bytes);
    truncated.SeekToBegin();
    CArchive load(&truncated, CArchive::load);
    CWStr back;
    int cause = -1;
    try
    {
        load >> back;
    }
    catch (CArchiveException* e)
    {
        cause = e->m_cause;
        // Framework exceptions are thrown as pointers and must be released by whoever catches
        // them.
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, cause);
}

std::vector<std::u16string> Lines(const std::u16string& content)
{
    CMemoryFile file;
    file.Write(content.data(), (UINT)(content.size() * 2));
    file.SeekToBegin();
    CWArchive archive(&file, CArchive::load);
    std::vector<std::u16string> lines;
    CWStr line;
    // The guard stops after 100 lines, so a reader that never reports the end fails a comparison
    // and does not hang.
    for (int guard = 0; guard < 100 && archive.ReadString(line); ++guard)
        lines.push_back(S(line));
    return lines;
}

TEST(WArchive, LineEnds)
{
    EXPECT_EQ(std::vector<std::u16string>({u"one", u"two"}), Lines(u"one\r\ntwo"));
    // The last line end closes an empty line but does not start another, so three lines come back
    // and not four.
    EXPECT_EQ(std::vector<std::u16string>({u"one", u"two", u""}), Lines(u"one\ntwo\n\n"));
    // A bare CR ends the line without taking the next line's first unit.
    EXPECT_EQ(std::vector<std::u16string>({u"one", u"two", u"three"}), Lines(u"one\rtwo\r\nthree"));
    EXPECT_EQ(std::vector<std::u16string>(), Lines(u""));
    std::u16string longLine(300, u'k');
    EXPECT_EQ(std::vector<std::u16string>({longLine, u"x"}), Lines(longLine + u"\nx"));
}

TEST(WArchive, BufferFormKeepsTheLineEndWhenAskedTo)
{
    const std::u16string content = u"ab\r\ncd";
    CMemoryFile file;
    file.Write(content.data(), (UINT)(content.size() * 2));
    file.SeekToBegin();
    CWArchive archive(&file, CArchive::load);
    unsigned short buffer[16];
    // A negative size, passed through the unsigned parameter, asks for the line end to be kept;
    // its magnitude is the room in units. CR LF comes back as a single LF.
    ASSERT_NE(nullptr, archive.ReadString(buffer, (UINT)-10));
    EXPECT_EQ(u"ab\n", std::u16string((const char16_t*)buffer));
    ASSERT_NE(nullptr, archive.ReadString(buffer, 10));
    EXPECT_EQ(u"cd", std::u16string((const char16_t*)buffer));
    // All data has been read, so the result is NULL and not an empty line.
    EXPECT_EQ(nullptr, archive.ReadString(buffer, 10));
}

} // namespace

namespace {

TEST(WStrWindowText, WideTextOfWindowsAndMenus)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "STATIC", "", 0, 0, 0, 10, 10, NULL, NULL));
    CWStr text(U(u"caf\u00E9 \u20AC"));   // the window is an ANSI window: code page 1252 texts
    text._SetWindowText(&window);
    // Counts units: four of the word, the space and the euro sign. Both special characters exist
    // in code page 1252, so the text survives the round trip.
    EXPECT_EQ(6, CWStr()._GetWindowTextLength(&window));
    CWStr back(U(u"old"));
    EXPECT_EQ(6, back._GetWindowText(&window));
    EXPECT_EQ(S(text), S(back));
    CWStr(U(u""))._SetWindowText(&window);
    EXPECT_EQ(0, back._GetWindowText(&window));
    EXPECT_TRUE(back.IsEmpty());
    window.DestroyWindow();

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // The wide call is used because U+263A has no place in code page 1252 and would be lost in an
    // ANSI menu text.
    AppendMenuW(menu.m_hMenu, MF_STRING, 100, L"&Open \u263A");
    CWStr item;
    // The & counts as a unit here: 5 for "&Open", the space and the symbol make 7.
    EXPECT_EQ(7, item._GetMenuString(&menu, 100, MF_BYCOMMAND));
    EXPECT_EQ(u"&Open \u263A", S(item));
}

} // namespace
