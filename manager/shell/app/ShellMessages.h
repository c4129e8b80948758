// Messages of the manager's shell: the application's start and the document's hidden
// window. The frame's and the panes' messages are the views' (ViewMessages.h); the
// link's and the cache's are in LinkMessages.h and UdbhMessages.h.
#pragma once
#include <windows.h>

// To the user-interface thread, posted by start-up: the document connects once the
// message loop runs. wParam START_CONNECT_CODE (other values are ignored), lParam 0.
#define WM_APP_START_CONNECT 0x8003
#define START_CONNECT_CODE 14

// To the document's hidden window: lParam a heap CStdViewUpdate that the window
// replays through UpdateAllViews and deletes. wParam 0.
#ifndef WM_DEFERRED_UPDATE_VIEWS
#define WM_DEFERRED_UPDATE_VIEWS 0x812C
#endif
