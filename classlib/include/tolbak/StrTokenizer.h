// Cuts a string at a separator, one token at a time.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CStrTokenizer : public CString
{
public:
    CStrTokenizer();
    CStrTokenizer(const char* text, int length);
    CStrTokenizer(const CString& text);
    CStrTokenizer(const CStrTokenizer& other);
    CStrTokenizer& operator=(const CStrTokenizer& other);
    virtual ~CStrTokenizer();

    void Restart();
    void Restart(CString& text);

    // Returns 1 with the next token (the separator excluded, or its first character
    // included when includeSeparator is non-zero); 0 once the text is used up.
    // 'a,b,' gives 'a' and 'b'; ',a' gives '' and 'a'.
    int GetNextToken(CString& token, const char* separator, int includeSeparator);

    // The text becomes the part of path before its last '/' or '\' (empty when there
    // is none); returns whether a separator was found.
    bool ExtractFolderPath(const char* path);

    int GetPosition() const { return m_nPosition; }

private:
    int m_nPosition;
};
