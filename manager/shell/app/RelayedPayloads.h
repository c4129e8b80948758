// The heap payloads of relayed link notices that belong to the user-interface thread.
// The cache frees only the block of each notice (and the item data it stored); the
// document takes the system parameters and the data-type batches; every other payload
// is freed here, once, after the document and the main frame have read it.
#pragma once
#include <windows.h>

// documentTookOwnership: a document handled the notice (it keeps the parameters and
// merges the data types); without one those are freed here too.
void ReleaseRelayedPayload(UINT notice, WPARAM wParam, LPARAM lParam, bool documentTookOwnership);
