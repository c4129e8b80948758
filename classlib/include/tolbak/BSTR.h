// Copies, conversions and comparison of automation strings (BSTR).
// Out of memory raises _com_error(E_OUTOFMEMORY).
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CBSTR
{
public:
    CBSTR() : m_bstr(NULL) {}
    // Not owned: copies share the pointer.
    BSTR m_bstr;

    // A null source frees the target and makes it null; otherwise the target is
    // reallocated (or allocated) with the source's text.
    static void Copy(BSTR& target, BSTR source);
    // ANSI text of the source (empty for null).
    static void Copy(CString& target, BSTR source);
    // A new BSTR of the ANSI text; the previous target is not freed; the caller owns it.
    static void Copy(BSTR& target, const CString& source);
    // Both null, or both non-null with the same code units; null differs from empty.
    static bool IsEqual(BSTR a, BSTR b);
};
