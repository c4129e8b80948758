// Thread messages between layer 3 and the channel manager and the transports.
#pragma once
#include <afx.h>

#define WM_L3_CONNECT (WM_USER + 11)
#define WM_L3_FLUSH (WM_USER + 18)
#define WM_L3_SERIAL_STATUS (WM_USER + 28)
#define WM_L3_CAPI_STATUS (WM_USER + 29)
#define WM_L3_TRANSPORT_UP (WM_USER + 30)
#define WM_L3_TRANSPORT_FAILED (WM_USER + 31)
#define WM_L3_LISTENING (WM_USER + 32)
#define WM_L3_LISTEN_FAILED (WM_USER + 33)
#define WM_L3_SEND_DONE (WM_USER + 34)
#define WM_L3_FRAME_RECEIVED (WM_USER + 35)
#define WM_L3_TRANSPORT_LOST (WM_USER + 36)
#define WM_L3_TRANSPORT_CLOSED (WM_USER + 37)

#define WM_TRANSPORT_START (WM_USER + 25)
#define WM_TRANSPORT_OPEN (WM_USER + 24)
#define WM_TRANSPORT_SEND (WM_USER + 26)
#define WM_TRANSPORT_CLOSE (WM_USER + 27)
#define WM_TRANSPORT_SETTINGS (WM_USER + 39)

// The own ISDN number changed: layer 3 passes this on to the ISDN transport, which
// takes the current number for the calls it waits for.
#define WM_CAPI_SET_OWN_NUMBER (WM_USER + 55)

// Status values of WM_L3_SERIAL_STATUS and WM_L3_CAPI_STATUS.
constexpr WPARAM TRANSPORT_DRIVER_LOADED = 3;
constexpr WPARAM TRANSPORT_DRIVER_MISSING = 4;
