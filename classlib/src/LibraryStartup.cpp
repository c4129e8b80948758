/*
 * Starts and stops the library as an MFC extension DLL. On process attach DllMain registers the
 * module and then fills the version record; the small accessors read those two statics, so their
 * answers mean something only after that step.
 */
#include "tolbak/LibraryStartup.h"

static AFX_EXTENSION_MODULE tolbakModule = {};
static OSVERSIONINFOA osVersion;

const OSVERSIONINFOA& TolbakGetOSVersion()
{
    return osVersion;
}

HINSTANCE TolbakGetInstanceHandle()
{
    return (HINSTANCE)tolbakModule.hModule;
}

bool TolbakIsNTPlatform()
{
    return osVersion.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

static void ReadOSVersion()
{
    ZeroMemory(&osVersion, sizeof osVersion);
    // GetVersionExA checks this size to recognise the structure, so it must be set after the
    // zeroing and before the call.
    osVersion.dwOSVersionInfoSize = sizeof osVersion;
    GetVersionExA(&osVersion);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
    {
        if (!AfxInitExtensionModule(tolbakModule, instance))
            return FALSE;
        // The framework owns this record from now on; it lets programs find the
        // library's resources and run-time classes.
        new CDynLinkLibrary(tolbakModule);
        ReadOSVersion();
    }
    else if (reason == DLL_PROCESS_DETACH)
        AfxTermExtensionModule(tolbakModule);
    return TRUE;
}
