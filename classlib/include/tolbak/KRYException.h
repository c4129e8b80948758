// The library's own exception: a framework exception carrying a code.
// Thrown as a heap pointer; the catcher ends it with Delete().
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CKRYException : public CException
{
    DECLARE_DYNAMIC(CKRYException)
public:
    CKRYException();
    explicit CKRYException(long code);
    virtual ~CKRYException();

    long m_lCode;
};

[[noreturn]] TOLBAK_API void AfxThrowKRYException(long code);
