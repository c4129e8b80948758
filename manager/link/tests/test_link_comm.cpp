// The server connection: frames it writes, replies matched to their sender, and
// the start of the server program only from the folder the server recorded.
#include "LinkFixture.h"
#include "Comm.h"
#include "NullMsgInterface.h"
#include <shlwapi.h>
#include "ThreadEnd.h"
#include <string>

namespace {

class CommTest : public ::testing::Test {
protected:
    CScriptedPeer peer;
    CNullMsgInterface sink;
    CComm comm;
};

TEST_F(CommTest, WritesDataAndControlFramesByteForByte) {
    ASSERT_TRUE(comm.Open("127.0.0.1", peer.GetPort(), &sink));
    ASSERT_TRUE(peer.AcceptMain());
    const BYTE message[] = {0x00, 0x07, 0x00, 0x03, 0x01, 0x02, 0x03};
    EXPECT_TRUE(comm.Send(message, sizeof message, CComm::Data));
    EXPECT_TRUE(peer.ExpectFrame({0xA3, 0xFF, 0x07, 0x00, 0x01, 0x00, 0x00, 0x07, 0x00, 0x03, 0x01, 0x02, 0x03}));
    EXPECT_TRUE(comm.SendPortQuery(0));
    EXPECT_TRUE(peer.ExpectFrame({0xA3, 0xFF, 0x03, 0x00, 0x00, 0x00, 0x02, 0x3C, 0x00}));
    // The same address again keeps the connection.
    EXPECT_TRUE(comm.Open("127.0.0.1", peer.GetPort(), &sink));
    EXPECT_TRUE(peer.ExpectSilence(200));
}

// A sender on its own thread: sends request id 0x3412 and keeps the reply.
struct WaitingSender {
    CComm* comm;
    HANDLE done;
    bool ok;
    Bytes reply;
};

DWORD WINAPI SendAndWaitOnOwnThread(LPVOID p) {
    WaitingSender* a = static_cast<WaitingSender*>(p);
    BYTE data[] = {0x12, 0x34};
    BYTE* reply = data;
    int length = 2;
    a->ok = a->comm->SendAndWait(0x3412, &reply, &length, CComm::Data);
    if (a->ok) {
        a->reply.assign(reply, reply + length);
        delete[] reply;
    }
    ::SetEvent(a->done);
    return 0;
}

TEST_F(CommTest, AReplyGoesToItsSenderAndASecondRequestForTheSameIdFailsAtOnce) {
    ASSERT_TRUE(comm.Open("127.0.0.1", peer.GetPort(), &sink));
    ASSERT_TRUE(peer.AcceptMain());
    BYTE request[] = {0x12, 0x34};
    HANDLE done = ::CreateEvent(NULL, TRUE, FALSE, NULL);
    WaitingSender args = {&comm, done, false, {}};
    HANDLE thread = ::CreateThread(NULL, 0, SendAndWaitOnOwnThread, &args, 0, NULL);
    EXPECT_TRUE(peer.ExpectFrame({0xA3, 0xFF, 0x02, 0x00, 0x01, 0x00, 0x12, 0x34}));
    // The same id while the first waits: refused at once.
    BYTE* data = request;
    int length = 2;
    DWORD start = ::GetTickCount();
    EXPECT_FALSE(comm.SendAndWait(0x3412, &data, &length, CComm::Data));
    EXPECT_LT(::GetTickCount() - start, 5000u);
    peer.SendRaw(CScriptedPeer::Frame(1, {0x12, 0x34, 0x99}));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(done, 10000));
    EXPECT_TRUE(args.ok);
    EXPECT_EQ((Bytes{0x12, 0x34, 0x99}), args.reply);
    AwaitThreadEnd(thread);  // it uses this test's locals
    ::CloseHandle(thread);
    ::CloseHandle(done);
}

TEST_F(CommTest, TheServerIsStartedOnlyFromItsRecordedFolder) {
    peer.CloseMainSlot();
    peer.CloseProbeSlot();
    // Keys of this process alone: another test process (the case's heap-checked twin)
    // may run beside it.
    const std::string serverKey = "Software\\TavrelLinkTests-Server-" + std::to_string(::GetCurrentProcessId());
    const std::string settingsKey = serverKey + "\\Settings";
    CComm::SetServerSettingsKey(settingsKey.c_str());
    ::SHDeleteKeyA(HKEY_CURRENT_USER, serverKey.c_str());
    // Not this computer: nothing is started.
    EXPECT_FALSE(comm.ConnectOrStartServer("127.0.0.1", peer.GetPort(), &sink));
    EXPECT_EQ(CComm::StartNotLocal, comm.GetLastStartFailure());
    // This computer, but the server has recorded no folder.
    EXPECT_FALSE(comm.ConnectOrStartServer("localhost", peer.GetPort(), &sink));
    EXPECT_EQ(CComm::StartNoFolder, comm.GetLastStartFailure());
    // A recorded folder without the server program in it.
    char folder[MAX_PATH];
    ::GetTempPathA(sizeof folder, folder);
    HKEY key;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExA(HKEY_CURRENT_USER, settingsKey.c_str(), 0, NULL, 0,
                                                KEY_WRITE, NULL, &key, NULL));
    ::RegSetValueExA(key, "Application Directory", 0, REG_SZ, (const BYTE*)folder, lstrlenA(folder) + 1);
    ::RegCloseKey(key);
    EXPECT_FALSE(comm.ConnectOrStartServer("localhost", peer.GetPort(), &sink));
    EXPECT_EQ(CComm::StartProgramMissing, comm.GetLastStartFailure());
    ::SHDeleteKeyA(HKEY_CURRENT_USER, serverKey.c_str());
}

}  // namespace
