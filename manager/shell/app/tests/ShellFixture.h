// A document on a running cache without a telephone system: the cache thread talks to
// a stand-in link thread that records what it is asked and takes the payloads over,
// the test plays the link by posting its notices to the cache, and the notices the
// cache relays go through the application as in the program.
#pragma once
#include "LinkMessages.h"
#include "ShellTestApp.h"
#include "TavrelDoc.h"
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

// The link as the cache sees it: every request is recorded and its payload freed.
class CStandInLink : public CWinThread {
    DECLARE_DYNCREATE(CStandInLink)
public:
    BOOL InitInstance() override { return TRUE; }
    BOOL PreTranslateMessage(MSG* msg) override;
    std::vector<UINT> Requests();
    int Count(UINT message);
    // The items of each WM_LINK_READ_ITEMS, in the order asked.
    std::vector<std::vector<CTI_CFG_ID>> Reads();

private:
    std::mutex m_lock;
    std::vector<UINT> m_requests;
    std::vector<std::vector<CTI_CFG_ID>> m_reads;
};

// Records every broadcast of the document.
class CHintRecorder : public CView {
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM code, CObject* hint) override;
    struct Seen {
        LPARAM code;
        std::vector<int> types;
        bool enable;
        bool busy;
        UINT notice;
        std::vector<CTI_CFG_ID> items;  // hintValueChanged's cells, by item
    };
    std::vector<Seen> seen;
    bool Saw(int type) const;
    // The last broadcast that carried hintEnable, -1 when none did.
    int LastEnable() const;
};

// The document with the save question answered by the test and the log-in dialog
// replaced by a recorded answer.
class CTestDoc : public CTavrelDoc {
public:
    int saveAnswer = IDNO;
    int questions = 0;
    bool loginAnswer = true;
    std::vector<bool> linkRequests;
    int AskSaveChanges() override
    {
        ++questions;
        return saveAnswer;
    }
    std::vector<CString> textMessages;
    void ShowTextMessage(const CString& text, UINT) override { textMessages.push_back(text); }
    bool RequestLink(bool open) override
    {
        linkRequests.push_back(open);
        if (!open)
            return CTavrelDoc::RequestLink(false);
        return loginAnswer;
    }
};

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The document the fixture runs; a test may give one of its own.
    virtual CTestDoc* MakeDocument() { return new CTestDoc; }

    // The link answers: a notice posted to the cache thread as the link would.
    void PostFromLink(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Relays every notice the cache sends until `notice` came (or 10 s passed).
    bool RunUntil(UINT notice, WPARAM kind = UdbhNoticeRelay);
    // Relays what the cache sends for a short while.
    void RunFor(DWORD ms);
    // Caches one cell of a number item (row and column types 10).
    void Store(CTI_CFG_ID item, int row, int column, long value);
    // The link's answer with one cell of a number item, as WM_LINK_ITEM_DATA carries it.
    static CMsgPbxIUsrIImport* ItemAnswer(CTI_CFG_ID item, int row, long value);
    long ValueOf(CTI_CFG_ID item, int row, int column);
    // Connected to the system `type`: log-in accepted, its parameters, data types.
    void Connect(const char* type);

    CTestDoc* doc = nullptr;
    CHintRecorder* view = nullptr;
    CUdbh* udbh = nullptr;
    CStandInLink* link = nullptr;
    CPbxFormat* format = nullptr;
};
