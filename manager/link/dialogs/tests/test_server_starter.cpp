// Starting the communication server when nothing answers on this computer: only the
// program "Brenlo.exe" in the folder the server recorded, by its full path, with
// that folder as working directory. A stand-in program plays the server.
#include "Comm.h"
#include "NullMsgInterface.h"
#include "ServerStarter.h"
#include <gtest/gtest.h>
#include <shlwapi.h>
#include <winsock2.h>
#include <fstream>
#include <sstream>
#include <string>

namespace {

CString ProgramFolder() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(NULL, path, MAX_PATH);
    ::PathRemoveFileSpecA(path);
    return CString(path) + "\\";
}

// A port of 127.0.0.1 that nothing listens on right now.
int FreePort() {
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::closesocket(s);
    return ntohs(address.sin_port);
}

std::string ReadFile(const CString& path) {
    std::ifstream in((LPCTSTR)path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServerStarterTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        CString id;
        id.Format("TavrelServerStart-%lu", ::GetCurrentProcessId());
        folder = CString(temp) + id + "\\";
        ::CreateDirectoryA(folder, NULL);
        keyRoot = "Software\\" + id;
        settingsKey = keyRoot + "\\Settings";
        CComm::SetServerSettingsKey(settingsKey);
        // Test processes run side by side: each stand-in signals its own test.
        CString eventName = id + "-ended";
        ended = ::CreateEventA(NULL, TRUE, FALSE, eventName);
        std::ofstream((LPCTSTR)(folder + "event.txt")) << (LPCTSTR)eventName;
    }
    void TearDown() override {
        ::SHDeleteKeyA(HKEY_CURRENT_USER, keyRoot);
        ::CloseHandle(ended);
        const char* files[] = {"Brenlo.exe", "port.txt", "event.txt", "standin-ran.txt"};
        for (const char* file : files)
            ::DeleteFileA(folder + file);
        ::RemoveDirectoryA(folder);
    }

    void RecordFolder(const CString& value) {
        HKEY key;
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey, 0, NULL, 0, KEY_WRITE, NULL, &key, NULL));
        ::RegSetValueExA(key, CServerStarter::FolderValueName(), 0, REG_SZ, (const BYTE*)(LPCTSTR)value,
                         value.GetLength() + 1);
        ::RegCloseKey(key);
    }
    void InstallStandIn() {
        ASSERT_TRUE(::CopyFileA(ProgramFolder() + "brenlo_standin.exe", folder + "Brenlo.exe", FALSE));
    }
    void ListenOn(int port) {
        std::ofstream out((LPCTSTR)(folder + "port.txt"));
        out << port;
    }
    bool StandInRan() const { return ::GetFileAttributesA(folder + "standin-ran.txt") != INVALID_FILE_ATTRIBUTES; }

    CString folder;
    CString keyRoot;
    CString settingsKey;
    HANDLE ended = NULL;
};

TEST_F(ServerStarterTest, StartsTheRecordedProgramWithItsFolderAsWorkingDirectory) {
    InstallStandIn();
    RecordFolder(folder.Left(folder.GetLength() - 1));  // recorded without the final backslash
    CServerStarter starter(settingsKey);
    CComm::EStartFailure failure = CComm::StartNotTried;
    ASSERT_TRUE(starter.Start("localhost", failure));
    EXPECT_EQ(CComm::StartNotTried, failure);
    EXPECT_STRCASEEQ(folder + "Brenlo.exe", starter.GetProgramPath());
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(ended, 20000));
    // The stand-in wrote its working directory.
    EXPECT_STRCASEEQ(folder.Left(folder.GetLength() - 1), ReadFile(folder + "standin-ran.txt").c_str());
}

TEST_F(ServerStarterTest, TheConnectionStartsTheServerAndConnectsOnceItListens) {
    InstallStandIn();
    RecordFolder(folder);
    int port = FreePort();
    ListenOn(port);
    CNullMsgInterface sink;
    {
        CComm comm;
        ASSERT_TRUE(comm.ConnectOrStartServer("localhost", port, &sink));
        EXPECT_EQ(CComm::StartedAndConnected, comm.GetLastStartFailure());
        EXPECT_TRUE(StandInRan());
        EXPECT_TRUE(comm.Close());
    }
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(ended, 20000));
}

TEST_F(ServerStarterTest, NothingIsStartedWithoutAUsableRecordedProgram) {
    InstallStandIn();
    // The stand-in also sits in the current directory, where it must never be taken from.
    char current[MAX_PATH];
    ::GetCurrentDirectoryA(sizeof current, current);
    ::SetCurrentDirectoryA(folder);
    ::CreateDirectoryA(folder + "empty", NULL);
    struct Case {
        const char* what;
        const char* host;
        const char* recorded;  // NULL: no value
        CComm::EStartFailure failure;
    } cases[] = {
        {"another computer", "127.0.0.1", "folder", CComm::StartNotLocal},
        {"no recorded folder", "localhost", NULL, CComm::StartNoFolder},
        {"empty folder", "localhost", "", CComm::StartNoFolder},
        {"relative folder", "localhost", ".", CComm::StartNoFolder},
        {"folder without drive", "localhost", "\\Temp\\", CComm::StartNoFolder},
        {"folder too long", "localhost", "long", CComm::StartNoFolder},
        {"no program in the folder", "localhost", "other", CComm::StartProgramMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::SHDeleteKeyA(HKEY_CURRENT_USER, keyRoot);
        if (c.recorded != NULL) {
            CString value = c.recorded;
            if (value == "folder")
                value = folder;
            else if (value == "other")
                value = folder + "empty\\";
            else if (value == "long")
                value = folder + CString('x', 300);
            RecordFolder(value);
        }
        CServerStarter starter(settingsKey);
        CComm::EStartFailure failure = CComm::StartNotTried;
        EXPECT_FALSE(starter.Start(c.host, failure));
        EXPECT_EQ(c.failure, failure);
        EXPECT_FALSE(StandInRan());
    }
    ::SetCurrentDirectoryA(current);
    ::RemoveDirectoryA(folder + "empty");
}

}  // namespace
