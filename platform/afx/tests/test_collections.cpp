/*
 * Exercises the framework's array, map and list templates through small fixed scenarios whose
 * results can be worked out by hand. The key and element types at the top plug into the templates
 * by overloading or specialising HashKey, ConstructElements and DestructElements, so they have to
 * be declared before the tests that instantiate them. The tests look at exact block sizes, bucket
 * order and returned positions as well as stored values, because callers may depend on them. The
 * hook counters are the one piece of state kept outside a test, and the test that uses them sets
 * them to zero first.
 */
#include <afx.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// ---- a key type with its own hash, as a caller would write it ----
struct CPairKey
{
    WORD list;
    WORD type;
    bool operator==(const CPairKey& other) const { return list == other.list && type == other.type; }
};
// The pair {1, 2} gives 0x102 >> 4 = 16 and {2, 1} gives 0x201 >> 4 = 32, which is bucket 15 of
// 17.
template <> UINT HashKey<const CPairKey&>(const CPairKey& key) { return (((UINT)key.list << 8) | key.type) >> 4; }

// ---- a structure key hashed through its DWORD conversion ----
struct CItemKey
{
    WORD type;
    WORD item;
    // Serves comparison as well as hashing: the struct has no operator== of its own, so == between
    // two keys compares the converted DWORDs.
    operator DWORD() const { return ((DWORD)type << 16) | item; }
};

// ---- an element type with its own construction hooks ----
struct CTracked
{
    int value;
    bool constructedByHook;
};
static int g_hookConstructed = 0;
static int g_hookDestructed = 0;
// Chosen over the general template for CTracked elements. The value -1 cannot come from zeroed
// memory, so it proves that the hook ran. A count of zero leaves p untouched.
void ConstructElements(CTracked* p, int n)
{
    for (; n-- > 0; ++p, ++g_hookConstructed)
        *p = CTracked{-1, true};
}
void DestructElements(CTracked*, int n) { g_hookDestructed += n; }

namespace {

// Walks a map from its start position and returns the keys in visiting order. KEY and VALUE need
// default constructors, and an empty map yields an empty vector because its start position is
// NULL.
template <class MAP, class KEY, class VALUE> std::vector<KEY> KeysInOrder(const MAP& map)
{
    std::vector<KEY> keys;
    POSITION pos = map.GetStartPosition();
    while (pos != NULL) {
        KEY key;
        VALUE value;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    return keys;
}

} // namespace

TEST(CArray, GrowsByTheFrameworkRule)
{
    // With growBy 0 the step is size/8, held between 4 and 1024. Ten adds therefore pass through
    // blocks of 1, 5, 9 and 13, and the 42nd add finds 41 full and takes 41 + 41/8 = 46.
    struct Case { int growBy; int presize; int adds; int expectedMax; };
    const Case cases[] = {
        {0, 0, 1, 1},       // the first block is exactly what was asked
        {0, 0, 2, 5},       // then +4 at least
        {0, 0, 5, 5},       {0, 0, 6, 9},   {0, 0, 10, 13}, {0, 0, 34, 37},
        {0, 0, 42, 46},     // from 41 elements on, size/8 exceeds 4
        {0, 100, 1, 112},   // 100 + 100/8
        {0, 10000, 1, 11024}, // capped at 1024
        {10, 3, 1, 13},     // an explicit grow-by
        {1, 3, 2, 5},
    };
    for (const Case& c : cases) {
        CArray<int, int> array;
        // Cases without a presize or a grow-by skip SetSize, so their first Add starts from an
        // array that has no block yet.
        if (c.presize > 0 || c.growBy > 0)
            array.SetSize(c.presize, c.growBy);
        for (int i = 0; i < c.adds; ++i)
            array.Add(i);
        EXPECT_EQ(c.presize + c.adds, array.m_nSize);
        EXPECT_EQ(c.expectedMax, array.m_nMaxSize) << "grow " << c.growBy << " presize " << c.presize
                                                   << " adds " << c.adds;
        EXPECT_EQ(c.growBy, array.m_nGrowBy);
    }

    CArray<int, int> jump;
    // From a block of 5 the usual step would reach 9, which is less than the 50 asked for next.
    jump.SetSize(5);
    jump.SetSize(50); // beyond max + grow: exactly the size asked
    EXPECT_EQ(50, jump.m_nMaxSize);
    jump.SetSize(20); // shrinking keeps the block
    EXPECT_EQ(50, jump.m_nMaxSize);
    jump.FreeExtra();
    EXPECT_EQ(20, jump.m_nMaxSize);
    jump.RemoveAll(); // frees the block
    EXPECT_EQ(nullptr, jump.m_pData);
    EXPECT_EQ(0, jump.m_nMaxSize);
}

TEST(CArray, NewElementsAreZeroedAndConstructed)
{
    CArray<CString, const CString&> strings;
    strings.SetSize(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(strings[i].IsEmpty());

    CArray<int, int> ints;
    ints.SetSize(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0, ints[i]);
}

TEST(CArray, ElementHooksReplaceConstructionAndDestruction)
{
    // The inner scope makes the array's destructor run before the totals are compared: one element
    // goes in RemoveAt and the other two at the closing brace.
    g_hookConstructed = g_hookDestructed = 0;
    {
        CArray<CTracked, const CTracked&> array;
        array.SetSize(3);
        EXPECT_TRUE(array[2].constructedByHook);
        EXPECT_EQ(-1, array[2].value);
        array.RemoveAt(0);
        EXPECT_EQ(1, g_hookDestructed);
    }
    EXPECT_EQ(3, g_hookConstructed);
    EXPECT_EQ(3, g_hookDestructed);
}

TEST(CArray, InsertRemoveCopyAndSelfReferences)
{
    CStringArray a;
    a.Add("b");
    a.Add("d");
    a.InsertAt(0, "a");
    // The array is a, b, d at this point. Two copies of "c" at index 2 make five elements, so the
    // next insert at 6 has to fill index 5 itself.
    a.InsertAt(2, "c", 2);
    a.InsertAt(6, "g"); // past the end: the gap is filled with empty strings
    const char* expected[] = {"a", "b", "c", "c", "d", "", "g"};
    ASSERT_EQ(7, a.GetSize());
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(expected[i], (LPCSTR)a[i]);

    // Takes out both "c" entries, leaving a, b, d, "", g; the next call drops the empty string at
    // index 3.
    a.RemoveAt(2, 2);
    a.RemoveAt(3);
    EXPECT_EQ(4, a.GetSize());
    EXPECT_STREQ("g", (LPCSTR)a.GetAt(3));
    EXPECT_EQ(3, a.GetUpperBound());

    // Adding an element of the array itself while the block moves.
    CArray<CString, const CString&> grow;
    grow.Add(CString("first"));
    // Add receives a reference into the block it may have to replace, so the element must be
    // copied before the old block is released. Forty rounds cross several reallocations.
    for (int i = 0; i < 40; ++i)
        grow.Add(grow[0]);
    EXPECT_STREQ("first", (LPCSTR)grow[40]);
    // Here the argument also lies in the range that shifts up by one.
    grow.InsertAt(0, grow[40]);
    EXPECT_STREQ("first", (LPCSTR)grow[0]);

    CStringArray copy;
    copy.Add("old");
    copy.Copy(a);
    EXPECT_EQ(4, copy.GetSize());
    copy.ElementAt(0) = "changed";
    EXPECT_STREQ("a", (LPCSTR)a[0]);
    // Append returns the index of the first appended element, which is the old size.
    EXPECT_EQ(4, copy.Append(a));
    EXPECT_EQ(8, copy.GetSize());

    CDWordArray dwords;
    dwords.Add(7);
    dwords.SetAtGrow(3, 9);
    EXPECT_EQ(4, dwords.GetSize());
    EXPECT_EQ(0u, dwords[2]);
    EXPECT_EQ(9u, dwords.GetData()[3]);
}

TEST(CArray, SizesThatCannotBeAllocatedThrowAndKeepTheContents)
{
    CDWordArray bytes;
    bytes.Add(1);
    bytes.Add(2);
    bool threw = false;
    try {
        // The byte count, four times this number, does not fit in 32 bits. The failure has to come
        // before the size or the block changes, or the two checks after the catch would not hold.
        bytes.SetSize(0x7FFFFFF0); // more than 2 GB of DWORDs
    } catch (CMemoryException* e) {
        threw = true;
        // Framework exceptions are thrown as pointers, and the handler that ends them releases
        // them with Delete.
        e->Delete();
    }
    EXPECT_TRUE(threw);
    ASSERT_EQ(2, bytes.GetSize());
    EXPECT_EQ(2u, bytes[1]);

    threw = false;
    try {
        bytes.SetSize(-1);
    } catch (CException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

TEST(CTypedPtrArray, CastsToTheElementType)
{
    int x = 1, y = 2;
    int* px = &x;
    int* py = &y;
    // The array stores the addresses of px and py, not the numbers. Writing through element 0
    // therefore changes px itself, and *px then reads y.
    CTypedPtrArray<CPtrArray, int**> kept;
    kept.Add(&px);
    kept.Add(&py);
    EXPECT_EQ(2, *kept[1][0]);
    *kept.GetAt(0) = py;
    EXPECT_EQ(2, *px);
    kept.RemoveAt(0);
    EXPECT_EQ(&py, kept[0]);
}

TEST(CMap, IteratesBucketsAscendingAndNewestFirst)
{
    // A DWORD key hashes to key >> 4, taken modulo the table size of 17: 0x110 gives 17 and lands
    // in bucket 0, while 0x120 gives 18 and lands in bucket 1.
    struct Case { std::vector<DWORD> inserts; std::vector<DWORD> expectedOrder; };
    const Case cases[] = {
        // buckets: 0x10 -> 1, 0x20 -> 2, 0x110 -> 0, 0x120 -> 1, 0x05 -> 0
        {{0x10, 0x20, 0x110, 0x120, 0x05}, {0x05, 0x110, 0x120, 0x10, 0x20}},
        {{3, 2, 1}, {1, 2, 3}}, // all in bucket 0: newest first
        {{0x100, 0x0F0, 0x0E0}, {0x0E0, 0x0F0, 0x100}}, // buckets 14, 15, 16
        {{}, {}},
    };
    for (const Case& c : cases) {
        CMap<DWORD, DWORD, int, int> map;
        map.InitHashTable(17);
        for (DWORD key : c.inserts)
            map.SetAt(key, (int)key);
        EXPECT_EQ((int)c.inserts.size(), map.GetCount());
        // The extra parentheses keep the commas of the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ(c.expectedOrder, (KeysInOrder<CMap<DWORD, DWORD, int, int>, DWORD, int>(map)));
    }
}

TEST(CMap, LookupReplaceRemoveAndReinsert)
{
    CMap<int, int, CString, const CString&> map;
    EXPECT_EQ(nullptr, map.GetStartPosition());
    map[5] = "five";
    map.SetAt(21, "twenty-one"); // same bucket as 5? no: 21>>4 = 1
    map.SetAt(5, "FIVE");        // replacing keeps one association
    EXPECT_EQ(2, map.GetCount());
    CString value;
    EXPECT_TRUE(map.Lookup(5, value));
    EXPECT_STREQ("FIVE", (LPCSTR)value);
    EXPECT_FALSE(map.Lookup(6, value));
    EXPECT_TRUE(map.RemoveKey(5));
    EXPECT_FALSE(map.RemoveKey(5));
    EXPECT_EQ(1, map.GetCount());
    map.RemoveAll();
    EXPECT_EQ(0, map.GetCount());
    map[7] = "seven"; // the table comes back after RemoveAll
    EXPECT_TRUE(map.Lookup(7, value));
    EXPECT_EQ(17u, map.GetHashTableSize());
}

TEST(CMap, StructureKeysHashThroughTheirConversion)
{
    CMap<CItemKey, CItemKey, int, int> map;
    map.InitHashTable(17);
    auto key = [](WORD type, WORD item) { return CItemKey{type, item}; };
    map.SetAt(key(19, 0), 1);
    // Both keys land in bucket 15: 0x130000 >> 4 is 77824, and 77824 % 17 is 15. Lookup must tell
    // them apart by comparing the keys themselves.
    map.SetAt(key(19, 15), 2); // (19<<16 | 15) >> 4 equals (19<<16) >> 4: one bucket
    map.SetAt(key(1, 0), 3); // bucket 16
    int value = 0;
    EXPECT_TRUE(map.Lookup(key(19, 0), value));
    EXPECT_EQ(1, value);
    EXPECT_TRUE(map.Lookup(key(19, 15), value));
    EXPECT_EQ(2, value);
    auto order = KeysInOrder<CMap<CItemKey, CItemKey, int, int>, CItemKey, int>(map);
    ASSERT_EQ(3u, order.size());
    EXPECT_EQ(15, order[0].item); // bucket 15, newest first
    EXPECT_EQ(0, order[1].item);

    CMap<CPairKey, const CPairKey&, int, int> own;
    own.SetAt(CPairKey{1, 2}, 12);
    own.SetAt(CPairKey{2, 1}, 21);
    EXPECT_TRUE(own.Lookup(CPairKey{1, 2}, value));
    EXPECT_EQ(12, value);
    EXPECT_EQ(16u, HashKey<const CPairKey&>(CPairKey{1, 2}) % 17);
}

TEST(CMap, StringMapsHashTheCharacters)
{
    CMapStringToString names;
    names.SetAt("Server", "localhost");
    names.SetAt("Port", "3100");
    CString value;
    EXPECT_TRUE(names.Lookup("Server", value));
    EXPECT_STREQ("localhost", (LPCSTR)value);
    EXPECT_FALSE(names.Lookup("server", value));
    // The hash starts at 0 and takes hash * 33 + character for each character. The literal is
    // split because "\x01ab" would be read as one longer hex escape.
    EXPECT_EQ(1u * 33 * 33 + 'a' * 33 + 'b', HashKey<LPCSTR>("\x01" "ab"));

    CMapStringToPtr pointers;
    int target = 0;
    pointers["x"] = &target;
    void* found = NULL;
    EXPECT_TRUE(pointers.Lookup("x", found));
    EXPECT_EQ(&target, found);

    CMapPtrToPtr hooks(16);
    hooks.SetAt(&target, &value);
    EXPECT_TRUE(hooks.Lookup(&target, found));
    EXPECT_EQ((void*)&value, found);
    EXPECT_TRUE(hooks.RemoveKey(&target));

    CMapWordToPtr words;
    words.SetAt(0x8000, &target);
    EXPECT_TRUE(words.Lookup(0x8000, found));
}

TEST(CList, QueueAndPositions)
{
    CPtrList queue;
    int a = 1, b = 2, c = 3;
    queue.AddTail(&a);
    queue.AddTail(&b);
    queue.AddHead(&c);
    EXPECT_EQ(3, queue.GetCount());
    EXPECT_EQ(&c, queue.RemoveHead());
    EXPECT_EQ(&a, queue.RemoveHead());
    EXPECT_EQ(&b, queue.RemoveHead());
    EXPECT_TRUE(queue.IsEmpty());
    bool threw = false;
    try {
        // Removing from an empty list throws instead of returning NULL, which a pointer list could
        // also hold as a value.
        queue.RemoveHead();
    } catch (CException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);

    CStringList words;
    words.AddTail("two");
    words.AddHead("one");
    POSITION three = words.AddTail("three");
    words.InsertBefore(three, "two-and-a-half");
    words.InsertAfter(three, "four");
    std::string joined;
    for (POSITION pos = words.GetHeadPosition(); pos != NULL;)
        joined += std::string(words.GetNext(pos)) + ",";
    EXPECT_EQ("one,two,two-and-a-half,three,four,", joined);
    EXPECT_EQ(words.FindIndex(3), words.Find("three"));
    // The search begins after the given position, so the head itself is not found.
    EXPECT_EQ(nullptr, words.Find("one", words.GetHeadPosition()));
    words.RemoveAt(words.Find("two"));
    EXPECT_STREQ("two-and-a-half", (LPCSTR)words.GetAt(words.FindIndex(1)));
    EXPECT_STREQ("four", (LPCSTR)words.RemoveTail());
    // The three elements left are "one", "two-and-a-half" and "three". The number to copy has to
    // be fixed before the first append, since otherwise the walk would keep meeting its own new
    // elements.
    words.AddTail(&words); // appending itself doubles it once
    EXPECT_EQ(6, words.GetCount());

    CTypedPtrList<CPtrList, int*> typed;
    typed.AddTail(&a);
    EXPECT_EQ(1, *typed.GetHead());
}
