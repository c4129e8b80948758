// CLdbh, the language object of both programs: it opens the language database beside
// the program ("tavrel.mdb" for the manager, "brenlo.mdb" for the server), keeps the
// current language, returns texts by numeric id (the database's text in the current
// language, else the program's string table), builds menus from the database,
// re-labels windows and shows messages.
//
// Lookups are serialised: the object may be used from several threads (the server's
// channel manager, the manager's backup thread), one database call at a time.
#pragma once
#include <afx.h>
#include <vector>
#include <tolbak/StringDataSource.h>
#include "LdbhRows.h"
#include "LdbhText.h"
#include "TextIds.h"

// Posted to the application's main thread when the language changed; wParam is
// LANGUAGE_CHANGED_CODE. Windows re-label themselves on it.
#ifndef WM_LANGUAGE_CHANGED
#define WM_LANGUAGE_CHANGED (WM_APP + 1000)
#endif
#define LANGUAGE_CHANGED_CODE 12

// The language taken when the profile names none or one the database lacks.
#define LDBH_DEFAULT_LANGUAGE 1031
// BuildMenu's parent key for a menu bar.
#define LDBH_MENU_BAR_KEY 0x80000000u

typedef std::vector<CDBLangRow> CDBLangRowArray;

class CLdbh : public CStringDataSource
{
public:
    // The database file of the manager and of the server, in the program's folder.
    static const char kManagerDatabase[];
    static const char kServerDatabase[];

    explicit CLdbh(LPCTSTR databaseName = kManagerDatabase);
    virtual ~CLdbh();
    CLdbh(const CLdbh&) = delete;
    CLdbh& operator=(const CLdbh&) = delete;

    // The text of id: the database's text in the current language, else the string
    // table's. Non-zero when either has one.
    int GetString(CString& text, UINT id) override;
    // Shows the text of id in the application's message box; the button pressed.
    virtual int ShowMessage(UINT id, UINT type = MB_OK, UINT helpId = 0);

    // Opens the database, its tables and the language kept in the profile
    // ("Options"/"Language"). Shows a message and returns FALSE when the database
    // is missing or cannot be read.
    BOOL Open(HINSTANCE resources);
    BOOL IsOpen() const { return m_bOpen; }
    // Appends the languages of the database, in table order (only those offered
    // for selection when onlyOffered).
    void GetLanguages(CDBLangRowArray& rows, BOOL onlyOffered);
    // Takes id when the database has that language, else LDBH_DEFAULT_LANGUAGE;
    // stores it in the profile and posts WM_LANGUAGE_CHANGED. FALSE when not open.
    BOOL SetLanguage(int id);
    int GetLanguageId() const { return m_nLanguageId; }

    CString GetText(UINT id);
    // The database's text of id in the current language, as stored.
    BOOL LookupString(CString& text, UINT id);
    // The MenuString text of id in the current language, as stored.
    BOOL LookupMenuString(CString& text, UINT id);

    // A control's text becomes the text of its own dialog id; FALSE for no control.
    BOOL SetControlText(CWnd* control);
    void SetTextById(CWnd* window, UINT id);
    void SetControlTextWithSuffix(CWnd* control, LPCTSTR suffix);

    // A menu from the database: a menu bar for LDBH_MENU_BAR_KEY (its root row is
    // the one of menuId), else the pop-up below the row parentKey. While no language
    // is set, the menu resource menuId. NULL when the database cannot be read.
    // Texts come from `texts` (this object when NULL).
    HMENU BuildMenu(UINT menuId, CLdbh* texts, UINT parentKey);
    // Inserts the items below the row parentKey into menu, in [Menu] order.
    void AddMenuItems(HMENU menu, UINT menuId, CLdbh* texts, UINT parentKey);

protected:
    HINSTANCE GetResourceInstance() const { return m_hResources; }

private:
    class CLock;
    BOOL OpenDatabase();
    void CloseDatabase();
    BOOL HasLanguage(int id);
    BOOL LookupIn(CDBLangStringSet& set, CString& text, UINT id);
    BOOL LoadResourceString(CString& text, UINT id) const;
    static CString MenuItemText(CLdbh& texts, UINT textId);
    HMENU BuildMenuOnPath(UINT menuId, CLdbh& texts, UINT parentKey, std::vector<LONG>& path);
    void AddMenuItemsOnPath(HMENU menu, UINT menuId, CLdbh& texts, UINT parentKey, std::vector<LONG>& path);

    int m_nLanguageId;
    CDBLangStringSet m_strings;
    CDBLangSet m_languages;
    BOOL m_bOpen;
    oledb::CDataSource m_source;
    oledb::CSession m_session;
    CDBLangStringSet m_menuStrings;
    HINSTANCE m_hResources;
    CString m_databaseName;
    CRITICAL_SECTION m_lock;
};
