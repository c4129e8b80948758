/*
 * Converts texts between the ANSI code page and UTF-8 by way of UTF-16, asking for the size before
 * each conversion. Null, empty or unconvertible text gives an empty string.
 */
#include "TextCoding.h"
#include <windows.h>
#include <vector>

namespace oledb {

namespace {
// The length is in bytes without a terminator, so none ends up in the result. In code page 1252
// "Grün" goes from 4 bytes to 4 wide characters to 5 bytes of UTF-8.
std::string Convert(const char* text, int length, UINT from, UINT to)
{
    if (text == nullptr || length == 0)
        return std::string();
    int wide = ::MultiByteToWideChar(from, 0, text, length, nullptr, 0);
    if (wide <= 0)
        return std::string();
    std::vector<wchar_t> buffer(wide);
    ::MultiByteToWideChar(from, 0, text, length, buffer.data(), wide);
    int narrow = ::WideCharToMultiByte(to, 0, buffer.data(), wide, nullptr, 0, nullptr, nullptr);
    if (narrow <= 0)
        return std::string();
    std::string result(narrow, '\0');
    ::WideCharToMultiByte(to, 0, buffer.data(), wide, &result[0], narrow, nullptr, nullptr);
    return result;
}
}  // namespace

std::string AnsiToUtf8(const char* text)
{
    return text == nullptr ? std::string() : Convert(text, static_cast<int>(strlen(text)), CP_ACP, CP_UTF8);
}

std::string Utf8ToAnsi(const char* text, int length)
{
    return Convert(text, length, CP_UTF8, CP_ACP);
}

}  // namespace oledb
