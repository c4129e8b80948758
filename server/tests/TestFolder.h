// A fresh folder of its own for each test case, so that parallel test processes
// never share files.
#pragma once
#include <string>

std::string MakeTestFolder(const char* name);
std::string ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& text);
