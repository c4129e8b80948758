// Integer settings of a window in the user's profile: in the object's own section, or
// in the shared section "Global". A missing key never overwrites the caller's default.
#pragma once
#include <afx.h>

class CDBInterface {
public:
    CDBInterface() {}
    virtual ~CDBInterface() {}

    // The object's section; with an empty section nothing is read or written.
    void SetSection(const char* section) { m_section = section ? section : ""; }
    const CString& GetSection() const { return m_section; }

    // True with the stored number in value; false (value unchanged) when the key is
    // missing, so a stored 0 or -1 counts as present.
    bool ReadInt(const char* key, int& value) const;
    bool WriteInt(const char* key, int value) const;

    static bool ReadGlobalInt(const char* key, int& value);
    static bool WriteGlobalInt(const char* key, int value);

    static const char kGlobalSection[];

private:
    static bool ReadProfileInt(const char* section, const char* key, int& value);
    static bool WriteProfileInt(const char* section, const char* key, int value);

    CString m_section;
};
