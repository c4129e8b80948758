/*
 * Copies BSTRs, converts them to and from CString in the ANSI code page, and compares them. Each
 * conversion measures the result first, then fills a buffer of that size. Failed BSTR allocations
 * are raised as COM errors.
 */
#include "tolbak/BSTR.h"
#include <comdef.h>

void CBSTR::Copy(BSTR& target, BSTR source)
{
    if (!source)
    {
        SysFreeString(target);
        target = NULL;
        return;
    }
    if (target)
    {
        if (!SysReAllocString(&target, source))
            _com_issue_error(E_OUTOFMEMORY);
    }
    else
    {
        target = SysAllocString(source);
        if (!target)
            _com_issue_error(E_OUTOFMEMORY);
    }
}

void CBSTR::Copy(CString& target, BSTR source)
{
    target.Empty();
    if (!source)
        return;
    // The stored length is used, so zeros inside the text are converted too.
    const int units = (int)SysStringLen(source);
    if (units == 0)
        return;
    const int bytes = WideCharToMultiByte(CP_ACP, 0, source, units, NULL, 0, NULL, NULL);
    char* buffer = target.GetBufferSetLength(bytes);
    WideCharToMultiByte(CP_ACP, 0, source, units, buffer, bytes, NULL, NULL);
    target.ReleaseBuffer(bytes);
}

void CBSTR::Copy(BSTR& target, const CString& source)
{
    const int length = source.GetLength();
    const int units = length ? MultiByteToWideChar(CP_ACP, 0, source, length, NULL, 0) : 0;
    // Empty text still gives an allocated BSTR of length 0, not null.
    target = SysAllocStringLen(NULL, (UINT)units);
    if (!target)
        _com_issue_error(E_OUTOFMEMORY);
    if (units)
        MultiByteToWideChar(CP_ACP, 0, source, length, target, units);
}

bool CBSTR::IsEqual(BSTR a, BSTR b)
{
    // Null equals only null, so null and an empty BSTR differ.
    if (!a || !b)
        return a == b;
    const UINT length = SysStringLen(a);
    return length == SysStringLen(b) && memcmp(a, b, length * sizeof(OLECHAR)) == 0;
}
