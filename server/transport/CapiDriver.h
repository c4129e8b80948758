// The CAPI 2.0 driver, bound at run time: the library and its ten entry points,
// looked up by name. Tests fill the entry points with their own functions.
#pragma once
#include <afx.h>
#include "CapiEntryPoints.h"

struct CCapiDriver {
    HMODULE library = NULL;
    CapiRegisterFn capiRegister = nullptr;
    CapiReleaseFn capiRelease = nullptr;
    CapiPutMessageFn putMessage = nullptr;
    CapiGetMessageFn getMessage = nullptr;
    CapiWaitForSignalFn waitForSignal = nullptr;
    CapiGetManufacturerFn getManufacturer = nullptr;
    CapiGetVersionFn getVersion = nullptr;
    CapiGetSerialNumberFn getSerialNumber = nullptr;
    CapiInstalledFn installed = nullptr;
    CapiGetProfileFn getProfile = nullptr;

    // Finds the library on the search path and binds it; FALSE (traced) when it
    // is not there or lacks an entry point the server calls.
    BOOL Load(const char* fileName = "CAPI2032.DLL");
    void Unload();
    // The entry points the server calls are all there.
    BOOL IsComplete() const;
};
