// Framework internals shared by the window, thread, dialog and socket sources.
#pragma once
#include "afx/window.h"

// Called on a thread's way out (framework threads and the application thread),
// while its windows may still be destroyed: each area frees its per-thread objects.
typedef void (*AFX_THREAD_TERM_PROC)();
void AfxRegisterThreadTerm(AFX_THREAD_TERM_PROC pfn);
void AfxTermThread();

// Frees the calling thread's state (from the DLL's thread-detach notice).
void AfxFreeThreadState();

// The thread message of a system modal loop (message box, menu) reaches the thread's map.
LRESULT CALLBACK AfxMsgFilterHook(int code, WPARAM wParam, LPARAM lParam);

// Registers the common control classes the framework wraps (once per process).
void AfxInitCommonControlClasses();
