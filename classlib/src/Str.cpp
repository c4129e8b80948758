/*
 * Lets CString do the copying; Copy returns true for whatever text it is given.
 */
#include "tolbak/Str.h"

CStr::CStr() {}
CStr::CStr(const CStr& other) : CString(other) {}
CStr& CStr::operator=(const CStr& other)
{
    CString::operator=(other);
    return *this;
}
CStr::~CStr() {}

bool CStr::Copy(const char* text, int length)
{
    CString::operator=(CString(text, length));
    return true;
}
