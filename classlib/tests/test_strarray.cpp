// String arrays, tokenizer, string sources and BSTR routines through tolbak.dll.
#include <gtest/gtest.h>
#include "tolbak/StrArray.h"
#include "tolbak/StrTokenizer.h"
#include "tolbak/Str.h"
#include "tolbak/BSTR.h"
#include "tolbak/BaseArray.h"
#include "CountingUnknown.h"
#include <map>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

// Runs the library's string arrays, tokenizer, string class and BSTR routines and compares their
// results as whole lists. Texts() copies an array into a vector of standard strings, so one
// expectation covers count, order and content, and a failure prints both lists. What the library
// hands out is released by the test: blocks with free(), BSTRs with SysFreeString(), and variants
// with VariantClear() or by a COleVariant.
std::vector<std::string> Texts(const CStringArray& array)
{
    std::vector<std::string> texts;
    for (int i = 0; i < (int)array.GetSize(); ++i)
        texts.push_back((const char*)array.GetAt(i));
    return texts;
}

typedef std::vector<std::string> Strings;

TEST(StrArray, Constructors)
{
    EXPECT_EQ(Strings({"a"}), Texts(CStrArray("a")));
    EXPECT_EQ(Strings({"x", "a"}), Texts(CStrArray("x", CStrArray("a"))));
    // The count tells how many of the following strings are taken; with 0, as in the next line,
    // the extra argument is ignored.
    EXPECT_EQ(Strings({"p", "q", "r"}), Texts(CStrArray(3, "p", "q", "r")));
    EXPECT_EQ(Strings(), Texts(CStrArray(0, "p")));
}

// Knows the id 9 alone. For any other id it returns 0 and leaves the text untouched, so the array
// has to supply the empty string itself.
class SparseSource : public CStringDataSource
{
public:
    int GetString(CString& text, UINT id) override
    {
        auto it = texts.find(id);
        if (it == texts.end())
            return 0;
        text = it->second.c_str();
        return 1;
    }
    std::map<UINT, std::string> texts = {{9, "nine"}};
};

TEST(StrArray, FromSourceKeepsPlacesOfUnknownIds)
{
    SparseSource source;
    CBaseArray<unsigned int, unsigned int> ids;
    ids.Add(5);
    ids.Add(9);
    EXPECT_EQ(Strings({"", "nine"}), Texts(CStrArray(source, ids)));
    // Here the ids follow as plain arguments after their count. Their order is kept, and the
    // unknown 5 still takes its place at the end.
    EXPECT_EQ(Strings({"nine", ""}), Texts(CStrArray(2, source, 9u, 5u)));
}

TEST(StrArray, AddTokensWithAndWithoutEmpty)
{
    CStrArray drop, keep;
    // The last argument decides about the empty token between the two semicolons: 0 drops it, 1
    // keeps it.
    drop.AddTokens("a;;b", ";", 0);
    keep.AddTokens("a;;b", ";", 1);
    EXPECT_EQ(Strings({"a", "b"}), Texts(drop));
    EXPECT_EQ(Strings({"a", "", "b"}), Texts(keep));
}

TEST(StrArray, UniqueTrimAndRemoveEmpty)
{
    CStrArray array;
    array.AddUnique("x");
    // Uniqueness minds the case: "X" joins "x", while the second "x" is dropped.
    array.AddUnique("X");
    array.AddUnique("x");
    array.AddNormal("  y ");
    array.AddNormal("   ");
    // Trimming has to come before RemoveEmpty: the element of three spaces becomes empty only
    // through it.
    array.TrimLeft();
    array.TrimRight();
    array.RemoveEmpty();
    EXPECT_EQ(Strings({"x", "X", "y"}), Texts(array));
}

TEST(StrArray, SortAndBinarySearch)
{
    CStrArray array(4, "pear", "Apple", "fig", "apple");
    array.Sort(&CStrArray::Compare);
    EXPECT_EQ(Strings({"Apple", "apple", "fig", "pear"}), Texts(array));
    // Find relies on the sorted order, so it gets the same comparator as Sort.
    EXPECT_EQ(2, array.Find("fig", &CStrArray::Compare));
    EXPECT_EQ(-1, array.Find("kiwi", &CStrArray::Compare));
    EXPECT_EQ(3, array.FindNoCase("PEAR"));
    // "Apple" and "apple" both match without regard to case; the first one, at 0, is the answer.
    EXPECT_EQ(0, array.FindFirstNoSortNoCase("APPLE"));
}

// Kept outside the function because a comparator is a plain function pointer with no room for
// state.
int comparatorCalls = 0;
int CountingCompare(const char* a, const char* b)
{
    ++comparatorCalls;
    return CStrArray::Compare(a, b);
}

TEST(StrArray, FindOnEmptyArrayCallsNoComparator)
{
    CStrArray empty;
    comparatorCalls = 0;
    EXPECT_EQ(-1, empty.Find("x", &CountingCompare));
    EXPECT_EQ(0, comparatorCalls);
}

TEST(StrArray, Prefixes)
{
    CStrArray array(4, "abc", "Ab", "a", "xab");
    // "abc" and "Ab" count; "a" is shorter than the prefix, and "xab" has it in the wrong place.
    EXPECT_EQ(2, array.CountPrefixNoCase("AB"));
    EXPECT_EQ(4, array.CountPrefixNoCase(""));
    CStrArray source(3, "Alpha1", "alpha2", "Beta");
    CStrArray cut;
    // "Alpha1" and "alpha2" both start with "al" and are cut to 3 characters, "Alp" and "alp".
    // These are the same but for case, so only the first stays.
    cut.ExtractPrefixNoSortNoCase(source, "al", 3, 0);
    EXPECT_EQ(Strings({"Alp"}), Texts(cut));
    // An empty prefix matches everything, and the new result replaces the "Alp" left from before.
    cut.ExtractPrefixNoSortNoCase(source, "", 2, 2);
    EXPECT_EQ(Strings({"Al", "Be"}), Texts(cut));
}

TEST(StrArray, JoinedAndNulSeparatedForms)
{
    CStrArray array(2, "ab", "c");
    CString joined;
    array.GetFormatString(&joined, ", ");
    EXPECT_STREQ("ab, c", joined);
    char* block = array.GetFormatV004();
    // Each string ends with its own NUL and one more ends the list: 3 + 2 + 1 = 6 bytes. memcmp is
    // used because a string comparison would stop at the first NUL.
    EXPECT_EQ(0, memcmp(block, "ab\0c\0\0", 6));
    free(block);
    CStrArray empty;
    block = empty.GetFormatV004();
    EXPECT_EQ(0, memcmp(block, "\0\0", 2));
    free(block);
    // The text still held "ab, c"; joining an empty array must clear it.
    empty.GetFormatString(&joined, ",");
    EXPECT_TRUE(joined.IsEmpty());
}

TEST(StrArray, ExpandCompoundElements)
{
    CStrArray array(3, "x/y", "z", "y/w");
    // Splitting at the slashes gives x, y, z, y, w; the second y is dropped and the rest is
    // sorted.
    array.XFV001Expand();
    EXPECT_EQ(Strings({"w", "x", "y", "z"}), Texts(array));
}

TEST(StrArray, SafeArrayRoundTrip)
{
    CStrArray array(2, "one", "");
    VARIANT v;
    VariantInit(&v);
    ASSERT_TRUE(array.CreateSafeArray(&v));
    EXPECT_EQ(VT_ARRAY | VT_BSTR, V_VT(&v));
    ASSERT_TRUE(array.CreateSafeArray(&v));   // the first array is released
    // Old content shows that Copy replaces the elements and does not append to them.
    CStrArray back("stale");
    ASSERT_TRUE(back.Copy(&v));
    EXPECT_EQ(Strings({"one", ""}), Texts(back));
    VariantClear(&v);

    COleVariant held = array.CreateSafeArray();
    CStrArray again;
    ASSERT_TRUE(again.Copy(&held));
    EXPECT_EQ(Strings({"one", ""}), Texts(again));
}

TEST(StrArray, CreateSafeArrayReleasesWhatTheVariantHeld)
{
    CountingUnknown object;
    VARIANT v = VariantHolding(object);
    CStrArray array("text");
    ASSERT_TRUE(array.CreateSafeArray(&v));
    // Overwriting the variant without clearing it would lose the reference it holds; exactly one
    // release shows that it was given back once.
    EXPECT_EQ(1, object.releases);
    VariantClear(&v);
}

TEST(StrArray, CopyRefusesNumbersAndTwoDimensions)
{
    SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    // Each case breaks one condition only: numbers in one dimension, then strings in two. With one
    // dimension only the first bound is used.
    struct { VARTYPE vt; UINT dimensions; } cases[] = {{VT_I4, 1}, {VT_BSTR, 2}};
    for (auto& c : cases)
    {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_ARRAY | c.vt;
        V_ARRAY(&v) = SafeArrayCreate(c.vt, c.dimensions, bounds);
        CStrArray array("old");
        EXPECT_FALSE(array.Copy(&v));
        // A refused copy leaves the array empty; the "old" element does not survive.
        EXPECT_EQ(0, (int)array.GetSize());
        VariantClear(&v);
    }
}

TEST(StrTokenizer, Tokens)
{
    // A delimiter at the end adds no empty token, while one at the start does, and empty text
    // gives no token at all.
    struct { const char* text; Strings tokens; } cases[] = {
        {"a,b", {"a", "b"}}, {"a,b,", {"a", "b"}}, {",a", {"", "a"}}, {"", {}}};
    for (auto& c : cases)
    {
        CStrTokenizer tokenizer{CString(c.text)};
        CString token;
        Strings tokens;
        while (tokenizer.GetNextToken(token, ",", 0))
            tokens.push_back((const char*)token);
        EXPECT_EQ(c.tokens, tokens) << c.text;
    }
    CStrTokenizer with{CString("a,b")};
    CString token;
    // With 1 as last argument the token keeps its delimiter. Restart() then goes back to the
    // beginning, so the same token comes again, now without it.
    ASSERT_EQ(1, with.GetNextToken(token, ",", 1));
    EXPECT_STREQ("a,", token);
    with.Restart();
    with.GetNextToken(token, ",", 0);
    EXPECT_STREQ("a", token);
}

TEST(StrTokenizer, ExtractFolderPath)
{
    CStrTokenizer tokenizer;
    EXPECT_TRUE(tokenizer.ExtractFolderPath("C:\\dir\\file.txt"));
    EXPECT_STREQ("C:\\dir", tokenizer);
    // The cut is made at the last separator, whichever of the two slashes it is.
    EXPECT_TRUE(tokenizer.ExtractFolderPath("a/b\\c/d"));
    EXPECT_STREQ("a/b\\c", tokenizer);
    // Without a separator there is no folder: the answer is false and the earlier result is
    // cleared.
    EXPECT_FALSE(tokenizer.ExtractFolderPath("file"));
    EXPECT_STREQ("", tokenizer);
}

TEST(Str, CopyTakesLengthCharacters)
{
    CStr text;
    EXPECT_TRUE(text.Copy("abcdef", 3));
    EXPECT_STREQ("abc", text);
}

TEST(BSTRRoutines, CopyConvertAndCompare)
{
    BSTR target = NULL;
    BSTR source = SysAllocString(L"hello");
    CBSTR::Copy(target, source);
    EXPECT_TRUE(CBSTR::IsEqual(target, source));
    // Copying NULL over a held string sets the target to NULL, which is why it is not freed at the
    // end.
    CBSTR::Copy(target, (BSTR)NULL);
    EXPECT_EQ(nullptr, target);

    CString ansi;
    CBSTR::Copy(ansi, source);
    EXPECT_STREQ("hello", ansi);
    CBSTR::Copy(ansi, (BSTR)NULL);
    EXPECT_TRUE(ansi.IsEmpty());

    BSTR fromAnsi = NULL;
    CBSTR::Copy(fromAnsi, CString("hello"));
    EXPECT_TRUE(CBSTR::IsEqual(fromAnsi, source));

    BSTR empty = SysAllocString(L"");
    EXPECT_TRUE(CBSTR::IsEqual(NULL, NULL));
    // A NULL string and an empty one count as different here, though BSTR users often treat them
    // alike.
    EXPECT_FALSE(CBSTR::IsEqual(NULL, empty));
    // Same length and different only in the case of the last letter, so the comparison must reach
    // the end and mind the case.
    BSTR other = SysAllocString(L"hellO");
    EXPECT_FALSE(CBSTR::IsEqual(source, other));
    SysFreeString(other);
    SysFreeString(empty);
    SysFreeString(fromAnsi);
    SysFreeString(source);
}

} // namespace
