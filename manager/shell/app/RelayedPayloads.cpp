/*
 * Releases the heap blocks that relayed link notices carry in their two message words, choosing
 * them by notice code.
 */
#include "RelayedPayloads.h"

#include "LinkMessages.h"
#include "PbxDataTypeSet.h"
#include "PbxParams.h"

// Call it once per notice and after the last reader, because the released words are pointers that
// dangle afterwards. A notice outside the switch leaves both words untouched.
void ReleaseRelayedPayload(UINT notice, WPARAM wParam, LPARAM lParam, bool documentTookOwnership)
{
    switch (notice) {
    case WM_LINK_LOGIN_REFUSED:
        TakeLinkHeapByte(wParam);
        TakeLinkHeapByte(lParam);
        break;
    case WM_LINK_ITEM_ERROR:
    case WM_LINK_ITEM_ERROR_EX:
        TakeLinkHeapWord(wParam);
        TakeLinkHeapWord(lParam);
        break;
    case WM_LINK_ITEM_REJECTED:  // the cache took the item word
        TakeLinkHeapWord(lParam);
        break;
    case WM_LINK_ITEM_VALUE:
    case WM_LINK_LOGOUT_REFUSED:
    case WM_LINK_CALL_REFUSED:
    case WM_LINK_RELEASE_REFUSED:
        TakeLinkHeapWord(wParam);
        break;
    case WM_LINK_SYSTEM_PARAMS:
        if (!documentTookOwnership)
            delete reinterpret_cast<CPbxParams*>(wParam);
        break;
    case WM_LINK_DATA_TYPE:
        if (!documentTookOwnership)
            delete reinterpret_cast<CPbxDataTypeSet*>(wParam);
        break;
    default:
        break;
    }
}
