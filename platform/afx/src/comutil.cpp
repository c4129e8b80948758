// The conversions of the COM support classes (_bstr_t), which the toolchain declares
// but does not supply. Texts go through the ANSI code page like CString's.
#include "afx/exceptions.h"

namespace _com_util {

__declspec(dllexport) BSTR WINAPI ConvertStringToBSTR(const char* pSrc)
{
    if (pSrc == NULL)
        return NULL;
    int length = MultiByteToWideChar(CP_ACP, 0, pSrc, -1, NULL, 0);
    BSTR result = SysAllocStringLen(NULL, length > 0 ? length - 1 : 0);
    if (result == NULL)
        _com_issue_error(E_OUTOFMEMORY);
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, pSrc, -1, result, length);
    return result;
}

// The caller frees the result with delete[].
__declspec(dllexport) char* WINAPI ConvertBSTRToString(BSTR pSrc)
{
    if (pSrc == NULL)
        return NULL;
    int wideLength = (int)SysStringLen(pSrc);
    int length = WideCharToMultiByte(CP_ACP, 0, pSrc, wideLength, NULL, 0, NULL, NULL);
    char* result = new (std::nothrow) char[length + 1];
    if (result == NULL)
        _com_issue_error(E_OUTOFMEMORY);
    if (length > 0)
        WideCharToMultiByte(CP_ACP, 0, pSrc, wideLength, result, length, NULL, NULL);
    result[length] = '\0';
    return result;
}

} // namespace _com_util
