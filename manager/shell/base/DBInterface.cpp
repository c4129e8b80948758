/*
 * Stores integers through the application object's profile functions. Instance calls use the
 * object's own section and refuse an empty one, static calls use the fixed global section, and
 * both end in the same two private helpers.
 */
#include "DBInterface.h"

const char CDBInterface::kGlobalSection[] = "Global";

bool CDBInterface::ReadInt(const char* key, int& value) const
{
    return !m_section.IsEmpty() && ReadProfileInt(m_section, key, value);
}

bool CDBInterface::WriteInt(const char* key, int value) const
{
    return !m_section.IsEmpty() && WriteProfileInt(m_section, key, value);
}

bool CDBInterface::ReadGlobalInt(const char* key, int& value)
{
    return ReadProfileInt(kGlobalSection, key, value);
}

bool CDBInterface::WriteGlobalInt(const char* key, int value)
{
    return WriteProfileInt(kGlobalSection, key, value);
}

// The profile answers the default for a missing key: two reads with different
// defaults agree only when the key holds a value.
bool CDBInterface::ReadProfileInt(const char* section, const char* key, int& value)
{
    CWinApp* app = AfxGetApp();
    // Without an application object there is no profile, so the read counts as a missing key.
    if (!app)
        return false;
    const int withZero = static_cast<int>(app->GetProfileInt(section, key, 0));
    const int withMinusOne = static_cast<int>(app->GetProfileInt(section, key, -1));
    // A missing key gives 0 and -1, which differ; a stored -1 gives -1 twice and a stored 7 gives
    // 7 twice.
    if (withZero != withMinusOne)
        return false;
    value = withZero;
    return true;
}

bool CDBInterface::WriteProfileInt(const char* section, const char* key, int value)
{
    CWinApp* app = AfxGetApp();
    return app && app->WriteProfileInt(section, key, value);
}
