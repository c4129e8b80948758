/*
 * Holds the link values and a table of channel states that threads share without a lock: table
 * writes go through InterlockedExchange one entry at a time, so a scan or reset of the table is no
 * atomic snapshot.
 */
#include "LinkValues.h"
#include "SlotMessages.h"

volatile LONG g_activeConnectionType = 0;
volatile LONG g_callWaitMode = 0;
volatile LONG g_isdnAvailable = 0;

namespace {
// Filled explicitly, since a zero entry would be neither CHANNEL_OPEN (20) nor CHANNEL_CLOSED
// (23).
volatile LONG g_channels[SLOT_COUNT] = {CHANNEL_CLOSED, CHANNEL_CLOSED, CHANNEL_CLOSED, CHANNEL_CLOSED,
                                        CHANNEL_CLOSED, CHANNEL_CLOSED, CHANNEL_CLOSED, CHANNEL_CLOSED,
                                        CHANNEL_CLOSED};
}

void SetChannelState(int channel, BYTE state)
{
    if (channel >= 0 && channel < SLOT_COUNT)
        InterlockedExchange(&g_channels[channel], state);
}

BYTE GetChannelState(int channel)
{
    return (channel >= 0 && channel < SLOT_COUNT) ? BYTE(g_channels[channel]) : CHANNEL_CLOSED;
}

bool IsAnyChannelOpen()
{
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (g_channels[i] == CHANNEL_OPEN)
            return true;
    return false;
}

void ResetChannelTable()
{
    for (int i = 0; i < SLOT_COUNT; ++i)
        SetChannelState(i, CHANNEL_CLOSED);
}
