/*
 * Gives a test its own folder in the user's temp directory and moves whole files in binary mode,
 * so line endings come back unchanged.
 */
#include "TestFolder.h"
#include <windows.h>
#include <cstdio>

std::string MakeTestFolder(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string folder = std::string(temp) + "brenlo_" + name + "_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), NULL);
    // The folder may survive from an earlier call or a reused process id; only trace.txt is
    // cleared.
    DeleteFileA((folder + "\\trace.txt").c_str());
    return folder;
}

std::string ReadWholeFile(const std::string& path)
{
    std::string text;
    FILE* file = fopen(path.c_str(), "rb");
    // A missing file also reads as empty text.
    if (!file)
        return text;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, n);
    fclose(file);
    return text;
}

bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void WriteWholeFile(const std::string& path, const std::string& text)
{
    FILE* file = fopen(path.c_str(), "wb");
    fwrite(text.data(), 1, text.size(), file);
    fclose(file);
}
