/*
 * Gives the library an MFC exception that carries a long code, thrown by pointer.
 */
#include "tolbak/KRYException.h"

IMPLEMENT_DYNAMIC(CKRYException, CException)

CKRYException::CKRYException() : m_lCode(0) {}
CKRYException::CKRYException(long code) : m_lCode(code) {}
CKRYException::~CKRYException() {}

void AfxThrowKRYException(long code)
{
    throw new CKRYException(code);
}
