/*
 * Checks how COleVariant constructs, copies, compares, archives and converts values. StoreVariant
 * and LoadVariant pass a value through a CArchive over a memory file, so the tests can compare
 * exact bytes and also feed in bytes written by hand. LongArray and StringArray build SAFEARRAYs,
 * which ArrayVariant hands over to a variant that then owns and frees them. Framework exceptions
 * arrive as pointers, so each catch block notes the failure and then calls Delete.
 */
#include <afx.h>
#include <gtest/gtest.h>
#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

Bytes StoreVariant(const COleVariant& value)
{
    CMemFile file;
    {
        // The archive buffers its output, and its destructor at the end of this block flushes it;
        // the length taken below would otherwise be too small.
        CArchive ar(&file, CArchive::store);
        ar << value;
    }
    Bytes bytes(file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

COleVariant LoadVariant(const Bytes& bytes)
{
    CMemFile file;
    file.Write(bytes.data(), (UINT)bytes.size());
    // Writing left the position at the end, so loading without this step would find no data.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    COleVariant value;
    ar >> value;
    return value;
}

// A one-dimensional SAFEARRAY of VT_I4 with the given lower bound.
SAFEARRAY* LongArray(std::vector<LONG> values, LONG lowerBound = 0)
{
    SAFEARRAYBOUND bound = {(ULONG)values.size(), lowerBound};
    SAFEARRAY* array = SafeArrayCreate(VT_I4, 1, &bound);
    for (size_t i = 0; i < values.size(); ++i) {
        // Indices count from the lower bound, not from zero: with a bound of 1, the values {1, 2}
        // go to indices 1 and 2.
        LONG index = lowerBound + (LONG)i;
        SafeArrayPutElement(array, &index, &values[i]);
    }
    return array;
}

SAFEARRAY* StringArray(std::vector<const wchar_t*> values)
{
    SAFEARRAYBOUND bound = {(ULONG)values.size(), 0};
    SAFEARRAY* array = SafeArrayCreate(VT_BSTR, 1, &bound);
    for (size_t i = 0; i < values.size(); ++i) {
        LONG index = (LONG)i;
        BSTR text = SysAllocString(values[i]);
        SafeArrayPutElement(array, &index, text); // copies the string
        SysFreeString(text);
    }
    return array;
}

COleVariant ArrayVariant(VARTYPE elementType, SAFEARRAY* array)
{
    VARIANT raw;
    VariantInit(&raw);
    raw.vt = VT_ARRAY | elementType;
    raw.parray = array;
    COleVariant value;
    // Attach takes the array over without copying it, so raw must not be cleared here; that would
    // free an array the variant still refers to.
    value.Attach(raw);
    return value;
}

} // namespace

TEST(COleVariant, ConstructorsGiveTheVariantTypes)
{
    struct Case { COleVariant value; VARTYPE vt; };
    const Case cases[] = {
        {COleVariant(), VT_EMPTY},
        {COleVariant(42L), VT_I4},
        {COleVariant(42), VT_I4},
        {COleVariant((BYTE)7), VT_UI1},
        {COleVariant((short)3), VT_I2},
        {COleVariant("text"), VT_BSTR},
        {COleVariant(CString("text")), VT_BSTR},
        {COleVariant(1.5), VT_R8},
        {COleVariant(1L, VT_BOOL), VT_BOOL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.vt, c.value.vt);

    // Bytes FC and DF must widen to U+00FC and U+00DF, which needs a code page that maps them so,
    // such as Windows-1252.
    COleVariant text("Gr\xFC\xDF");
    EXPECT_STREQ(L"Gr\u00FC\u00DF", text.bstrVal);
    // A null pointer gives no text at all, unlike "", which gives a VT_BSTR.
    EXPECT_EQ(VT_EMPTY, COleVariant((LPCSTR)NULL).vt);
}

TEST(COleVariant, CopiesAreDeepAndEqualityComparesContents)
{
    COleVariant a("same");
    COleVariant b(a);
    // Different pointers show that each variant has its own string, so freeing one leaves the
    // other intact.
    EXPECT_NE(a.bstrVal, b.bstrVal);
    EXPECT_TRUE(a == b);
    b = "other";
    EXPECT_FALSE(a == b);
    b = a;
    EXPECT_TRUE(a == b);

    struct Case { COleVariant x; COleVariant y; bool equal; };
    // Scalars are equal only if type and value both match. Arrays are compared by their elements:
    // a different lower bound does not matter, and strings count by their text, since the BSTRs of
    // two arrays are separate allocations.
    const Case cases[] = {
        {COleVariant(5L), COleVariant(5L), true},
        {COleVariant(5L), COleVariant(6L), false},
        {COleVariant(5L), COleVariant((short)5), false}, // the types differ
        {COleVariant(), COleVariant(), true},
        {COleVariant("a"), COleVariant("A"), false},
        {COleVariant((BYTE)1), COleVariant((BYTE)1), true},
        {ArrayVariant(VT_I4, LongArray({1, 2, 3})), ArrayVariant(VT_I4, LongArray({1, 2, 3})), true},
        {ArrayVariant(VT_I4, LongArray({1, 2, 3})), ArrayVariant(VT_I4, LongArray({1, 2, 4})), false},
        {ArrayVariant(VT_I4, LongArray({1, 2})), ArrayVariant(VT_I4, LongArray({1, 2, 3})), false},
        {ArrayVariant(VT_I4, LongArray({1, 2}, 0)), ArrayVariant(VT_I4, LongArray({1, 2}, 1)), true},
        {ArrayVariant(VT_BSTR, StringArray({L"x", L"yz"})), ArrayVariant(VT_BSTR, StringArray({L"x", L"yz"})), true},
        {ArrayVariant(VT_BSTR, StringArray({L"x", L"yz"})), ArrayVariant(VT_BSTR, StringArray({L"x", L"y"})), false},
    };
    int row = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(c.equal, c.x == c.y) << "row " << row;
        // Asked in both orders, so that arrays of length 2 and 3 are compared with the shorter one
        // on either side.
        EXPECT_EQ(c.equal, c.y == c.x) << "row " << row;
        ++row;
    }

    COleVariant array = ArrayVariant(VT_BSTR, StringArray({L"p", L"q"}));
    COleVariant arrayCopy(array);
    EXPECT_NE(array.parray, arrayCopy.parray);
    EXPECT_TRUE(array == arrayCopy);
}

TEST(COleVariant, EmptyAndNullTextsAreEqual)
{
    // Built by hand, because constructing from a null LPCSTR gives VT_EMPTY and not a VT_BSTR with
    // a null pointer.
    VARIANT nullText;
    VariantInit(&nullText);
    nullText.vt = VT_BSTR;
    nullText.bstrVal = NULL;
    COleVariant empty("");
    EXPECT_TRUE(empty == nullText);
}

TEST(COleVariant, ArchiveFormIsTypeThenValue)
{
    struct Case { COleVariant value; Bytes bytes; };
    // The type takes two bytes, low byte first, and the value follows: 0x01020304 is stored as 04
    // 03 02 01. A text has a four-byte length that counts bytes, then UTF-16 units without a
    // terminator, so "ab" has length 4.
    const Case cases[] = {
        {COleVariant(), {0x00, 0x00}},
        {COleVariant(0x01020304L), {0x03, 0x00, 0x04, 0x03, 0x02, 0x01}},
        {COleVariant(-1L), {0x03, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        {COleVariant((BYTE)0xAB), {0x11, 0x00, 0xAB}},
        {COleVariant(""), {0x08, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {COleVariant("ab"), {0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 'a', 0x00, 'b', 0x00}},
    };
    for (const Case& c : cases) {
        Bytes stored = StoreVariant(c.value);
        EXPECT_EQ(c.bytes, stored) << "vt " << c.value.vt;
        COleVariant back = LoadVariant(stored);
        EXPECT_TRUE(back == c.value) << "vt " << c.value.vt;
    }

    // VT_NULL has no value, so its form is the two type bytes alone.
    VARIANT nullValue;
    VariantInit(&nullValue);
    nullValue.vt = VT_NULL;
    EXPECT_EQ((Bytes{0x01, 0x00}), StoreVariant(COleVariant(nullValue)));

    COleVariant emptyText = LoadVariant({0x08, 0x00, 0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(VT_BSTR, emptyText.vt);
    // A stored length of zero comes back as a null BSTR; it still equals "" in the loop above
    // because null and empty texts compare equal.
    EXPECT_EQ(nullptr, emptyText.bstrVal);

    // A leap day makes the round trip sensitive to a shift in the stored date.
    COleVariant date = LoadVariant(StoreVariant(COleVariant(COleDateTime(2024, 2, 29, 13, 5, 0))));
    EXPECT_EQ(VT_DATE, date.vt);
    EXPECT_EQ(29, COleDateTime(date.date).GetDay());
}

TEST(COleVariant, UnsupportedOrCutFormsThrow)
{
    bool notSupported = false;
    try {
        StoreVariant(ArrayVariant(VT_I4, LongArray({1})));
    } catch (CNotSupportedException* e) {
        notSupported = true;
        e->Delete();
    }
    EXPECT_TRUE(notSupported);

    int cause = -1;
    try {
        // The length announces four bytes but only one follows, so the load must report the end of
        // the file instead of returning a partial text.
        LoadVariant({0x08, 0x00, 0x04, 0x00, 0x00, 0x00, 'a'});
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, cause);
}

TEST(COleVariant, ArraysOfVariantsUseAssignment)
{
    CArray<COleVariant, const COleVariant&> values;
    values.Add(COleVariant("one"));
    values.Add(COleVariant(2L));
    for (int i = 0; i < 20; ++i)
        values.Add(values[0]); // grows while adding its own element
    CArray<COleVariant, const COleVariant&> copy;
    // Copy has to assign element by element. A raw memory copy would share the BSTRs, and the
    // RemoveAll below would then free the text that copy[5] is read from.
    copy.Copy(values);
    EXPECT_NE(values[0].bstrVal, copy[0].bstrVal);
    // Two values plus twenty repeats make 22 elements, so 21 is the last index.
    EXPECT_TRUE(values[21] == copy[21]);
    values.RemoveAll();
    EXPECT_STREQ(L"one", copy[5].bstrVal);

    CMemFile file;
    {
        // Scoped so that the archive is flushed before the file is rewound.
        CArchive ar(&file, CArchive::store);
        copy.Serialize(ar);
    }
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    CArray<COleVariant, const COleVariant&> back;
    back.Serialize(in);
    ASSERT_EQ(22, back.GetSize());
    EXPECT_TRUE(back[1] == COleVariant(2L));
}

TEST(COleVariant, AttachDetachAndChangeType)
{
    COleVariant value(12L);
    value.ChangeType(VT_BSTR);
    EXPECT_EQ(VT_BSTR, value.vt);
    EXPECT_STREQ(L"12", value.bstrVal);
    // Detach passes ownership to the caller and leaves the variant empty, so the test must clear
    // raw itself.
    VARIANT raw = value.Detach();
    EXPECT_EQ(VT_EMPTY, value.vt);
    VariantClear(&raw);

    bool threw = false;
    try {
        COleVariant text("not a number");
        text.ChangeType(VT_I4);
    } catch (COleException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}
