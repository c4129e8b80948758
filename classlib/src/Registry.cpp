/*
 * Reads and writes string values in the registry through CKey, which owns one open key handle, and
 * compares file paths. Opening a key first closes the one held before, and a copied CKey opens a
 * second handle to the same key, so each object closes only its own.
 */
#include "tolbak/Registry.h"
#include "tolbak/WStr.h"

CRegistry::~CRegistry() {}

bool CRegistry::RegQueryValue(HKEY key, LPCSTR valueName, CString& text)
{
    DWORD type = 0, size = 0;
    // The first call only asks for type and size; any type but REG_SZ, REG_EXPAND_SZ included, is
    // refused.
    if (RegQueryValueExA(key, valueName, NULL, &type, NULL, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    // One spare byte: a stored value need not carry its terminator.
    char* buffer = text.GetBufferSetLength((int)size + 1);
    DWORD read = size;
    const bool ok = RegQueryValueExA(key, valueName, NULL, &type, (LPBYTE)buffer, &read) == ERROR_SUCCESS;
    // A stored "abc" without terminator gives size 3 and a buffer of 4, and the 0 goes to index 3.
    // A failed read leaves an empty string.
    buffer[ok && read <= size ? read : 0] = 0;
    text.ReleaseBuffer(-1);
    return ok;
}

CRegistry::CKey::CKey(HKEY parent, LPCSTR subKey) : m_hKey(NULL)
{
    OpenKey(parent, subKey);
}

namespace {

// A second handle to an open key (an empty sub-key name opens the key itself anew).
HKEY OpenSecondHandle(HKEY key)
{
    HKEY copy = NULL;
    if (key == NULL || RegOpenKeyExA(key, "", 0, MAXIMUM_ALLOWED, &copy) != ERROR_SUCCESS)
        return NULL;
    return copy;
}

} // namespace

CRegistry::CKey::CKey(const CKey& other) : m_hKey(OpenSecondHandle(other.m_hKey)) {}

CRegistry::CKey& CRegistry::CKey::operator=(const CKey& other)
{
    // Assigning a key to itself must not close the handle that is about to be reopened.
    if (this != &other)
    {
        CloseKey();
        m_hKey = OpenSecondHandle(other.m_hKey);
    }
    return *this;
}

CRegistry::CKey::~CKey()
{
    CloseKey();
}

bool CRegistry::CKey::OpenKey(HKEY parent, LPCSTR subKey)
{
    CloseKey();
    HKEY opened = NULL;
    if (RegOpenKeyA(parent, subKey, &opened) != ERROR_SUCCESS)
        return false;
    m_hKey = opened;
    return true;
}

void CRegistry::CKey::CloseKey()
{
    if (m_hKey && RegCloseKey(m_hKey) == ERROR_SUCCESS)
        m_hKey = NULL;
}

bool CRegistry::CKey::QueryValue(LPCSTR valueName, CString& text) const
{
    return RegQueryValue(m_hKey, valueName, text);
}

bool CRegistry::CKey::SetValue(LPCSTR valueName, LPCSTR text)
{
    // The terminator counts in the stored size, so "abc" takes 4 bytes. The text must not be null,
    // as strlen reads it.
    return RegSetValueExA(m_hKey, valueName, 0, REG_SZ, (const BYTE*)text, (DWORD)strlen(text) + 1) == ERROR_SUCCESS;
}

bool CRegistry::CKey::DeleteValue(LPCSTR valueName)
{
    return RegDeleteValueA(m_hKey, valueName) == ERROR_SUCCESS;
}

bool CRegistry::CKey::DeleteKey()
{
    return RegDeleteKeyA(m_hKey, "") == ERROR_SUCCESS;
}

namespace _tolbak {

CFileAssociation::~CFileAssociation() {}

bool CFileAssociation::Initialize()
{
    return RegOpenKeyA(HKEY_CLASSES_ROOT, NULL, &m_hClassesRoot) == ERROR_SUCCESS;
}

} // namespace _tolbak

namespace File {

bool IsEqualFilePath(LPCSTR first, LPCSTR second)
{
    CWStr a, b;
    a.SetOEM(first);
    b.SetOEM(second);
    if (a.Compare(b) == 0)
        return true;
    // One file can be spelled in two ways, such as a long name and its short form, so the short
    // forms are compared next. If either cannot be obtained, the paths count as different.
    if (!a._GetShortPathName(first) || !b._GetShortPathName(second))
        return false;
    return a.Compare(b) == 0;
}

} // namespace File
