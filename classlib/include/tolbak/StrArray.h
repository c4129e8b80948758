// CStrArray: the library's array of ANSI strings, with constructors from texts and
// text ids, tokenising, de-duplication, the library's sort, searches, joining and
// conversion to and from a SAFEARRAY of BSTRs (how text lists travel as VARIANTs).
#pragma once
#include "tolbak/StdArrayInterface.h"
#include "tolbak/StringDataSource.h"

class TOLBAK_API CStrArray : public CStringArray
{
public:
    typedef int (*PFN_TEXT_COMPARE)(const char* a, const char* b);

    CStrArray();
    explicit CStrArray(const char* text);
    CStrArray(const char* text, const CStrArray& rest);
    // The text of every id, in order; a failed lookup appends what the source left.
    CStrArray(CStringDataSource& source, CStdArrayInterface<unsigned int, unsigned int>& ids);
    // The texts of the count UINT ids that follow the source.
    CStrArray(int count, CStringDataSource& source, ...);
    // The count const char* arguments that follow.
    CStrArray(int count, ...);
    CStrArray(const CStrArray& other);
    CStrArray& operator=(const CStrArray& other);
    virtual ~CStrArray();
    void Copy(const CStringArray& other);

    void AddNormal(const char* text);
    // Appends unless an element equals the text exactly.
    void AddUnique(const char* text);
    void AddTokens(const char* text, const char* separator, int keepEmpty);
    void TrimLeft();
    void TrimRight();
    void RemoveEmpty();
    void Swap(int a, int b);

    static int Compare(const char* a, const char* b);
    static int CompareNoCase(const char* a, const char* b);

    // Ascending under the comparator, with the library's quicksort.
    void Sort(PFN_TEXT_COMPARE pfnCompare);
    // Binary search in an array sorted ascending under the comparator; -1 when absent.
    int Find(const char* text, PFN_TEXT_COMPARE pfnCompare) const;
    int FindNoCase(const char* text) const;
    int FindFirstNoSortNoCase(const char* text) const;
    int CountPrefixNoCase(const char* prefix) const;
    void ExtractPrefixNoSortNoCase(CStrArray& source, const char* prefix, int cutLength, int minLength);

    void GetFormatString(CString* result, const char* separator) const;
    // Every element followed by a NUL, then one more NUL; the caller frees it with free().
    char* GetFormatV004() const;
    // Splits compound 'a/b' elements into their parts, then sorts.
    void XFV001Expand();

    // Replaces the contents by the texts of a one-dimensional SAFEARRAY of BSTRs.
    // Another element type, a variant without an array, or another number of
    // dimensions is refused with false and leaves the array empty.
    bool Copy(VARIANT* v);
    // Makes the variant a VT_ARRAY | VT_BSTR of all strings (lower bound 0); what the
    // variant held before is released first.
    bool CreateSafeArray(VARIANT* v) const;
    COleVariant CreateSafeArray() const;
};
