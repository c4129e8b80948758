/*
 * Sets up, copies and clears the hint that broadcasts carry. Windows and map items are copied as
 * bare pointers that the hint does not own: its destructor is empty, so no copy deletes them. A
 * new field needs a line in the default constructor and in the assignment, and one in Reset if it
 * must not last into the next broadcast.
 */
#include "StdViewUpdateHint.h"

// The run-time class is what lets CStdViewUpdate recognise a hint behind a CObject pointer.
IMPLEMENT_DYNAMIC(CStdViewUpdateHint, CObject)

CStdViewUpdateHint::CStdViewUpdateHint()
    : m_bindId(-1), m_tabQueryItem(nullptr), m_viewQueryItem(nullptr), m_viewAnswer(nullptr),
      m_treeViewId(EView(0)), m_showViewId(EView(0)), m_pageViewId(EView(0)), m_tabCallbackValue(nullptr),
      m_tabAnswer(nullptr), m_activatedView(nullptr), m_deactivatedView(nullptr), m_resetTarget(nullptr),
      m_checkPending(false), m_writeVeto(false), m_noticeKind(0), m_notice(0), m_wParam(0), m_lParam(0),
      m_enable(false), m_busy(false), m_activateWithFocus(false)
{
}

// Gives each member its default first; the assignment then fills them in from other.
CStdViewUpdateHint::CStdViewUpdateHint(const CStdViewUpdateHint& other) : CStdViewUpdateHint()
{
    *this = other;
}

CStdViewUpdateHint& CStdViewUpdateHint::operator=(const CStdViewUpdateHint& other)
{
    if (this == &other)
        return *this;
    m_types = other.m_types;
    m_bindId = other.m_bindId;
    m_items = other.m_items;
    m_tabQueryItem = other.m_tabQueryItem;
    m_viewQueryItem = other.m_viewQueryItem;
    m_viewAnswer = other.m_viewAnswer;
    m_treeViewId = other.m_treeViewId;
    m_showViewId = other.m_showViewId;
    m_pageViewId = other.m_pageViewId;
    m_tabCallbackValue = other.m_tabCallbackValue;
    m_tabAnswer = other.m_tabAnswer;
    m_activatedView = other.m_activatedView;
    m_deactivatedView = other.m_deactivatedView;
    m_resetTarget = other.m_resetTarget;
    m_ids = other.m_ids;
    m_checkPending = other.m_checkPending;
    m_writeVeto = other.m_writeVeto;
    m_selection = other.m_selection;
    m_noticeKind = other.m_noticeKind;
    m_notice = other.m_notice;
    m_wParam = other.m_wParam;
    m_lParam = other.m_lParam;
    m_enable = other.m_enable;
    m_busy = other.m_busy;
    m_activateWithFocus = other.m_activateWithFocus;
    return *this;
}

void CStdViewUpdateHint::Reset()
{
    m_types.RemoveAll();
    m_items.RemoveAll();
    m_ids.RemoveAll();
    m_selection.RemoveAll();
    m_bindId = -1;
    m_tabQueryItem = nullptr;
    m_viewQueryItem = nullptr;
    m_viewAnswer = nullptr;
    m_tabAnswer = nullptr;
    m_activatedView = nullptr;
    m_deactivatedView = nullptr;
    // An answer left over from the last query would be read as the answer to the next one.
    m_checkPending = false;
    m_writeVeto = false;
    m_activateWithFocus = false;
}
