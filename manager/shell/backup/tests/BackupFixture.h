// The backup thread driven as the link drives it: a recorder thread stands in for
// the link thread and keeps every message the backup thread posts to it; the test
// answers with the messages the link would post. A recording host stands in for
// the application (connected system, texts, message boxes).
#pragma once
#include <afx.h>
#include <gtest/gtest.h>
#include <deque>
#include <memory>
#include <string>
#include <vector>
#include "DatabaseBackup.h"
#include "PbxParams.h"

class CMsgPbxIStoInterfaceArray;

struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CLinkRecorder : public CWinThread {
    DECLARE_DYNCREATE(CLinkRecorder)
public:
    CLinkRecorder();
    ~CLinkRecorder();
    BOOL InitInstance() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool Next(Posted& posted, DWORD ms);
    HANDLE m_hReady;

private:
    CRITICAL_SECTION m_lock;
    HANDLE m_hArrived;
    std::deque<Posted> m_posted;
};

class CRecordingHost : public IBackupHost {
public:
    const CPbxParams* GetConnectedParams() override { return connected.get(); }
    CString GetText(UINT id) override;
    void ShowMessage(UINT id, UINT) override { shown.push_back(id); }
    void ShowText(const CString& text, UINT) override { shownTexts.push_back((LPCSTR)text); }

    std::unique_ptr<CPbxParams> connected;
    std::vector<UINT> shown;
    std::vector<std::string> shownTexts;
};

typedef std::vector<BYTE> Bytes;
// The records a restore sent: (first item, or 1000 + row for a station; continuation).
typedef std::vector<std::pair<int, int>> Sent;

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new backup thread linked to the recorder; the previous one is ended.
    void NewThread();
    void EndThread();
    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The next message to the link must be this one; heap bytes are freed.
    ::testing::AssertionResult Expect(UINT message, Posted* pPosted = NULL, DWORD ms = 10000);
    ::testing::AssertionResult ExpectNothing(DWORD ms = 300);
    // Waits until the thread's progress is this value.
    ::testing::AssertionResult WaitProgress(int value, DWORD ms = 10000);

    // A whole backup of the type, answered like the link: params, two descriptors,
    // the system records (items), then the station records (one station each).
    void RunBackup(const CString& path, int type, const std::vector<int>& systemItems,
                   const std::vector<int>& stations, const CStringArray& info);
    // A restore answered with "next" for every record: what it sent, in order.
    Sent RunRestore(const CString& path, int chosenType);

    static CPbxParams* NewParams(const char* firmware);
    static CMsgPbxIStoInterfaceArray* SystemPayload(int item);
    static CMsgPbxIStoInterfaceArray* StationPayload(int row);
    // The first item of a payload (1000 + row for a station record); deletes it.
    static int TakeFirstItem(LPARAM payload);

    CString Path(const char* name) const;
    static Bytes ReadFile(const CString& path);
    static void WriteFile(const CString& path, const Bytes& bytes);
    static bool Exists(const CString& path);

    CLinkRecorder* link = NULL;
    CDatabaseBackup* backup = NULL;
    CRecordingHost host;
    CString folder;
    const char* backupFirmware = "QS73T5.02.000";  // the parameters a backup writes
};
