// Conversions between 16-bit text and the 8-bit code pages the system meets: the
// ANSI and OEM code pages of the system, 1252 (Latin-1 here) and 932 (Shift-JIS).
// Conversions from one 8-bit code page to another pass through two shared work
// buffers, so those are for one thread at a time.
#pragma once
#include "tolbak/MemoryStorage.h"

class CWStr;

class TOLBAK_API CInternational
{
public:
    enum { CP_LATIN1 = 1252, CP_SHIFTJIS = 932 };

    virtual ~CInternational();

    // 8-bit to 16-bit.
    static bool AnsiToUnicode(unsigned short* buffer, int size, const char* text);
    static int AnsiToUnicodeCount(const char* text);
    static bool OEMToUnicode(unsigned short* buffer, int size, const char* text);
    static int OEMToUnicodeCount(const char* text);
    static bool StringToUnicode(unsigned short* buffer, int length, const char* text);
    static int StringToUnicodeCount(const char* text);
    static bool CPToUnicode(DWORD codePage, unsigned short* buffer, int size, const char* text);
    // Units of the text without its terminating zero.
    static int CPToUnicodeCount(DWORD codePage, const char* text);
    static bool CPToUnicode(DWORD codePage, CWStr& target, const char* text);
    static bool Latin1ToUnicode(CWStr& target, const char* text, int length);
    // The text ends after the units the conversion produced.
    static bool ShiftJisToUnicode(CWStr& target, const char* text, int length);
    static unsigned short* ToUnicodeDup_(const char* text);

    // 16-bit to 8-bit.
    static bool UnicodeToAnsi(char* buffer, int size, const unsigned short* text);
    static int UnicodeToAnsiCount(const unsigned short* text);
    static bool UnicodeToAnsi(CString& target, const unsigned short* text);
    static bool UnicodeToAnsi(CMemoryStorage& target, const unsigned short* text);
    static bool UnicodeToOEM(char* buffer, int size, const unsigned short* text);
    static int UnicodeToOEMCount(const unsigned short* text);
    static bool UnicodeToOEM(CString& target, const unsigned short* text);
    static bool UnicodeToOEM(CMemoryStorage& target, const unsigned short* text);
    static bool UnicodeToLatin1(char* buffer, int size, const unsigned short* text);
    static int UnicodeToLatin1Count(const unsigned short* text);
    static bool UnicodeToLatin1(CMemoryStorage& target, const unsigned short* text);

    // 8-bit to 8-bit through the work buffers.
    static bool Latin1ToString(CString& target, const char* text, int length);
    static bool ShiftJisToString(CString& target, const char* text, int length);
    // The first bytes of the OEM text into a buffer of size bytes, always terminated
    // inside it (at most size - 1 converted bytes).
    static bool StringToLatin1(char* buffer, int size, const char* text);
    static bool StringToShiftJis(char* buffer, int size, const char* text);
    static int StringToLatin1Count(const char* text);
    static int StringToShiftJisCount(const char* text);
    static bool StringToLatin1(CMemoryStorage& target, const char* text);

    // Copies of 8-bit text (no conversion); the caller frees them with free().
    static char* UnicodeToAnsiDup_(const char* text);
    static char* UnicodeToAnsiDup_(CString& text);

    // Work buffers: grown on demand to exactly the size asked, never shrunk.
    static bool AllocWch(int units);
    static bool AllocCh(int bytes);
    static unsigned short* m_pwch;
    static int m_iwch;
    static char* m_pch;
    static int m_ich;

private:
    static bool ToUnicodeInWorkBuffer(UINT codePage, const char* text, int length, int* units);
    static bool FromUnicodeOfOEM(UINT codePage, char* buffer, int size, const char* text);
    static int CountThroughUnicode(UINT codePage, const char* text);
    static bool ToStringThroughUnicode(UINT codePage, CString& target, const char* text, int length);
};
