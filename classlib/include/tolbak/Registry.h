// Thin wrappers over the system registry for string values (REG_SZ only).
// Every operation reports success as a bool and never throws.
#pragma once
#include "tolbak/export.h"

class TOLBAK_API CRegistry
{
public:
    CRegistry() {}
    CRegistry(const CRegistry&) {}
    CRegistry& operator=(const CRegistry&) { return *this; }
    virtual ~CRegistry();

    // False (text unchanged) when the value is missing or not a string.
    static bool RegQueryValue(HKEY key, LPCSTR valueName, CString& text);

    class TOLBAK_API CKey
    {
    public:
        CKey() : m_hKey(NULL) {}
        CKey(HKEY parent, LPCSTR subKey);
        // A copy opens a handle of its own to the same key, so that each object
        // closes only what it opened.
        CKey(const CKey& other);
        CKey& operator=(const CKey& other);
        virtual ~CKey();

        // Closes a key this object holds open before it opens the new one; a failure
        // leaves it closed.
        bool OpenKey(HKEY parent, LPCSTR subKey);
        void CloseKey();
        bool QueryValue(LPCSTR valueName, CString& text) const;
        bool SetValue(LPCSTR valueName, LPCSTR text);
        bool DeleteValue(LPCSTR valueName);
        bool DeleteKey();
        HKEY GetHKEY() const { return m_hKey; }

    private:
        HKEY m_hKey;
    };
};

namespace _tolbak {

// Opens the root of the class registrations.
class TOLBAK_API CFileAssociation : public CRegistry
{
public:
    CFileAssociation() : m_hClassesRoot(NULL) {}
    CFileAssociation(const CFileAssociation& other) : CRegistry(other), m_hClassesRoot(other.m_hClassesRoot) {}
    CFileAssociation& operator=(const CFileAssociation& other)
    {
        m_hClassesRoot = other.m_hClassesRoot;
        return *this;
    }
    virtual ~CFileAssociation();

    virtual bool Initialize();
    HKEY GetHKEYClassesRoot() const { return m_hClassesRoot; }

private:
    HKEY m_hClassesRoot;
};

} // namespace _tolbak

namespace File {

// Equal texts, or long and short forms of one existing file.
TOLBAK_API bool IsEqualFilePath(LPCSTR first, LPCSTR second);

} // namespace File
