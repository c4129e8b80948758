// Arrays, the quicksort and the SAFEARRAY conversions, used through tolbak.dll.
#include <gtest/gtest.h>
#include "tolbak/BaseArray.h"
#include "tolbak/FastArray.h"
#include "tolbak/BaseIntArray.h"
#include "tolbak/DWArray.h"
#include "tolbak/StdSort.h"
#include "CountingUnknown.h"
#include <vector>

namespace {

typedef CBaseArray<unsigned long, unsigned long> CULongArray;

// Copies the elements out so that one EXPECT_EQ can compare the whole array and print it on
// failure.
std::vector<unsigned long> Values(CULongArray& array)
{
    std::vector<unsigned long> values;
    for (int i = 0; i < array.GetSize(); ++i)
        values.push_back(*array.ElementAt(i));
    return values;
}

// The callbacks are plain functions without a context argument, so they count in globals, which a
// test has to reset before it sorts.
int compareCalls = 0;
int swapCalls = 0;

// Each value is its own key, so sorting by key orders the array by value.
DWORD KeyOfValue(CStdArrayInterface<unsigned long, unsigned long>* array, int index)
{
    return *array->ElementAt(index);
}
int CountingCompare(DWORD a, DWORD b)
{
    ++compareCalls;
    return DWORDCompare(a, b);
}
void CountingSwap(unsigned long* a, unsigned long* b)
{
    ++swapCalls;
    std::swap(*a, *b);
}
int CompareElements(unsigned long* a, unsigned long* b)
{
    ++compareCalls;
    return DWORDCompare(*a, *b);
}

// One input with its expected order; expectSwaps is false where the input is in order already and
// no element may be exchanged.
struct SortCase
{
    std::vector<unsigned long> input;
    std::vector<unsigned long> sorted;
    bool expectSwaps;
};

// Runs every SortCase through QuickSortByKey with counting callbacks and checks the resulting
// order as well as the work done for it.
class QuickSortByKeyTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(QuickSortByKeyTest, SortsAscendingWithoutNeedlessExchanges)
{
    CULongArray array;
    for (unsigned long v : GetParam().input)
        array.Add(v);
    // The counts of the previous case would otherwise carry over into this one.
    compareCalls = swapCalls = 0;
    array.QuickSortByKey(&KeyOfValue, &CountingCompare, &CountingSwap);
    EXPECT_EQ(GetParam().sorted, Values(array));
    // Checks only whether there were exchanges, not how many, so the choice of pivot stays free.
    EXPECT_EQ(GetParam().expectSwaps, swapCalls > 0);
    // An empty array or a single element leaves nothing to compare.
    if (GetParam().input.size() < 2)
    {
        EXPECT_EQ(0, compareCalls);
    }
}

// Besides the mixed inputs there are the edge cases: empty, one element, already sorted and all
// equal. The equal ones must not be swapped with each other.
INSTANTIATE_TEST_SUITE_P(Cases, QuickSortByKeyTest, ::testing::Values(
    SortCase{{}, {}, false},
    SortCase{{7}, {7}, false},
    SortCase{{3, 1, 2}, {1, 2, 3}, true},
    SortCase{{1, 2, 3, 4}, {1, 2, 3, 4}, false},
    SortCase{{5, 5, 5}, {5, 5, 5}, false},
    SortCase{{9, 3, 7, 1, 8, 2, 6, 4, 5, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, true}));

// Fills in 5000 down to 1, so after sorting index i must hold i + 1. ASSERT stops at the first
// wrong element instead of reporting thousands.
TEST(QuickSort, LargeReversedInputNeedsNoRecursion)
{
    CULongArray array;
    for (unsigned long v = 5000; v > 0; --v)
        array.Add(v);
    array.QuickSort(&CompareElements, &CountingSwap);
    for (int i = 0; i < array.GetSize(); ++i)
        ASSERT_EQ((unsigned long)(i + 1), *array.ElementAt(i));
}

// Uses elements that manage their own memory, where the sort must keep each string intact while it
// moves them.
TEST(QuickSort, SortOfClassElementsUsesTheirCopy)
{
    CBaseArray<CString, const CString&> array;
    array.Add("pear");
    array.Add("apple");
    array.Add("fig");
    array.Sort([](CString* a, CString* b) { return a->Compare(*b); });
    EXPECT_STREQ("apple", (const char*)array[0]);
    EXPECT_STREQ("fig", (const char*)array[1]);
    EXPECT_STREQ("pear", (const char*)array[2]);
}

// Index pairs in the order RecordSwap received them; the test clears the list before it sorts.
std::vector<std::pair<int, int>> swapNotices;
void RecordSwap(void*, int a, int b)
{
    swapNotices.push_back({a, b});
}

TEST(StdSort, QuickSortNotifiesEachExchange)
{
    CArray<unsigned long, unsigned long> array;
    array.Add(2);
    array.Add(1);
    swapNotices.clear();
    // Two elements in the wrong order need a single exchange. Its notice names the higher index
    // first, (1, 0), and the NULL is the context that RecordSwap ignores.
    CStdSort::QuickSort(array, &CStdSort::DWordCompare, &RecordSwap, NULL);
    ASSERT_EQ(1u, swapNotices.size());
    EXPECT_EQ(std::make_pair(1, 0), swapNotices[0]);
    EXPECT_EQ(1u, array[0]);
    EXPECT_EQ(2u, array[1]);
}

// The negative values tell a signed comparison from an unsigned one, which would put -5 and -1
// behind 3.
TEST(StdSort, BubbleSortIsAscendingBySignedValue)
{
    int values[] = {3, -1, 2, -5, 0};
    CStdSort::BubbleSort(values, 5);
    EXPECT_EQ(std::vector<int>({-5, -1, 0, 2, 3}), std::vector<int>(values, values + 5));
}

TEST(Comparators, SignedDifferenceAgainstThreeWay)
{
    // The difference wraps: 1 - 0xFFFFFFFF is 2 in 32 bits, so DWORDCompare ranks 0xFFFFFFFF below
    // 1, as if it were -1. CStdSort::DWordCompare ranks it above 1 and answers -1.
    EXPECT_EQ(2, DWORDCompare(1, 0xFFFFFFFF));
    EXPECT_EQ(-1, CStdSort::DWordCompare(1, 0xFFFFFFFF));
    EXPECT_EQ(0, DWORDCompare(7, 7));
    EXPECT_LT(DWORDCompare(3, 5), 0);
}

// With DWORDCompare the sorted functions keep the largest value in front: 1, then 5 before it,
// then 3 between them gives 5, 3, 1. A search must use the same comparison as the insertions.
TEST(SortedArray, FindThenInsertKeepsDescendingOrder)
{
    CULongArray array;
    for (unsigned long v : {1ul, 5ul, 3ul})
    {
        int index = -1;
        if (!array.FindSorted(v, &DWORDCompare, &index))
            array.InsertSorted(v, &DWORDCompare);
    }
    EXPECT_EQ(std::vector<unsigned long>({5, 3, 1}), Values(array));
    int index = -1;
    EXPECT_TRUE(array.FindSorted(3, &DWORDCompare, &index));
    EXPECT_EQ(1, index);
    EXPECT_FALSE(array.FindSorted(4, &DWORDCompare, &index));
}

// Shows whether a search of an empty array called the comparison at all.
int emptyCompareCalls = 0;
int CompareMustNotRun(DWORD a, DWORD b)
{
    ++emptyCompareCalls;
    return DWORDCompare(a, b);
}

TEST(SortedArray, EmptyArrayIsSearchedWithoutReadingAnyElement)
{
    CULongArray array;   // no element block at all
    int index = -1;
    emptyCompareCalls = 0;
    EXPECT_FALSE(array.FindSorted(4, &CompareMustNotRun, &index));
    // The failed search still sets the index, here to 0, the place where the value would go.
    EXPECT_EQ(0, index);
    EXPECT_EQ(0, emptyCompareCalls);
    array.InsertSorted(4, &CompareMustNotRun);
    EXPECT_EQ(std::vector<unsigned long>({4}), Values(array));
}

// Compares only the high nibble, so the low nibble tags equal elements apart.
int CompareHighNibble(DWORD a, DWORD b)
{
    return DWORDCompare(a >> 4, b >> 4);
}

TEST(SortedArray, InsertOfPresentValueGoesInFrontOfEqualOnes)
{
    CBaseArray<int, int> array;
    for (int v : {0x90, 0x51, 0x10})
        array.Add(v);
    // 0x52 and 0x51 both compare as 5, so they count as equal and the new one takes index 1,
    // pushing 0x51 to 2.
    array.InsertSorted(0x52, &CompareHighNibble);
    ASSERT_EQ(4, array.GetSize());
    EXPECT_EQ(0x90, array[0]);
    EXPECT_EQ(0x52, array[1]);
    EXPECT_EQ(0x51, array[2]);
    EXPECT_EQ(0x10, array[3]);
    // The two extremes: 0x00 goes behind everything and 0xA0 in front, which makes the last index
    // 5.
    array.InsertSorted(0x00, &CompareHighNibble);
    array.InsertSorted(0xA0, &CompareHighNibble);
    EXPECT_EQ(0xA0, array[0]);
    EXPECT_EQ(0x00, array[5]);
}

// By default RemoveAll keeps the memory for later additions, seen by the unchanged data pointer;
// with true it frees the block and the pointer becomes null.
TEST(BaseArray, RemoveAllKeepsOrFreesTheBlock)
{
    CULongArray array;
    for (int i = 0; i < 10; ++i)
        array.Add(i);
    unsigned long* block = array.GetData();
    array.RemoveAll();
    EXPECT_EQ(0, array.GetSize());
    EXPECT_EQ(block, array.GetData());
    array.Add(1);
    array.RemoveAll(true);
    EXPECT_EQ(0, array.GetSize());
    EXPECT_EQ(nullptr, array.GetData());
}

TEST(BaseArray, CreateSafeArrayHoldsAllElements)
{
    CBaseArray<long, long> array;
    array.Add(4);
    array.Add(-2);
    COleVariant v = array.CreateSafeArray(VT_I4);
    ASSERT_EQ(VT_ARRAY | VT_I4, V_VT(&v));
    // Starts at -1, so a call that fails without writing a bound cannot pass the checks below.
    LONG lower = -1, upper = -1;
    SafeArrayGetLBound(V_ARRAY(&v), 1, &lower);
    SafeArrayGetUBound(V_ARRAY(&v), 1, &upper);
    EXPECT_EQ(0, lower);
    // The upper bound is the last index and not the count, so two elements give 1.
    EXPECT_EQ(1, upper);
    LONG index = 1, value = 0;
    SafeArrayGetElement(V_ARRAY(&v), &index, &value);
    EXPECT_EQ(-2, value);
}

// Empty resets only the used count and keeps the elements for reuse. After two additions, Empty
// and one more, the size is still 2 but the used count is 1. Add returns the used count after the
// addition.
TEST(FastArray, AddAfterEmptyingReusesElements)
{
    CFastArray<CString, const CString&> array;
    EXPECT_EQ(1, array.Add("a"));
    EXPECT_EQ(2, array.Add("b"));
    CString* first = array.ElementAt(0);
    array.Empty();
    EXPECT_EQ(1, array.Add("c"));
    EXPECT_EQ(first, array.ElementAt(0));
    EXPECT_STREQ("c", (const char*)array[0]);
    EXPECT_EQ(2, array.GetSize());
    EXPECT_EQ(1, array.GetUsedCount());

    CFastArray<CString, const CString&> copy(array);
    EXPECT_EQ(1, copy.GetUsedCount());
    EXPECT_EQ(2, copy.GetSize());
}

// The arguments decide the meaning: a lone number is an element, a number followed by values is
// their count, and a number before an array is put in front of its elements. So (0) gives one
// element and (0, 99) gives none.
TEST(BaseIntArray, Constructors)
{
    CBaseIntArray three(3, 10, 20, 30);
    ASSERT_EQ(3, three.GetSize());
    EXPECT_EQ(10, three[0]);
    EXPECT_EQ(30, three[2]);
    CBaseIntArray one(0);
    ASSERT_EQ(1, one.GetSize());
    EXPECT_EQ(0, one[0]);
    CBaseIntArray none(0, 99);
    EXPECT_EQ(0, none.GetSize());
    CBaseIntArray prefixed(7, three);
    ASSERT_EQ(4, prefixed.GetSize());
    EXPECT_EQ(7, prefixed[0]);
    EXPECT_EQ(10, prefixed[1]);
    CBaseIntArray copy;
    copy = prefixed;
    EXPECT_EQ(4, copy.GetSize());
}

TEST(DWArray, LinearSearchAndRemove)
{
    CDWArray array;
    for (unsigned long v : {4ul, 8ul, 4ul})
        array.Add(v);
    EXPECT_TRUE(array.HasItem(8));
    EXPECT_EQ(0, array.FindItem(4));
    EXPECT_EQ(-1, array.FindItem(5));
    // Only the first match goes: 4, 8, 4 becomes 8, 4. Removing a value that is absent changes
    // nothing.
    array.RemoveItem(4);
    EXPECT_EQ(std::vector<unsigned long>({8, 4}), Values(array));
    array.RemoveItem(99);
    EXPECT_EQ(2, array.GetSize());
}

TEST(DWArray, SafeArrayRoundTrip)
{
    CDWArray array;
    array.Add(1);
    // Does not fit a signed long, so it travels as -1 in the VT_I4 array and must come back with
    // the same bits.
    array.Add(0xFFFFFFFF);
    VARIANT v;
    VariantInit(&v);
    ASSERT_TRUE(array.CreateSafeArray(&v));
    EXPECT_EQ(VT_ARRAY | VT_I4, V_VT(&v));
    // A second conversion into the same variant releases the first array.
    ASSERT_TRUE(array.CreateSafeArray(&v));
    CDWArray back;
    // Must be gone afterwards, as Copy replaces the contents and does not append.
    back.Add(77);
    ASSERT_TRUE(back.Copy(&v));
    EXPECT_EQ(std::vector<unsigned long>({1, 0xFFFFFFFF}), Values(back));
    VariantClear(&v);
}

// The variant holds a reference of its own to the object; the conversion must release it exactly
// once before it stores the array. The object lives on the stack and its Release never deletes it.
TEST(DWArray, CreateSafeArrayReleasesWhatTheVariantHeld)
{
    CountingUnknown object;
    VARIANT v = VariantHolding(object);
    CDWArray array;
    array.Add(5);
    ASSERT_TRUE(array.CreateSafeArray(&v));
    EXPECT_EQ(1, object.releases);
    VariantClear(&v);
}

TEST(DWArray, CopyAcceptsAnyLowerBound)
{
    // Two elements with the lower bound 5, so the valid indices are 5 and 6; they must arrive at 0
    // and 1 of the copy.
    SAFEARRAYBOUND bound = {2, 5};
    SAFEARRAY* array = SafeArrayCreate(VT_I4, 1, &bound);
    for (LONG i = 5; i < 7; ++i)
    {
        LONG value = i * 10;
        SafeArrayPutElement(array, &i, &value);
    }
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_ARRAY | VT_I4;
    V_ARRAY(&v) = array;
    CDWArray copy;
    ASSERT_TRUE(copy.Copy(&v));
    EXPECT_EQ(std::vector<unsigned long>({50, 60}), Values(copy));
    VariantClear(&v);
}

// Builds a variant that owns an array of two elements per dimension. The caller must clear the
// variant, which destroys the array too.
VARIANT MakeArrayVariant(VARTYPE vt, UINT dimensions)
{
    SAFEARRAYBOUND bounds[2] = {{2, 0}, {2, 0}};
    VARIANT v;
    VariantInit(&v);
    V_VT(&v) = VT_ARRAY | vt;
    V_ARRAY(&v) = SafeArrayCreate(vt, dimensions, bounds);
    if (vt == VT_BSTR)
    {
        LONG index[2] = {0, 0};
        BSTR text = SysAllocString(L"text");
        SafeArrayPutElement(V_ARRAY(&v), index, text);
        // SafeArrayPutElement stored its own copy of the string, so this one is still ours to
        // free.
        SysFreeString(text);
    }
    return v;
}

// Only one-dimensional VT_I4 arrays are taken; even VT_I2, which would fit, is refused. A refused
// copy returns false and leaves the target empty, so the 3 added before is lost.
TEST(DWArray, CopyRefusesOtherShapesAndTypes)
{
    struct { VARTYPE vt; UINT dimensions; } cases[] = {{VT_I4, 2}, {VT_BSTR, 1}, {VT_I2, 1}, {VT_VARIANT, 1}};
    for (auto& c : cases)
    {
        VARIANT v = MakeArrayVariant(c.vt, c.dimensions);
        CDWArray array;
        array.Add(3);
        EXPECT_FALSE(array.Copy(&v)) << c.vt << "/" << c.dimensions;
        EXPECT_EQ(0, array.GetSize());
        VariantClear(&v);
    }
    // A plain number of the right type is refused too, as it is no array.
    VARIANT number;
    VariantInit(&number);
    V_VT(&number) = VT_I4;
    V_I4(&number) = 5;
    CDWArray array;
    EXPECT_FALSE(array.Copy(&number));
}

} // namespace
