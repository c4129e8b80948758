// CControlWindowCache: a form's control windows by control id. Under Wine each
// GetDlgItem lists the form's children anew and compares their ids one by one; the
// form asks for its controls' windows in every load and state update, once per record,
// so a form of a few hundred controls spent most of a screen switch in that search. A
// window found once is kept and checked (still a window, still the form's child, still
// that id) before it is handed out again; anything else is searched as before.
#pragma once
#include <windows.h>
#include <unordered_map>

class CControlWindowCache {
public:
    // The form's child with that id, as GetDlgItem finds it; null when there is none.
    HWND Find(HWND form, UINT id);
    void Clear();

private:
    HWND m_form = NULL;
    std::unordered_map<UINT, HWND> m_windows;
};
