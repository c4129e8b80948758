// SQLite holds texts in UTF-8; the programs use the ANSI code page.
#pragma once
#include <string>

namespace oledb {

std::string AnsiToUtf8(const char* text);
std::string Utf8ToAnsi(const char* text, int length);

}  // namespace oledb
