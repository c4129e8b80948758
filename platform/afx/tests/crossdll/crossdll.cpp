/*
 * Raises exceptions that unwind into the caller's module, and stops those a callback raises,
 * keeping just the class name once the handler is left.
 */
#include "crossdll.h"

IMPLEMENT_DYNAMIC(CHelperException, CException)

void CrossDllThrowHelperException(LONG code) { throw new CHelperException(code); }

void CrossDllThrowFileException(LPCSTR fileName)
{
    throw new CFileException(CFileException::accessDenied, ERROR_ACCESS_DENIED, fileName);
}

void CrossDllThrowMemoryException() { AfxThrowMemoryException(); }

CString CrossDllCatch(void (*callback)())
{
    CString caught;
    TRY
    {
        callback();
    }
    CATCH_ALL(e)
    {
        caught = e->GetRuntimeClass()->m_lpszClassName;
    }
    END_CATCH_ALL
    return caught;
}
