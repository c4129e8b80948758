// Seeded mutations of real backup files (written by the chain tests from the
// simulator's store: both sections, the system alone, the stations alone), read as
// the program reads them: the restore dialog's preview (ReadFileInfo, which must
// never throw) and the start of a restore (StartRestore, which reads and checks the
// whole range before the first record goes out), for the file's own type and for
// each chosen type in turn. Each input is taken (the first record, or the conversion
// list, goes to the link, and only that) or refused with the message that says why
// (damaged, incompatible, section missing), never with more than one.
#include <gtest/gtest.h>
#include "Campaign.h"
#include "Corpus.h"
#include "DatabaseBackup.h"
#include "LinkMessages.h"
#include "PbxParams.h"
#include "StoredRecords.h"
#include "TextIds.h"

#include <memory>
#include <vector>

using fuzz::Bytes;
using fuzz::Verdict;

namespace {

class CFuzzHost : public IBackupHost {
public:
    CFuzzHost() : connected(new CPbxParams) {
        connected->m_firmwareBuild = "QS73T5.02.000";  // the simulator's, which the files were read from
        lstrcpynA(connected->m_systemType, "OrtaviK470", sizeof connected->m_systemType);
    }
    const CPbxParams* GetConnectedParams() override { return connected.get(); }
    CString GetText(UINT) override { return CString(); }
    void ShowMessage(UINT id, UINT) override { shown.push_back(id); }
    void ShowText(const CString&, UINT) override { shown.push_back(0); }

    std::unique_ptr<CPbxParams> connected;
    std::vector<UINT> shown;
};

// The calling thread stands in for the link thread: what a restore posts to it lands
// in this thread's own queue.
class CCallingThread : public CWinThread {
public:
    CCallingThread() { m_nThreadID = ::GetCurrentThreadId(); }
};

bool IsRefusalText(UINT id) {
    return id == IDS_BACKUP_FILE_DAMAGED || id == IDS_BACKUP_FILE_INCOMPATIBLE || id == IDS_BACKUP_SECTION_MISSING;
}

class BackupFileFeeder {
public:
    BackupFileFeeder() {
        MSG msg;
        ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);  // this thread's queue
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        m_path.Format("%sbackup-fuzz-%lu.bup", temp, ::GetCurrentProcessId());
    }
    ~BackupFileFeeder() { ::DeleteFileA(m_path); }

    Verdict Feed(const uint8_t* data, size_t size) {
        if (!WriteInput(data, size))
            return Verdict::Refused;
        {
            CDatabaseBackup preview;
            CStringArray info;
            preview.ReadFileInfo(m_path, info);
        }
        CDatabaseBackup run;
        m_host.shown.clear();
        run.SetHost(&m_host);
        run.SetLinkThread(&m_link);
        const int chosen = m_turn++ % 4;
        const bool taken = run.StartRestore(m_path, chosen);
        const int posted = TakePosted();
        if (taken) {
            EXPECT_EQ(1, posted) << "a restore starts with one record or the conversion list";
            EXPECT_TRUE(m_host.shown.empty());
            const int progress = run.GetProgress();
            EXPECT_TRUE(progress >= 0 && progress <= 100) << progress;
            return Verdict::Taken;
        }
        EXPECT_EQ(0, posted) << "a refused restore sends nothing";
        EXPECT_LE(m_host.shown.size(), 1u);
        for (UINT id : m_host.shown)
            EXPECT_TRUE(IsRefusalText(id)) << id;
        return Verdict::Refused;
    }

private:
    bool WriteInput(const uint8_t* data, size_t size) {
        HANDLE file = ::CreateFileA(m_path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        const BOOL ok = ::WriteFile(file, data, (DWORD)size, &written, NULL);
        ::CloseHandle(file);
        return ok && written == size;
    }

    // Takes what the restore posted to the link, freeing the payloads.
    int TakePosted() {
        int count = 0;
        MSG msg;
        while (::PeekMessage(&msg, (HWND)-1, 0, 0, PM_REMOVE)) {
            ++count;
            if (msg.message == WM_LINK_RESTORE_SYSTEM_RECORD || msg.message == WM_LINK_RESTORE_STATION_RECORD)
                delete reinterpret_cast<CMsgPbxIStoInterfaceArray*>(msg.lParam);
            else if (msg.message == WM_LINK_RESTORE_CONVERSION)
                delete reinterpret_cast<CByteArray*>(msg.wParam);
        }
        return count;
    }

    CString m_path;
    CFuzzHost m_host;
    CCallingThread m_link;
    unsigned m_turn = 0;
};

}  // namespace

TEST(FuzzBackupFile, RecordedBackupsThroughThePreviewAndTheRestoreStart) {
    std::vector<Bytes> corpus = fuzz::LoadCorpus(fuzz::CorpusFolder(), "bup");
    ASSERT_GE(corpus.size(), 3u) << "no recorded backup files in " << fuzz::CorpusFolder();
    BackupFileFeeder feeder;
    auto feed = [&](const uint8_t* d, size_t n) { return feeder.Feed(d, n); };
    // Every file as recorded restores as its own type; the chosen types that follow
    // are taken, or refused as missing a section.
    for (const Bytes& recorded : corpus)
        for (int turn = 0; turn < 4; ++turn) {
            const Verdict verdict = fuzz::FeedOne("backup files", recorded, feed);
            if (turn == 0)
                EXPECT_EQ(Verdict::Taken, verdict);
        }
    fuzz::Budget budget = fuzz::BudgetFromEnvironment(61, 800);
    // The low halves of the header's version, type and text count, the first text's
    // length, and the four offsets behind the header of the recorded files.
    std::vector<fuzz::Field> fields = {{0, 2, false, 3},   {4, 2, false, 3},    {8, 2, false, 0xFFFF},
                                       {12, 1, false, 255}, {18, 2, false, 0xFFFF}, {22, 2, false, 0xFFFF},
                                       {26, 2, false, 0xFFFF}, {30, 2, false, 0xFFFF}};
    fuzz::Mutator mutator(budget.seed, corpus, fields);
    mutator.SetMaxInput(1 << 17);  // a whole backup of the demonstration store is some 47 kB
    fuzz::Result r = fuzz::RunCampaign("backup files", mutator, budget, feed);
    EXPECT_GT(r.taken, 0u);
    EXPECT_GT(r.refused, 0u);
}
