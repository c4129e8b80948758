/*
 * Checks how the MFC string class builds, compares, slices, edits, formats and converts text,
 * along with the helpers for splitting fields and loading string resources. Results are mostly
 * read back as C strings and compared with literals. The tests share no state, but within the
 * editing and buffer tests one string is carried from step to step, so moving a step changes the
 * later expectations. The last test lets four threads copy one string at once.
 */
#include <afx.h>
#include <gtest/gtest.h>
#include <string>

TEST(CString, ConstructionAssignmentAndConcatenation)
{
    CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_STREQ("", (LPCSTR)empty);
    EXPECT_STREQ("xxx", (LPCSTR)CString('x', 3));
    EXPECT_STREQ("ab", (LPCSTR)CString("abc", 2));
    EXPECT_STREQ("", (LPCSTR)CString((LPCSTR)NULL));

    CString s("abc");
    CString t = s + "def" + 'g';
    EXPECT_STREQ("abcdefg", (LPCSTR)t);
    EXPECT_STREQ("xabc", (LPCSTR)('x' + s));
    EXPECT_STREQ("<abc", (LPCSTR)("<" + s));
    // The source is the very buffer that has to grow, so its text must survive until the copy is
    // done.
    s += s; // appending itself
    EXPECT_STREQ("abcabc", (LPCSTR)s);
    s = s.Mid(1, 2); // assigning a part of itself
    EXPECT_STREQ("bc", (LPCSTR)s);
    s.Empty();
    EXPECT_EQ(0, s.GetLength());

    CString many;
    for (int i = 0; i < 1000; ++i)
        many += 'a';
    EXPECT_EQ(1000, many.GetLength());
}

TEST(CString, ComparisonsAreExactAndBytewise)
{
    CString a("Apple"), b("apple");
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_EQ(0, a.CompareNoCase("APPLE"));
    // As a signed char, \xE4 is negative and would sort before "z"; compared as unsigned bytes it
    // is 228 against 122.
    EXPECT_GT(CString("\xE4").Compare("z"), 0); // high bytes sort after ASCII
    EXPECT_TRUE(a == "Apple");
    EXPECT_TRUE("Apple" == a);
    EXPECT_LT(CString("").Compare("a"), 0);
}

TEST(CString, SlicingClipsOutOfRangeArguments)
{
    CString s("Hello, World");
    struct Case { CString got; const char* expected; };
    // The text has 12 characters, and a count beyond them is cut to what is left. A negative start
    // moves to 0 without shortening the count, so Mid(-2, 3) gives "Hel" and not "H".
    const Case cases[] = {
        {s.Left(5), "Hello"},       {s.Left(99), "Hello, World"}, {s.Left(-1), ""},
        {s.Mid(7), "World"},        {s.Mid(7, 3), "Wor"},         {s.Mid(20), ""},
        {s.Mid(-2, 3), "Hel"},      {s.Right(5), "World"},        {s.Right(50), "Hello, World"},
        {s.SpanIncluding("HeloW"), "Hello"}, {s.SpanExcluding(","), "Hello"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, (LPCSTR)c.got);
}

TEST(CString, SearchingFindsIndexesOrMinusOne)
{
    CString s("a/b/c.txt");
    EXPECT_EQ(1, s.Find('/'));
    EXPECT_EQ(3, s.Find('/', 2));
    EXPECT_EQ(-1, s.Find('/', 99));
    EXPECT_EQ(5, s.Find(".txt"));
    EXPECT_EQ(-1, s.Find(".doc"));
    EXPECT_EQ(3, s.ReverseFind('/'));
    EXPECT_EQ(-1, s.ReverseFind('#'));
    // The earliest position of any listed character wins: 'c' is at 4, '.' at 5.
    EXPECT_EQ(4, s.FindOneOf("c."));
}

TEST(CString, EditingInPlace)
{
    CString s("  \t padded \r\n");
    s.TrimLeft();
    EXPECT_STREQ("padded \r\n", (LPCSTR)s);
    s.TrimRight();
    EXPECT_STREQ("padded", (LPCSTR)s);
    s = "xxabcxx";
    s.TrimLeft('x');
    s.TrimRight("x");
    EXPECT_STREQ("abc", (LPCSTR)s);

    s = "one two one";
    EXPECT_EQ(2, s.Replace("one", "three"));
    EXPECT_STREQ("three two three", (LPCSTR)s);
    EXPECT_EQ(3, s.Replace('t', 'T'));
    EXPECT_EQ(4, s.Remove('e'));
    EXPECT_STREQ("Thr Two Thr", (LPCSTR)s);
    // Insert and Delete return the new length. The 11 characters become 12, an index of 99 appends
    // "!!" for 14, and deleting five from the front leaves 9.
    EXPECT_EQ(12, s.Insert(3, '-'));
    EXPECT_EQ(14, s.Insert(99, "!!"));
    EXPECT_EQ(9, s.Delete(0, 5));
    EXPECT_STREQ("Two Thr!!", (LPCSTR)s);
    s.MakeUpper();
    EXPECT_STREQ("TWO THR!!", (LPCSTR)s);
    s.MakeLower();
    EXPECT_STREQ("two thr!!", (LPCSTR)s);
    s.MakeReverse();
    EXPECT_STREQ("!!rht owt", (LPCSTR)s);
    s.SetAt(0, '?');
    EXPECT_EQ('?', s[0]);
    // Unsigned index types must compile too, without becoming ambiguous with indexing through the
    // conversion to LPCSTR.
    EXPECT_EQ('r', s[(UINT)2]);
    EXPECT_EQ('h', s[(size_t)3]);
}

TEST(CString, FormatFollowsPrintfAndFitsAnyLength)
{
    struct Case { CString got; const char* expected; };
    CString f1, f2, f3, f4, f5;
    f1.Format("%d %u %s %c %x", -5, 7u, "text", 'Z', 255);
    // A precision sets the minimum number of digits, so 10 prints as "0a" and 7 as "007".
    f2.Format("%0.2x|%.3d|%02d|%.2d", 10, 7, 3, 4);
    f3.Format("%s%d", "item", 12);
    f4.Format("%s[%d]", "Dimension", 2);
    f5.Format("%s", "");
    const Case cases[] = {
        {f1, "-5 7 text Z ff"}, {f2, "0a|007|03|04"}, {f3, "item12"}, {f4, "Dimension[2]"}, {f5, ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, (LPCSTR)c.got);

    std::string longText(5000, 'q');
    CString big;
    big.Format("<%s>%d", longText.c_str(), 42);
    EXPECT_EQ(5004, big.GetLength());
    EXPECT_EQ(std::string("<") + longText + ">42", std::string((LPCSTR)big));

    CString name("Extension"), direct;
    direct.Format("%s %d: %s", name, 21, CString("busy")); // CStrings passed as they are
    EXPECT_STREQ("Extension 21: busy", (LPCSTR)direct);

    CString self("abc");
    // Both arguments point into the string being overwritten, so the result must be complete
    // before the old text is released.
    self.Format("%s-%s", (LPCSTR)self, (LPCSTR)self); // formatting from its own text
    EXPECT_STREQ("abc-abc", (LPCSTR)self);
}

TEST(CString, WideAndBstrConversionsUseTheAnsiCodePage)
{
    CString fromWide(L"Gr\u00FC\u00DFe \u20AC");
    // These bytes assume Windows-1252 as the ANSI code page. The literal is split because the 'e'
    // would otherwise be read as another hex digit of \xDF.
    EXPECT_STREQ("Gr\xFC\xDF" "e \x80", (LPCSTR)fromWide);
    EXPECT_STREQ("", (LPCSTR)CString((LPCWSTR)NULL));

    BSTR bstr = fromWide.AllocSysString();
    ASSERT_NE(nullptr, bstr);
    EXPECT_EQ(7u, SysStringLen(bstr));
    EXPECT_STREQ(L"Gr\u00FC\u00DFe \u20AC", bstr);
    CString back(bstr);
    EXPECT_TRUE(back == fromWide);

    CString other("xy");
    // The call replaces the BSTR through its address, so the old pointer must not be used again
    // and only the new one is freed.
    other.SetSysString(&bstr);
    EXPECT_STREQ(L"xy", bstr);
    SysFreeString(bstr);

    BSTR emptyBstr = CString().AllocSysString();
    // An empty string still yields an allocated BSTR of length 0, not NULL.
    ASSERT_NE(nullptr, emptyBstr);
    EXPECT_EQ(0u, SysStringLen(emptyBstr));
    SysFreeString(emptyBstr);

    CString assigned;
    assigned = L"wide";
    EXPECT_STREQ("wide", (LPCSTR)assigned);
}

TEST(CString, BufferAccess)
{
    CString s("ab");
    char* buffer = s.GetBuffer(10);
    strcpy(buffer, "written");
    // Without an argument the length is recounted up to the terminator, which strcpy wrote.
    s.ReleaseBuffer();
    EXPECT_EQ(7, s.GetLength());
    EXPECT_STREQ("written", (LPCSTR)s);

    buffer = s.GetBuffer(0);
    // GetBuffer(0) keeps the present text, so a terminator at index 3 cuts "written" to "wri".
    buffer[3] = '\0';
    s.ReleaseBuffer();
    EXPECT_STREQ("wri", (LPCSTR)s);

    buffer = s.GetBufferSetLength(5);
    memcpy(buffer, "12345", 5);
    // memcpy writes no terminator here, so the length is given explicitly; the fifth character is
    // dropped.
    s.ReleaseBuffer(4);
    EXPECT_STREQ("1234", (LPCSTR)s);

    CString e;
    e.GetBuffer(0);
    e.ReleaseBuffer();
    EXPECT_TRUE(e.IsEmpty());
}

TEST(CString, ExtractSubStringSplitsAtTheSeparator)
{
    CString part;
    EXPECT_TRUE(AfxExtractSubString(part, "Title\nDoc\nExt", 0, '\n'));
    EXPECT_STREQ("Title", (LPCSTR)part);
    EXPECT_TRUE(AfxExtractSubString(part, "Title\nDoc\nExt", 2, '\n'));
    EXPECT_STREQ("Ext", (LPCSTR)part);
    // Fields count from 0, so two fields have no index 2. The failed call also clears the "Ext"
    // left in the output.
    EXPECT_FALSE(AfxExtractSubString(part, "Title\nDoc", 2, '\n'));
    EXPECT_TRUE(part.IsEmpty());
    // An empty field between separators counts as found; only the return value tells it from a
    // missing one.
    EXPECT_TRUE(AfxExtractSubString(part, "a,,b", 1, ','));
    EXPECT_TRUE(part.IsEmpty());
}

TEST(CString, MissingStringResourceLoadsEmpty)
{
    CString s("keep");
    EXPECT_FALSE(s.LoadString(65000));
    EXPECT_TRUE(s.IsEmpty());
    // The buffer starts non-empty so that the check proves the failed load cleared it.
    char buffer[256] = "x";
    EXPECT_EQ(0, AfxLoadString(65000, buffer, sizeof buffer));
    EXPECT_STREQ("", buffer);
}

TEST(CString, CopiesAreIndependentAcrossThreads)
{
    CString shared("shared text");
    struct Worker
    {
        static DWORD WINAPI Run(LPVOID param)
        {
            const CString& source = *static_cast<const CString*>(param);
            for (int i = 0; i < 2000; ++i) {
                CString copy = source;
                // Appending must give the copy its own text; if it wrote to a buffer shared with
                // the source, the other threads would see the "!".
                copy += "!";
                if (copy != "shared text!")
                    return 1;
            }
            return 0;
        }
    };
    HANDLE threads[4];
    for (HANDLE& h : threads)
        h = CreateThread(NULL, 0, Worker::Run, &shared, 0, NULL);
    // The threads read a local of this test, so it must not return before all four have ended.
    WaitForMultipleObjects(4, threads, TRUE, INFINITE);
    for (HANDLE h : threads) {
        // 99 is neither of the worker's results, so a failed query cannot pass as success.
        DWORD code = 99;
        GetExitCodeThread(h, &code);
        EXPECT_EQ(0u, code);
        CloseHandle(h);
    }
    EXPECT_STREQ("shared text", (LPCSTR)shared);
}
