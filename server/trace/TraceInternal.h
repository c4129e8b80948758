// Shared between Trace and its writing thread only.
#pragma once
#include "Trace.h"

// Asks the trace thread to signal the event (wParam) once every earlier text is written.
#define WM_TRACE_SYNC (WM_APP + 0x105)

void SetTraceModeInternal(ETraceMode mode);
CString GetTraceFolderInternal();
