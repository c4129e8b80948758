// CString: the framework's 8-bit string in the ANSI code page.
//
// The object is one pointer to the characters; a small header in front of them holds
// the length and the allocated size. Every CString owns its own block (copies copy the
// characters), so copies can be handed to other threads freely. All allocation happens
// inside the framework DLL, on the C runtime heap that every module shares.
#pragma once
#include "afx/base.h"
#include <oleauto.h>
#include <type_traits>
#include <utility>

class CArchive;
class CString;

// How Format passes an argument on: CStrings as their text, everything else as it is.
template <class T> inline const T& AfxFormatArg(const T& value) { return value; }
inline LPCSTR AfxFormatArg(const CString& value);

struct CStringData
{
    int nDataLength;  // characters in use, not counting the terminator
    int nAllocLength; // characters the block can hold, not counting the terminator
    char* data() { return reinterpret_cast<char*>(this + 1); }
};

class AFX_API CString
{
public:
    CString();
    CString(const CString& stringSrc);
    CString(char ch, int nRepeat = 1);
    // A value below 0x10000 is a string resource id (MAKEINTRESOURCE), loaded at once.
    CString(LPCSTR lpsz);
    CString(LPCSTR lpch, int nLength);
    CString(const unsigned char* psz);
    // Wide text (also a BSTR) is converted through the ANSI code page.
    CString(LPCWSTR lpsz);
    CString(LPCWSTR lpch, int nLength);
    CString(CString&& stringSrc) noexcept;
    ~CString();

    int GetLength() const { return GetData()->nDataLength; }
    BOOL IsEmpty() const { return GetData()->nDataLength == 0; }
    void Empty();

    char GetAt(int nIndex) const { return m_pchData[nIndex]; }
    char operator[](int nIndex) const { return m_pchData[nIndex]; }
    // Any other integer index (UINT, size_t...) without ambiguity against operator LPCSTR.
    template <class I, class = typename std::enable_if<std::is_integral<I>::value>::type>
    char operator[](I nIndex) const
    {
        return m_pchData[nIndex];
    }
    void SetAt(int nIndex, char ch);
    operator LPCSTR() const { return m_pchData; }

    const CString& operator=(const CString& stringSrc);
    const CString& operator=(CString&& stringSrc) noexcept;
    const CString& operator=(char ch);
    const CString& operator=(LPCSTR lpsz);
    const CString& operator=(const unsigned char* psz);
    const CString& operator=(LPCWSTR lpsz);

    const CString& operator+=(const CString& string);
    const CString& operator+=(char ch);
    const CString& operator+=(LPCSTR lpsz);

    friend AFX_API CString operator+(const CString& string1, const CString& string2);
    friend AFX_API CString operator+(const CString& string, char ch);
    friend AFX_API CString operator+(char ch, const CString& string);
    friend AFX_API CString operator+(const CString& string, LPCSTR lpsz);
    friend AFX_API CString operator+(LPCSTR lpsz, const CString& string);

    // Byte-wise comparison in the multibyte sense (_mbscmp); NoCase folds letters.
    int Compare(LPCSTR lpsz) const;
    int CompareNoCase(LPCSTR lpsz) const;
    // Locale-aware comparison.
    int Collate(LPCSTR lpsz) const;
    int CollateNoCase(LPCSTR lpsz) const;

    CString Mid(int nFirst, int nCount) const;
    CString Mid(int nFirst) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(LPCSTR lpszCharSet) const;
    CString SpanExcluding(LPCSTR lpszCharSet) const;

    void MakeUpper();
    void MakeLower();
    void MakeReverse();

    // Return the number of replacements / removals made.
    int Replace(char chOld, char chNew);
    int Replace(LPCSTR lpszOld, LPCSTR lpszNew);
    int Remove(char chRemove);
    // Return the new length.
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, LPCSTR pstr);
    int Delete(int nIndex, int nCount = 1);

    void TrimLeft();
    void TrimLeft(char chTarget);
    void TrimLeft(LPCSTR lpszTargets);
    void TrimRight();
    void TrimRight(char chTarget);
    void TrimRight(LPCSTR lpszTargets);

    // Return the zero-based index, or -1.
    int Find(char ch) const;
    int Find(char ch, int nStart) const;
    int Find(LPCSTR lpszSub) const;
    int Find(LPCSTR lpszSub, int nStart) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR lpszCharSet) const;

    // printf formatting; the result is measured first, so any length fits. CString
    // arguments are passed on as their text (LPCSTR), so "%s" takes a CString directly
    // on every build (a class object cannot travel through "..." on 64-bit Windows).
    // Other class objects are refused at compile time for the same reason.
    template <class... Args> void Format(LPCSTR lpszFormat, const Args&... args)
    {
        static_assert(AllPassable<Args...>(), "Format: pass class objects as pointers or numbers");
        FormatArgs(lpszFormat, AfxFormatArg(args)...);
    }
    template <class... Args> void Format(UINT nFormatID, const Args&... args)
    {
        static_assert(AllPassable<Args...>(), "Format: pass class objects as pointers or numbers");
        FormatIdArgs(nFormatID, AfxFormatArg(args)...);
    }
    void FormatV(LPCSTR lpszFormat, va_list argList);
    void FormatArgs(LPCSTR lpszFormat, ...);
    void FormatIdArgs(UINT nFormatID, ...);

    // Loads a string resource through the framework's resource search.
    BOOL LoadString(UINT nID);

    void AnsiToOem();
    void OemToAnsi();

    BSTR AllocSysString() const;
    BSTR SetSysString(BSTR* pbstr) const;

    // Direct access to the characters. After writing, ReleaseBuffer sets the length
    // (from the terminator when nNewLength is -1).
    LPSTR GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);
    LPSTR GetBufferSetLength(int nNewLength);
    void FreeExtra();
    LPSTR LockBuffer();
    void UnlockBuffer();

    int GetAllocLength() const { return GetData()->nAllocLength; }

protected:
    LPSTR m_pchData;

    // Whether each argument reaches "..." as a plain value after AfxFormatArg.
    template <class... Args> static constexpr bool AllPassable()
    {
        return (std::is_trivially_copyable<
                    typename std::decay<decltype(AfxFormatArg(std::declval<const Args&>()))>::type>::value &&
                ... && true);
    }

    CStringData* GetData() const { return reinterpret_cast<CStringData*>(m_pchData) - 1; }
    void AllocBuffer(int nLen);
    void AssignCopy(int nSrcLen, LPCSTR lpszSrcData);
    void ConcatInPlace(int nSrcLen, LPCSTR lpszSrcData);
    void ConcatCopy(int nSrc1Len, LPCSTR lpszSrc1Data, int nSrc2Len, LPCSTR lpszSrc2Data);
    void AssignWide(LPCWSTR lpsz, int nLength);
    void Release();
};

inline LPCSTR AfxFormatArg(const CString& value) { return value; }

AFX_API bool operator==(const CString& s1, const CString& s2);
AFX_API bool operator==(const CString& s1, LPCSTR s2);
AFX_API bool operator==(LPCSTR s1, const CString& s2);
AFX_API bool operator!=(const CString& s1, const CString& s2);
AFX_API bool operator!=(const CString& s1, LPCSTR s2);
AFX_API bool operator!=(LPCSTR s1, const CString& s2);
AFX_API bool operator<(const CString& s1, const CString& s2);
AFX_API bool operator<(const CString& s1, LPCSTR s2);
AFX_API bool operator<(LPCSTR s1, const CString& s2);
AFX_API bool operator>(const CString& s1, const CString& s2);
AFX_API bool operator>(const CString& s1, LPCSTR s2);
AFX_API bool operator>(LPCSTR s1, const CString& s2);
AFX_API bool operator<=(const CString& s1, const CString& s2);
AFX_API bool operator<=(const CString& s1, LPCSTR s2);
AFX_API bool operator<=(LPCSTR s1, const CString& s2);
AFX_API bool operator>=(const CString& s1, const CString& s2);
AFX_API bool operator>=(const CString& s1, LPCSTR s2);
AFX_API bool operator>=(LPCSTR s1, const CString& s2);

// Copies substring iSubString (0-based) of lpszFullString, split at chSep, into rString.
// Returns FALSE when there are fewer substrings.
AFX_API BOOL AfxExtractSubString(CString& rString, LPCSTR lpszFullString, int iSubString,
                                 char chSep = '\n');

// Loads string resource nID into lpszBuf (at most nMaxBuf bytes with the terminator).
// Returns the length copied, 0 when there is no such string.
AFX_API int AfxLoadString(UINT nID, LPSTR lpszBuf, UINT nMaxBuf = 256);

// Finds the module that holds a resource. Until the module-state code installs its
// search (current resource module, extension libraries, language library), the
// program's own module is used.
typedef HINSTANCE(PASCAL* AFX_RESOURCE_FINDER)(LPCSTR lpszName, LPCSTR lpszType);
AFX_API void AfxSetResourceFinder(AFX_RESOURCE_FINDER pfnFinder);
AFX_API HINSTANCE AfxFindStringResourceHandle(UINT nID);
