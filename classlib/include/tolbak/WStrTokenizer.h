// Cuts a 16-bit string at a separator, one token at a time (as CStrTokenizer).
#pragma once
#include "tolbak/WStr.h"

class TOLBAK_API CWStrTokenizer
{
public:
    CWStrTokenizer();
    CWStrTokenizer(const unsigned short* text, int length);
    CWStrTokenizer(const CWStr& text);
    CWStrTokenizer(const CWStrTokenizer& other);
    CWStrTokenizer& operator=(const CWStrTokenizer& other);
    virtual ~CWStrTokenizer();

    void Restart();
    void Restart(CWStr& text);
    // 1 with the next token; 0 once the text is used up.
    int GetNextToken(CWStr& token, const unsigned short* separator, bool includeSeparator);

private:
    CWStr m_strText;
    int m_nPosition;
};
