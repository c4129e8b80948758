/*
 * Implements a copy-on-write string of 16-bit units. m_pchData points at the text, and a CWStrData
 * header in front of it holds the reference count, length and capacity. A count of 1 or more is
 * the number of strings on the block, and -1 marks a locked block, which is copied and not shared.
 * Code that changes the text first makes the block its own through CopyBeforeWrite,
 * AllocBeforeWrite or GetBuffer; after direct writes to the buffer, ReleaseBuffer sets the length.
 */
#include "tolbak/WStr.h"
#include "tolbak/International.h"
#include "WStrBlockPool.h"
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

// Code page for SetRes; 0 stands for the system's ANSI code page.
DWORD CWStr::m_dwResourceCP = 0;

// ---------------------------------------------------------------------------
// Blocks: the shared empty block, five pools by capacity, and the heap beyond.

namespace {

// The terminator must follow the header directly, because header.data() is used as the address of
// an empty, terminated text.
struct EmptyBlock
{
    CWStrData header;
    unsigned short terminator;
};
// This block is never counted, freed or written. The count of -1 keeps it out of the tests for
// shared blocks, and the capacity of 0 makes any request for room allocate a new one. Since a
// locked block has -1 too, the code also compares addresses to tell them apart.
EmptyBlock emptyBlock = {{-1, 0, 0}, 0};
unsigned short* const emptyText = emptyBlock.header.data();

// Must stay in ascending order, because NewBlock takes the first that fits, and must match the
// sizes listed in Pool one by one.
const int poolCapacities[] = {8, 64, 128, 256, 512};
const int poolCount = 5;

size_t BlockBytes(int capacity)
{
    // The extra unit is for the terminator, which capacity does not include.
    return sizeof(CWStrData) + (size_t)(capacity + 1) * sizeof(unsigned short);
}

// Created on first use, so that they outlive every string built after them.
CWStrBlockPool& Pool(int index)
{
    // Block sizes are rounded up to a multiple of 4; 30 bytes, for example, become 32.
    static CWStrBlockPool pools[poolCount] = {
        CWStrBlockPool((BlockBytes(8) + 3) & ~(size_t)3), CWStrBlockPool((BlockBytes(64) + 3) & ~(size_t)3),
        CWStrBlockPool((BlockBytes(128) + 3) & ~(size_t)3), CWStrBlockPool((BlockBytes(256) + 3) & ~(size_t)3),
        CWStrBlockPool((BlockBytes(512) + 3) & ~(size_t)3)};
    return pools[index];
}

// Needs an exact match. NewBlock gives a pooled block exactly one of these capacities and a heap
// block more than 512, so the capacity alone tells where a block came from.
int PoolIndexForCapacity(int capacity)
{
    for (int i = 0; i < poolCount; ++i)
        if (capacity == poolCapacities[i])
            return i;
    return -1;
}

// Returns a block with one reference, its length set and the terminator written, but the units
// before it not filled in. A length of 20 gets capacity 64 from the second pool; 600 gets exactly
// 600 from the heap. Running out of memory throws.
CWStrData* NewBlock(int length)
{
    int capacity = length;
    int pool = -1;
    for (int i = 0; i < poolCount; ++i)
        if (length <= poolCapacities[i])
        {
            capacity = poolCapacities[i];
            pool = i;
            break;
        }
    CWStrData* data = (CWStrData*)(pool >= 0 ? Pool(pool).Allocate() : malloc(BlockBytes(capacity)));
    if (!data)
        AfxThrowMemoryException();
    data->nRefs = 1;
    data->nDataLength = length;
    data->nAllocLength = capacity;
    data->data()[length] = 0;
    return data;
}

bool IsSpaceUnit(unsigned short unit)
{
    // Counts space and the codes 9 to 13, tab to carriage return. Wider Unicode spaces are not
    // trimmed.
    return unit < 256 && (unit == ' ' || (unit >= 9 && unit <= 13));
}

// A null set is treated as an empty one and contains nothing.
bool InSet(const unsigned short* set, unsigned short unit)
{
    for (; set && *set; ++set)
        if (*set == unit)
            return true;
    return false;
}

const wchar_t* W(const unsigned short* text)
{
    return (const wchar_t*)text;
}

} // namespace

const CWStr& AfxGetEmptyWStr()
{
    static const CWStr empty;
    return empty;
}

// ---------------------------------------------------------------------------
// Buffer primitives.

void CWStr::Init()
{
    m_pchData = emptyText;
}

// Overwrites m_pchData without releasing the old block, so the caller must have released it or
// kept a pointer to it.
void CWStr::AllocBuffer(int length)
{
    if (length == 0)
        Init();
    else
        m_pchData = NewBlock(length)->data();
}

void CWStr::FreeData(CWStrData* data)
{
    // The capacity decides between pool and heap, so nAllocLength must not be changed after
    // NewBlock.
    const int pool = PoolIndexForCapacity(data->nAllocLength);
    if (pool >= 0)
        Pool(pool).Free(data);
    else
        free(data);
}

// The test is for 0 or less, because a locked block goes from -1 to -2 and has a single owner, so
// it must be freed as well.
void CWStr::Release(CWStrData* data)
{
    if (data != &emptyBlock.header && InterlockedDecrement(&data->nRefs) <= 0)
        FreeData(data);
}

void CWStr::Release()
{
    if (GetData() != &emptyBlock.header)
    {
        Release(GetData());
        Init();
    }
}

// Gives this string a block of its own if others share it. Must run before any change in place, or
// the change would show in every string on the block. A locked block has a count of -1 and is left
// where it is.
void CWStr::CopyBeforeWrite()
{
    if (GetData()->nRefs > 1)
    {
        CWStrData* old = GetData();
        Release();
        AllocBuffer(old->nDataLength);
        memcpy(m_pchData, old->data(), (size_t)(old->nDataLength + 1) * sizeof(unsigned short));
    }
}

// Makes room for a text that replaces the old one, so the old content is not carried over. A block
// that is unshared and large enough is used again.
void CWStr::AllocBeforeWrite(int length)
{
    if (GetData()->nRefs > 1 || length > GetData()->nAllocLength)
    {
        Release();
        AllocBuffer(length);
    }
}

// Copies count units from first on into target and leaves extra units behind them for the caller
// to fill. The target's old block is not released, so target must be a fresh string.
void CWStr::AllocCopy(CWStr& target, int count, int first, int extra) const
{
    const int length = count + extra;
    if (length == 0)
    {
        target.Init();
        return;
    }
    target.AllocBuffer(length);
    memcpy(target.m_pchData, m_pchData + first, (size_t)count * sizeof(unsigned short));
}

void CWStr::AssignCopy(int length, const unsigned short* text)
{
    if (length == 0)
    {
        Empty();
        return;
    }
    AllocBeforeWrite(length);
    if (length)
        memmove(m_pchData, text, (size_t)length * sizeof(unsigned short));
    GetData()->nDataLength = length;
    m_pchData[length] = 0;
}

// Builds the new block without releasing the old one: the string must be fresh, or the caller must
// still hold the old block, as ConcatInPlace does.
void CWStr::ConcatCopy(int length1, const unsigned short* text1, int length2, const unsigned short* text2)
{
    const int length = length1 + length2;
    if (length == 0)
        return;
    AllocBuffer(length);
    memcpy(m_pchData, text1, (size_t)length1 * sizeof(unsigned short));
    memcpy(m_pchData + length1, text2, (size_t)length2 * sizeof(unsigned short));
}

void CWStr::ConcatInPlace(int length, const unsigned short* text)
{
    if (length == 0)
        return;
    CWStrData* data = GetData();
    if (data->nRefs > 1 || data->nDataLength + length > data->nAllocLength)
    {
        // The old block is released only after the copy, because text may point into it when a
        // string is appended to itself.
        ConcatCopy(data->nDataLength, data->data(), length, text);
        Release(data);
    }
    else
    {
        memcpy(m_pchData + data->nDataLength, text, (size_t)length * sizeof(unsigned short));
        data->nDataLength += length;
        m_pchData[data->nDataLength] = 0;
    }
}

// A null pointer counts as an empty text.
int CWStr::SafeStrlen(const unsigned short* text)
{
    if (!text)
        return 0;
    int length = 0;
    while (text[length])
        ++length;
    return length;
}

// ---------------------------------------------------------------------------
// Construction and assignment.

CWStr::CWStr()
{
    Init();
}

// Copying shares the block and raises its count. A locked block must stay with its one owner, so
// its text is copied into a new block, up to the first zero unit.
CWStr::CWStr(const CWStr& other)
{
    if (other.GetData()->nRefs >= 0 || other.GetData() == &emptyBlock.header)
    {
        m_pchData = other.m_pchData;
        if (other.GetData() != &emptyBlock.header)
            InterlockedIncrement(&GetData()->nRefs);
    }
    else
    {
        Init();
        *this = other.m_pchData;
    }
}

CWStr::CWStr(const unsigned short* text)
{
    Init();
    // A value that fits in 16 bits is no address but a string resource id in the MAKEINTRESOURCE
    // style. Null gives an empty string, and an id that is not found does too.
    if ((UINT_PTR)text <= 0xFFFF)
    {
        if (text)
            LoadStringA((UINT)(UINT_PTR)text);
        return;
    }
    const int length = SafeStrlen(text);
    if (length)
    {
        AllocBuffer(length);
        memcpy(m_pchData, text, (size_t)length * sizeof(unsigned short));
    }
}

CWStr::CWStr(const unsigned short* text, int length)
{
    // Stays this way for a length of 0 or less, and text is then not read.
    Init();
    if (length > 0)
    {
        AllocBuffer(length);
        memcpy(m_pchData, text, (size_t)length * sizeof(unsigned short));
    }
}

CWStr::CWStr(unsigned short ch, int count)
{
    Init();
    if (count >= 1)
    {
        AllocBuffer(count);
        for (int i = 0; i < count; ++i)
            m_pchData[i] = ch;
    }
}

CWStr::~CWStr()
{
    Release();
}

const CWStr& CWStr::operator=(const CWStr& other)
{
    if (m_pchData == other.m_pchData)
        return *this;
    // A lock on either side means copying units: a locked target keeps its buffer if the text
    // fits, and a locked source must not get a second holder. An empty source also comes here, and
    // AssignCopy then empties the target.
    if ((GetData()->nRefs < 0 && GetData() != &emptyBlock.header) || other.GetData()->nRefs < 0)
        AssignCopy(other.GetLength(), other.m_pchData);
    else
    {
        Release();
        m_pchData = other.m_pchData;
        if (GetData() != &emptyBlock.header)
            InterlockedIncrement(&GetData()->nRefs);
    }
    return *this;
}

const CWStr& CWStr::operator=(const unsigned short* text)
{
    AssignCopy(SafeStrlen(text), text ? text : emptyText);
    return *this;
}

const CWStr& CWStr::operator=(unsigned short ch)
{
    AssignCopy(1, &ch);
    return *this;
}

// ---------------------------------------------------------------------------
// Buffer access.

void CWStr::Empty()
{
    // Nothing to do for a length of 0, even if the block has capacity left, so a reserved buffer
    // survives.
    if (GetLength() == 0)
        return;
    // A locked string keeps its buffer and only gets length 0, since the caller may still hold the
    // pointer.
    if (GetData()->nRefs >= 0)
        Release();
    else
    {
        m_pchData[0] = 0;
        GetData()->nDataLength = 0;
    }
}

// Returns a buffer that is unshared and has room for minLength units and a terminator, with the
// old text kept. The pointer is good until the next call that changes the block. After writing,
// call ReleaseBuffer so that the length matches.
unsigned short* CWStr::GetBuffer(int minLength)
{
    if (GetData()->nRefs > 1 || minLength > GetData()->nAllocLength)
    {
        CWStrData* old = GetData();
        const int oldLength = old->nDataLength;
        // Never smaller than the text, so that the whole of it fits into the new block.
        if (minLength < oldLength)
            minLength = oldLength;
        AllocBuffer(minLength);
        memcpy(m_pchData, old->data(), (size_t)(oldLength + 1) * sizeof(unsigned short));
        GetData()->nDataLength = oldLength;
        Release(old);
    }
    return m_pchData;
}

// Ends direct writing. -1 measures the text up to its first zero unit; any other value must be
// within the capacity, as the terminator is written at that index.
void CWStr::ReleaseBuffer(int newLength)
{
    CopyBeforeWrite();
    if (newLength == -1)
        newLength = SafeStrlen(m_pchData);
    // The shared empty block must not be written, and its length is 0 already.
    if (GetData() == &emptyBlock.header)
        return;
    GetData()->nDataLength = newLength;
    m_pchData[newLength] = 0;
}

unsigned short* CWStr::GetBufferSetLength(int length)
{
    // GetBuffer(0) on an empty string may return the shared empty block, hence the test that
    // follows. Units beyond the old text are not filled in.
    GetBuffer(length);
    if (GetData() != &emptyBlock.header)
    {
        GetData()->nDataLength = length;
        m_pchData[length] = 0;
    }
    return m_pchData;
}

// Moves the text to the smallest block that fits: 20 units in a block of 512 go to one of 64.
// Capacities come in steps, so some spare room can remain.
void CWStr::FreeExtra()
{
    if (GetData()->nDataLength == GetData()->nAllocLength)
        return;
    CWStrData* old = GetData();
    AllocBuffer(old->nDataLength);
    memcpy(m_pchData, old->data(), (size_t)old->nDataLength * sizeof(unsigned short));
    Release(old);
}

// Makes the block unshared and marks it -1, so that copies of this string get their own text while
// the caller works on the buffer. UnlockBuffer turns sharing on again.
unsigned short* CWStr::LockBuffer()
{
    unsigned short* buffer = GetBuffer(0);
    if (GetData() != &emptyBlock.header)
        GetData()->nRefs = -1;
    return buffer;
}

void CWStr::UnlockBuffer()
{
    if (GetData() != &emptyBlock.header)
        GetData()->nRefs = 1;
}

void CWStr::SetAt(int index, unsigned short ch)
{
    // The index must lie inside the text. Only the block is made private here; the length does not
    // change.
    CopyBeforeWrite();
    m_pchData[index] = ch;
}

// ---------------------------------------------------------------------------
// Comparison and concatenation.

int CWStr::Compare(const unsigned short* text) const
{
    // A null text compares as an empty one.
    return wcscmp(W(m_pchData), W(text ? text : emptyText));
}

int CWStr::CompareNoCase(const unsigned short* text) const
{
    return _wcsicmp(W(m_pchData), W(text ? text : emptyText));
}

int CWStr::Collate(const unsigned short* text) const
{
    return wcscoll(W(m_pchData), W(text ? text : emptyText));
}

int CWStr::CollateNoCase(const unsigned short* text) const
{
    return _wcsicoll(W(m_pchData), W(text ? text : emptyText));
}

int CWStr::CompareNoCase(const unsigned short* a, const unsigned short* b)
{
    return _wcsicmp(W(a ? a : emptyText), W(b ? b : emptyText));
}

CWStr operator+(const CWStr& a, const CWStr& b)
{
    CWStr result;
    result.ConcatCopy(a.GetLength(), a, b.GetLength(), b);
    return result;
}

CWStr operator+(const CWStr& a, const unsigned short* b)
{
    CWStr result;
    result.ConcatCopy(a.GetLength(), a, CWStr::SafeStrlen(b), b);
    return result;
}

CWStr operator+(const unsigned short* a, const CWStr& b)
{
    CWStr result;
    result.ConcatCopy(CWStr::SafeStrlen(a), a, b.GetLength(), b);
    return result;
}

CWStr operator+(const CWStr& a, unsigned short ch)
{
    CWStr result;
    result.ConcatCopy(a.GetLength(), a, 1, &ch);
    return result;
}

CWStr operator+(unsigned short ch, const CWStr& b)
{
    CWStr result;
    result.ConcatCopy(1, &ch, b.GetLength(), b);
    return result;
}

const CWStr& CWStr::operator+=(const CWStr& text)
{
    ConcatInPlace(text.GetLength(), text.m_pchData);
    return *this;
}

const CWStr& CWStr::operator+=(const unsigned short* text)
{
    ConcatInPlace(SafeStrlen(text), text);
    return *this;
}

const CWStr& CWStr::operator+=(unsigned short ch)
{
    ConcatInPlace(1, &ch);
    return *this;
}

// ---------------------------------------------------------------------------
// Search and edit.

int CWStr::Find(unsigned short ch) const
{
    return Find(ch, 0);
}

int CWStr::Find(unsigned short ch, int start) const
{
    if (start < 0)
        start = 0;
    for (int i = start; i < GetLength(); ++i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

int CWStr::ReverseFind(unsigned short ch) const
{
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

int CWStr::Find(const unsigned short* text) const
{
    return Find(text, 0);
}

int CWStr::Find(const unsigned short* text, int start) const
{
    if (start < 0)
        start = 0;
    // A start equal to the length is allowed and finds only an empty text; beyond it the pointer
    // would leave the string.
    if (start > GetLength())
        return -1;
    const wchar_t* found = wcsstr(W(m_pchData + start), W(text ? text : emptyText));
    return found ? (int)(found - W(m_pchData)) : -1;
}

int CWStr::FindOneOf(const unsigned short* set) const
{
    for (int i = 0; i < GetLength(); ++i)
        if (InSet(set, m_pchData[i]))
            return i;
    return -1;
}

// Brings both arguments into range first. With length 5, Mid(3, 10) gives the last two units and
// Mid(9, 2) gives an empty string.
CWStr CWStr::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (first > GetLength())
        first = GetLength();
    // Compared by subtraction, because first + count could overflow for a very large count.
    if (count > GetLength() - first)
        count = GetLength() - first;
    // The whole text is wanted, so the copy can share the block.
    if (first == 0 && count == GetLength())
        return *this;
    CWStr result;
    AllocCopy(result, count, first, 0);
    return result;
}

CWStr CWStr::Mid(int first) const
{
    // A first beyond the end makes this count negative, which the other version turns into 0.
    return Mid(first, GetLength() - (first < 0 ? 0 : first));
}

CWStr CWStr::Left(int count) const
{
    if (count < 0)
        count = 0;
    if (count >= GetLength())
        return *this;
    CWStr result;
    AllocCopy(result, count, 0, 0);
    return result;
}

CWStr CWStr::Right(int count) const
{
    if (count < 0)
        count = 0;
    if (count >= GetLength())
        return *this;
    CWStr result;
    AllocCopy(result, count, GetLength() - count, 0);
    return result;
}

CWStr CWStr::SpanIncluding(const unsigned short* set) const
{
    int n = 0;
    while (n < GetLength() && InSet(set, m_pchData[n]))
        ++n;
    return Left(n);
}

CWStr CWStr::SpanExcluding(const unsigned short* set) const
{
    int n = 0;
    while (n < GetLength() && !InSet(set, m_pchData[n]))
        ++n;
    return Left(n);
}

void CWStr::MakeUpper()
{
    CopyBeforeWrite();
    _wcsupr((wchar_t*)m_pchData);
}

void CWStr::MakeLower()
{
    CopyBeforeWrite();
    _wcslwr((wchar_t*)m_pchData);
}

void CWStr::MakeReverse()
{
    CopyBeforeWrite();
    for (int i = 0, j = GetLength() - 1; i < j; ++i, --j)
    {
        const unsigned short unit = m_pchData[i];
        m_pchData[i] = m_pchData[j];
        m_pchData[j] = unit;
    }
}

int CWStr::Replace(unsigned short oldCh, unsigned short newCh)
{
    if (oldCh == newCh)
        return 0;
    int count = 0;
    for (int i = 0; i < GetLength(); ++i)
        if (m_pchData[i] == oldCh)
        {
            // The copy is put off until the first match, so that a string without one keeps
            // sharing its block.
            if (count == 0)
                CopyBeforeWrite();
            m_pchData[i] = newCh;
            ++count;
        }
    return count;
}

// Works in two passes: count the matches, then build the result. Matches do not overlap, so "aaa"
// holds "aa" once, and inserted text is not searched again. This string changes only at the end,
// so newText may point into it.
int CWStr::Replace(const unsigned short* oldText, const unsigned short* newText)
{
    const int oldLength = SafeStrlen(oldText);
    if (oldLength == 0)
        return 0;
    const int newLength = SafeStrlen(newText);
    int count = 0;
    for (int i = Find(oldText, 0); i >= 0; i = Find(oldText, i + oldLength))
        ++count;
    if (count == 0)
        return 0;
    CWStr result;
    // Reserves the final size at once: "a,b,c" with "," replaced by "--" needs 5 + 2 * (2 - 1) = 7
    // units. ReleaseBuffer(0) then sets the length to 0 but keeps the room.
    result.GetBuffer(GetLength() + count * (newLength - oldLength));
    result.ReleaseBuffer(0);
    int position = 0;
    for (int i = Find(oldText, 0); i >= 0; i = Find(oldText, position))
    {
        result.ConcatInPlace(i - position, m_pchData + position);
        result.ConcatInPlace(newLength, newText);
        position = i + oldLength;
    }
    result.ConcatInPlace(GetLength() - position, m_pchData + position);
    *this = result;
    return count;
}

int CWStr::Remove(unsigned short ch)
{
    CopyBeforeWrite();
    int kept = 0;
    const int length = GetLength();
    // Kept units move down over the removed ones. kept never passes i, so no unit is overwritten
    // before it was read.
    for (int i = 0; i < length; ++i)
        if (m_pchData[i] != ch)
            m_pchData[kept++] = m_pchData[i];
    if (GetData() != &emptyBlock.header)
    {
        m_pchData[kept] = 0;
        GetData()->nDataLength = kept;
    }
    return length - kept;
}

int CWStr::Insert(int index, unsigned short ch)
{
    const unsigned short text[2] = {ch, 0};
    return Insert(index, text);
}

int CWStr::Insert(int index, const unsigned short* text)
{
    const int insertLength = SafeStrlen(text);
    if (insertLength == 0)
        return GetLength();
    if (index < 0)
        index = 0;
    if (index > GetLength())
        index = GetLength();
    // Built in a separate string, because text may point into this one.
    CWStr result;
    result.ConcatCopy(index, m_pchData, insertLength, text);
    result.ConcatInPlace(GetLength() - index, m_pchData + index);
    *this = result;
    return GetLength();
}

int CWStr::Delete(int index, int count)
{
    const int length = GetLength();
    if (index < 0)
        index = 0;
    if (count > 0 && index < length)
    {
        if (count > length - index)
            count = length - index;
        CopyBeforeWrite();
        // The + 1 brings the terminator along. With length 5, index 1 and count 2, three units
        // move: the last two and the zero.
        memmove(m_pchData + index, m_pchData + index + count,
                (size_t)(length - index - count + 1) * sizeof(unsigned short));
        GetData()->nDataLength = length - count;
    }
    return length;
}

void CWStr::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && IsSpaceUnit(m_pchData[n]))
        ++n;
    // With nothing to trim n is 0 and Delete leaves the block alone, shared or not.
    Delete(0, n);
}

void CWStr::TrimRight()
{
    int n = GetLength();
    while (n > 0 && IsSpaceUnit(m_pchData[n - 1]))
        --n;
    Delete(n, GetLength() - n);
}

void CWStr::TrimLeft(unsigned short ch)
{
    int n = 0;
    while (n < GetLength() && m_pchData[n] == ch)
        ++n;
    Delete(0, n);
}

void CWStr::TrimRight(unsigned short ch)
{
    int n = GetLength();
    while (n > 0 && m_pchData[n - 1] == ch)
        --n;
    Delete(n, GetLength() - n);
}

void CWStr::TrimLeft(const unsigned short* set)
{
    if (!set || !*set)
        return;
    int n = 0;
    while (n < GetLength() && InSet(set, m_pchData[n]))
        ++n;
    Delete(0, n);
}

void CWStr::TrimRight(const unsigned short* set)
{
    int n = GetLength();
    while (n > 0 && InSet(set, m_pchData[n - 1]))
        --n;
    Delete(n, GetLength() - n);
}

// ---------------------------------------------------------------------------
// Formatting.

void CWStr::FormatV(const unsigned short* format, va_list args)
{
    // A va_list can be walked only once, so the measuring pass gets a copy and args stays fresh
    // for the real one.
    va_list measure;
    va_copy(measure, args);
    const int length = _vscwprintf(W(format), measure);
    va_end(measure);
    // An error from the measuring call, -1, leaves the string empty, just as an empty result does.
    if (length <= 0)
    {
        Empty();
        return;
    }
    unsigned short* buffer = GetBuffer(length);
    _vsnwprintf((wchar_t*)buffer, (size_t)length + 1, W(format), args);
    buffer[length] = 0;
    ReleaseBuffer(length);
}

void CWStr::Format(const unsigned short* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CWStr::Format(UINT formatId, ...)
{
    CWStr format;
    format.LoadStringA(formatId);
    va_list args;
    va_start(args, formatId);
    FormatV(format, args);
    va_end(args);
}

static void FormatMessageInto(CWStr& target, const unsigned short* format, va_list* args)
{
    wchar_t* message = NULL;
    if (FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER, format, 0, 0,
                       (LPWSTR)&message, 0, args) == 0)
        AfxThrowMemoryException();
    // The system allocated the message with LocalAlloc, so it is copied first and then freed with
    // LocalFree.
    target = (const unsigned short*)message;
    LocalFree(message);
}

void CWStr::FormatMessageA(const unsigned short* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessageInto(*this, format, &args);
    va_end(args);
}

void CWStr::FormatMessageA(UINT formatId, ...)
{
    CWStr format;
    format.LoadStringA(formatId);
    va_list args;
    va_start(args, formatId);
    FormatMessageInto(*this, format, &args);
    va_end(args);
}

// ---------------------------------------------------------------------------
// Resources, conversions and system texts.

// The text of one entry of a string-table block, or false when the module has none.
static bool FindStringInModule(HINSTANCE module, UINT id, const unsigned short** text, int* length)
{
    if (!module)
        return false;
    // String resources are stored in blocks of 16, numbered from 1. Id 100 is in block 100 / 16 +
    // 1 = 7, at entry 100 % 16 = 4.
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id / 16 + 1), (LPCSTR)RT_STRING);
    if (!resource)
        return false;
    HGLOBAL loaded = LoadResource(module, resource);
    const unsigned short* entry = loaded ? (const unsigned short*)LockResource(loaded) : NULL;
    if (!entry)
        return false;
    // Each entry is a length unit followed by that many units without a terminator, so the entries
    // before the wanted one are skipped one at a time.
    for (UINT i = 0; i < id % 16; ++i)
        entry += 1 + *entry;
    // Unused ids in a block have length 0 and count as not found.
    if (*entry == 0)
        return false;
    *length = *entry;
    *text = entry + 1;
    return true;
}

BOOL CWStr::LoadStringA(UINT id)
{
    const unsigned short* text = NULL;
    int length = 0;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEA(id / 16 + 1), (LPCSTR)RT_STRING);
    // The module found above has the block but perhaps not this entry, so the default resource
    // module is tried next.
    if (!FindStringInModule(module, id, &text, &length) &&
        !FindStringInModule(AfxGetResourceHandle(), id, &text, &length))
    {
        Empty();
        return 0;
    }
    AssignCopy(length, text);
    return 1;
}

void CWStr::SetRes(const char* text)
{
    if (!text)
    {
        Empty();
        return;
    }
    CInternational::CPToUnicode(m_dwResourceCP ? m_dwResourceCP : CP_ACP, *this, text);
}

void CWStr::SetOEM(const char* text)
{
    if (!text)
    {
        Empty();
        return;
    }
    CInternational::CPToUnicode(CP_OEMCP, *this, text);
}

int CWStr::Copy(const char* text, int length)
{
    return CInternational::Latin1ToUnicode(*this, text, length) ? 1 : 0;
}

DWORD CWStr::_GetShortPathName(const char* path)
{
    CWStr longPath;
    longPath.SetOEM(path);
    unsigned short* buffer = GetBuffer(10);
    DWORD result = GetShortPathNameW(W(longPath), (wchar_t*)buffer, 10 + 1);
    // The call returns the needed size, terminator included, when the buffer is too small, and the
    // length without it otherwise. Anything above 10 therefore asks for a second call with a
    // larger buffer.
    if (result > 10)
    {
        buffer = GetBuffer((int)result);
        result = GetShortPathNameW(W(longPath), (wchar_t*)buffer, result + 1);
    }
    if (result == 0)
    {
        ReleaseBuffer(GetLength());   // unchanged
        return 0;
    }
    ReleaseBuffer((int)result);
    return result;
}

BSTR CWStr::AllocSysString() const
{
    // The length is passed on, so zero units inside the text are kept. The caller must free the
    // result with SysFreeString.
    BSTR text = SysAllocStringLen(W(m_pchData), (UINT)GetLength());
    if (!text)
        AfxThrowMemoryException();
    return text;
}

BSTR CWStr::SetSysString(BSTR* target) const
{
    // Frees or resizes the string that target already holds, so target must contain a valid BSTR
    // or NULL.
    if (!SysReAllocStringLen(target, W(m_pchData), (UINT)GetLength()))
        AfxThrowMemoryException();
    return *target;
}

// Takes menu-style ampersands out of the text and can mark the units that followed them. "&File"
// becomes "File" with flags[0] set, "A && B" becomes "A & B" without a mark, and a single
// ampersand at the very end stays.
int CWStr::_EncodeV033(bool* flags, int flagCount)
{
    const int length = GetLength();
    // The result is never longer than the source, so clearing up to the old length covers every
    // unit of it.
    if (flags)
        for (int i = 0; i < flagCount && i < length; ++i)
            flags[i] = false;
    CWStr result;
    result.GetBuffer(length);
    result.ReleaseBuffer(0);
    for (int i = 0; i < length; ++i)
    {
        unsigned short unit = m_pchData[i];
        bool mnemonic = false;
        if (unit == '&' && i + 1 < length)
        {
            unit = m_pchData[++i];
            mnemonic = unit != '&';
        }
        // The index is taken before the unit is added and refers to the new text, in which the
        // removed ampersands no longer count.
        const int newIndex = result.GetLength();
        result += unit;
        if (mnemonic && flags && newIndex < flagCount)
            flags[newIndex] = true;
    }
    *this = result;
    return 1;
}

// ---------------------------------------------------------------------------
// Archive form: FF, FFFE (16-bit marker), then the length and the units.

CArchive& operator<<(CArchive& archive, const CWStr& text)
{
    archive << (BYTE)0xFF << (WORD)0xFFFE;
    const DWORD length = (DWORD)text.GetLength();
    // The length takes the smallest form that fits, with the largest value of each form announcing
    // the next. 300 units are written as byte FF and word 012C; 0xFFFE units or more need FF, FFFF
    // and a DWORD.
    if (length < 255)
        archive << (BYTE)length;
    else if (length < 0xFFFE)
        archive << (BYTE)0xFF << (WORD)length;
    else
        archive << (BYTE)0xFF << (WORD)0xFFFF << length;
    for (DWORD i = 0; i < length; ++i)
        archive << (WORD)text[(int)i];
    return archive;
}

// Throws an end-of-file exception on a short read, so a value is never used half filled.
static void ReadExactly(CArchive& archive, void* buffer, UINT count)
{
    if (count && archive.Read(buffer, count) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

template<class T>
static T ReadValue(CArchive& archive)
{
    T value = 0;
    ReadExactly(archive, &value, sizeof value);
    return value;
}

CArchive& operator>>(CArchive& archive, CWStr& text)
{
    bool wide = false;
    // Reads the marker and length forms written by operator<<, and also the 8-bit form, which
    // starts with the length directly.
    DWORD length = ReadValue<BYTE>(archive);
    if (length == 0xFF)
    {
        length = ReadValue<WORD>(archive);
        // The marker sits where a 16-bit length could stand; after it the real length follows,
        // starting again from a single byte.
        if (length == 0xFFFE)
        {
            wide = true;
            length = ReadValue<BYTE>(archive);
            if (length == 0xFF)
                length = ReadValue<WORD>(archive);
        }
        if (length == 0xFFFF)
            length = ReadValue<DWORD>(archive);
    }
    if (length > 0x7FFFFFF0)
        AfxThrowArchiveException(CArchiveException::generic);
    text.Empty();
    if (wide)
    {
        unsigned short* buffer = text.GetBufferSetLength((int)length);
        for (DWORD i = 0; i < length; ++i)
            buffer[i] = ReadValue<WORD>(archive);
        text.ReleaseBuffer((int)length);
    }
    else
    {
        // Text stored in the 8-bit form: each byte taken as one ANSI character.
        CString bytes;
        char* buffer = bytes.GetBufferSetLength((int)length);
        ReadExactly(archive, buffer, length);
        bytes.ReleaseBuffer((int)length);
        if (length)
            CInternational::CPToUnicode(CP_ACP, text, bytes);
    }
    return archive;
}

// ---------------------------------------------------------------------------
// Collection hooks.

template<> void ConstructElements<CWStr>(CWStr* elements, int count)
{
    // Elements start as raw memory, and a string works only if m_pchData points behind a header,
    // so the constructor must run in place.
    for (int i = 0; i < count; ++i)
        new (&elements[i]) CWStr;
}

template<> void DestructElements<CWStr>(CWStr* elements, int count)
{
    // Gives up each element's block. The memory of the elements themselves belongs to the
    // collection.
    for (int i = 0; i < count; ++i)
        elements[i].~CWStr();
}

template<> void CopyElements<CWStr>(CWStr* target, const CWStr* source, int count)
{
    // Assignment is needed to keep the reference counts right; copying the bytes would leave
    // blocks with too few references.
    for (int i = 0; i < count; ++i)
        target[i] = source[i];
}
