/*
 * Wraps one registry key handle that Open acquires and Close or the destructor releases. Integers
 * pass through the text methods and share their checks; while no key is open, reads and writes
 * return FALSE.
 */
#include "RegistryKey.h"
#include <cstdlib>

CRegistryKey::CRegistryKey() : m_key(NULL) {}

CRegistryKey::~CRegistryKey() { Close(); }

BOOL CRegistryKey::Open(LPCTSTR keyName)
{
    // The old key goes first, so a failed open leaves the object closed.
    Close();
    m_keyName = keyName;
    HKEY key = NULL;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, keyName, 0, NULL, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, NULL, &key, NULL) != ERROR_SUCCESS)
        return FALSE;
    m_key = key;
    return TRUE;
}

void CRegistryKey::Close()
{
    if (m_key)
        RegCloseKey(m_key);
    m_key = NULL;
}

BOOL CRegistryKey::QueryString(LPCTSTR valueName, CString& text) const
{
    if (!m_key)
        return FALSE;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(m_key, valueName, NULL, &type, NULL, &size) != ERROR_SUCCESS
        || (type != REG_SZ && type != REG_EXPAND_SZ))
        return FALSE;
    CString value;
    char* buffer = value.GetBuffer(int(size) + 1);
    DWORD read = size;
    LONG result = RegQueryValueExA(m_key, valueName, NULL, &type,
                                   reinterpret_cast<BYTE*>(buffer), &read);
    // Stored text may lack its final zero: the three bytes "123" give size 3, and the zero lands
    // at index 3 of the 4-byte buffer. If the value grew between the two calls, read can exceed
    // size, and size is the last valid index.
    buffer[read < size + 1 ? read : size] = '\0';
    value.ReleaseBuffer();
    if (result != ERROR_SUCCESS)
        return FALSE;
    text = value;
    return TRUE;
}

BOOL CRegistryKey::QueryInt(LPCTSTR valueName, int& number) const
{
    CString text;
    if (!QueryString(valueName, text))
        return FALSE;
    number = atoi(text);
    return TRUE;
}

BOOL CRegistryKey::WriteString(LPCTSTR valueName, LPCTSTR text)
{
    if (!m_key)
        return FALSE;
    return RegSetValueExA(m_key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          DWORD(strlen(text) + 1)) == ERROR_SUCCESS;
}

BOOL CRegistryKey::WriteInt(LPCTSTR valueName, int number)
{
    CString text;
    text.Format("%d", number);
    return WriteString(valueName, text);
}
