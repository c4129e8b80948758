// The texts the manager shows for a refused log-in and for the end of a connection,
// so that the core's reports say what the user would read.
#pragma once
#include <windows.h>

// The text of a refused log-in: `reason` is the link's reason code, `argument` the
// server's refusal argument (0 when none).
const char* LoginRefusalText(BYTE reason, BYTE argument);

// The text shown when the link reports `notice` (time-out, lost connection, closed
// channel); empty for other notices.
const char* ConnectionEndText(UINT notice);
