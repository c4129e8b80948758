// CRegistryKey: one key below HKEY_CURRENT_USER whose values are texts (integers as
// decimal text).
#pragma once
#include <afx.h>

class CRegistryKey {
public:
    CRegistryKey();
    virtual ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Opens the key, creating it when it does not exist yet, so that the first run's
    // changes are saved too. FALSE when it can be neither opened nor created.
    BOOL Open(LPCTSTR keyName);
    void Close();
    BOOL IsOpen() const { return m_key != NULL; }

    BOOL QueryString(LPCTSTR valueName, CString& text) const;
    // A value that is present but no number reads as 0.
    BOOL QueryInt(LPCTSTR valueName, int& number) const;
    BOOL WriteString(LPCTSTR valueName, LPCTSTR text);
    BOOL WriteInt(LPCTSTR valueName, int number);

protected:
    CString m_keyName;
    HKEY m_key;
};
