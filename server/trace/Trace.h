// The server's diagnostic trace. Any thread calls Trace with a printf-style format;
// the texts are written in posting order by one thread (CStdTrace) to "trace.txt" in
// the program's folder. Tracing is on for a run only when that file exists at the
// first trace: it is then emptied and every later text appended. Without it, Trace
// returns at once and costs one read of the mode.
//
// Texts are written as given (no time stamp, no line end added). Never pass a
// password or other secret to Trace: the file is plain text.
#pragma once
#include <afx.h>

// Thread messages of the trace thread.
#define WM_TRACE_FLUSH (WM_APP + 0x100)
#define WM_TRACE_TEXT (WM_APP + 0x104)

// The longest text written; longer texts are cut.
constexpr int TRACE_TEXT_MAX = 511;
constexpr int TRACE_BLOCK_SIZE = TRACE_TEXT_MAX + 1;

// Trace modes: undecided until the first text, then on or off for the run.
enum ETraceMode { TraceOff = 0, TraceOn = 1, TraceUndecided = 2 };

// Formats and posts one text. 0 when tracing is off, else the post result.
int Trace(const char* format, ...);

ETraceMode GetTraceMode();

// For tests and start-up: the folder that holds "trace.txt" (default: the folder of
// the program's module). Takes effect only before the first text of the run.
void SetTraceFolder(const char* folder);

// Waits until every text posted so far has been written (or the timeout passed).
// TRUE when written; also TRUE at once while no trace thread runs.
BOOL TraceWaitWritten(DWORD timeoutMs);
