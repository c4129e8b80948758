// Messages for the user from the server's worker threads. A worker never shows a
// message box itself: the box would stop its thread (the link, the sockets) until
// someone clicks, and could sit hidden behind other windows. It posts the text id
// to the application's user-interface thread, which shows the message.
#pragma once
#include <afx.h>

// Thread message to the application: wParam the text id, lParam the message-box type.
#define WM_SERVER_NOTICE (WM_APP + 0x105)

// Posts the notice to the application's thread; FALSE when there is none to take it.
BOOL PostServerNotice(UINT textId, UINT type = MB_OK | MB_ICONINFORMATION);
