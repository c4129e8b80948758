// Build-wide basics of the framework: Windows headers, the export macro,
// diagnostics (ASSERT, VERIFY, TRACE) and the small types every area shares.
#pragma once
#include <windows.h>
#include <tchar.h>
#include <stddef.h>

#ifdef AFX_BUILDING_DLL
#define AFX_API __declspec(dllexport)
#else
#define AFX_API __declspec(dllimport)
#endif

AFX_API const char* AfxFrameworkVersion();

// Marks message handlers in class declarations; it expands to nothing.
#ifndef afx_msg
#define afx_msg
#endif

// Calling convention of the framework's static helpers (kept for source compatibility).
#ifndef PASCAL
#define PASCAL __stdcall
#endif

// An opaque iterator over lists and maps.
struct __POSITION {};
typedef __POSITION* POSITION;
#define BEFORE_START_POSITION ((POSITION)-1L)

// Diagnostics. Checked builds (_DEBUG) report failed assertions and print traces to
// the debugger; other builds compile the checks away but still evaluate VERIFY.
AFX_API void AfxAssertFailedLine(const char* file, int line);
AFX_API void __cdecl AfxTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));

class CObject;
AFX_API void AfxAssertValidObject(const CObject* object, const char* file, int line);

#ifdef _DEBUG
#define ASSERT(f) ((f) ? (void)0 : ::AfxAssertFailedLine(__FILE__, __LINE__))
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(p) ::AfxAssertValidObject(p, __FILE__, __LINE__)
#define TRACE ::AfxTrace
#else
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)0)
// Arguments are still type-checked but never evaluated.
#define TRACE 1 ? (void)0 : ::AfxTrace
#endif
#define TRACE0(s) TRACE("%s", s)
#define TRACE1(s, a) TRACE(s, a)
#define TRACE2(s, a, b) TRACE(s, a, b)
#define TRACE3(s, a, b, c) TRACE(s, a, b, c)
#define ASSERT_KINDOF(cls, p) ASSERT((p)->IsKindOf(RUNTIME_CLASS(cls)))

// Code written for checked builds redirects `new` to DEBUG_NEW; here it is plain new.
#ifndef DEBUG_NEW
#define DEBUG_NEW new
#endif

#ifndef _countof
#define _countof(a) (sizeof(a) / sizeof((a)[0]))
#endif
