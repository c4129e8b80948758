// Seeded mutations of the telephone system's answers (recorded by the simulator
// during log-ins, whole reads, edits and refusals) against the manager's link as it
// takes them apart: system parameters, data types, item rows and cells, item
// errors, write results, log-in and log-out answers, in normal and in backup mode.
// Before each answer the link is put into the state that asks for it (the request
// is built but goes nowhere: no connection), so that the answer meets the handler
// that reads it. Each answer lies in a block that ends right before an inaccessible
// page; what the link reports goes to this thread and is freed as its receiver
// would. A refusal must be reported as the link reports refusals: a time-out notice
// with the cause "answer refused" (or a failed backup step).
#include <gtest/gtest.h>
#include "Campaign.h"
#include "Comm.h"
#include "Corpus.h"
#include "DataCodes.h"
#include "DataTypeInterface.h"
#include "ImportExportRows.h"
#include "LinkFrame.h"
#include "LinkMessages.h"
#include "MsgTransHdl.h"
#include "PbxDataTypeSet.h"
#include "PbxParams.h"
#include "StoredRecords.h"

using fuzz::Bytes;
using fuzz::Verdict;

namespace {

// The link with its request handlers in reach of the test.
class CFuzzedLink : public CMsgTransHdl {
public:
    using CMsgTransHdl::OnAbort;
    using CMsgTransHdl::OnBackupReadStations;
    using CMsgTransHdl::OnBackupReadSystem;
    using CMsgTransHdl::OnBackupReadTypes;
    using CMsgTransHdl::OnBackupStart;
    using CMsgTransHdl::OnLogin;
    using CMsgTransHdl::OnLogout;
    using CMsgTransHdl::OnReadCells;
    using CMsgTransHdl::OnReadFactoryValues;
    using CMsgTransHdl::OnReadItems;
    using CMsgTransHdl::OnReadParams;
    using CMsgTransHdl::OnReadTypes;
    using CMsgTransHdl::Reset;
};

// Stands for the cache and the backup thread: their notices come to this thread.
class CThisThread : public CWinThread {
public:
    CThisThread() { m_nThreadID = ::GetCurrentThreadId(); }
};

struct Notices {
    int refusals = 0;   // answers the link refused
    int delivered = 0;  // anything else it reported
};

// Takes the link's notices off this thread's queue and frees their payloads as
// their receivers do (LinkMessages.h names each owner).
Notices DrainNotices()
{
    Notices n;
    MSG m;
    while (::PeekMessage(&m, NULL, WM_LINK_FIRST, WM_BACKUP_FAILED, PM_REMOVE)) {
        switch (m.message) {
        case WM_LINK_TIMEOUT:
            (m.wParam == LINK_TIMEOUT_ANSWER_REFUSED ? n.refusals : n.delivered)++;
            continue;
        case WM_BACKUP_FAILED:
            ++n.refusals;
            continue;
        case WM_LINK_LOGIN_REFUSED:
            TakeLinkHeapByte(m.wParam);
            TakeLinkHeapByte(m.lParam);
            break;
        case WM_LINK_LOGOUT_REFUSED:
        case WM_LINK_CALL_REFUSED:
        case WM_LINK_RELEASE_REFUSED:
            TakeLinkHeapWord(m.wParam);
            break;
        case WM_LINK_ITEM_ERROR:
        case WM_LINK_ITEM_ERROR_EX:
        case WM_LINK_ITEM_REJECTED:
        case WM_BACKUP_RESTORE_ITEM_FAILED:
            TakeLinkHeapWord(m.wParam);
            TakeLinkHeapWord(m.lParam);
            break;
        case WM_LINK_SYSTEM_PARAMS:
        case WM_BACKUP_SYSTEM_PARAMS:
            delete reinterpret_cast<CPbxParams*>(m.wParam);
            break;
        case WM_LINK_DATA_TYPE:
            delete reinterpret_cast<CPbxDataTypeSet*>(m.wParam);
            break;
        case WM_LINK_ITEM_DATA:
        case WM_LINK_ITEM_DATA_EX:
            delete reinterpret_cast<CMsgPbxIUsrIImport*>(m.wParam);
            break;
        case WM_LINK_ITEM_VALUE:
            TakeLinkHeapWord(m.wParam);
            delete reinterpret_cast<CMsgUsrIPbxIImportExRow*>(m.lParam);
            break;
        case WM_BACKUP_SECTION_RECORD:
            delete reinterpret_cast<CMsgPbxIStoInterfaceArray*>(m.lParam);
            break;
        case WM_BACKUP_DATA_TYPE:
            delete reinterpret_cast<CDataTypeInterface*>(m.lParam);
            break;
        default:
            break;  // plain values
        }
        ++n.delivered;
    }
    return n;
}

class AnswerFeeder {
public:
    explicit AnswerFeeder(const std::vector<Bytes>& corpus)
    {
        // A log-in answer makes the link connect; finding no server it would start the
        // real one from the folder the server recorded. This key names none.
        CComm::SetServerSettingsKey("Software\\OrtaviK470Tests\\FuzzLinkAnswers\\NoServer");
        link.SetUdbh(&cache);
        link.SetBackupThread(&backup);
        for (const Bytes& answer : corpus) {
            if (answer.size() > 4 && Code(answer.data(), answer.size()) == DC_PARAMS)
                recordedParams = answer;
        }
    }
    ~AnswerFeeder()
    {
        link.Reset();
        DrainNotices();
    }

    // One answer: the link is first made to ask for it, in backup mode when asked.
    Verdict Feed(const uint8_t* answer, size_t size, bool backupMode)
    {
        Ask(size >= 2 ? Code(answer, size) : -1, size > 4 ? answer[4] : 0, backupMode);
        DrainNotices();
        link.GetMsgTraffic().TakeDataMessage(answer, int(size));
        Notices n = DrainNotices();
        // The next exchange starts afresh, as after a time-out or the end of a read.
        link.OnAbort(0, 0);
        link.Reset();
        DrainNotices();
        return n.refusals > 0 ? Verdict::Refused : Verdict::Taken;
    }

private:
    static int Code(const uint8_t* m, size_t) { return m[0] << 8 | m[1]; }

    void Ask(int code, BYTE item, bool backupMode)
    {
        switch (code) {
        case DC_LOGIN_ACCEPTED:
        case DC_LOGIN_REFUSED:
        case DC_LOGGED_OUT:
        case DC_LOGOUT_REFUSED:
            // Not asked for: a log-in or log-out makes the link open a connection to a
            // server, which a test of the answers' parsing must not depend on or start.
            break;
        case DC_PARAMS:
        case DC_PARAMS_EX:
            if (backupMode)
                link.OnBackupStart(0, 0);
            else
                link.OnReadParams(0, 0);
            // The extension is asked for after the fixed part has come.
            if (code == DC_PARAMS_EX && !recordedParams.empty())
                link.GetMsgTraffic().TakeDataMessage(recordedParams.data(), int(recordedParams.size()));
            break;
        case DC_DATA_TYPE:
        case DC_DATA_TYPE_EX:
        case DC_TYPES_END:
        case DC_TYPES_END_EX:
            if (backupMode)
                link.OnBackupReadTypes(0, 0);
            else
                link.OnReadTypes(0, 0);
            break;
        case DC_ITEM_ROWS:
        case DC_ITEM_ROWS_EX:
        case DC_ITEM_ERROR:
        case DC_ITEM_ERROR_EX:
        case DC_ITEMS_END:
            if (backupMode) {
                link.OnBackupReadSystem(0, 0);
            } else {
                CMsgUsrIPbxIImportRowArray* request = new CMsgUsrIPbxIImportRowArray;
                request->AddId(item);
                if (code == DC_ITEM_ROWS_EX || code == DC_ITEM_ERROR_EX)
                    link.OnReadFactoryValues(reinterpret_cast<WPARAM>(request), 0);
                else
                    link.OnReadItems(reinterpret_cast<WPARAM>(request), 0);
            }
            break;
        case DC_STATION_ROWS:
        case DC_STATION_ROWS_END:
            if (backupMode) {
                link.OnBackupReadStations(0, 0);
            } else {
                CMsgUsrIPbxIImportExArray* cells = new CMsgUsrIPbxIImportExArray;
                CMsgUsrIPbxIImportExRow cell(0, 0, item);
                cells->Add(cell);
                link.OnReadCells(reinterpret_cast<WPARAM>(cells), 0);
            }
            break;
        default:
            break;  // write results and unknown codes meet the link as it stands
        }
    }

    CFuzzedLink link;
    CThisThread cache, backup;
    Bytes recordedParams;
};

}  // namespace

TEST(FuzzLinkAnswers, SystemAnswersInNormalAndBackupMode)
{
    std::vector<Bytes> corpus = fuzz::LoadCorpus(fuzz::CorpusFolder(), "answers");
    ASSERT_FALSE(corpus.empty()) << "no recorded answers in " << fuzz::CorpusFolder();
    AnswerFeeder feeder(corpus);
    uint64_t count = 0;
    auto feed = [&](const uint8_t* d, size_t n) { return feeder.Feed(d, n, ++count % 3 == 0); };

    // Every answer as recorded is taken, in either mode.
    for (const Bytes& recorded : corpus) {
        for (bool backupMode : {false, true})
            EXPECT_EQ(fuzz::FeedOne("link answers", recorded,
                                    [&](const uint8_t* d, size_t n) { return feeder.Feed(d, n, backupMode); }),
                      Verdict::Taken)
                << (backupMode ? "backup " : "") << fuzz::ToHex(recorded);
    }
    fuzz::Budget budget = fuzz::BudgetFromEnvironment(31, 1500);
    // The data-message header: code (big-endian) and length; the first data bytes
    // hold the counts and lengths of most answers (descriptor length, value count,
    // row and cell counts).
    fuzz::Mutator mutator(budget.seed, corpus,
                          {{0, 2, true, DC_CONVERT_DONE_EX}, {2, 2, true, LINK_MAX_DATA_BYTES}, {5, 1, false, 0xFF},
                           {6, 1, false, 0xFF}, {8, 1, false, 0xFF}, {10, 1, false, 0xFF}, {11, 1, false, 0xFF}});
    fuzz::Result r = fuzz::RunCampaign("link answers", mutator, budget, feed);
    EXPECT_GT(r.taken, 0u);
    EXPECT_GT(r.refused, 0u);
    // Usable afterwards: the answers as recorded are taken again.
    for (const Bytes& recorded : corpus)
        EXPECT_EQ(feeder.Feed(recorded.data(), recorded.size(), false), Verdict::Taken) << fuzz::ToHex(recorded);
}
