// Test helpers: UTF-16 literals as the library's unit pointers, and its strings back.
#pragma once
#include "tolbak/WStr.h"
#include <string>

inline const unsigned short* U(const char16_t* text)
{
    return (const unsigned short*)text;
}

inline std::u16string S(const CWStr& text)
{
    return std::u16string((const char16_t*)(const unsigned short*)text, (size_t)text.GetLength());
}
