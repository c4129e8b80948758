/*
 * Fills, searches, sorts and converts an array of strings. Elements come from single texts,
 * tokens, string sources or a BSTR safe array, and leave as one joined string, a zero-separated
 * block or a safe array. Find and FindNoCase halve the range and so need an array already sorted
 * by the same comparison, while the NoSort searches and AddUnique walk the elements in any order.
 * An operation that adds elements puts them at the end, so a sorted array has to be sorted again
 * afterwards.
 */
#include "tolbak/StrArray.h"
#include "tolbak/StrTokenizer.h"
#include "tolbak/BSTR.h"
#include "tolbak/QuickSort.h"
#include <mbstring.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>

CStrArray::CStrArray() {}

CStrArray::CStrArray(const char* text)
{
    Add(text);
}

CStrArray::CStrArray(const char* text, const CStrArray& rest)
{
    Add(text);
    for (int i = 0; i < (int)rest.GetSize(); ++i)
        Add(rest.GetAt(i));
}

CStrArray::CStrArray(CStringDataSource& source, CStdArrayInterface<unsigned int, unsigned int>& ids)
{
    CString work;
    for (int i = 0; i < ids.GetSize(); ++i)
    {
        // Emptied for each id, so that an id for which the source sets nothing does not repeat the
        // previous text.
        work.Empty();
        source.GetString(work, *ids.ElementAt(i));
        Add(work);
    }
}

CStrArray::CStrArray(int count, CStringDataSource& source, ...)
{
    va_list args;
    va_start(args, source);
    CString work;
    for (int i = 0; i < count; ++i)
    {
        work.Empty();
        source.GetString(work, va_arg(args, UINT));
        Add(work);
    }
    va_end(args);
}

CStrArray::CStrArray(int count, ...)
{
    // Exactly count arguments of type const char* must follow, since nothing in the list itself
    // marks its end or its types.
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i)
        Add(va_arg(args, const char*));
    va_end(args);
}

CStrArray::CStrArray(const CStrArray& other) : CStringArray()
{
    CStringArray::Copy(other);
}

CStrArray& CStrArray::operator=(const CStrArray& other)
{
    if (this != &other)
        CStringArray::Copy(other);
    return *this;
}

CStrArray::~CStrArray() {}

void CStrArray::Copy(const CStringArray& other)
{
    if (this != &other)
        CStringArray::Copy(other);
}

void CStrArray::AddNormal(const char* text)
{
    Add(text);
}

void CStrArray::AddUnique(const char* text)
{
    // The comparison respects case, so "a" and "A" are both kept. Each call walks the whole array.
    for (int i = 0; i < (int)GetSize(); ++i)
        if (Compare(GetAt(i), text) == 0)
            return;
    Add(text);
}

void CStrArray::AddTokens(const char* text, const char* separator, int keepEmpty)
{
    // The tokenizer works on its own copy of the text and keeps the position between calls. Empty
    // tokens are dropped unless keepEmpty is set.
    CStrTokenizer tokenizer{CString(text)};
    CString token;
    while (tokenizer.GetNextToken(token, separator, 0))
        if (keepEmpty || !token.IsEmpty())
            Add(token);
}

void CStrArray::TrimLeft()
{
    for (int i = 0; i < (int)GetSize(); ++i)
        ElementAt(i).TrimLeft();
}

void CStrArray::TrimRight()
{
    for (int i = 0; i < (int)GetSize(); ++i)
        ElementAt(i).TrimRight();
}

void CStrArray::RemoveEmpty()
{
    // Runs from the end, because RemoveAt moves the later elements down and a forward loop would
    // step over the one that moved in.
    for (int i = (int)GetSize() - 1; i >= 0; --i)
        if (GetAt(i).IsEmpty())
            RemoveAt(i);
}

void CStrArray::Swap(int a, int b)
{
    // A copy is needed here, as the next line overwrites element a.
    const CString temporary = GetAt(a);
    SetAt(a, GetAt(b));
    SetAt(b, temporary);
}

int CStrArray::Compare(const char* a, const char* b)
{
    return _mbscmp((const unsigned char*)a, (const unsigned char*)b);
}

int CStrArray::CompareNoCase(const char* a, const char* b)
{
    return _mbsicmp((const unsigned char*)a, (const unsigned char*)b);
}

void CStrArray::Sort(PFN_TEXT_COMPARE pfnCompare)
{
    TolbakQuickSort((int)GetSize(),
        [&](int a, int b) { return pfnCompare(GetAt(a), GetAt(b)); },
        [&](int a, int b) { Swap(a, b); });
}

// Binary search: the array must already be in the order of pfnCompare. In {a, b, c, d}, looking
// for c tries index 1, moves lo to 2 and finds it there. Among equal elements it may return any of
// them, and -1 means that none matched.
int CStrArray::Find(const char* text, PFN_TEXT_COMPARE pfnCompare) const
{
    int lo = 0, hi = (int)GetSize() - 1;
    while (hi >= lo)
    {
        const int mid = (lo + hi) / 2;
        const int r = pfnCompare(text, GetAt(mid));
        if (r == 0)
            return mid;
        if (r < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

int CStrArray::FindNoCase(const char* text) const
{
    // Gives a reliable answer only after Sort(&CompareNoCase), because an array sorted with
    // Compare can have a different order.
    return Find(text, &CompareNoCase);
}

int CStrArray::FindFirstNoSortNoCase(const char* text) const
{
    for (int i = 0; i < (int)GetSize(); ++i)
        if (CompareNoCase(text, GetAt(i)) == 0)
            return i;
    return -1;
}

// Whether the first prefixLength characters of text equal the prefix, ignoring case.
static bool StartsWithNoCase(const CString& text, const char* prefix, int prefixLength)
{
    // prefixLength counts bytes, as strlen and _mbsnbicmp do, so a double-byte character counts as
    // two.
    return text.GetLength() >= prefixLength &&
           _mbsnbicmp((const unsigned char*)(const char*)text, (const unsigned char*)prefix, prefixLength) == 0;
}

int CStrArray::CountPrefixNoCase(const char* prefix) const
{
    // A null or empty prefix matches every element, so the size is the answer.
    const int length = prefix ? (int)strlen(prefix) : 0;
    if (length == 0)
        return (int)GetSize();
    int count = 0;
    for (int i = 0; i < (int)GetSize(); ++i)
        if (StartsWithNoCase(GetAt(i), prefix, length))
            ++count;
    return count;
}

// Collects the distinct beginnings of the source's elements, each cut to cutLength. With prefix
// "ab", cutLength 4 and minLength 3, "abcdef" gives "abcd", "ABCDxy" is skipped as a duplicate of
// it, and "ab" is too short. This array is emptied first, so the source must be a different one.
void CStrArray::ExtractPrefixNoSortNoCase(CStrArray& source, const char* prefix, int cutLength, int minLength)
{
    RemoveAll();
    const int prefixLength = prefix ? (int)strlen(prefix) : 0;
    // With a prefix, a cut must be long enough for both the prefix and minLength.
    const int required = prefixLength > minLength ? prefixLength : minLength;
    for (int i = 0; i < (int)source.GetSize(); ++i)
    {
        const CString cut = source.GetAt(i).Left(cutLength);
        if (FindFirstNoSortNoCase(cut) >= 0)
            continue;
        if (prefixLength == 0)
        {
            if (cut.GetLength() >= minLength)
                Add(cut);
        }
        else if (cut.GetLength() >= required && StartsWithNoCase(cut, prefix, prefixLength))
            Add(cut);
    }
}

void CStrArray::GetFormatString(CString* result, const char* separator) const
{
    result->Empty();
    for (int i = 0; i < (int)GetSize(); ++i)
    {
        if (i > 0)
            *result += separator;
        *result += GetAt(i);
    }
}

// Returns the elements one after another, each ended by a zero, with one more zero after the last.
// For "ab" and "c" the size is 1 + 3 + 2 = 6 bytes. The block comes from malloc and the caller
// must release it with free.
char* CStrArray::GetFormatV004() const
{
    size_t size = 1;
    for (int i = 0; i < (int)GetSize(); ++i)
        size += (size_t)GetAt(i).GetLength() + 1;
    // An empty array still gets two zeros, so that a reader finds the double zero that ends the
    // list.
    if (size < 2)
        size = 2;
    char* block = (char*)malloc(size);
    if (!block)
        AfxThrowMemoryException();
    char* out = block;
    for (int i = 0; i < (int)GetSize(); ++i)
    {
        const int length = GetAt(i).GetLength();
        memcpy(out, (const char*)GetAt(i), (size_t)length);
        out += length;
        *out++ = '\0';
    }
    while (out < block + size)
        *out++ = '\0';
    return block;
}

// Replaces elements such as "a/b" by their parts and sorts the result with case respected. For
// {"a/b", "b"}, a is appended, b is already there, and element 0 is removed, which leaves {"a",
// "b"} after the sort.
void CStrArray::XFV001Expand()
{
    CDWordArray expanded;
    for (int i = 0; i < (int)GetSize(); ++i)
    {
        CStrArray parts;
        parts.AddTokens(GetAt(i), "/", 0);
        if (parts.GetSize() > 1)
        {
            for (int k = 0; k < (int)parts.GetSize(); ++k)
                AddUnique(parts.GetAt(k));
            // The element is only noted here. Parts are appended at the end, so the noted indices
            // stay valid until the loop is over.
            expanded.Add((DWORD)i);
        }
    }
    // The indices were noted in ascending order, so removing from the highest down leaves the
    // remaining ones correct.
    for (int k = (int)expanded.GetSize() - 1; k >= 0; --k)
        RemoveAt((int)expanded.GetAt(k));
    Sort(&Compare);
}

bool CStrArray::Copy(VARIANT* v)
{
    // The old elements go before the checks, so the array is empty after a refused variant.
    RemoveAll();
    if (!v || V_VT(v) != (VT_ARRAY | VT_BSTR))
        return false;
    SAFEARRAY* array = V_ARRAY(v);
    if (!array || SafeArrayGetDim(array) != 1)
        return false;
    VARTYPE stored = VT_EMPTY;
    if (SUCCEEDED(SafeArrayGetVartype(array, &stored)) && stored != VT_BSTR)
        return false;
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
        return false;
    // The bounds are inclusive and need not start at 0. An array without elements has upper below
    // lower, and the result is then true with nothing added.
    for (LONG i = lower; i <= upper; ++i)
    {
        BSTR element = NULL;
        // SafeArrayGetElement hands out a copy of the string, which has to be freed here.
        SafeArrayGetElement(array, &i, &element);
        CString text;
        CBSTR::Copy(text, element);
        SysFreeString(element);
        Add(text);
    }
    return true;
}

bool CStrArray::CreateSafeArray(VARIANT* v) const
{
    // Releases what v held before, so v must be an initialised variant.
    VariantClear(v);
    V_VT(v) = VT_ARRAY | VT_BSTR;
    V_ARRAY(v) = SafeArrayCreateVector(VT_BSTR, 0, (ULONG)GetSize());
    if (!V_ARRAY(v))
        return false;
    for (LONG i = 0; i < (LONG)GetSize(); ++i)
    {
        BSTR text = NULL;
        CBSTR::Copy(text, GetAt((int)i));
        SafeArrayPutElement(V_ARRAY(v), &i, text);   // the array keeps a copy
        SysFreeString(text);
    }
    return true;
}

COleVariant CStrArray::CreateSafeArray() const
{
    VARIANT temporary;
    VariantInit(&temporary);
    CreateSafeArray(&temporary);
    // COleVariant takes its own copy of the array, so the temporary one still has to be cleared.
    COleVariant result(temporary);
    VariantClear(&temporary);
    return result;
}
