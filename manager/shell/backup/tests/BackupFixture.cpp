/*
 * Runs a real backup thread against a recorder thread that takes the place of the link, while the
 * test plays the link's answers. What the backup thread posts is caught by the recorder, queued
 * under a lock and taken out on the test's thread by Next, on which Expect, ExpectNothing and
 * RunRestore are built. The recorder has to be ready before the backup thread starts, and it ends
 * after it. RunBackup and RunRestore play whole conversations, answering each request in the order
 * the thread makes it. Record payloads travel as raw pointers in the message parameters, so
 * whoever takes such a message out of the queue has to free its payload.
 */
#include "BackupFixture.h"
#include "DataTypeInterface.h"
#include "LinkMessages.h"
#include "StoredRecords.h"

// AfxBeginThread builds the object from its runtime class, which needs this macro and a
// constructor without parameters.
IMPLEMENT_DYNCREATE(CLinkRecorder, CWinThread)

CLinkRecorder::CLinkRecorder()
    : m_hReady(::CreateEvent(NULL, TRUE, FALSE, NULL)), m_hArrived(::CreateEvent(NULL, FALSE, FALSE, NULL)) {
    ::InitializeCriticalSection(&m_lock);
    // JoinOrReport waits on m_hThread and deletes the object itself. With automatic deletion the
    // object would be gone as soon as the thread ended, and the handle would be read from freed
    // memory.
    m_bAutoDelete = FALSE;
}

// Runs once the thread has ended, so the queue is read without the lock. Records that no test took
// still own their arrays, which are freed here.
CLinkRecorder::~CLinkRecorder() {
    for (const Posted& posted : m_posted)
        if (posted.message == WM_LINK_RESTORE_SYSTEM_RECORD || posted.message == WM_LINK_RESTORE_STATION_RECORD)
            delete reinterpret_cast<CMsgPbxIStoInterfaceArray*>(posted.lParam);
    ::DeleteCriticalSection(&m_lock);
    ::CloseHandle(m_hReady);
    ::CloseHandle(m_hArrived);
}

BOOL CLinkRecorder::InitInstance() {
    // Peeking makes the system create the thread's message queue. Only then is the ready event
    // set, because a post to a thread without a queue fails. The event is a manual one and stays
    // set.
    MSG msg;
    ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
    ::SetEvent(m_hReady);
    return TRUE;
}

BOOL CLinkRecorder::PreTranslateMessage(MSG* pMsg) {
    // Thread messages have no window. The range test relies on the link and backup messages being
    // numbered between these two ends; a new message outside them would not be recorded.
    if (pMsg->hwnd != NULL || pMsg->message < WM_LINK_FIRST || pMsg->message > WM_BACKUP_FAILED)
        return CWinThread::PreTranslateMessage(pMsg);
    ::EnterCriticalSection(&m_lock);
    m_posted.push_back({pMsg->message, pMsg->wParam, pMsg->lParam});
    ::LeaveCriticalSection(&m_lock);
    ::SetEvent(m_hArrived);
    // Tells the framework that the message is dealt with, so it is not dispatched further.
    return TRUE;
}

// Hands out messages in order of arrival, and looks at the queue once even when ms is 0. The
// arrival event resets itself and can merge several arrivals into one signal, so the queue is
// checked before each wait. A message that arrives between the check and the wait leaves the event
// set and is not missed.
bool CLinkRecorder::Next(Posted& posted, DWORD ms) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        ::EnterCriticalSection(&m_lock);
        const bool have = !m_posted.empty();
        if (have) {
            posted = m_posted.front();
            m_posted.pop_front();
        }
        ::LeaveCriticalSection(&m_lock);
        if (have)
            return true;
        // Unsigned subtraction stays right when the tick count wraps. After 300 of 1000 ms the
        // next wait gets the remaining 700.
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= ms)
            return false;
        ::WaitForSingleObject(m_hArrived, ms - elapsed);
    }
}

CString CRecordingHost::GetText(UINT id) {
    // This text keeps its %d, so a test can see a number put into it. Any other id gives a text
    // that names the id, such as text 17.
    if (id == 62682)
        return "The configuration item number %d could not be exported.";
    CString text;
    text.Format("text %u", id);
    return text;
}

namespace {

// Asks a thread to quit and waits for its end. A thread that has not made its message
// queue yet refuses the post, so the post is retried until it lands or the thread ends.
bool QuitAndJoin(CWinThread* thread, DWORD ms) {
    const DWORD start = ::GetTickCount();
    while (!thread->PostThreadMessage(WM_QUIT, 0, 0)) {
        // The short wait is also the pause between two attempts. A thread that has already ended
        // refuses posts for good, so its end has to be noticed here.
        if (::WaitForSingleObject(thread->m_hThread, 10) == WAIT_OBJECT_0)
            return true;
        if (::GetTickCount() - start >= ms)
            return false;
    }
    const DWORD elapsed = ::GetTickCount() - start;
    // The wait gets what is left of the time: 4000 of 10000 ms used leaves 6000. Without the
    // comparison the unsigned difference would wrap to a huge wait.
    return ::WaitForSingleObject(thread->m_hThread, elapsed < ms ? ms - elapsed : 0) == WAIT_OBJECT_0;
}

// A thread that did not end keeps its object: deleting it under the running thread
// would turn a hang into a crash in whatever test runs next.
template <class Thread>
void JoinOrReport(Thread*& thread, const char* what) {
    if (QuitAndJoin(thread, 10000))
        delete thread;
    else
        ADD_FAILURE() << what << " did not end within 10 s";
    // Cleared in both cases, so a second EndThread finds nothing to do, even after a thread that
    // did not end.
    thread = NULL;
}

}  // namespace

void BackupTest::SetUp() {
    char temp[MAX_PATH];
    ::GetTempPathA(sizeof temp, temp);
    // The process id and the test name keep runs side by side out of each other's files.
    folder.Format("%sbackup-test-%lu-%s", temp, ::GetCurrentProcessId(),
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ::CreateDirectoryA(folder, NULL);
    host.connected.reset(NewParams("QS73T5.02.000"));
    link = static_cast<CLinkRecorder*>(AfxBeginThread(RUNTIME_CLASS(CLinkRecorder)));
    // The backup thread may post as soon as it runs, so the recorder's queue must exist before
    // NewThread.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(link->m_hReady, 10000));
    NewThread();
}

void BackupTest::TearDown() {
    // The backup thread goes first, because it posts to the recorder deleted next.
    EndThread();
    if (link != NULL)
        JoinOrReport(link, "the link recorder thread");
    WIN32_FIND_DATAA found;
    HANDLE search = ::FindFirstFileA(folder + "\\*", &found);
    if (search != INVALID_HANDLE_VALUE) {
        // The entries . and .. come up as well; DeleteFile fails on them without harm. Folders
        // inside are not removed.
        do {
            ::DeleteFileA(folder + "\\" + found.cFileName);
        } while (::FindNextFileA(search, &found));
        ::FindClose(search);
    }
    ::RemoveDirectoryA(folder);
}

void BackupTest::NewThread() {
    EndThread();
    // Started suspended, so that ownership, link and host are set before any of the thread's code
    // runs. A test may call this again for a fresh thread, as the old one is ended first.
    backup = static_cast<CDatabaseBackup*>(
        AfxBeginThread(RUNTIME_CLASS(CDatabaseBackup), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    backup->m_bAutoDelete = FALSE;
    backup->SetLinkThread(link);
    backup->SetHost(&host);
    backup->ResumeThread();
}

void BackupTest::EndThread() {
    if (backup == NULL)
        return;
    // Detached before the thread is asked to quit, so the backup object no longer refers to the
    // recorder when that is deleted.
    backup->SetLinkThread(NULL);
    JoinOrReport(backup, "the backup thread");
}

// Returns before the thread has handled the message, so a test has to wait for the effect with
// Expect or WaitProgress.
void BackupTest::Post(UINT message, WPARAM wParam, LPARAM lParam) { backup->PostThreadMessage(message, wParam, lParam); }

::testing::AssertionResult BackupTest::Expect(UINT message, Posted* pPosted, DWORD ms) {
    // Takes the next message whatever it is. A wrong one is used up as well and will not be seen
    // by a later call.
    Posted posted;
    if (!link->Next(posted, ms))
        return ::testing::AssertionFailure() << "nothing posted; expected 0x" << std::hex << message;
    if (posted.message != message)
        return ::testing::AssertionFailure() << "got 0x" << std::hex << posted.message << ", expected 0x" << message;
    // These three requests carry a heap byte in wParam. It is taken here, so a caller that
    // receives the message through pPosted must not take it again.
    const bool heapByte = message == WM_LINK_BACKUP_READ_TYPES || message == WM_LINK_BACKUP_READ_SYSTEM ||
                          message == WM_LINK_BACKUP_READ_STATIONS;
    if (heapByte && TakeLinkHeapByte(posted.wParam) != 0xFF)
        return ::testing::AssertionFailure() << "the request does not ask for everything";
    if (pPosted != NULL)
        *pPosted = posted;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult BackupTest::ExpectNothing(DWORD ms) {
    Posted posted;
    // Success costs the full waiting time, since silence can be told only by waiting it out.
    if (link->Next(posted, ms))
        return ::testing::AssertionFailure() << "posted 0x" << std::hex << posted.message;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult BackupTest::WaitProgress(int value, DWORD ms) {
    const DWORD start = ::GetTickCount();
    // Looks every 5 ms for the exact value. A value that passes between two looks is missed, so
    // this suits values that stay, such as 100 at the end.
    while (backup->GetProgress() != value) {
        if (::GetTickCount() - start > ms)
            return ::testing::AssertionFailure() << "progress " << backup->GetProgress() << ", expected " << value;
        ::Sleep(5);
    }
    return ::testing::AssertionSuccess();
}

// The caller owns the result: SetUp gives it to the host's pointer, RunBackup sends it off with a
// message.
CPbxParams* BackupTest::NewParams(const char* firmware) {
    CPbxParams* params = new CPbxParams;
    params->m_firmwareBuild = firmware;
    lstrcpynA(params->m_systemType, "OrtaviK470", sizeof params->m_systemType);
    return params;
}

namespace {
// Builds one outer element with a row array per item, each holding one cell. Payload(27, 4, 3)
// gives items 27, 28 and 29, all in row 4, with the values 270, 271 and 272.
CMsgPbxIStoInterfaceArray* Payload(int item, LONG row, int items) {
    auto* payload = new CMsgPbxIStoInterfaceArray;
    payload->SetSize(1);
    for (int k = 0; k < items; ++k) {
        CMsgPbxIStoInterfaceRowArray rows;
        rows.m_item = item + k;
        rows.m_rowDataType = 144;
        rows.m_columnDataType = 255;
        rows.m_valueDataType = 4;
        rows.m_storageType = 241;
        COleVariant value;
        V_VT(&value) = VT_I4;
        V_I4(&value) = item * 10 + k;
        CMsgPbxIStoInterfaceRow cell(row, 0, value);
        rows.Add(cell);
        payload->ElementAt(0).Add(rows);
    }
    return payload;
}
}  // namespace

CMsgPbxIStoInterfaceArray* BackupTest::SystemPayload(int item) { return Payload(item, 0, 1); }
// The three items mark a station record: TakeFirstItem tells the two kinds apart by that count, so
// it must stay different from the single item of a system record.
CMsgPbxIStoInterfaceArray* BackupTest::StationPayload(int row) { return Payload(27, row, 3); }

int BackupTest::TakeFirstItem(LPARAM lParam) {
    // Takes over the array and frees it on return, so the lParam must not be used afterwards.
    std::unique_ptr<CMsgPbxIStoInterfaceArray> payload(reinterpret_cast<CMsgPbxIStoInterfaceArray*>(lParam));
    if (payload == NULL || payload->GetSize() == 0 || payload->GetAt(0).GetSize() == 0)
        return -1;
    const CMsgPbxIStoInterfaceRowArray& rows = payload->GetAt(0).GetAt(0);
    // A station record in row 4 gives 1004, a system record its item number. The two stay distinct
    // as long as system items are below 1000; an empty payload gives -1.
    if (payload->GetAt(0).GetSize() == 3)
        return 1000 + rows.GetAt(0).m_row;
    return rows.m_item;
}

void BackupTest::RunBackup(const CString& path, int type, const std::vector<int>& systemItems,
                           const std::vector<int>& stations, const CStringArray& info) {
    // The type is set before the start, because it decides which sections are requested. The steps
    // below follow the thread's requests one by one. A failed ASSERT leaves this function alone,
    // and the calling test runs on.
    backup->SetBackupType(type);
    ASSERT_TRUE(backup->StartBackup(path, info));
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_START));
    Post(WM_BACKUP_SYSTEM_PARAMS, reinterpret_cast<WPARAM>(NewParams(backupFirmware)));
    ASSERT_TRUE(Expect(WM_LINK_BACKUP_READ_TYPES));
    auto* basic = new CBasicDataTypeInterface(10);
    basic->m_valueCount = 2;
    // wParam 1 says that more data types follow, 0 marks the last one.
    Post(WM_BACKUP_DATA_TYPE, 1, reinterpret_cast<LPARAM>(basic));
    Post(WM_BACKUP_DATA_TYPE, 0, reinterpret_cast<LPARAM>(new CAliasDataTypeInterface(225)));
    Post(WM_BACKUP_SECTION_START);
    if (type != CDatabaseBackup::BackupStation) {
        ASSERT_TRUE(Expect(WM_LINK_BACKUP_READ_SYSTEM));
        // The last system record carries 0 and so closes the section: two items are posted with 1
        // and then 0. Without items there is no such record, and the end has to be posted
        // separately.
        for (size_t i = 0; i < systemItems.size(); ++i)
            Post(WM_BACKUP_SECTION_RECORD, i + 1 < systemItems.size() ? 1 : 0,
                 reinterpret_cast<LPARAM>(SystemPayload(systemItems[i])));
        if (systemItems.empty())
            Post(WM_BACKUP_SECTION_END);
    }
    if (type != CDatabaseBackup::BackupSystem) {
        ASSERT_TRUE(Expect(WM_LINK_BACKUP_READ_STATIONS));
        // Station records all carry 1 and a message of its own ends the section, so a backup of
        // both sections goes through both ways of ending one.
        for (int row : stations)
            Post(WM_BACKUP_SECTION_RECORD, 1, reinterpret_cast<LPARAM>(StationPayload(row)));
        Post(WM_BACKUP_SECTION_END);
    }
    ASSERT_TRUE(WaitProgress(100));
}

// Plays the link until the logout and returns what was sent, in order: the number from
// TakeFirstItem together with the wParam of the message. On a failure it returns what it has so
// far.
Sent BackupTest::RunRestore(const CString& path, int chosenType) {
    Sent sent;
    if (!backup->StartRestore(path, chosenType)) {
        ADD_FAILURE() << "restore refused";
        return sent;
    }
    for (;;) {
        Posted posted;
        if (!link->Next(posted, 10000)) {
            ADD_FAILURE() << "the restore stopped";
            return sent;
        }
        if (posted.message == WM_LINK_LOGOUT)
            return sent;
        if (posted.message == WM_LINK_RESTORE_CONVERSION) {
            // The conversion bytes came with the message and are freed here, then the thread gets
            // its answer.
            delete reinterpret_cast<CByteArray*>(posted.wParam);
            Post(WM_BACKUP_CONVERSION_DONE);
            continue;
        }
        if (posted.message != WM_LINK_RESTORE_SYSTEM_RECORD && posted.message != WM_LINK_RESTORE_STATION_RECORD) {
            ADD_FAILURE() << "unexpected message " << posted.message;
            return sent;
        }
        sent.push_back({TakeFirstItem(posted.lParam), (int)posted.wParam});
        // Each record is answered before the loop waits for the next, so the two sides move in
        // step.
        Post(WM_BACKUP_RESTORE_NEXT);
    }
}

CString BackupTest::Path(const char* name) const { return folder + "\\" + name; }

// A missing file and an empty one both give no bytes; Exists tells them apart. Binary mode
// matters, since text mode would change line ends and stop at a 0x1A byte.
Bytes BackupTest::ReadFile(const CString& path) {
    Bytes bytes;
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return bytes;
    // An int, so that a 0xFF byte is not mistaken for EOF.
    int c;
    while ((c = fgetc(file)) != EOF)
        bytes.push_back((BYTE)c);
    fclose(file);
    return bytes;
}

void BackupTest::WriteFile(const CString& path, const Bytes& bytes) {
    FILE* file = fopen(path, "wb");
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}

// True for a folder as well as for a file.
bool BackupTest::Exists(const CString& path) { return ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }
