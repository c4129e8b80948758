// Thread messages of the channel manager (wParam repeats the number; lParam a heap
// CByteArray that the receiver frees, or 0).
#pragma once
#include <afx.h>

#define WM_CMIPC_SYSTEM_DATA (WM_USER + 3)
#define WM_CMIPC_SYSTEM_PRIMITIVE (WM_USER + 4)
#define WM_CMIPC_LINK_DOWN (WM_USER + 5)
#define WM_CMIPC_APP_DATA (WM_USER + 6)
#define WM_CMIPC_CLOSE (WM_USER + 7)
#define WM_CMIPC_SETTINGS_CHANGED (WM_USER + 8)
#define WM_CMIPC_APP_CONTROL (WM_USER + 9)
#define WM_CMIPC_LINK_UP (WM_USER + 12)
#define WM_CMIPC_LINK_FAILED (WM_USER + 13)
// The ISDN link waits for the system's call: up for the managers' wait requests,
// not yet for channels (their opens are refused until a call is up).
#define WM_CMIPC_LINK_LISTENING (WM_USER + 14)
#define WM_CMIPC_APP_CLOSED (WM_USER + 19)

// Slots 0 to 8, slot i on port base + 2i.
constexpr int SLOT_COUNT = 9;
// Whether slot i takes several managers at once.
extern const BYTE g_slotTakesSeveral[SLOT_COUNT];
