/*
 * Cuts the file name off the running module's path to get its folder.
 */
#include "ProgramFolder.h"

CString ProgramFolder()
{
    char module[MAX_PATH] = {0};
    DWORD length = GetModuleFileNameA(NULL, module, MAX_PATH);
    // A result equal to MAX_PATH means the path was cut short.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    CString folder = module;
    int slash = folder.ReverseFind('\\');
    return slash >= 0 ? folder.Left(slash) : CString();
}

CString ProgramFolderFile(const char* name)
{
    return ProgramFolder() + "\\" + name;
}
