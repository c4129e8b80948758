// CString: one owned, terminated block per object (see strings.h).
#include "afx/strings.h"
#include "afx/exceptions.h"
#include <mbstring.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <utility>

namespace {

// The shared block of every empty string; never written and never freed.
struct EmptyStringBlock
{
    // The terminator stands directly behind the header, where data() points, so an empty string
    // can be read like any other block.
    CStringData header;
    char terminator;
};
// Both lengths are zero. A zero nAllocLength makes the fit tests in AssignCopy and ConcatInPlace
// fail for any positive length, so they move to an owned block before they write.
EmptyStringBlock g_emptyString = {{0, 0}, 0};

// Comparing m_pchData with this address tells the shared block from an owned one. It is no test
// for emptiness: Delete or ReleaseBuffer can leave an owned block of length 0, so ask GetLength()
// for that.
char* EmptyData() { return g_emptyString.header.data(); }

// NULL counts as an empty string, which lets the methods below take it without a test of their
// own.
int SafeLength(LPCSTR lpsz) { return lpsz == NULL ? 0 : (int)strlen(lpsz); }

// A pointer value that fits in 16 bits is a resource number in pointer form: 100 >> 16 is 0, so
// (LPCSTR)100 is an id. The LPCSTR constructor makes this test; operator= and += take the value as
// an address.
bool IsResourceId(LPCSTR lpsz) { return lpsz != NULL && ((ULONG_PTR)lpsz >> 16) == 0; }

// Asked first by AfxFindStringResourceHandle. While it is NULL, strings come from the program's
// own module.
AFX_RESOURCE_FINDER g_resourceFinder = NULL;

} // namespace

// ---- construction and storage ----

CString::CString() : m_pchData(EmptyData()) {}

// m_pchData must point at a valid block before AssignCopy runs, since that reads the block's
// header. The copy is sized to the text and does not inherit the source's spare room.
CString::CString(const CString& stringSrc) : m_pchData(EmptyData())
{
    AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
}

CString::CString(CString&& stringSrc) noexcept : m_pchData(stringSrc.m_pchData)
{
    // The source falls back to the shared block, so its destructor does not free the block taken
    // here.
    stringSrc.m_pchData = EmptyData();
}

CString::CString(char ch, int nRepeat) : m_pchData(EmptyData())
{
    // A zero or negative count gives an empty string; AllocBuffer would throw on a negative one.
    if (nRepeat > 0) {
        AllocBuffer(nRepeat);
        memset(m_pchData, ch, nRepeat);
    }
}

CString::CString(LPCSTR lpsz) : m_pchData(EmptyData())
{
    // The result of LoadString is dropped, so an id without a string gives an empty string.
    if (IsResourceId(lpsz))
        LoadString(LOWORD((ULONG_PTR)lpsz));
    else
        AssignCopy(SafeLength(lpsz), lpsz);
}

CString::CString(LPCSTR lpch, int nLength) : m_pchData(EmptyData())
{
    // The count decides, not a terminator, so this can copy a slice from the middle of a text.
    // Mid, Right and AfxExtractSubString rely on that.
    if (lpch != NULL && nLength > 0)
        AssignCopy(nLength, lpch);
}

CString::CString(const unsigned char* psz) : CString(reinterpret_cast<LPCSTR>(psz)) {}

CString::CString(LPCWSTR lpsz) : m_pchData(EmptyData())
{
    AssignWide(lpsz, lpsz == NULL ? 0 : (int)wcslen(lpsz));
}

CString::CString(LPCWSTR lpch, int nLength) : m_pchData(EmptyData())
{
    // NULL is turned into length 0, for which AssignWide does not touch the pointer.
    AssignWide(lpch, lpch == NULL ? 0 : nLength);
}

CString::~CString() { Release(); }

void CString::Release()
{
    // The shared block is static storage and must not reach free. Pointing back to it afterwards
    // keeps the object usable and makes a second Release harmless.
    if (m_pchData != EmptyData())
        free(GetData());
    m_pchData = EmptyData();
}

// Replaces the block with a new one of nLen characters (contents undefined, terminated).
void CString::AllocBuffer(int nLen)
{
    if (nLen < 0)
        AfxThrowInvalidArgException();
    if (nLen == 0) {
        Release();
        return;
    }
    // One allocation holds the header, the characters and the terminator. The lengths leave the
    // terminator out, so nLen 5 takes the header plus 6 bytes.
    CStringData* block = (CStringData*)malloc(sizeof(CStringData) + (size_t)nLen + 1);
    if (block == NULL)
        AfxThrowMemoryException();
    block->nDataLength = nLen;
    block->nAllocLength = nLen;
    block->data()[nLen] = '\0';
    // The old block goes only once the new one exists, so a failed allocation leaves the string
    // unchanged. The old text is lost here; methods that still need it fill a second CString and
    // swap.
    Release();
    m_pchData = block->data();
}

void CString::AssignCopy(int nSrcLen, LPCSTR lpszSrcData)
{
    if (nSrcLen <= 0) {
        Empty();
        return;
    }
    // The source may lie inside this string's own block.
    if (nSrcLen <= GetData()->nAllocLength) {
        // memmove, because source and target can overlap when a string is assigned a part of
        // itself.
        memmove(m_pchData, lpszSrcData, nSrcLen);
        GetData()->nDataLength = nSrcLen;
        m_pchData[nSrcLen] = '\0';
        return;
    }
    // The old block must outlive the memcpy, as the source may point into it. After the swap it
    // belongs to the local copy, whose destructor frees it.
    CString copy;
    copy.AllocBuffer(nSrcLen);
    memcpy(copy.m_pchData, lpszSrcData, nSrcLen);
    std::swap(m_pchData, copy.m_pchData);
}

void CString::AssignWide(LPCWSTR lpsz, int nLength)
{
    // Handled apart because WideCharToMultiByte treats a length of 0 as an error.
    if (nLength <= 0) {
        Empty();
        return;
    }
    // The first call only measures. Since nLength excludes a terminator, so does the result, and
    // AllocBuffer adds one. The byte count can exceed nLength where a character takes two bytes in
    // the ANSI code page.
    int needed = WideCharToMultiByte(CP_ACP, 0, lpsz, nLength, NULL, 0, NULL, NULL);
    CString result;
    if (needed > 0) {
        result.AllocBuffer(needed);
        WideCharToMultiByte(CP_ACP, 0, lpsz, nLength, result.m_pchData, needed, NULL, NULL);
    }
    // Swapping also when nothing was converted leaves the string empty rather than with its old
    // text.
    std::swap(m_pchData, result.m_pchData);
}

void CString::ConcatCopy(int nSrc1Len, LPCSTR lpszSrc1Data, int nSrc2Len, LPCSTR lpszSrc2Data)
{
    // Meant for a fresh string, as in the operator+ functions: a total of 0 leaves the target as
    // it is, and AllocBuffer drops what it held before copying. Neither source may lie in the
    // target.
    int total = nSrc1Len + nSrc2Len;
    if (total == 0)
        return;
    AllocBuffer(total);
    memcpy(m_pchData, lpszSrc1Data, nSrc1Len);
    memcpy(m_pchData + nSrc1Len, lpszSrc2Data, nSrc2Len);
}

void CString::ConcatInPlace(int nSrcLen, LPCSTR lpszSrcData)
{
    if (nSrcLen <= 0)
        return;
    CStringData* data = GetData();
    // With room to spare the block stays where it is. The shared block has none, so appending to
    // it goes on to the allocation below.
    if (data->nDataLength + nSrcLen <= data->nAllocLength) {
        memmove(m_pchData + data->nDataLength, lpszSrcData, nSrcLen);
        data->nDataLength += nSrcLen;
        m_pchData[data->nDataLength] = '\0';
        return;
    }
    // Grow geometrically so that repeated appends stay linear.
    int oldLength = data->nDataLength;
    // Half of the new length is added as reserve: 10 characters plus 2 make 12, and the block gets
    // room for 18. AllocBuffer sets the length to that room, so the true length is written
    // afterwards.
    int capacity = oldLength + nSrcLen;
    capacity += capacity / 2;
    CString grown;
    grown.AllocBuffer(capacity);
    memcpy(grown.m_pchData, m_pchData, oldLength);
    // The old block is still alive here, so a string can be appended to itself.
    memcpy(grown.m_pchData + oldLength, lpszSrcData, nSrcLen);
    grown.GetData()->nDataLength = oldLength + nSrcLen;
    grown.m_pchData[oldLength + nSrcLen] = '\0';
    std::swap(m_pchData, grown.m_pchData);
}

void CString::Empty() { Release(); }

void CString::SetAt(int nIndex, char ch)
{
    // Position GetLength(), the terminator, is refused too. On an empty string every index throws,
    // which keeps the shared block unwritten.
    if (nIndex < 0 || nIndex >= GetLength())
        AfxThrowInvalidArgException();
    m_pchData[nIndex] = ch;
}

// ---- assignment and concatenation ----

const CString& CString::operator=(const CString& stringSrc)
{
    // Equal pointers mean self-assignment or two strings on the shared block; either way there is
    // nothing to copy.
    if (m_pchData != stringSrc.m_pchData)
        AssignCopy(stringSrc.GetLength(), stringSrc.m_pchData);
    return *this;
}

const CString& CString::operator=(CString&& stringSrc) noexcept
{
    // The source receives the old block and frees it when it is destroyed or reassigned. Nothing
    // is allocated, so noexcept holds.
    std::swap(m_pchData, stringSrc.m_pchData);
    return *this;
}

const CString& CString::operator=(char ch)
{
    AssignCopy(1, &ch);
    return *this;
}

const CString& CString::operator=(LPCSTR lpsz)
{
    AssignCopy(SafeLength(lpsz), lpsz);
    return *this;
}

const CString& CString::operator=(const unsigned char* psz)
{
    return *this = reinterpret_cast<LPCSTR>(psz);
}

const CString& CString::operator=(LPCWSTR lpsz)
{
    AssignWide(lpsz, lpsz == NULL ? 0 : (int)wcslen(lpsz));
    return *this;
}

const CString& CString::operator+=(const CString& string)
{
    ConcatInPlace(string.GetLength(), string.m_pchData);
    return *this;
}

const CString& CString::operator+=(char ch)
{
    ConcatInPlace(1, &ch);
    return *this;
}

const CString& CString::operator+=(LPCSTR lpsz)
{
    ConcatInPlace(SafeLength(lpsz), lpsz);
    return *this;
}

CString operator+(const CString& string1, const CString& string2)
{
    CString s;
    s.ConcatCopy(string1.GetLength(), string1.m_pchData, string2.GetLength(), string2.m_pchData);
    return s;
}

CString operator+(const CString& string, char ch)
{
    CString s;
    s.ConcatCopy(string.GetLength(), string.m_pchData, 1, &ch);
    return s;
}

CString operator+(char ch, const CString& string)
{
    CString s;
    s.ConcatCopy(1, &ch, string.GetLength(), string.m_pchData);
    return s;
}

CString operator+(const CString& string, LPCSTR lpsz)
{
    CString s;
    s.ConcatCopy(string.GetLength(), string.m_pchData, SafeLength(lpsz), lpsz);
    return s;
}

CString operator+(LPCSTR lpsz, const CString& string)
{
    CString s;
    s.ConcatCopy(SafeLength(lpsz), lpsz, string.GetLength(), string.m_pchData);
    return s;
}

// ---- comparison ----

static const unsigned char* AsBytes(LPCSTR s)
{
    // Lets NULL compare as an empty string.
    return reinterpret_cast<const unsigned char*>(s == NULL ? "" : s);
}

// Order follows the multibyte character codes and stops at the first null character. The Collate
// pair below uses the order of the current locale instead.
int CString::Compare(LPCSTR lpsz) const { return _mbscmp(AsBytes(m_pchData), AsBytes(lpsz)); }
int CString::CompareNoCase(LPCSTR lpsz) const { return _mbsicmp(AsBytes(m_pchData), AsBytes(lpsz)); }
int CString::Collate(LPCSTR lpsz) const { return _mbscoll(AsBytes(m_pchData), AsBytes(lpsz)); }
int CString::CollateNoCase(LPCSTR lpsz) const { return _mbsicoll(AsBytes(m_pchData), AsBytes(lpsz)); }

bool operator==(const CString& s1, const CString& s2)
{
    // The stored lengths settle most unequal pairs cheaply. They also tell apart strings that
    // differ only after an embedded null, where Compare stops.
    return s1.GetLength() == s2.GetLength() && s1.Compare(s2) == 0;
}
bool operator==(const CString& s1, LPCSTR s2) { return s1.Compare(s2) == 0; }
bool operator==(LPCSTR s1, const CString& s2) { return s2.Compare(s1) == 0; }
bool operator!=(const CString& s1, const CString& s2) { return !(s1 == s2); }
bool operator!=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) != 0; }
bool operator!=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) != 0; }
bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
bool operator<(const CString& s1, LPCSTR s2) { return s1.Compare(s2) < 0; }
// With the plain pointer on the left the operands are exchanged, so the test is mirrored: s1 < s2
// holds when s2.Compare(s1) > 0.
bool operator<(LPCSTR s1, const CString& s2) { return s2.Compare(s1) > 0; }
bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
bool operator>(const CString& s1, LPCSTR s2) { return s1.Compare(s2) > 0; }
bool operator>(LPCSTR s1, const CString& s2) { return s2.Compare(s1) < 0; }
bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
bool operator<=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) <= 0; }
bool operator<=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) >= 0; }
bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
bool operator>=(const CString& s1, LPCSTR s2) { return s1.Compare(s2) >= 0; }
bool operator>=(LPCSTR s1, const CString& s2) { return s2.Compare(s1) <= 0; }

// ---- extraction ----

CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

CString CString::Mid(int nFirst, int nCount) const
{
    // Out-of-range arguments are clipped, as callers slice freely.
    if (nFirst < 0)
        nFirst = 0;
    // For Mid(nFirst) with nFirst past the end, the count arrives negative and becomes 0 here.
    if (nCount < 0)
        nCount = 0;
    int length = GetLength();
    if (nFirst > length)
        nFirst = length;
    // Comparing with what is left avoids adding nFirst and nCount, which could overflow. For
    // "hello", Mid(3, 10) has 5 - 3 = 2 characters left and returns "lo".
    if (nCount > length - nFirst)
        nCount = length - nFirst;
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const
{
    int length = GetLength();
    if (nCount < 0)
        nCount = 0;
    if (nCount > length)
        nCount = length;
    return CString(m_pchData + length - nCount, nCount);
}

CString CString::SpanIncluding(LPCSTR lpszCharSet) const
{
    // strspn counts the leading characters that are in the set, so the result ends before the
    // first one outside it. The set must not be NULL.
    return Left((int)strspn(m_pchData, lpszCharSet));
}

CString CString::SpanExcluding(LPCSTR lpszCharSet) const
{
    return Left((int)strcspn(m_pchData, lpszCharSet));
}

// ---- in-place changes ----

void CString::MakeUpper() { _mbsupr(reinterpret_cast<unsigned char*>(m_pchData)); }
void CString::MakeLower() { _mbslwr(reinterpret_cast<unsigned char*>(m_pchData)); }
void CString::MakeReverse() { _strrev(m_pchData); }

int CString::Replace(char chOld, char chNew)
{
    int count = 0;
    if (chOld == chNew)
        return 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pchData[i] == chOld) {
            m_pchData[i] = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCSTR lpszOld, LPCSTR lpszNew)
{
    int oldLength = SafeLength(lpszOld);
    if (oldLength == 0)
        return 0;
    int newLength = SafeLength(lpszNew);
    CString result;
    int count = 0;
    LPCSTR rest = m_pchData;
    // The search goes on behind each hit and in the old text, so inserted text is not searched
    // again: replacing "aa" by "b" in "aaa" gives "ba" and a count of 1.
    for (LPCSTR hit; (hit = strstr(rest, lpszOld)) != NULL; rest = hit + oldLength) {
        result.ConcatInPlace((int)(hit - rest), rest);
        result.ConcatInPlace(newLength, lpszNew);
        ++count;
    }
    if (count == 0)
        return 0;
    result.ConcatInPlace(SafeLength(rest), rest);
    // The result is built apart and swapped in last, so lpszOld and lpszNew may point into this
    // string.
    std::swap(m_pchData, result.m_pchData);
    return count;
}

int CString::Remove(char chRemove)
{
    int length = GetLength();
    int kept = 0;
    for (int i = 0; i < length; ++i) {
        if (m_pchData[i] != chRemove)
            m_pchData[kept++] = m_pchData[i];
    }
    // Skipped when nothing was removed, which also avoids writing to the shared block.
    if (kept != length) {
        m_pchData[kept] = '\0';
        GetData()->nDataLength = kept;
    }
    return length - kept;
}

int CString::Insert(int nIndex, char ch)
{
    // A null character makes this an empty text, so nothing is inserted.
    char text[2] = {ch, '\0'};
    return Insert(nIndex, text);
}

int CString::Insert(int nIndex, LPCSTR pstr)
{
    int length = GetLength();
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > length)
        nIndex = length;
    int insertLength = SafeLength(pstr);
    if (insertLength > 0) {
        CString result;
        // A new block leaves the old text and pstr readable during the copying, even if pstr
        // points into this string. Inserting "cd" at 2 in "abef" copies 2, 2 and 2 characters to
        // give "abcdef".
        result.AllocBuffer(length + insertLength);
        memcpy(result.m_pchData, m_pchData, nIndex);
        memcpy(result.m_pchData + nIndex, pstr, insertLength);
        memcpy(result.m_pchData + nIndex + insertLength, m_pchData + nIndex, length - nIndex);
        std::swap(m_pchData, result.m_pchData);
    }
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    int length = GetLength();
    // A negative index becomes 0 without shortening nCount.
    if (nIndex < 0)
        nIndex = 0;
    if (nCount > 0 && nIndex < length) {
        if (nCount > length - nIndex)
            nCount = length - nIndex;
        // The extra 1 moves the terminator along. Delete(2, 3) on "abcdef" moves 6 - 2 - 3 + 1 = 2
        // bytes, 'f' and the terminator, and leaves "abf".
        memmove(m_pchData + nIndex, m_pchData + nIndex + nCount, length - nIndex - nCount + 1);
        GetData()->nDataLength = length - nCount;
    }
    return GetLength();
}

// The range from tab to carriage return also takes in line feed, vertical tab and form feed. It
// does not depend on the locale, and negative char values simply fail the test.
static bool IsSpace(char ch) { return ch == ' ' || (ch >= '\t' && ch <= '\r'); }

void CString::TrimLeft()
{
    int skip = 0;
    while (skip < GetLength() && IsSpace(m_pchData[skip]))
        ++skip;
    // Everything is removed in one move after counting; with skip 0 Delete changes nothing.
    Delete(0, skip);
}

void CString::TrimLeft(char chTarget)
{
    int skip = 0;
    while (skip < GetLength() && m_pchData[skip] == chTarget)
        ++skip;
    Delete(0, skip);
}

void CString::TrimLeft(LPCSTR lpszTargets)
{
    if (lpszTargets == NULL)
        return;
    Delete(0, (int)strspn(m_pchData, lpszTargets));
}

void CString::TrimRight()
{
    int end = GetLength();
    while (end > 0 && IsSpace(m_pchData[end - 1]))
        --end;
    Delete(end, GetLength() - end);
}

void CString::TrimRight(char chTarget)
{
    int end = GetLength();
    while (end > 0 && m_pchData[end - 1] == chTarget)
        --end;
    Delete(end, GetLength() - end);
}

void CString::TrimRight(LPCSTR lpszTargets)
{
    if (lpszTargets == NULL)
        return;
    int end = GetLength();
    // strchr also finds the terminator of the set, so without the test for '\0' a trailing
    // embedded null would count as a target.
    while (end > 0 && m_pchData[end - 1] != '\0' && strchr(lpszTargets, m_pchData[end - 1]) != NULL)
        --end;
    Delete(end, GetLength() - end);
}

// ---- searching ----

int CString::Find(char ch) const { return Find(ch, 0); }

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    if (nStart >= GetLength())
        return -1;
    // Searches by length, so it passes embedded nulls, and the terminator is never reported as a
    // hit.
    const char* hit = (const char*)memchr(m_pchData + nStart, ch, GetLength() - nStart);
    return hit == NULL ? -1 : (int)(hit - m_pchData);
}

int CString::Find(LPCSTR lpszSub) const { return Find(lpszSub, 0); }

int CString::Find(LPCSTR lpszSub, int nStart) const
{
    if (lpszSub == NULL)
        return -1;
    if (nStart < 0)
        nStart = 0;
    // Unlike the search for a character, a start equal to the length is allowed: an empty lpszSub
    // is then found at the end.
    if (nStart > GetLength())
        return -1;
    const char* hit = strstr(m_pchData + nStart, lpszSub);
    return hit == NULL ? -1 : (int)(hit - m_pchData);
}

int CString::ReverseFind(char ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i) {
        if (m_pchData[i] == ch)
            return i;
    }
    return -1;
}

int CString::FindOneOf(LPCSTR lpszCharSet) const
{
    if (lpszCharSet == NULL)
        return -1;
    const char* hit = strpbrk(m_pchData, lpszCharSet);
    return hit == NULL ? -1 : (int)(hit - m_pchData);
}

// ---- formatting ----

void CString::FormatArgs(LPCSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::FormatIdArgs(UINT nFormatID, ...)
{
    CString format;
    // An unknown id leaves the format empty, and the result is then an empty string.
    format.LoadString(nFormatID);
    va_list args;
    va_start(args, nFormatID);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(LPCSTR lpszFormat, va_list argList)
{
    if (lpszFormat == NULL) {
        Empty();
        return;
    }
    // Measure into a stack buffer first; a longer result gets a block of its exact size.
    // Both conventions of vsnprintf (needed length, or -1 when cut) are handled.
    char stackBuffer[512];
    va_list args;
    // vsnprintf uses up the list it is given, so each attempt needs its own copy of argList.
    va_copy(args, argList);
    int length = vsnprintf(stackBuffer, sizeof stackBuffer, lpszFormat, args);
    va_end(args);
    if (length >= 0 && length < (int)sizeof stackBuffer) {
        // The output is complete before this string changes, so an argument may point at this
        // string's own text.
        AssignCopy(length, stackBuffer);
        return;
    }
    // With a known length of 600 the block gets room for 601. With -1 the size is unknown, so the
    // search starts at 1024 and doubles.
    int capacity = length > 0 ? length + 1 : 2 * (int)sizeof stackBuffer;
    const int maxCapacity = 64 * 1024 * 1024;
    for (;;) {
        CString result;
        result.AllocBuffer(capacity);
        va_copy(args, argList);
        // The size passed includes the terminator, for which AllocBuffer always adds a byte beyond
        // capacity.
        length = vsnprintf(result.m_pchData, capacity + 1, lpszFormat, args);
        va_end(args);
        if (length >= 0 && length <= capacity) {
            result.GetData()->nDataLength = length;
            result.m_pchData[length] = '\0';
            std::swap(m_pchData, result.m_pchData);
            return;
        }
        // Also ends the loop for a format that fails at every size, since -1 looks the same as a
        // cut result.
        if (capacity >= maxCapacity)
            AfxThrowMemoryException();
        capacity = length > capacity ? length : capacity * 2;
    }
}

// ---- resources ----

void AfxSetResourceFinder(AFX_RESOURCE_FINDER pfnFinder) { g_resourceFinder = pfnFinder; }

HINSTANCE AfxFindStringResourceHandle(UINT nID)
{
    // String resources are stored sixteen to a block named (id / 16) + 1.
    LPCSTR blockName = MAKEINTRESOURCEA((nID >> 4) + 1);
    // The finder gets the block's name, not the string id: for id 100 that is 100 / 16 + 1 = 7. If
    // it finds no module, the program's executable is used.
    if (g_resourceFinder != NULL) {
        HINSTANCE found = g_resourceFinder(blockName, (LPCSTR)RT_STRING);
        if (found != NULL)
            return found;
    }
    return GetModuleHandleA(NULL);
}

int AfxLoadString(UINT nID, LPSTR lpszBuf, UINT nMaxBuf)
{
    if (lpszBuf == NULL || nMaxBuf == 0)
        return 0;
    // LoadStringA cuts text that does not fit in nMaxBuf and returns the length without the
    // terminator.
    int length = ::LoadStringA(AfxFindStringResourceHandle(nID), nID, lpszBuf, (int)nMaxBuf);
    if (length <= 0) {
        lpszBuf[0] = '\0';
        return 0;
    }
    return length;
}

BOOL CString::LoadString(UINT nID)
{
    // Read the string as stored (UTF-16) to learn its true length, then convert.
    HINSTANCE module = AfxFindStringResourceHandle(nID);
    LPCWSTR text = NULL;
    // With a size of 0 LoadStringW copies nothing and stores a pointer to the resource itself.
    // That text is read-only and need not be terminated, so the length must travel with it.
    int length = ::LoadStringW(module, nID, (LPWSTR)&text, 0);
    if (length <= 0 || text == NULL) {
        Empty();
        return FALSE;
    }
    AssignWide(text, length);
    return TRUE;
}

// ---- code pages and BSTRs ----

void CString::AnsiToOem() { ::CharToOemBuffA(m_pchData, m_pchData, GetLength()); }
void CString::OemToAnsi() { ::OemToCharBuffA(m_pchData, m_pchData, GetLength()); }

static BSTR WideFromAnsi(LPCSTR text, int length, BSTR* pReuse)
{
    // The conversion call fails on length 0, so an empty string skips it and still gets a valid
    // BSTR of length 0.
    int wideLength = length == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, text, length, NULL, 0);
    BSTR result;
    if (pReuse != NULL) {
        // Replaces the caller's BSTR and updates the pointer, so the old value must not be used
        // again. The text is filled in below, as NULL asks for space only.
        if (!SysReAllocStringLen(pReuse, NULL, wideLength))
            AfxThrowMemoryException();
        result = *pReuse;
    } else {
        // The new BSTR belongs to the caller, who frees it with SysFreeString.
        result = SysAllocStringLen(NULL, wideLength);
        if (result == NULL)
            AfxThrowMemoryException();
    }
    if (wideLength > 0)
        MultiByteToWideChar(CP_ACP, 0, text, length, result, wideLength);
    result[wideLength] = L'\0';
    return result;
}

BSTR CString::AllocSysString() const { return WideFromAnsi(m_pchData, GetLength(), NULL); }

BSTR CString::SetSysString(BSTR* pbstr) const { return WideFromAnsi(m_pchData, GetLength(), pbstr); }

// ---- buffer access ----

LPSTR CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        AfxThrowInvalidArgException();
    // A request for 0 on an empty string returns the shared block, which must not be written. Ask
    // for at least the number of characters to be stored.
    if (nMinBufLength > GetData()->nAllocLength) {
        int oldLength = GetLength();
        CString grown;
        grown.AllocBuffer(nMinBufLength);
        // The old text and its terminator move along, so the caller can read or extend it. The
        // length stays at the old value until ReleaseBuffer sets it.
        memcpy(grown.m_pchData, m_pchData, oldLength + 1);
        grown.GetData()->nDataLength = oldLength;
        std::swap(m_pchData, grown.m_pchData);
    }
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
    // No buffer was handed out for writing in this case, and the shared block must stay unchanged.
    if (m_pchData == EmptyData())
        return;
    CStringData* data = GetData();
    // A negative length means the text is terminated, so it is measured, but not beyond the block.
    if (nNewLength < 0)
        nNewLength = (int)strnlen(m_pchData, data->nAllocLength);
    if (nNewLength > data->nAllocLength)
        nNewLength = data->nAllocLength;
    data->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
}

LPSTR CString::GetBufferSetLength(int nNewLength)
{
    GetBuffer(nNewLength);
    // Only a length of 0 can still find the shared block here. Characters between the old and the
    // new length are undefined until the caller writes them.
    if (m_pchData != EmptyData()) {
        GetData()->nDataLength = nNewLength;
        m_pchData[nNewLength] = '\0';
    }
    return m_pchData;
}

void CString::FreeExtra()
{
    if (GetLength() != GetData()->nAllocLength) {
        // The copy is sized to the text. If an owned block has length 0, the swap returns the
        // string to the shared block.
        CString tight(m_pchData, GetLength());
        std::swap(m_pchData, tight.m_pchData);
    }
}

// Every block is owned by one object, so there is nothing to lock.
LPSTR CString::LockBuffer() { return m_pchData; }
void CString::UnlockBuffer() {}

BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString, char chSep)
{
    // Clears the result first, so it is empty whenever FALSE is returned. lpszFullString must
    // therefore not point into rString.
    rString.Empty();
    if (lpszFullString == NULL || iSubString < 0)
        return FALSE;
    // Each round skips one field and its separator. For "a,b,c" and index 1 one round leads to
    // "b,c", and the next separator ends the field "b". An empty field, as in "a,,c", still
    // returns TRUE.
    while (iSubString-- > 0) {
        lpszFullString = strchr(lpszFullString, chSep);
        if (lpszFullString == NULL)
            return FALSE;
        ++lpszFullString;
    }
    LPCSTR end = strchr(lpszFullString, chSep);
    int length = end == NULL ? (int)strlen(lpszFullString) : (int)(end - lpszFullString);
    rString = CString(lpszFullString, length);
    return TRUE;
}
