// Start-up state of the class library: registered with the framework as an
// extension library at load, with the operating system's version read once.
#pragma once
#include "tolbak/export.h"

// The version record filled at load (read-only afterwards).
TOLBAK_API const OSVERSIONINFOA& TolbakGetOSVersion();
// Whether the system is of the NT platform family (wide system calls available).
TOLBAK_API bool TolbakIsNTPlatform();
// The library's own module: hook procedures live in it.
TOLBAK_API HINSTANCE TolbakGetInstanceHandle();
