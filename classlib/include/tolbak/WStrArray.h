// Fast arrays of 16-bit strings: emptying keeps the elements for reuse. The members
// below work on the used elements only.
#pragma once
#include "tolbak/FastArray.h"
#include "tolbak/WStr.h"

class TOLBAK_API CWStrArray : public CFastArray<CWStr, CWStr&>
{
public:
    typedef int (*PFN_WTEXT_COMPARE)(const unsigned short* a, const unsigned short* b);

    CWStrArray();
    CWStrArray(const CWStrArray& other);
    virtual ~CWStrArray();
    CWStrArray& operator=(const CWStrArray& other);

    using CFastArray<CWStr, CWStr&>::Add;
    int Add(const unsigned short* text);
    void AddUnique(const unsigned short* text);
    void AddTokens(const unsigned short* text, const unsigned short* separator, bool keepEmpty);
    void TrimLeft();
    void TrimRight();
    // First used index equal to the text under the locale's case-insensitive collation.
    int FindFirstNoCase(const unsigned short* text) const;
    void GetFormatString(CWStr& result, const unsigned short* separator) const;
    void Sort(PFN_WTEXT_COMPARE pfnCompare);

    // Reads keyPrefix.0, keyPrefix.1, ... from the profile section until a value is
    // missing or empty; returns the number added.
    int AddFromRegistry(CString section, CString keyPrefix);
    // Writes every used element as keyPrefix.<index>, and deletes the values that a
    // longer list wrote before, so reading back gives exactly this list.
    void WriteToRegistry(const char* section, const char* keyPrefix) const;
};

class TOLBAK_API CFast2DWStrArray : public CFastArray<CWStrArray, CWStrArray&>
{
public:
    CFast2DWStrArray();
    CFast2DWStrArray(const CFast2DWStrArray& other);
    virtual ~CFast2DWStrArray();
    CFast2DWStrArray& operator=(const CFast2DWStrArray& other);

    // Empties every row in use and the table; rows and strings stay for reuse.
    void RemoveAll() override;
};
