// The entry points of a CAPI 2.0 driver for 32-bit Windows (CAPI2032.DLL), as a
// caller resolves them by name: WINAPI (stdcall) functions with undecorated names.
#pragma once
#include <windows.h>

typedef DWORD(WINAPI* CapiRegisterFn)(DWORD messageBufferSize, DWORD maxLogicalConnections, DWORD maxBDataBlocks,
                                      DWORD maxBDataLength, DWORD* applicationId);
typedef DWORD(WINAPI* CapiReleaseFn)(DWORD applicationId);
typedef DWORD(WINAPI* CapiPutMessageFn)(DWORD applicationId, LPVOID message);
typedef DWORD(WINAPI* CapiGetMessageFn)(DWORD applicationId, LPVOID* message);
typedef DWORD(WINAPI* CapiWaitForSignalFn)(DWORD applicationId);
typedef DWORD(WINAPI* CapiGetManufacturerFn)(LPSTR buffer);  // 64 octets
typedef DWORD(WINAPI* CapiGetVersionFn)(DWORD* capiMajor, DWORD* capiMinor, DWORD* manufacturerMajor,
                                        DWORD* manufacturerMinor);
typedef DWORD(WINAPI* CapiGetSerialNumberFn)(LPSTR buffer);  // 8 octets
typedef DWORD(WINAPI* CapiInstalledFn)(void);
typedef DWORD(WINAPI* CapiGetProfileFn)(LPVOID buffer, DWORD controller);  // 64 octets

// The size of the buffers CAPI_GET_PROFILE and CAPI_GET_MANUFACTURER fill.
enum { CAPI_PROFILE_SIZE = 64, CAPI_MANUFACTURER_SIZE = 64, CAPI_SERIAL_SIZE = 8 };
