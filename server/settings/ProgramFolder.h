// The folder the running program (Brenlo.exe, or a test) was started from: where
// its database, trace and the serial-line driver lie, whatever the current
// directory or the search path.
#pragma once
#include <afx.h>

// Without a trailing backslash; empty when it cannot be found.
CString ProgramFolder();
// The full path of `name` in that folder.
CString ProgramFolderFile(const char* name);
