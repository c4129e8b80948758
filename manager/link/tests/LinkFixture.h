// The link thread against a scripted server, with a thread that stands in for
// the configuration cache and records every notice it is sent.
#pragma once
#include "ScriptedPeer.h"
#include <afx.h>
#include <gtest/gtest.h>
#include <deque>
#include <memory>
#include "MsgTransHdl.h"
#include "ScriptedPeer.h"

struct Notice {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CNoticeSink : public CWinThread {
    DECLARE_DYNCREATE(CNoticeSink)
public:
    CNoticeSink();
    ~CNoticeSink();
    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The next notice within ms; false when none came.
    bool Next(Notice& notice, DWORD ms = 10000);
    HANDLE m_hReady;

private:
    CRITICAL_SECTION m_lock;
    HANDLE m_hArrived;
    std::deque<Notice> m_notices;
};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The next notice must be this message; its parameters are returned.
    ::testing::AssertionResult ExpectNotice(UINT message, Notice* pNotice = NULL, DWORD ms = 10000);
    ::testing::AssertionResult ExpectNoNotice(DWORD ms);
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Posts a log-in with the password.
    void Login(const char* password);
    // Plays the probe slot's port query (slot 0 free) and accepts the main connection.
    void AnswerProbeAndAcceptMain();
    // Plays a log-in through the probe slot up to the server's OPEN_CHANNEL.
    void LoginUpToOpenChannel(const char* password = "12345");
    // Plays a log-in through the probe slot up to the accepted answer.
    void LoginAccepted(const char* password = "12345");

    static Bytes OpenChannel() { return CScriptedPeer::Frame(0, {0x00, 0x14, 0x01, 0x00, 0x02, 0x00}); }
    static Bytes CloseChannel() { return CScriptedPeer::Frame(0, {0x00, 0x17}); }
    static Bytes PortQuery() { return CScriptedPeer::Frame(0, {0x02, 0x3C, 0x00}); }
    static Bytes DataFrame(int code, const Bytes& data) {
        return CScriptedPeer::Frame(1, CScriptedPeer::DataPayload(code, data));
    }

    // A second recorder that stands in for the backup thread, registered in the link.
    void RegisterBackupThread();
    ::testing::AssertionResult ExpectBackupNotice(UINT message, Notice* pNotice = NULL, DWORD ms = 10000);

    std::unique_ptr<CScriptedPeer> peer;
    CMsgTransHdl* link = NULL;
    CNoticeSink* sink = NULL;
    CNoticeSink* backupSink = NULL;
    volatile LONG linkState = 0;
};
