#include "tolbak/WStrTokenizer.h"

CWStrTokenizer::CWStrTokenizer() : m_nPosition(0) {}
CWStrTokenizer::CWStrTokenizer(const unsigned short* text, int length) : m_strText(text, length), m_nPosition(0) {}
CWStrTokenizer::CWStrTokenizer(const CWStr& text) : m_strText(text), m_nPosition(0) {}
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

void CWStrTokenizer::Restart(CWStr& text)
{
    m_strText = text;
    m_nPosition = 0;
}

int CWStrTokenizer::GetNextToken(CWStr& token, const unsigned short* separator, bool includeSeparator)
{
    const int length = m_strText.GetLength();
    const int found = m_strText.Find(separator, m_nPosition);
    if (found >= 0)
    {
        const int end = includeSeparator ? found + 1 : found;
        token = m_strText.Mid(m_nPosition, end - m_nPosition);
        m_nPosition = found + 1;
        return 1;
    }
    if (m_nPosition >= length)
        return 0;
    token = m_strText.Mid(m_nPosition);
    m_nPosition = length;
    return 1;
}
