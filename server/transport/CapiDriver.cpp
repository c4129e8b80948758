#include "CapiDriver.h"
#include "ServerSettings.h"
#include "Trace.h"

namespace {
template <class Fn> void Bind(HMODULE library, Fn& slot, const char* name)
{
    slot = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}
}  // namespace

BOOL CCapiDriver::Load(const char* fileName)
{
    // The driver is installed in the system folder; it is never looked for on the
    // search path, where a file of that name could stand in for it.
    CString folder = GetServerSettings().GetCapiDriverFolder();
    if (folder.IsEmpty()) {
        char system[MAX_PATH] = {0};
        UINT length = GetSystemDirectoryA(system, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return FALSE;
        folder = system;
    }
    CString path = folder + "\\" + fileName;
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return FALSE;  // no CAPI driver on this machine: ISDN is simply not offered
    library = LoadLibraryExA(path, NULL, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) {
        Trace("LoadLibrary error %i while loading %s\n", int(GetLastError()), LPCTSTR(path));
        MessageBeep(MB_ICONEXCLAMATION);
        return FALSE;
    }
    Trace("LoadLibrary successfull: %s\n", LPCTSTR(path));
    Bind(library, capiRegister, "CAPI_REGISTER");
    Bind(library, capiRelease, "CAPI_RELEASE");
    Bind(library, putMessage, "CAPI_PUT_MESSAGE");
    Bind(library, getMessage, "CAPI_GET_MESSAGE");
    Bind(library, waitForSignal, "CAPI_WAIT_FOR_SIGNAL");
    Bind(library, getManufacturer, "CAPI_GET_MANUFACTURER");
    Bind(library, getVersion, "CAPI_GET_VERSION");
    Bind(library, getSerialNumber, "CAPI_GET_SERIAL_NUMBER");
    Bind(library, installed, "CAPI_INSTALLED");
    Bind(library, getProfile, "CAPI_GET_PROFILE");
    if (!IsComplete()) {
        Trace("%s lacks CAPI 2.0 entry points\n", LPCTSTR(path));
        Unload();
        return FALSE;
    }
    return TRUE;
}

void CCapiDriver::Unload()
{
    if (library && FreeLibrary(library))
        Trace("FreeLibrary :  CAPIxxxx.DLL \n");
    *this = CCapiDriver();
}

BOOL CCapiDriver::IsComplete() const
{
    return capiRegister && capiRelease && putMessage && getMessage && installed && getProfile;
}
