#include "OSVersionInfo.h"

namespace {

int g_queries = 0;

OSVERSIONINFOA InitOSVersionInfo()
{
    OSVERSIONINFOA info;
    ZeroMemory(&info, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    ++g_queries;
    ::GetVersionExA(&info);
    return info;
}

}  // namespace

const OSVERSIONINFOA& GetOSVersionInfo()
{
    // Filled on first use (a function-local static: no start-up order to mind).
    static const OSVERSIONINFOA info = InitOSVersionInfo();
    return info;
}

int GetOSVersionQueries() { return g_queries; }
