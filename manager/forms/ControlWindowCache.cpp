/*
 * Answers repeated control lookups from a map that serves one form at a time and is emptied when
 * another form asks.
 */
#include "ControlWindowCache.h"

HWND CControlWindowCache::Find(HWND form, UINT id)
{
    if (form != m_form) {
        m_windows.clear();
        m_form = form;
    }
    const auto kept = m_windows.find(id);
    if (kept != m_windows.end()) {
        const HWND window = kept->second;
        if (::IsWindow(window) && ::GetParent(window) == form && static_cast<UINT>(::GetDlgCtrlID(window)) == id)
            return window;
        m_windows.erase(kept);
    }
    const HWND window = ::GetDlgItem(form, static_cast<int>(id));
    // A failed search is not kept, so a control created later is still found.
    if (window != NULL)
        m_windows[id] = window;
    return window;
}

void CControlWindowCache::Clear()
{
    m_windows.clear();
    m_form = NULL;
}
