// Opening the language database and choosing the language.
#include "Ldbh.h"
#include "LdbhLock.h"

const char CLdbh::kManagerDatabase[] = "tavrel.mdb";
const char CLdbh::kServerDatabase[] = "brenlo.mdb";

namespace {

const char kSection[] = "Options";
const char kLanguageEntry[] = "Language";

// The folder of the running program, with its final backslash.
CString ProgramFolder()
{
    char path[MAX_PATH] = {};
    DWORD length = ::GetModuleFileNameA(NULL, path, MAX_PATH);
    // A return of 0 is a failure, and MAX_PATH means the path was cut. Both give an empty folder,
    // which leaves OpenDatabase() with the bare file name.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    char* slash = strrchr(path, '\\');
    if (slash != NULL)
        slash[1] = '\0';
    return CString(path);
}

}  // namespace

// Language id -1 stands for "none set": lookups then refuse, and BuildMenu() loads the menu
// resource instead.
CLdbh::CLdbh(LPCTSTR databaseName)
    : m_nLanguageId(-1), m_bOpen(FALSE), m_hResources(NULL), m_databaseName(databaseName)
{
    ::InitializeCriticalSection(&m_lock);
}

CLdbh::~CLdbh()
{
    // The database objects are closed while the critical section still exists. CloseDatabase()
    // takes no lock itself; Open() calls it with the lock held.
    CloseDatabase();
    ::DeleteCriticalSection(&m_lock);
}

BOOL CLdbh::OpenDatabase()
{
    CString path = ProgramFolder() + m_databaseName;
    // The engine's initialisation properties. The file is read by this program alone
    // while it runs; the engine needs no user or password.
    oledb::CDBPropSet init(DBPROPSET_DBINIT);
    init.AddProperty(DBPROP_INIT_DATASOURCE, static_cast<LPCTSTR>(path));
    init.AddProperty(DBPROP_INIT_MODE, static_cast<LONG>(DB_MODE_SHARE_EXCLUSIVE));
    // No prompting: a failed open comes back as a result that Open() reports, rather than as a
    // provider dialog while the lock is held.
    init.AddProperty(DBPROP_INIT_PROMPT, static_cast<LONG>(DBPROMPT_NOPROMPT));
    init.AddProperty(DBPROP_INIT_PROVIDERSTRING, "");
    init.AddProperty(DBPROP_INIT_LCID, 1033L);
    init.AddProperty(DBPROP_AUTH_CACHE_AUTHINFO, true);
    init.AddProperty(DBPROP_AUTH_ENCRYPT_PASSWORD, false);
    init.AddProperty(DBPROP_AUTH_MASK_PASSWORD, false);
    init.AddProperty(DBPROP_AUTH_PERSIST_SENSITIVE_AUTHINFO, false);
    return SUCCEEDED(m_source.Open(oledb::kSqliteProvider, &init));
}

// Closes in the reverse order of opening: the tables, then the session they use, then the source.
// m_nLanguageId keeps its value, so m_bOpen is what tells the lookups that the tables are gone.
void CLdbh::CloseDatabase()
{
    m_bOpen = FALSE;
    m_menuStrings.Close();
    m_strings.Close();
    m_languages.Close();
    m_session.Close();
    m_source.Close();
}

BOOL CLdbh::Open(HINSTANCE resources)
{
    bool opened;
    {
        CLock lock(m_lock);
        m_hResources = resources;
        // An earlier connection goes first, because the file is opened for exclusive use and a
        // second Open() could collide with it.
        CloseDatabase();
        // The chain stops at the first failure, since each step needs the ones before it.
        // CloseDatabase() below then clears away whatever did open.
        opened = OpenDatabase() && SUCCEEDED(m_session.Open(m_source)) &&
                 SUCCEEDED(m_languages.Open(m_session, "SELECT * FROM [Language]")) &&
                 SUCCEEDED(m_strings.Open(m_session, "String", "LanguageIDValue")) &&
                 SUCCEEDED(m_menuStrings.Open(m_session, "MenuString", "LanguageIDValue"));
        if (opened)
            m_bOpen = TRUE;
        else
            CloseDatabase();
    }
    // With m_bOpen FALSE, GetText() takes the message from the string table of m_hResources, which
    // is why that handle is set before the database is tried.
    if (!opened)
    {
        // Outside the lock: the message box runs a message loop.
        AfxMessageBox(GetText(IDS_LANGUAGE_DB_NOT_FOUND), MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    CWinApp* app = AfxGetApp();
    // The default -1 survives the trip through the unsigned result and the cast. SetLanguage()
    // then falls back to LDBH_DEFAULT_LANGUAGE unless the table has a row with that id.
    int language = app != NULL ? static_cast<int>(app->GetProfileInt(kSection, kLanguageEntry, -1)) : -1;
    SetLanguage(language);
    return TRUE;
}

// The caller must hold the lock, because the walk moves the shared cursor of m_languages and
// overwrites its fields. A read error ends the loop like the end of the table: not found.
BOOL CLdbh::HasLanguage(int id)
{
    for (HRESULT hr = m_languages.MoveFirst(); hr == S_OK; hr = m_languages.MoveNext())
        if (m_languages.m_nLanguageId == id)
            return TRUE;
    return FALSE;
}

void CLdbh::GetLanguages(CDBLangRowArray& rows, BOOL onlyOffered)
{
    CLock lock(m_lock);
    if (!m_bOpen)
        return;
    for (HRESULT hr = m_languages.MoveFirst(); hr == S_OK; hr = m_languages.MoveNext())
        if (!onlyOffered || (m_languages.m_nFlags & CDBLangRow::FLAG_OFFERED))
            rows.push_back(static_cast<const CDBLangRow&>(m_languages));
}

BOOL CLdbh::SetLanguage(int id)
{
    {
        CLock lock(m_lock);
        if (!m_bOpen)
            return FALSE;
        if (!HasLanguage(id))
            id = LDBH_DEFAULT_LANGUAGE;
        // From here id is the language really taken, so the profile gets that one: an unknown 9 is
        // stored as 1031. The lock is released before the profile write and the post.
        m_nLanguageId = id;
    }
    CWinApp* app = AfxGetApp();
    if (app != NULL)
    {
        app->WriteProfileInt(kSection, kLanguageEntry, id);
        ::PostThreadMessageA(app->m_nThreadID, WM_LANGUAGE_CHANGED, LANGUAGE_CHANGED_CODE, 0);
    }
    return TRUE;
}
