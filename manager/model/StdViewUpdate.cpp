/*
 * Records one broadcast and copies its hint, so the original may be deleted.
 */
#include "StdViewUpdate.h"

CStdViewUpdate::CStdViewUpdate(CView* sender, LPARAM hintCode, CObject* hint) : m_sender(sender), m_hintCode(hintCode)
{
    if (hint && hint->IsKindOf(RUNTIME_CLASS(CStdViewUpdateHint)))
        m_hint = *static_cast<CStdViewUpdateHint*>(hint);
}
