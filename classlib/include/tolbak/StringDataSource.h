// A text provider that returns the text of a numeric id (the manager's language
// database implements it); the library only calls it.
#pragma once
#include "tolbak/export.h"

class CStringDataSource
{
public:
    virtual ~CStringDataSource() {}
    // Fills text with the text of id; non-zero on success.
    virtual int GetString(CString& text, UINT id) = 0;
};
