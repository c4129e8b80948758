// A CString with a length-limited copy.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CStr : public CString
{
public:
    CStr();
    CStr(const CStr& other);
    CStr& operator=(const CStr& other);
    virtual ~CStr();

    // Assigns the first length characters of text; always true.
    bool Copy(const char* text, int length);
};
