/*
 * Walks through its own text token by token: m_nPosition holds the place between calls, and
 * NextToken does the splitting.
 */
#include "tolbak/WStrTokenizer.h"
#include "NextToken.h"

CWStrTokenizer::CWStrTokenizer() : m_nPosition(0) {}
CWStrTokenizer::CWStrTokenizer(const unsigned short* text, int length) : m_strText(text, length), m_nPosition(0) {}
CWStrTokenizer::CWStrTokenizer(const CWStr& text) : m_strText(text), m_nPosition(0) {}
// The position is copied too, so a copy carries on where the other stands, and each then advances
// by itself.
CWStrTokenizer::CWStrTokenizer(const CWStrTokenizer& other)
    : m_strText(other.m_strText), m_nPosition(other.m_nPosition) {}

CWStrTokenizer& CWStrTokenizer::operator=(const CWStrTokenizer& other)
{
    m_strText = other.m_strText;
    m_nPosition = other.m_nPosition;
    return *this;
}

CWStrTokenizer::~CWStrTokenizer() {}

void CWStrTokenizer::Restart()
{
    m_nPosition = 0;
}

// The position belongs to the old text, so it goes back to 0 with the new one.
void CWStrTokenizer::Restart(CWStr& text)
{
    m_strText = text;
    m_nPosition = 0;
}

int CWStrTokenizer::GetNextToken(CWStr& token, const unsigned short* separator, bool includeSeparator)
{
    return NextToken(m_strText, m_nPosition, token, separator, includeSeparator);
}
