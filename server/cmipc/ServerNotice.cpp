/*
 * Queues the notice without waiting; a failed post also returns FALSE.
 */
#include "ServerNotice.h"

BOOL PostServerNotice(UINT textId, UINT type)
{
    CWinApp* app = AfxGetApp();
    return app != NULL && ::PostThreadMessage(app->m_nThreadID, WM_SERVER_NOTICE, textId, type);
}
