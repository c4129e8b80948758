/*
 * Gives the framework version and sends assertion and trace text to the debugger output, cut to
 * 511 characters.
 */
#include "afx/base.h"
#include <stdarg.h>
#include <stdio.h>

const char* AfxFrameworkVersion() { return "4.2"; }

void AfxAssertFailedLine(const char* file, int line)
{
    char text[512];
    snprintf(text, sizeof text, "Assertion failed: %s, line %d\n", file ? file : "?", line);
    OutputDebugStringA(text);
    // Without a debugger the breakpoint would be an unhandled exception, so the program just
    // continues.
    if (IsDebuggerPresent())
        DebugBreak();
}

void __cdecl AfxTrace(const char* format, ...)
{
    // Traces are bounded like every other formatted text of the framework.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    OutputDebugStringA(text);
}
