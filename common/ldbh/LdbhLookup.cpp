// Texts by id: the database first, the program's string table where it has none.
#include "Ldbh.h"
#include "LdbhLock.h"

// The caller must hold the lock: the fields of set serve both as search key and as result, so two
// lookups at once would mix their values.
BOOL CLdbh::LookupIn(CDBLangStringSet& set, CString& text, UINT id)
{
    set.m_nLanguageId = m_nLanguageId;
    set.m_nTextId = static_cast<LONG>(id);
    // Seeks with accessor 1, whose two columns are the fields just filled.
    HRESULT hr = set.Seek(1);
    if (hr == S_OK)
    {
        text = set.m_szText;
        return TRUE;
    }
    // The index gave a definite answer, so a scan would find nothing more. Other results fall
    // through to it.
    if (hr == DB_E_NOTFOUND)
        return FALSE;
    // No index to seek with: look at every row.
    LONG language = m_nLanguageId;
    // Each fetch overwrites the key fields set above, so the comparison uses the local language
    // and id. A failing fetch ends the search as not found.
    for (hr = set.MoveFirst(); hr == S_OK; hr = set.MoveNext())
    {
        if (set.m_nLanguageId == language && set.m_nTextId == static_cast<LONG>(id))
        {
            text = set.m_szText;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CLdbh::LookupString(CString& text, UINT id)
{
    CLock lock(m_lock);
    if (!m_bOpen || m_nLanguageId == -1)
        return FALSE;
    return LookupIn(m_strings, text, id);
}

BOOL CLdbh::LookupMenuString(CString& text, UINT id)
{
    CLock lock(m_lock);
    if (!m_bOpen || m_nLanguageId == -1)
        return FALSE;
    return LookupIn(m_menuStrings, text, id);
}

BOOL CLdbh::LoadResourceString(CString& text, UINT id) const
{
    // Emptied first, so a FALSE return leaves no old text behind; GetText() then returns an empty
    // string.
    text.Empty();
    HINSTANCE module = m_hResources != NULL ? m_hResources : AfxGetResourceHandle();
    // With no buffer, LoadStringW gives the resource's own text, of any length.
    const WCHAR* resource = NULL;
    int length = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&resource), 0);
    if (length <= 0 || resource == NULL)
        return FALSE;
    // The resource text has no terminator to rely on, so its length is passed on. The byte count
    // therefore excludes a terminator: 5 plain letters give 5 bytes and a buffer of 6.
    int bytes = ::WideCharToMultiByte(CP_ACP, 0, resource, length, NULL, 0, NULL, NULL);
    if (bytes <= 0)
        return FALSE;
    LPSTR buffer = text.GetBuffer(bytes + 1);
    ::WideCharToMultiByte(CP_ACP, 0, resource, length, buffer, bytes, NULL, NULL);
    text.ReleaseBuffer(bytes);
    return TRUE;
}

int CLdbh::GetString(CString& text, UINT id)
{
    if (LookupString(text, id))
        return TRUE;
    return LoadResourceString(text, id);
}

CString CLdbh::GetText(UINT id)
{
    CString text;
    GetString(text, id);
    return text;
}

int CLdbh::ShowMessage(UINT id, UINT type, UINT helpId)
{
    // The lookup has released the lock by the time the message box starts its message loop.
    return AfxMessageBox(GetText(id), type, helpId);
}

BOOL CLdbh::SetControlText(CWnd* control)
{
    if (control == NULL || control->GetSafeHwnd() == NULL)
        return FALSE;
    SetTextById(control, static_cast<UINT>(control->GetDlgCtrlID()));
    return TRUE;
}

void CLdbh::SetTextById(CWnd* window, UINT id)
{
    CString text;
    // A window keeps its own text when neither the database nor the string table has one.
    if (window != NULL && window->GetSafeHwnd() != NULL && GetString(text, id))
        window->SetWindowText(text);
}

void CLdbh::SetControlTextWithSuffix(CWnd* control, LPCTSTR suffix)
{
    CString text;
    if (control == NULL || control->GetSafeHwnd() == NULL)
        return;
    // The result is not tested, unlike in SetTextById(): with no text found, the control shows the
    // suffix alone.
    GetString(text, static_cast<UINT>(control->GetDlgCtrlID()));
    control->SetWindowText(text + suffix);
}
