// A backup and a restore over the whole serial chain: the backup thread
// (CDatabaseBackup) run headless as the main frame's commands run it, the real link
// thread bound to a cache, Brenlo, SL_DRV and the telephone-system simulator. The
// simulator's store is the reference: a backup file holds what it holds, a restore
// makes it hold that again, and a file that is cut or damaged is refused before
// anything reaches the system.
#include <gtest/gtest.h>
#include <shlwapi.h>

#include "BackupContents.h"
#include "ChainHarness.h"
#include "Comm.h"
#include "CoreLink.h"
#include "CoreSession.h"
#include "DatabaseBackup.h"
#include "DumpTable.h"
#include "KnownDifferences.h"
#include "MsgTransHdl.h"
#include "StoredRecords.h"
#include "TextIds.h"
#include "ThreadEnd.h"
#include "ValueText.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class CChainBackupApp : public CWinApp {
public:
    CChainBackupApp() : CWinApp("TavrelChainBackupTest") {}
};
CChainBackupApp theApp;

const char kPassword[] = "24680";
const DWORD kRunLimitMs = 180000;  // a whole backup or restore at 57600 baud takes seconds

// What the backup thread needs of the application: the connected system's
// parameters from the session's log-in, texts by id, and the messages it shows.
class CChainHost : public IBackupHost {
public:
    explicit CChainHost(CoreSession*& session) : m_session(session) {}
    const CPbxParams* GetConnectedParams() override { return m_session ? m_session->Format().GetParams() : NULL; }
    CString GetText(UINT id) override {
        CString text;
        text.Format("text %u", id);
        return text;
    }
    void ShowMessage(UINT id, UINT) override { shown.push_back(id); }
    void ShowText(const CString& text, UINT) override { shown.push_back(0); }

    std::vector<UINT> shown;

private:
    CoreSession*& m_session;
};

std::vector<BYTE> ReadBytes(const CString& path) {
    std::ifstream in((const char*)path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const CString& path, const std::vector<BYTE>& bytes) {
    std::ofstream out((const char*)path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

void PutDword(std::vector<BYTE>& bytes, size_t at, DWORD value) {
    for (int k = 0; k < 4; ++k)
        bytes.at(at + k) = BYTE(value >> (8 * k));
}

// With BACKUP_RECORD naming a file (a Windows path), each complete backup is appended
// to it as a line "bup HEX": the corpus of the backup file's mutation campaign
// (tools/fuzz).
void RecordBackup(const CString& path) {
    const char* record = std::getenv("BACKUP_RECORD");
    if (record == NULL || *record == 0)
        return;
    static const char digits[] = "0123456789ABCDEF";
    std::string line = "bup ";
    for (BYTE b : ReadBytes(path)) {
        line += digits[b >> 4];
        line += digits[b & 15];
    }
    std::ofstream(record, std::ios::app) << line << '\n';
}

class ChainBackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ::GetTempPathA(sizeof temp, temp);
        m_folder.Format("%schain-backup-%lu", temp, ::GetCurrentProcessId());
        ::CreateDirectoryA(m_folder, NULL);

        ChainOptions options;
        options.password = kPassword;
        std::string error;
        ASSERT_TRUE(m_chain.Start(options, error)) << error;
        theApp.WriteProfileString("Brenlo", "Server", "127.0.0.1");
        theApp.WriteProfileInt("Brenlo", "Port", m_chain.SocketPort());
        m_link.reset(new CoreLink(false, 0));
        m_session = new CoreSession(stdout, 60000);
        ASSERT_TRUE(m_link->Thread() && m_session->Start(m_link->Thread(), false));
        m_link->Bind(m_session->Cache());
        ASSERT_TRUE(m_session->LogIn(kPassword));
    }

    void TearDown() override {
        if (m_session != NULL)
            m_session->Stop();
        delete m_session;
        m_session = NULL;
        m_link.reset();
        m_chain.KillServer();
        m_chain.Stop();
        WIN32_FIND_DATAA found;
        HANDLE search = ::FindFirstFileA(m_folder + "\\*", &found);
        if (search != INVALID_HANDLE_VALUE) {
            do
                ::DeleteFileA(m_folder + "\\" + found.cFileName);
            while (::FindNextFileA(search, &found));
            ::FindClose(search);
        }
        ::RemoveDirectoryA(m_folder);
    }

    CMsgTransHdl* Link() const { return static_cast<CMsgTransHdl*>(m_link->Thread()); }

    // A backup thread started and joined to the link, as the starter does.
    CDatabaseBackup* NewRun() {
        auto* run = static_cast<CDatabaseBackup*>(
            AfxBeginThread(RUNTIME_CLASS(CDatabaseBackup), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
        run->m_bAutoDelete = FALSE;
        run->ResumeThread();
        // The link's answers need the thread's queue.
        for (int tries = 0; !::PostThreadMessage(run->m_nThreadID, WM_NULL, 0, 0) && tries < 500; ++tries)
            ::Sleep(10);
        Link()->SetBackupThread(run);
        run->SetLinkThread(Link());
        run->SetHost(&m_host);
        return run;
    }

    // The starter's end of a run: the threads parted, the thread ended.
    void EndRun(CDatabaseBackup* run) {
        Link()->SetBackupThread(NULL);
        run->SetLinkThread(NULL);
        run->PostThreadMessage(WM_QUIT, 0, 0);
        AwaitThreadEnd(run->m_hThread, 15000);
        delete run;
    }

    // Polls the progress as the transfer dialog does, until done (100) or failed (-1).
    int AwaitEnd(CDatabaseBackup* run) {
        const DWORD start = ::GetTickCount();
        int progress = run->GetProgress();
        while (progress != 100 && progress != -1 && ::GetTickCount() - start < kRunLimitMs) {
            ::Sleep(100);
            progress = run->GetProgress();
        }
        return progress;
    }

    struct BackupResult {
        int progress = 0;
        DWORD systemStart = 0, stationStart = 0, offsetsAt = 0;
    };

    BackupResult Backup(const CString& path, int type = CDatabaseBackup::BackupBoth) {
        BackupResult result;
        CDatabaseBackup* run = NewRun();
        run->SetBackupType(type);
        CStringArray info;
        info.Add("chain");
        if (run->StartBackup(path, info)) {
            result.progress = AwaitEnd(run);
            result.systemStart = run->GetSystemStart();
            result.stationStart = run->GetStationStart();
            result.offsetsAt = run->GetOffsetsPosition();
            if (result.progress == 100)
                RecordBackup(path);
        }
        EndRun(run);
        return result;
    }

    // A restore of the file's own sections: its final progress, or 0 when refused at
    // the start. A restore that ran logs out; the session is logged in again.
    int Restore(const CString& path) {
        CDatabaseBackup* run = NewRun();
        int progress = 0;
        if (run->StartRestore(path, CDatabaseBackup::BackupNone)) {
            progress = AwaitEnd(run);
            EXPECT_TRUE(m_session->AwaitLogOut()) << "the restore logs out after its last record";
        }
        EndRun(run);
        if (progress == 100)
            EXPECT_TRUE(m_session->LogIn(kPassword));
        return progress;
    }

    std::string Store() {
        const std::string text = SimulatorStoreText(m_chain);
        EXPECT_FALSE(text.empty()) << "the simulator wrote its store";
        return text;
    }

    void Set(const std::string& cell) {
        const std::string answer = m_chain.Simulator().Command("set " + cell);
        ASSERT_EQ("OK set", answer) << cell;
    }

    long long Written() { return m_chain.Simulator().Stat("pbx_written"); }

    CString Path(const char* name) const { return m_folder + "\\" + name; }

    ChainHarness m_chain;
    std::unique_ptr<CoreLink> m_link;
    CoreSession* m_session = NULL;
    CChainHost m_host{m_session};
    CString m_folder;
};

// A backup of both sections holds every item of the store, and exactly the store's
// stations, which a doubled section end once cut off; a restore of it after changes
// to items and stations makes the store what it was again.
TEST_F(ChainBackupTest, ABackupOfBothSectionsHoldsTheStoreAndItsRestoreMakesTheStoreEqualAgain) {
    const CString path = Path("whole.bup");
    const BackupResult backup = Backup(path);
    ASSERT_EQ(100, backup.progress) << "the backup of both sections completes";
    ASSERT_NE(0u, backup.systemStart);
    ASSERT_NE(0u, backup.stationStart) << "the station section was written";
    EXPECT_FALSE(::PathFileExistsA(path + ".part")) << "the part took the chosen name";
    DWORD systemStart = 0, stationStart = 0;
    ASSERT_TRUE(ReadBackupOffsets(path, systemStart, stationStart));
    EXPECT_EQ(backup.systemStart, systemStart) << "the header names the sections where they are";
    EXPECT_EQ(backup.stationStart, stationStart);

    const std::string original = Store();
    const BackupContents file = ReadBackup(path, backup.systemStart, backup.stationStart);
    std::set<int> storeItems;
    for (const std::string& line : StoreLines(original, "item "))
        storeItems.insert(std::atoi(line.c_str() + 5));
    std::set<int> fileItems;
    for (int item : file.items)
        if (item < 200)
            fileItems.insert(item);
    EXPECT_EQ(storeItems, fileItems) << "every item of the store is in the system section";
    // Every cell as the store holds it, but for the cells the wire carries in another
    // form than the data set holds them (the end-to-end read's known differences).
    std::vector<std::string> storeCells = StoreLines(original, "cell ");
    int explained = 0;
    for (const CellDifference& difference : Compare(DumpTable(storeCells), DumpTable(file.cells))) {
        if (ExplainDifference(difference))
            ++explained;
        else
            ADD_FAILURE() << difference.Text();
    }
    std::printf("system section: %u cells, %d in the wire's known forms\n", (unsigned)file.cells.size(), explained);
    EXPECT_EQ(StoreLines(original, "station "), file.stations) << "the station section is the store's stations";
    EXPECT_GE(file.stationContinuations, 1) << "the stations came in more than one answer";
    EXPECT_EQ(0, Written()) << "a backup writes nothing";

    // The store as a restore of this file leaves it (values pass through the wire's
    // forms once), then changes of an item of each kind and of two stations.
    ASSERT_EQ(100, Restore(path));
    const std::string restored = Store();
    const long long writtenByRestore = Written();
    EXPECT_GT(writtenByRestore, (long long)file.cells.size() / 2) << "the restore wrote the items and stations";
    EXPECT_EQ(StoreLines(original, "station "), StoreLines(restored, "station "));

    ASSERT_NO_FATAL_FAILURE(Set("7 0 0 text \"Changed\""));
    ASSERT_NO_FATAL_FAILURE(Set("131 0 0 number 99"));
    ASSERT_NO_FATAL_FAILURE(Set("200 2 0 text \"9999\""));
    ASSERT_NO_FATAL_FAILURE(Set("202 4 0 text \"Nobody\""));
    ASSERT_NE(restored, Store());
    ASSERT_EQ(100, Restore(path));
    EXPECT_EQ(restored, Store()) << "the restore made the store what the backup held";
    EXPECT_EQ(2 * writtenByRestore, Written()) << "the second restore wrote as much as the first";
    EXPECT_TRUE(m_host.shown.empty()) << "no run showed a message";
}

// A backup of one section holds that section alone, and its restore writes it alone:
// the system's items, or the stations.
TEST_F(ChainBackupTest, EachSectionAloneIsBackedUpAndRestored) {
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"system", CDatabaseBackup::BackupSystem}, {"stations", CDatabaseBackup::BackupStation}};
    long long before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CString path = Path(c.name) + ".bup";
        const BackupResult backup = Backup(path, c.type);
        ASSERT_EQ(100, backup.progress);
        const bool system = c.type == CDatabaseBackup::BackupSystem;
        EXPECT_EQ(system, backup.systemStart != 0);
        EXPECT_EQ(!system, backup.stationStart != 0);
        const BackupContents file = ReadBackup(path, backup.systemStart, backup.stationStart);
        ASSERT_EQ(100, Restore(path));
        const long long written = Written() - before;
        before = Written();
        if (system) {
            EXPECT_TRUE(file.stations.empty());
            EXPECT_GT(written, 0);
        } else {
            EXPECT_TRUE(file.cells.empty());
            EXPECT_EQ((long long)file.stations.size(), written) << "each station cell written once";
        }
    }
}

// A file cut short or damaged is refused with a message before the first record,
// and the system counts no write.
TEST_F(ChainBackupTest, ACutOrDamagedBackupIsRefusedWithAMessageAndWritesNothing) {
    const CString path = Path("good.bup");
    const BackupResult backup = Backup(path);
    ASSERT_EQ(100, backup.progress);
    const std::vector<BYTE> good = ReadBytes(path);
    ASSERT_GT(good.size(), (size_t)backup.stationStart);
    const size_t offsets = backup.offsetsAt;  // parameter start, end, system start, station start

    struct Case {
        const char* what;
        UINT message;
        std::function<void(std::vector<BYTE>&)> damage;
    } cases[] = {
        {"cut in the last station entry", IDS_BACKUP_FILE_DAMAGED, [](std::vector<BYTE>& b) { b.resize(b.size() - 3); }},
        {"cut in the system section", IDS_BACKUP_FILE_DAMAGED,
         [&](std::vector<BYTE>& b) { b.resize((backup.systemStart + backup.stationStart) / 2); }},
        {"cut inside the offsets", IDS_BACKUP_FILE_DAMAGED, [&](std::vector<BYTE>& b) { b.resize(offsets + 6); }},
        {"version 1", IDS_BACKUP_FILE_INCOMPATIBLE, [](std::vector<BYTE>& b) { PutDword(b, 0, 1); }},
        {"station start past the end", IDS_BACKUP_FILE_DAMAGED,
         [&](std::vector<BYTE>& b) { PutDword(b, offsets + 12, (DWORD)b.size() + 10); }},
        {"station start inside an entry", IDS_BACKUP_FILE_DAMAGED,
         [&](std::vector<BYTE>& b) { PutDword(b, offsets + 12, backup.stationStart - 5); }},
        {"a record count beyond the file", IDS_BACKUP_FILE_DAMAGED,
         [&](std::vector<BYTE>& b) { PutDword(b, backup.systemStart, 0x7FFFFFFF); }},
        {"a continuation that is none", IDS_BACKUP_FILE_DAMAGED, [](std::vector<BYTE>& b) { PutDword(b, b.size() - 4, 9); }},
        {"no section", IDS_BACKUP_FILE_DAMAGED, [&](std::vector<BYTE>& b) {
             PutDword(b, offsets + 8, 0);
             PutDword(b, offsets + 12, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        const CString damaged = Path("damaged.bup");
        WriteBytes(damaged, bytes);
        m_host.shown.clear();
        EXPECT_EQ(0, Restore(damaged)) << "refused at the start";
        EXPECT_EQ(std::vector<UINT>{c.message}, m_host.shown) << "the refusal says why";
    }
    EXPECT_EQ(0, Written()) << "no refused restore wrote anything";
    // The session is still logged in and the file itself restores.
    EXPECT_EQ(100, Restore(path));
    EXPECT_GT(Written(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    AfxSocketInit();
    char key[64];
    wsprintfA(key, "TavrelChainBackupTests-%lu", ::GetCurrentProcessId());
    theApp.SetRegistryKey(key);
    // The link must never start a server of its own: this key names no program folder.
    char serverKey[128];
    wsprintfA(serverKey, "Software\\%s\\Server", key);
    CComm::SetServerSettingsKey(serverKey);
    const int result = RUN_ALL_TESTS();
    char path[128];
    wsprintfA(path, "Software\\%s", key);
    ::SHDeleteKeyA(HKEY_CURRENT_USER, path);
    return result;
}
