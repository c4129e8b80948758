/*
 * Converts text between 8-bit code pages and 16-bit Unicode with the Windows conversion functions.
 * Conversions from one 8-bit code page to another widen the text into the static buffer m_pwch and
 * narrow it again, by way of m_pch when the target is a CString. Both buffers are shared by all
 * calls, so calls that use them must not overlap, and a result has to be copied out before the
 * next one. In the functions named String, the plain 8-bit text is in the OEM code page.
 */
#include "tolbak/International.h"
#include "tolbak/WStr.h"
#include <stdlib.h>
#include <string.h>

unsigned short* CInternational::m_pwch = NULL;
int CInternational::m_iwch = 0;
char* CInternational::m_pch = NULL;
int CInternational::m_ich = 0;

CInternational::~CInternational() {}

// The casts rely on wchar_t being 16 bits wide, as it is on Windows.
static wchar_t* W(unsigned short* text)
{
    return (wchar_t*)text;
}

static const wchar_t* W(const unsigned short* text)
{
    return (const wchar_t*)text;
}

// Grows the shared buffer when units exceeds its size. realloc leaves the old block intact on
// failure, so buffer and size still match then; after success, earlier copies of m_pwch may be
// stale.
bool CInternational::AllocWch(int units)
{
    if (units <= m_iwch)
        return true;
    unsigned short* buffer = (unsigned short*)realloc(m_pwch, (size_t)units * sizeof(unsigned short));
    if (!buffer)
        return false;
    m_pwch = buffer;
    m_iwch = units;
    return true;
}

bool CInternational::AllocCh(int bytes)
{
    if (bytes <= m_ich)
        return true;
    char* buffer = (char*)realloc(m_pch, (size_t)bytes);
    if (!buffer)
        return false;
    m_pch = buffer;
    m_ich = bytes;
    return true;
}

// ---------------------------------------------------------------------------
// 8-bit to 16-bit.

bool CInternational::CPToUnicode(DWORD codePage, unsigned short* buffer, int size, const char* text)
{
    return MultiByteToWideChar(codePage, 0, text, -1, W(buffer), size) != 0;
}

// Leaves out the terminator, so "abc" gives 3, and a failure gives 0. AnsiToUnicodeCount and
// OEMToUnicodeCount include it and give 4.
int CInternational::CPToUnicodeCount(DWORD codePage, const char* text)
{
    const int units = MultiByteToWideChar(codePage, 0, text, -1, NULL, 0);
    return units > 0 ? units - 1 : 0;
}

bool CInternational::CPToUnicode(DWORD codePage, CWStr& target, const char* text)
{
    const int units = CPToUnicodeCount(codePage, text);
    if (units == 0)
    {
        target.Empty();
        return true;
    }
    // The buffer has room for a terminator beyond units, which is why the conversion is given
    // units + 1.
    unsigned short* buffer = target.GetBufferSetLength(units);
    const bool converted = MultiByteToWideChar(codePage, 0, text, -1, W(buffer), units + 1) != 0;
    target.ReleaseBuffer(converted ? units : 0);
    return converted;
}

bool CInternational::AnsiToUnicode(unsigned short* buffer, int size, const char* text)
{
    return CPToUnicode(CP_ACP, buffer, size, text);
}

int CInternational::AnsiToUnicodeCount(const char* text)
{
    return MultiByteToWideChar(CP_ACP, 0, text, -1, NULL, 0);
}

bool CInternational::OEMToUnicode(unsigned short* buffer, int size, const char* text)
{
    return CPToUnicode(CP_OEMCP, buffer, size, text);
}

int CInternational::OEMToUnicodeCount(const char* text)
{
    return MultiByteToWideChar(CP_OEMCP, 0, text, -1, NULL, 0);
}

// length is both the number of bytes read and the capacity of buffer in units. No terminator is
// added, and double-byte characters make fewer units than bytes.
bool CInternational::StringToUnicode(unsigned short* buffer, int length, const char* text)
{
    if (length > 0)
        MultiByteToWideChar(CP_OEMCP, 0, text, length, W(buffer), length);
    return true;
}

int CInternational::StringToUnicodeCount(const char* text)
{
    return OEMToUnicodeCount(text);
}

// length bytes of text into the 16-bit work buffer, terminated after the units made.
bool CInternational::ToUnicodeInWorkBuffer(UINT codePage, const char* text, int length, int* units)
{
    *units = 0;
    // Reserves one unit for each byte plus the terminator. Double-byte text fills fewer: four
    // Shift-JIS bytes forming two characters give 2 units, and the zero goes to index 2.
    if (!AllocWch(length + 1))
        return false;
    if (length > 0)
        *units = MultiByteToWideChar(codePage, 0, text, length, W(m_pwch), length);
    m_pwch[*units] = 0;
    return true;
}

bool CInternational::Latin1ToUnicode(CWStr& target, const char* text, int length)
{
    int units = 0;
    if (!ToUnicodeInWorkBuffer(CP_LATIN1, text, length, &units))
        return false;
    target = m_pwch;
    return true;
}

bool CInternational::ShiftJisToUnicode(CWStr& target, const char* text, int length)
{
    int units = 0;
    if (!ToUnicodeInWorkBuffer(CP_SHIFTJIS, text, length, &units))
        return false;
    // The text ends where the conversion ended (or at a converted zero byte).
    target = m_pwch;
    return true;
}

// The result comes from malloc and the caller must free it; NULL means there was no memory.
unsigned short* CInternational::ToUnicodeDup_(const char* text)
{
    const int length = (int)strlen(text);
    unsigned short* copy = (unsigned short*)malloc(2 * (size_t)length + 2);
    if (!copy)
        return NULL;
    // MultiByteToWideChar treats a length of 0 as an error, so an empty text is handled apart.
    const int units = length ? MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, length, W(copy), length) : 0;
    copy[units] = 0;
    return copy;
}

// ---------------------------------------------------------------------------
// 16-bit to 8-bit.

static int FromUnicodeCount(UINT codePage, const unsigned short* text)
{
    // A length of -1 takes the terminator along: "abc" gives 4, an empty text 1, and 0 means
    // failure.
    return WideCharToMultiByte(codePage, 0, W(text), -1, NULL, 0, NULL, NULL);
}

static bool FromUnicode(UINT codePage, char* buffer, int size, const unsigned short* text)
{
    return WideCharToMultiByte(codePage, 0, W(text), -1, buffer, size, NULL, NULL) != 0;
}

static bool FromUnicode(UINT codePage, CString& target, const unsigned short* text)
{
    const int count = FromUnicodeCount(codePage, text);
    if (count <= 0)
    {
        target.Empty();
        return false;
    }
    // count includes the terminator but a CString length does not: for "abc" the count is 4 and
    // the length 3, and the fourth byte lands on the terminator place that CString reserves.
    char* buffer = target.GetBufferSetLength(count - 1);
    if (WideCharToMultiByte(codePage, 0, W(text), -1, buffer, count, NULL, NULL) == 0)
    {
        target.ReleaseBuffer(0);
        target.Empty();
        return false;
    }
    target.ReleaseBuffer(count - 1);
    return true;
}

// The storage holds the count the conversion needs plus extra bytes.
static bool FromUnicode(UINT codePage, CMemoryStorage& target, const unsigned short* text, int extra)
{
    // extra adds spare bytes after the converted text, one for OEM and none for the others; the
    // conversion is not told about them.
    const int count = FromUnicodeCount(codePage, text);
    target.Allocate((unsigned long)(count + extra));
    return FromUnicode(codePage, (char*)target.GetAllocation(), count, text);
}

bool CInternational::UnicodeToAnsi(char* buffer, int size, const unsigned short* text)
{
    return FromUnicode(CP_ACP, buffer, size, text);
}

int CInternational::UnicodeToAnsiCount(const unsigned short* text)
{
    return FromUnicodeCount(CP_ACP, text);
}

bool CInternational::UnicodeToAnsi(CString& target, const unsigned short* text)
{
    return FromUnicode(CP_ACP, target, text);
}

bool CInternational::UnicodeToAnsi(CMemoryStorage& target, const unsigned short* text)
{
    return FromUnicode(CP_ACP, target, text, 0);
}

bool CInternational::UnicodeToOEM(char* buffer, int size, const unsigned short* text)
{
    return FromUnicode(CP_OEMCP, buffer, size, text);
}

int CInternational::UnicodeToOEMCount(const unsigned short* text)
{
    return FromUnicodeCount(CP_OEMCP, text);
}

bool CInternational::UnicodeToOEM(CString& target, const unsigned short* text)
{
    return FromUnicode(CP_OEMCP, target, text);
}

bool CInternational::UnicodeToOEM(CMemoryStorage& target, const unsigned short* text)
{
    return FromUnicode(CP_OEMCP, target, text, 1);
}

bool CInternational::UnicodeToLatin1(char* buffer, int size, const unsigned short* text)
{
    return FromUnicode(CP_LATIN1, buffer, size, text);
}

int CInternational::UnicodeToLatin1Count(const unsigned short* text)
{
    return FromUnicodeCount(CP_LATIN1, text);
}

bool CInternational::UnicodeToLatin1(CMemoryStorage& target, const unsigned short* text)
{
    return FromUnicode(CP_LATIN1, target, text, 0);
}

// ---------------------------------------------------------------------------
// 8-bit to 8-bit through the work buffers.

bool CInternational::ToStringThroughUnicode(UINT codePage, CString& target, const char* text, int length)
{
    int units = 0;
    if (!ToUnicodeInWorkBuffer(codePage, text, length, &units))
        return false;
    // units + 1 includes the zero written by ToUnicodeInWorkBuffer, so an empty text still needs
    // one byte.
    const int bytes = WideCharToMultiByte(CP_OEMCP, 0, W(m_pwch), units + 1, NULL, 0, NULL, NULL);
    if (bytes <= 0 || !AllocCh(bytes))
        return false;
    WideCharToMultiByte(CP_OEMCP, 0, W(m_pwch), units + 1, m_pch, bytes, NULL, NULL);
    m_pch[bytes - 1] = 0;
    // The CString takes its own copy up to the first zero byte, which frees m_pch for the next
    // call.
    target = m_pch;
    return true;
}

bool CInternational::Latin1ToString(CString& target, const char* text, int length)
{
    return ToStringThroughUnicode(CP_LATIN1, target, text, length);
}

bool CInternational::ShiftJisToString(CString& target, const char* text, int length)
{
    return ToStringThroughUnicode(CP_SHIFTJIS, target, text, length);
}

bool CInternational::FromUnicodeOfOEM(UINT codePage, char* buffer, int size, const char* text)
{
    if (size <= 0)
        return false;
    // Never more input than the text holds, and room for the terminator inside the buffer.
    const int textBytes = (int)strlen(text) + 1;
    // For "abcdef" and size 4, textBytes is 7 and length becomes 3, so buffer receives "abc" and a
    // zero. A size of 1 leaves just the terminator.
    const int length = textBytes < size - 1 ? textBytes : size - 1;
    int units = 0;
    if (!ToUnicodeInWorkBuffer(CP_OEMCP, text, length, &units))
    {
        buffer[0] = 0;
        return false;
    }
    int bytes = 0;
    if (units > 0)
    {
        // size - 1 keeps a byte free for the zero written below. If the narrowed text needs more
        // than that, the call returns 0 and buffer is made empty. A text that fits brings its own
        // zero along and gets a second one.
        bytes = WideCharToMultiByte(codePage, 0, W(m_pwch), units, buffer, size - 1, NULL, NULL);
        if (bytes == 0)
        {
            buffer[0] = 0;
            return false;
        }
    }
    buffer[bytes] = 0;
    return true;
}

bool CInternational::StringToLatin1(char* buffer, int size, const char* text)
{
    return FromUnicodeOfOEM(CP_LATIN1, buffer, size, text);
}

bool CInternational::StringToShiftJis(char* buffer, int size, const char* text)
{
    return FromUnicodeOfOEM(CP_SHIFTJIS, buffer, size, text);
}

// The terminator is converted too, so "abc" gives 4; 0 means failure.
int CInternational::CountThroughUnicode(UINT codePage, const char* text)
{
    int units = 0;
    if (!ToUnicodeInWorkBuffer(CP_OEMCP, text, (int)strlen(text) + 1, &units))
        return 0;
    return WideCharToMultiByte(codePage, 0, W(m_pwch), units, NULL, 0, NULL, NULL);
}

int CInternational::StringToLatin1Count(const char* text)
{
    return CountThroughUnicode(CP_LATIN1, text);
}

int CInternational::StringToShiftJisCount(const char* text)
{
    return CountThroughUnicode(CP_SHIFTJIS, text);
}

bool CInternational::StringToLatin1(CMemoryStorage& target, const char* text)
{
    const int count = StringToLatin1Count(text);
    // count already includes the terminator, but FromUnicodeOfOEM holds back one byte of the size
    // it is given. For "abc" a size of 5 lets all 4 bytes through.
    target.Allocate((unsigned long)count + 1);
    char* buffer = (char*)target.GetAllocation();
    buffer[count] = 0;
    return StringToLatin1(buffer, count + 1, text);
}

// ---------------------------------------------------------------------------
// Plain copies.

char* CInternational::UnicodeToAnsiDup_(const char* text)
{
    // The bytes are copied unchanged, without a code page conversion. The copy comes from malloc,
    // so the caller releases it with free, and NULL means there was no memory.
    const size_t length = strlen(text);
    char* copy = (char*)malloc(length + 1);
    if (copy)
        memcpy(copy, text, length + 1);
    return copy;
}

char* CInternational::UnicodeToAnsiDup_(CString& text)
{
    return UnicodeToAnsiDup_((const char*)text);
}
