/*
 * Cuts a text into tokens, one per call. The object is itself the CString being cut, and
 * m_nPosition remembers where the next token starts. Giving it a new text through Restart or
 * ExtractFolderPath also sets the position back to 0.
 */
#include "tolbak/StrTokenizer.h"
#include "NextToken.h"
#include <string.h>

CStrTokenizer::CStrTokenizer() : m_nPosition(0) {}

CStrTokenizer::CStrTokenizer(const char* text, int length) : CString(text, length), m_nPosition(0) {}

CStrTokenizer::CStrTokenizer(const CString& text) : CString(text), m_nPosition(0) {}

CStrTokenizer::CStrTokenizer(const CStrTokenizer& other) : CString(other), m_nPosition(other.m_nPosition) {}

CStrTokenizer& CStrTokenizer::operator=(const CStrTokenizer& other)
{
    CString::operator=(other);
    m_nPosition = other.m_nPosition;
    return *this;
}

CStrTokenizer::~CStrTokenizer() {}

void CStrTokenizer::Restart()
{
    m_nPosition = 0;
}

void CStrTokenizer::Restart(CString& text)
{
    CString::operator=(text);
    m_nPosition = 0;
}

int CStrTokenizer::GetNextToken(CString& token, const char* separator, int includeSeparator)
{
    return NextToken<CString>(*this, m_nPosition, token, separator, includeSeparator != 0);
}

// Keeps the part of path before its last slash or backslash: "C:\dir/a.txt" gives "C:\dir".
// Without either, the text becomes empty and the result is false.
bool CStrTokenizer::ExtractFolderPath(const char* path)
{
    const char* slash = strrchr(path, '/');
    const char* backslash = strrchr(path, '\\');
    // Both point into path, so the greater pointer is the later separator; a missing one is null.
    const char* last = slash > backslash ? slash : backslash;
    if (last)
        CString::operator=(CString(path, (int)(last - path)));
    else
        Empty();
    m_nPosition = 0;
    return last != NULL;
}
