// A small DLL for the exception tests: it throws framework exceptions of its own and of
// the framework's kinds, and catches those its caller throws, across module boundaries.
#pragma once
#include <afx.h>

#ifdef CROSSDLL_BUILDING
#define CROSSDLL_API __declspec(dllexport)
#else
#define CROSSDLL_API __declspec(dllimport)
#endif

// An exception class that lives in the helper DLL.
class CROSSDLL_API CHelperException : public CException
{
    DECLARE_DYNAMIC(CHelperException)
public:
    explicit CHelperException(LONG code) : m_lCode(code) {}
    LONG m_lCode;
};

CROSSDLL_API void CrossDllThrowHelperException(LONG code);
CROSSDLL_API void CrossDllThrowFileException(LPCSTR fileName);
CROSSDLL_API void CrossDllThrowMemoryException();
// Runs callback inside TRY/CATCH_ALL in the DLL; returns the caught class's name, or
// "" when nothing was thrown. The exception is deleted in the DLL.
CROSSDLL_API CString CrossDllCatch(void (*callback)());
