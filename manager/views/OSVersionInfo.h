// The operating system's version, asked once per process: the file-browse edit sizes
// its file dialog's structure by it.
#pragma once
#include <windows.h>

const OSVERSIONINFOA& GetOSVersionInfo();

// How many times the system was asked (once, however often the record is read).
int GetOSVersionQueries();
