/*
 * Keeps a growable list of wide strings on top of CFastArray, and a list of such lists. Text comes
 * in singly, by splitting at separators, or from numbered profile values, and these routes all end
 * in Add. It goes out as one joined string or as numbered profile values, which AddFromRegistry
 * can read back.
 */
#include "tolbak/WStrArray.h"
#include "tolbak/WStrTokenizer.h"
#include "tolbak/International.h"
#include "tolbak/QuickSort.h"
#include <wchar.h>

CWStrArray::CWStrArray() {}
CWStrArray::CWStrArray(const CWStrArray& other) : CFastArray<CWStr, CWStr&>(other) {}
CWStrArray::~CWStrArray() {}

CWStrArray& CWStrArray::operator=(const CWStrArray& other)
{
    CFastArray<CWStr, CWStr&>::operator=(other);
    return *this;
}

int CWStrArray::Add(const unsigned short* text)
{
    CWStr value;
    value = text;
    return CFastArray<CWStr, CWStr&>::Add(value);
}

// Scans from the start with Compare, so the cost of a call grows with the list. FindFirstNoCase
// compares with CollateNoCase instead, so the two can disagree on whether a text is present.
void CWStrArray::AddUnique(const unsigned short* text)
{
    for (int i = 0; i < m_nUsed; ++i)
        if (m_pData[i].Compare(text) == 0)
            return;
    Add(text);
}

void CWStrArray::AddTokens(const unsigned short* text, const unsigned short* separator, bool keepEmpty)
{
    // The braces matter: with round brackets this line would declare a function with a parameter
    // named text.
    CWStrTokenizer tokenizer{CWStr(text)};
    CWStr token;
    while (tokenizer.GetNextToken(token, separator, false))
        if (keepEmpty || !token.IsEmpty())
            Add(token);
}

void CWStrArray::TrimLeft()
{
    for (int i = 0; i < m_nUsed; ++i)
        m_pData[i].TrimLeft();
}

void CWStrArray::TrimRight()
{
    for (int i = 0; i < m_nUsed; ++i)
        m_pData[i].TrimRight();
}

int CWStrArray::FindFirstNoCase(const unsigned short* text) const
{
    for (int i = 0; i < m_nUsed; ++i)
        if (m_pData[i].CollateNoCase(text) == 0)
            return i;
    return -1;
}

void CWStrArray::GetFormatString(CWStr& result, const unsigned short* separator) const
{
    result.Empty();
    for (int i = 0; i < m_nUsed; ++i)
    {
        // Separators go only between elements: "a", "b" and "c" with "," give "a,b,c", and an
        // empty list gives an empty result.
        if (i > 0)
            result += separator;
        result += m_pData[i];
    }
}

void CWStrArray::Sort(PFN_WTEXT_COMPARE pfnCompare)
{
    // The sort routine works on indices alone; the two lambdas map them to elements, which are
    // swapped in place.
    TolbakQuickSort(m_nUsed,
        [&](int a, int b) { return pfnCompare(m_pData[a], m_pData[b]); },
        [&](int a, int b) { SwapElements(&m_pData[a], &m_pData[b]); });
}

static CString ProfileKey(const char* prefix, int index)
{
    CString key;
    key.Format("%s.%d", prefix, index);
    return key;
}

int CWStrArray::AddFromRegistry(CString section, CString keyPrefix)
{
    CWinApp* app = AfxGetApp();
    int added = 0;
    for (int i = 0; app; ++i)
    {
        const CString value = app->GetProfileString(section, ProfileKey(keyPrefix, i), NULL);
        // A missing value reads as empty and ends the list: with .0, .1 and .3 stored, two strings
        // are added and .3 is not reached.
        if (value.IsEmpty())
            break;
        CWStr text;
        text.SetOEM(value);
        Add(text);
        ++added;
    }
    return added;
}

void CWStrArray::WriteToRegistry(const char* section, const char* keyPrefix) const
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (int i = 0; i < m_nUsed; ++i)
    {
        CString value;
        CInternational::UnicodeToOEM(value, m_pData[i]);
        app->WriteProfileString(section, ProfileKey(keyPrefix, i), value);
    }
    // Values numbered past the end were written by a longer list: remove them.
    for (int i = m_nUsed;; ++i)
    {
        // If four values were stored and the list now holds two, .2 and .3 are deleted and the
        // loop stops at .4.
        const CString key = ProfileKey(keyPrefix, i);
        if (app->GetProfileString(section, key, NULL).IsEmpty())
            break;
        // A NULL value deletes the entry.
        app->WriteProfileString(section, key, NULL);
    }
}

CFast2DWStrArray::CFast2DWStrArray() {}
CFast2DWStrArray::CFast2DWStrArray(const CFast2DWStrArray& other) : CFastArray<CWStrArray, CWStrArray&>(other) {}
CFast2DWStrArray::~CFast2DWStrArray() {}

CFast2DWStrArray& CFast2DWStrArray::operator=(const CFast2DWStrArray& other)
{
    CFastArray<CWStrArray, CWStrArray&>::operator=(other);
    return *this;
}

void CFast2DWStrArray::RemoveAll()
{
    // Resetting m_nUsed alone would leave the old strings in the slots, so each inner list is
    // emptied first.
    for (int i = 0; i < m_nUsed; ++i)
        m_pData[i].Empty();
    m_nUsed = 0;
}
