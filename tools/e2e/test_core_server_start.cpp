// The core driven at a server address of its own never starts the server the
// installed one's settings name: a test whose server has gone (killed, not started
// yet) must not bring up the real program, which would hold the server's
// single-instance lock against every chain test after it.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include <cstring>
#include <string>

#include "CoreProcess.h"
#include "TestPorts.h"

namespace {

const char kInstalledServerKey[] = "Software\\Norvane\\Ortavi K470 (tm) Communication Server\\Settings";
const char kFolderValue[] = "Application Directory";

std::string ProgramFolder()
{
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, path, MAX_PATH);
    *std::strrchr(path, '\\') = '\0';
    return path;
}

// The installed server's key names a folder with a stand-in "Brenlo.exe" that notes
// when it runs; the value it held before comes back at the end.
class InstalledServerStandIn {
public:
    InstalledServerStandIn()
    {
        char temp[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, temp);
        m_folder = std::string(temp) + "CoreServerStart-" + std::to_string(::GetCurrentProcessId());
        ::CreateDirectoryA(m_folder.c_str(), NULL);
        m_copied = ::CopyFileA((ProgramFolder() + "\\brenlo_standin.exe").c_str(), (m_folder + "\\Brenlo.exe").c_str(),
                               FALSE) != FALSE;
        char old[MAX_PATH] = "";
        DWORD size = sizeof old;
        m_hadValue = ::RegGetValueA(HKEY_CURRENT_USER, kInstalledServerKey, kFolderValue, RRF_RT_REG_SZ, NULL, old,
                                    &size) == ERROR_SUCCESS;
        m_old = old;
        Write(m_folder);
    }
    ~InstalledServerStandIn()
    {
        if (m_hadValue)
            Write(m_old);
        else
            ::SHDeleteValueA(HKEY_CURRENT_USER, kInstalledServerKey, kFolderValue);
        for (const char* file : {"Brenlo.exe", "standin-ran.txt"})
            ::DeleteFileA((m_folder + "\\" + file).c_str());
        ::RemoveDirectoryA(m_folder.c_str());
    }
    bool Copied() const { return m_copied; }
    bool Ran() const { return ::GetFileAttributesA((m_folder + "\\standin-ran.txt").c_str()) != INVALID_FILE_ATTRIBUTES; }

private:
    static void Write(const std::string& value)
    {
        ::SHSetValueA(HKEY_CURRENT_USER, kInstalledServerKey, kFolderValue, REG_SZ, value.c_str(),
                      DWORD(value.size() + 1));
    }
    std::string m_folder, m_old;
    bool m_hadValue = false, m_copied = false;
};

}  // namespace

TEST(CoreServerStart, AnAddressGivenToTheCoreNeverStartsTheInstalledServer)
{
    InstalledServerStandIn installed;
    ASSERT_TRUE(installed.Copied());
    const unsigned short silent = ReserveTestPortBlock(5100, 20000);  // nothing listens there
    ASSERT_NE(silent, 0);
    // "localhost": a name the link takes for this computer, where it would start a server.
    const std::vector<std::string> output =
        RunCore("--server localhost:" + std::to_string(silent) + " --timeout 15000", {"login"}, "24680");
    bool refused = false;
    for (const std::string& line : output)
        refused = refused || line == "end failed";
    EXPECT_TRUE(refused) << "no server answers there";
    EXPECT_FALSE(installed.Ran()) << "the installed server was started";
}
