// The link values shared by the server's threads: single words written whole.
#pragma once
#include <afx.h>

constexpr BYTE CHANNEL_OPEN = 20;
constexpr BYTE CHANNEL_CLOSED = 23;

extern volatile LONG g_activeConnectionType;  // 0 USB (serial), 1 ISDN
extern volatile LONG g_callWaitMode;          // 1 wait for the system's call, 0 dial
extern volatile LONG g_isdnAvailable;

// The channel table; out-of-range channels are ignored, never written.
void SetChannelState(int channel, BYTE state);
BYTE GetChannelState(int channel);
bool IsAnyChannelOpen();
void ResetChannelTable();
