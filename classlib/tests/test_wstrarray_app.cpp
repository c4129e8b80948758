// Wide string arrays, the wide tokenizer and the profile persistence of string lists.
// Brings its own main(): the profile belongs to an application object.
#include <gtest/gtest.h>
#include "WideText.h"
#include "tolbak/WStrArray.h"
#include "tolbak/WStrTokenizer.h"
#include <string>
#include <vector>

namespace {

// Copies the elements below GetUsedCount(), so idle elements that the array keeps after Empty()
// stay out of the comparisons.
std::vector<std::u16string> Used(const CWStrArray& array)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < array.GetUsedCount(); ++i)
        texts.push_back(S(array[i]));
    return texts;
}

typedef std::vector<std::u16string> Texts;

TEST(WStrArray, AddTokensUniqueAndTrim)
{
    CWStrArray array;
    // With FALSE as last argument the empty piece between the two separators is dropped. The same
    // text with true, below, gives three elements.
    array.AddTokens(U(u"a||b"), U(u"|"), false);
    EXPECT_EQ(Texts({u"a", u"b"}), Used(array));
    array.AddUnique(U(u"a"));
    // The spaces are still there when the text is added; the two trims afterwards turn " c " into
    // "c". The "a" before it is a duplicate and adds nothing.
    array.AddUnique(U(u" c "));
    array.TrimLeft();
    array.TrimRight();
    EXPECT_EQ(Texts({u"a", u"b", u"c"}), Used(array));
    CWStrArray keep;
    keep.AddTokens(U(u"a||b"), U(u"|"), true);
    EXPECT_EQ(Texts({u"a", u"", u"b"}), Used(keep));
}

TEST(WStrArray, SearchesOnlyTheUsedElements)
{
    CWStrArray array;
    array.Add(U(u"Alpha"));
    EXPECT_EQ(0, array.FindFirstNoCase(U(u"ALPHA")));
    array.Empty();
    // Empty() resets the used count but keeps the element, so the search has to stop at the used
    // count, not at GetSize().
    EXPECT_EQ(-1, array.FindFirstNoCase(U(u"ALPHA")));
    EXPECT_EQ(1, array.GetSize());   // the idle element is still there
}

int CompareTexts(const unsigned short* a, const unsigned short* b)
{
    return CWStr(a).Compare(b);
}

TEST(WStrArray, SortAndJoin)
{
    CWStrArray array;
    for (const char16_t* text : {u"pear", u"fig", u"apple", u"idle"})
        array.Add(U(text));
    // Four elements go idle here and three texts are added afterwards. Sorting past the used count
    // could pull "idle" in between "fig" and "pear".
    array.Empty();
    for (const char16_t* text : {u"pear", u"fig", u"apple"})
        array.Add(U(text));
    array.Sort(&CompareTexts);
    EXPECT_EQ(Texts({u"apple", u"fig", u"pear"}), Used(array));
    CWStr joined;
    array.GetFormatString(joined, U(u", "));
    EXPECT_EQ(0, joined.Compare(U(u"apple, fig, pear")));
}

TEST(Fast2DWStrArray, RemoveAllKeepsRowsForReuse)
{
    CFast2DWStrArray table;
    CWStrArray row;
    row.Add(U(u"x"));
    table.Add(row);
    table.Add(row);
    // The row's address is taken before RemoveAll(), to show below that the same row object is
    // emptied and then filled again: the size stays 2 while the used count goes to 1.
    CWStrArray* first = table.ElementAt(0);
    table.RemoveAll();
    EXPECT_EQ(0, table.GetUsedCount());
    EXPECT_EQ(0, first->GetUsedCount());
    CWStrArray other;
    other.Add(U(u"y"));
    table.Add(other);
    EXPECT_EQ(2, table.GetSize());
    EXPECT_EQ(1, table.GetUsedCount());
    EXPECT_EQ(first, table.ElementAt(0));
    EXPECT_EQ(Texts({u"y"}), Used(*table.ElementAt(0)));
}

TEST(WStrTokenizer, Tokens)
{
    CWStrTokenizer tokenizer{CWStr(U(u",a,b,"))};
    CWStr token;
    Texts tokens;
    while (tokenizer.GetNextToken(token, U(u","), false))
        tokens.push_back(S(token));
    // The leading separator yields an empty token, the trailing one yields none.
    EXPECT_EQ(Texts({u"", u"a", u"b"}), tokens);
    tokenizer.Restart();
    // With true as last argument separators come back as tokens themselves, so the first token
    // after the restart is the leading comma.
    ASSERT_EQ(1, tokenizer.GetNextToken(token, U(u","), true));
    EXPECT_EQ(0, token.Compare(U(u",")));
}

TEST(WStrArrayProfile, WriteThenReadBack)
{
    CWStrArray written;
    written.Add(U(u"x"));
    written.Add(U(u"y"));
    written.WriteToRegistry("Lists", "Item");
    // An element is stored under the entry name, a dot and its index.
    EXPECT_STREQ("x", AfxGetApp()->GetProfileString("Lists", "Item.0", NULL));
    EXPECT_STREQ("y", AfxGetApp()->GetProfileString("Lists", "Item.1", NULL));
    CWStrArray read;
    EXPECT_EQ(2, read.AddFromRegistry("Lists", "Item"));
    EXPECT_EQ(Texts({u"x", u"y"}), Used(read));
}

TEST(WStrArrayProfile, ShorterListLeavesNoStaleValues)
{
    CWStrArray longer;
    for (const char16_t* text : {u"a", u"b", u"c"})
        longer.Add(U(text));
    longer.WriteToRegistry("Stale", "Entry");
    CWStrArray shorter;
    shorter.Add(U(u"x"));
    // Entry.1 and Entry.2 remain from the longer list unless this write removes them; reading back
    // would then give "b" and "c" after "x".
    shorter.WriteToRegistry("Stale", "Entry");
    CWStrArray read;
    EXPECT_EQ(1, read.AddFromRegistry("Stale", "Entry"));
    EXPECT_EQ(Texts({u"x"}), Used(read));
}

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("TolbakWStrArrayTest") {}
};

CTestApp theApp;

} // namespace

int main(int argc, char** argv)
{
    AfxWinInit(GetModuleHandleA(NULL), NULL, GetCommandLineA(), SW_HIDE);
    // Must come before the tests run: it sends the profile calls to the registry instead of an INI
    // file.
    theApp.SetRegistryKey("TolbakTests");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
