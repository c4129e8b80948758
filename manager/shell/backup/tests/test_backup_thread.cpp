// A backup and a restore carried out by the backup thread, driven with the
// messages the link thread posts: the file it writes, its progress, its log, and
// the files it refuses to restore.
#include "BackupFixture.h"
#include "BackupNames.h"
#include "DataTypeInterface.h"
#include "LinkMessages.h"
#include "StoredRecords.h"
#include "TextIds.h"

namespace {

DWORD DwordAt(const Bytes& bytes, size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | ((DWORD)bytes[at + 3] << 24);
}

void PutDword(Bytes& bytes, size_t at, DWORD value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = BYTE(value >> (8 * i));
}

CStringArray& Texts(CStringArray& texts, std::initializer_list<const char*> list) {
    for (const char* text : list)
        texts.Add(text);
    return texts;
}

const std::vector<int> kItems = {5, 6, 7};
const std::vector<int> kStations = {0x101, 0x102};

TEST_F(BackupTest, ASystemBackupWritesTheHeaderOffsetsAndNoStationSection) {
    CString path = Path("x.bup");
    CStringArray info;
    ASSERT_NO_FATAL_FAILURE(RunBackup(path, CDatabaseBackup::BackupSystem, kItems, {}, Texts(info, {"Co", "Au"})));
    EXPECT_TRUE(ExpectNothing());  // no stations asked for
    Bytes file = ReadFile(path);
    const Bytes header = {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 2, 'C', 'o', 2, 'A', 'u'};
    ASSERT_GT(file.size(), 34u);
    EXPECT_EQ(header, Bytes(file.begin(), file.begin() + 18));
    EXPECT_EQ(18u, backup->GetOffsetsPosition());
    EXPECT_EQ(34u, DwordAt(file, 18));              // parameter block start: behind the offsets
    EXPECT_LT(DwordAt(file, 18), DwordAt(file, 22));  // its end
    EXPECT_LT(DwordAt(file, 22), DwordAt(file, 26));  // the system section behind the descriptors
    EXPECT_EQ(0u, DwordAt(file, 30));                 // no station section
    // The work file took the chosen name; a run without refusals leaves no log.
    EXPECT_FALSE(Exists(GetBackupWorkPath(path)));
    EXPECT_FALSE(Exists(GetBackupLogPath(path)));
    CStringArray preview;
    EXPECT_TRUE(backup->ReadFileInfo(path, preview));
    ASSERT_EQ(2, preview.GetSize());
    EXPECT_STREQ("Au", preview[1]);
    EXPECT_EQ(CDatabaseBackup::BackupSystem, backup->GetBackupType());
}

TEST_F(BackupTest, TheProgressOfBothSectionsPassesItsFixedPointsAndStaysBelowTheEnd) {
    CString path = Path("both.bup");
    backup->SetBackupType(CDatabaseBackup::BackupBoth);
    ASSERT_TRUE(backup->StartBackup(path, CStringArray()));
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_START));
    Post(WM_BACKUP_SYSTEM_PARAMS, reinterpret_cast<WPARAM>(NewParams("QS73T5.02.000")));
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_READ_TYPES));
    Post(WM_BACKUP_SECTION_START);
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_READ_SYSTEM));
    EXPECT_TRUE(WaitProgress(34));
    // The system section ends with the link's end notice, not with a last record.
    Post(WM_BACKUP_SECTION_RECORD, 1, reinterpret_cast<LPARAM>(SystemPayload(5)));
    Post(WM_BACKUP_SECTION_END);
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_READ_STATIONS));
    EXPECT_TRUE(WaitProgress(66));
    EXPECT_EQ(CDatabaseBackup::BackupStation, backup->GetBackupType());
    // Far more stations than the estimate is sized for: the progress stays below 100.
    auto* many = new CMsgPbxIStoInterfaceArray;
    for (int i = 0; i < 3000; ++i) {
        std::unique_ptr<CMsgPbxIStoInterfaceArray> station(StationPayload(i));
        many->Add(station->ElementAt(0));
    }
    Post(WM_BACKUP_SECTION_RECORD, 1, reinterpret_cast<LPARAM>(many));
    Post(WM_BACKUP_SECTION_RECORD, 2, reinterpret_cast<LPARAM>(StationPayload(1)));
    EXPECT_TRUE(WaitProgress(99));
    EXPECT_TRUE(ExpectNothing(100));
    Post(WM_BACKUP_SECTION_END);
    EXPECT_TRUE(WaitProgress(100));
    Bytes file = ReadFile(path);
    ASSERT_GT(file.size(), 34u);
    EXPECT_EQ(12u, backup->GetOffsetsPosition());  // no information texts
    EXPECT_LT(DwordAt(file, 20), DwordAt(file, 24));
    EXPECT_EQ(backup->GetStationStart(), DwordAt(file, 24));
}

TEST_F(BackupTest, ASystemBackupsProgressIsFiftyThenOneHundred) {
    backup->SetBackupType(CDatabaseBackup::BackupSystem);
    ASSERT_TRUE(backup->StartBackup(Path("one.bup"), CStringArray()));
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_START));
    Post(WM_BACKUP_SYSTEM_PARAMS, reinterpret_cast<WPARAM>(NewParams("QS73T5.02.000")));
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_READ_TYPES));
    Post(WM_BACKUP_SECTION_START);
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_READ_SYSTEM));
    EXPECT_TRUE(WaitProgress(50));
    Post(WM_BACKUP_SECTION_RECORD, 0, reinterpret_cast<LPARAM>(SystemPayload(5)));
    EXPECT_TRUE(WaitProgress(100));
    // A late end notice of the finished section changes nothing.
    Post(WM_BACKUP_SECTION_END);
    EXPECT_TRUE(ExpectNothing());
    EXPECT_EQ(100, backup->GetProgress());
}

TEST_F(BackupTest, AFailedBackupLeavesTheOlderFileOfThatNameAsItWas) {
    CString path = Path("kept.bup");
    const Bytes older = {'o', 'l', 'd'};
    WriteFile(path, older);
    backup->SetBackupType(CDatabaseBackup::BackupBoth);
    ASSERT_TRUE(backup->StartBackup(path, CStringArray()));
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_START));
    EXPECT_EQ(older, ReadFile(path));  // not emptied at the start
    Post(WM_BACKUP_SYSTEM_PARAMS, reinterpret_cast<WPARAM>(NewParams("QS73T5.02.000")));
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_READ_TYPES));
    Post(WM_BACKUP_FAILED, LINK_BACKUP_TIMEOUT);
    EXPECT_TRUE(WaitProgress(-1));
    EndThread();
    EXPECT_EQ(older, ReadFile(path));
    EXPECT_FALSE(Exists(GetBackupWorkPath(path)));
    EXPECT_FALSE(Exists(GetBackupLogPath(path)));
}

TEST_F(BackupTest, AFileThatCannotBeCreatedIsReportedWithTheSystemsText) {
    backup->SetBackupType(CDatabaseBackup::BackupBoth);
    EXPECT_FALSE(backup->StartBackup(Path("missing\\folder\\x.bup"), CStringArray()));
    EXPECT_EQ(1u, host.shownTexts.size());
    EXPECT_TRUE(ExpectNothing());
}

TEST_F(BackupTest, ARestoreOfBothSectionsSendsEveryRecordInOrder) {
    CString path = Path("both.bup");
    ASSERT_NO_FATAL_FAILURE(RunBackup(path, CDatabaseBackup::BackupBoth, kItems, kStations, CStringArray()));
    NewThread();
    Sent sent = RunRestore(path, 0);
    // The last system record says "more": the stations follow it.
    Sent expected = {{5, 1}, {6, 1}, {7, 1}, {1000 + 0x101, 1}, {1000 + 0x102, 1}};
    EXPECT_EQ(expected, sent);
    EXPECT_TRUE(WaitProgress(100));
    EXPECT_TRUE(host.shown.empty());
    EXPECT_FALSE(Exists(GetBackupLogPath(path)));

    // Only the stations of the same file.
    NewThread();
    Sent stations = RunRestore(path, CDatabaseBackup::BackupStation);
    Sent expectedStations = {{1000 + 0x101, 1}, {1000 + 0x102, 1}};
    EXPECT_EQ(expectedStations, stations);
    // Only the system: its last record keeps its own "last".
    NewThread();
    Sent system = RunRestore(path, CDatabaseBackup::BackupSystem);
    Sent expectedSystem = {{5, 1}, {6, 1}, {7, 0}};
    EXPECT_EQ(expectedSystem, system);
}

TEST_F(BackupTest, AnOlderReleaseSendsItsConversionListBeforeTheFirstRecord) {
    CString path = Path("old.bup");
    backupFirmware = "QS73T5.00.000";
    ASSERT_NO_FATAL_FAILURE(RunBackup(path, CDatabaseBackup::BackupSystem, kItems, {}, CStringArray()));
    NewThread();
    ASSERT_TRUE(backup->StartRestore(path, 0));
    Posted posted;
    ASSERT_TRUE(Expect(WM_LINK_RESTORE_CONVERSION, &posted));
    std::unique_ptr<CByteArray> list(reinterpret_cast<CByteArray*>(posted.wParam));
    ASSERT_EQ(13, list->GetSize());
    EXPECT_EQ(183, list->GetAt(0));
    EXPECT_EQ(198, list->GetAt(12));
    EXPECT_TRUE(ExpectNothing(100));  // the first record waits for the system's answer
    Post(WM_BACKUP_CONVERSION_DONE);
    ASSERT_TRUE(Expect(WM_LINK_RESTORE_SYSTEM_RECORD, &posted));
    EXPECT_EQ(5, TakeFirstItem(posted.lParam));
    // To a system of the same release the first record goes from the start itself.
    host.connected.reset(NewParams("QS73T5.00.000"));
    NewThread();
    ASSERT_TRUE(backup->StartRestore(path, 0));
    ASSERT_TRUE(Expect(WM_LINK_RESTORE_SYSTEM_RECORD, &posted));
    EXPECT_EQ(5, TakeFirstItem(posted.lParam));
}

TEST_F(BackupTest, RefusedItemsAreLoggedAndTheLatestKeptCauseEndsTheRun) {
    CString path = Path("x");
    ASSERT_NO_FATAL_FAILURE(RunBackup(path, CDatabaseBackup::BackupSystem, kItems, {}, CStringArray()));
    struct Case {
        std::vector<DWORD> causes;
        int logState;
        UINT text;
    } cases[] = {
        {{0, 9, 0}, 9, 63141},
        {{0, 0, 0}, 0, 62504},
        {{10, 255, 255}, 10, 63140},
        {{9, 0, 11}, 11, 1841},
    };
    for (const Case& c : cases) {
        NewThread();
        ASSERT_TRUE(backup->StartRestore(path, 0));
        for (size_t i = 0; i < c.causes.size(); ++i) {
            Posted posted;
            ASSERT_TRUE(Expect(WM_LINK_RESTORE_SYSTEM_RECORD, &posted));
            int item = TakeFirstItem(posted.lParam);
            Post(WM_BACKUP_RESTORE_ITEM_FAILED, reinterpret_cast<WPARAM>(new DWORD(item)),
                 reinterpret_cast<LPARAM>(new DWORD(c.causes[i])));
        }
        ASSERT_TRUE(Expect(WM_LINK_LOGOUT));
        EXPECT_TRUE(WaitProgress(100));
        EXPECT_EQ(c.logState, backup->GetLogState());
        EXPECT_EQ(c.text, GetTransferEndTextId(backup->GetLogState()));
    }
    // The log beside "x" is "x.log", emptied by each run: one entry of two lines per
    // item the last run saw refused.
    Bytes log = ReadFile(Path("x.log"));
    std::string text(log.begin(), log.end());
    EXPECT_NE(std::string::npos, text.find("\r\nThe configuration item number 5 could not be exported.\r\nCause: text 62505\r\n\r\n"));
    EXPECT_NE(std::string::npos, text.find("\r\nThe configuration item number 7 could not be exported.\r\nCause: text 62510\r\n\r\n"));
    int entries = 0;
    for (size_t at = text.find("Cause: "); at != std::string::npos; at = text.find("Cause: ", at + 1))
        ++entries;
    EXPECT_EQ(3, entries);
}

TEST_F(BackupTest, AnEmptyRangeLogsOutAtOnceAtOneHundred) {
    CString path = Path("empty.bup");
    // A system section without a record: its range ends where it starts.
    ASSERT_NO_FATAL_FAILURE(RunBackup(path, CDatabaseBackup::BackupBoth, {}, kStations, CStringArray()));
    EXPECT_EQ(backup->GetSystemStart(), backup->GetStationStart());
    NewThread();
    ASSERT_TRUE(backup->StartRestore(path, CDatabaseBackup::BackupSystem));
    ASSERT_TRUE(Expect(WM_LINK_LOGOUT));
    EXPECT_EQ(100, backup->GetProgress());
}

class RefusedFileTest : public BackupTest {
protected:
    // Restoring the file is refused with this text and nothing is sent.
    void ExpectRefused(const Bytes& bytes, UINT text, int chosenType = 0) {
        CString path = Path("refused.bup");
        WriteFile(path, bytes);
        NewThread();
        host.shown.clear();
        EXPECT_FALSE(backup->StartRestore(path, chosenType));
        EXPECT_EQ(std::vector<UINT>{text}, host.shown);
        EXPECT_TRUE(ExpectNothing(100));
        EXPECT_FALSE(Exists(GetBackupLogPath(path)));
    }
};

TEST_F(RefusedFileTest, DamagedTruncatedIncompatibleOrIncompleteFilesWriteNothing) {
    CString path = Path("good.bup");
    CStringArray info;
    ASSERT_NO_FATAL_FAILURE(RunBackup(path, CDatabaseBackup::BackupBoth, kItems, kStations, Texts(info, {"Co"})));
    const Bytes good = ReadFile(path);
    const size_t o = backup->GetOffsetsPosition();
    const DWORD paramsEnd = DwordAt(good, o + 4), system = DwordAt(good, o + 8), station = DwordAt(good, o + 12);
    const size_t length = good.size();
    ASSERT_GT(station, system);

    // Cuts through the header, the parameter block, a system entry and a station entry.
    for (size_t cut : {size_t(3), size_t(15), size_t(30), size_t(paramsEnd - 5), size_t(system + 7), size_t(station + 9),
                       length - 3}) {
        SCOPED_TRACE(cut);
        ExpectRefused(Bytes(good.begin(), good.begin() + cut), IDS_BACKUP_FILE_DAMAGED);
    }
    struct Flip {
        size_t at;
        DWORD value;
    } flips[] = {
        {o + 4, paramsEnd + 1},        // parameter block end moved: the block no longer ends there
        {o + 8, system + 1},           // system section start inside an entry
        {o + 12, station - 2},         // a system entry crosses the station start
        {o + 12, (DWORD)length + 10},  // station section beyond the file
        {o + 8, station + 4},          // system section behind the station section
        {system, 0x7FFFFFFF},           // a record count no file can hold
        {station - 4, 7},               // a continuation that does not exist
        {o, 4},                        // parameter block start not behind the offsets
    };
    for (const Flip& flip : flips) {
        SCOPED_TRACE(flip.at);
        Bytes damaged = good;
        PutDword(damaged, flip.at, flip.value);
        ExpectRefused(damaged, IDS_BACKUP_FILE_DAMAGED);
    }
    // Both section offsets 0: a backup that never ended.
    Bytes unfinished = good;
    PutDword(unfinished, o + 8, 0);
    PutDword(unfinished, o + 12, 0);
    ExpectRefused(unfinished, IDS_BACKUP_FILE_DAMAGED);

    // Version 1 is refused by the header, and by the preview.
    Bytes version1 = good;
    PutDword(version1, 0, 1);
    ExpectRefused(version1, IDS_BACKUP_FILE_INCOMPATIBLE);
    CStringArray preview;
    EXPECT_FALSE(backup->ReadFileInfo(Path("refused.bup"), preview));

    // A system of a newer family.
    host.connected.reset(NewParams("QS73U5.02.000"));
    ExpectRefused(good, IDS_BACKUP_FILE_INCOMPATIBLE);
    host.connected.reset(NewParams("QS73T5.02.000"));

    // A section chosen that the file does not hold.
    Bytes systemOnly = good;
    PutDword(systemOnly, o + 12, 0);
    ExpectRefused(systemOnly, IDS_BACKUP_SECTION_MISSING, CDatabaseBackup::BackupStation);
    ExpectRefused(systemOnly, IDS_BACKUP_SECTION_MISSING, CDatabaseBackup::BackupBoth);
}

TEST_F(BackupTest, ThePreviewOfADamagedFileAnswersFalseWithoutThrowing) {
    const Bytes huge = {3, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    const Bytes manyTexts = {3, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F};
    const Bytes badType = {3, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0};
    const Bytes cut = {3, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 5, 'a'};
    for (const Bytes* bytes : {&huge, &manyTexts, &badType, &cut}) {
        WriteFile(Path("p.bup"), *bytes);
        CStringArray info;
        EXPECT_FALSE(backup->ReadFileInfo(Path("p.bup"), info));
        EXPECT_EQ(0, info.GetSize());
    }
    CStringArray info;
    EXPECT_FALSE(backup->ReadFileInfo(Path("none.bup"), info));
}

}  // namespace
