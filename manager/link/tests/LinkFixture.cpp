#include "LinkFixture.h"
#include "Comm.h"
#include "LinkMessages.h"
#include "ThreadEnd.h"

IMPLEMENT_DYNCREATE(CNoticeSink, CWinThread)

CNoticeSink::CNoticeSink() : m_hReady(::CreateEvent(NULL, TRUE, FALSE, NULL)), m_hArrived(::CreateEvent(NULL, FALSE, FALSE, NULL)) {
    ::InitializeCriticalSection(&m_lock);
    m_bAutoDelete = FALSE;
}

CNoticeSink::~CNoticeSink() {
    ::DeleteCriticalSection(&m_lock);
    ::CloseHandle(m_hReady);
    ::CloseHandle(m_hArrived);
}

BOOL CNoticeSink::InitInstance() {
    MSG msg;
    ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
    ::SetEvent(m_hReady);
    return TRUE;
}

BOOL CNoticeSink::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->hwnd != NULL || pMsg->message < WM_LINK_FIRST || pMsg->message > WM_BACKUP_FAILED)
        return CWinThread::PreTranslateMessage(pMsg);
    ::EnterCriticalSection(&m_lock);
    m_notices.push_back({pMsg->message, pMsg->wParam, pMsg->lParam});
    ::LeaveCriticalSection(&m_lock);
    ::SetEvent(m_hArrived);
    return TRUE;
}

bool CNoticeSink::Next(Notice& notice, DWORD ms) {
    DWORD start = ::GetTickCount();
    for (;;) {
        ::EnterCriticalSection(&m_lock);
        bool have = !m_notices.empty();
        if (have) {
            notice = m_notices.front();
            m_notices.pop_front();
        }
        ::LeaveCriticalSection(&m_lock);
        if (have)
            return true;
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= ms)
            return false;
        ::WaitForSingleObject(m_hArrived, ms - elapsed);
    }
}

void LinkTest::SetUp() {
    peer.reset(new CScriptedPeer);
    ASSERT_NE(0, peer->GetPort());
    AfxGetApp()->WriteProfileString("Brenlo", "Server", "127.0.0.1");
    AfxGetApp()->WriteProfileInt("Brenlo", "Port", peer->GetPort());

    sink = static_cast<CNoticeSink*>(AfxBeginThread(RUNTIME_CLASS(CNoticeSink)));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(sink->m_hReady, 10000));

    link = static_cast<CMsgTransHdl*>(AfxBeginThread(RUNTIME_CLASS(CMsgTransHdl), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    link->m_bAutoDelete = FALSE;
    link->SetUdbh(sink);
    link->SetLinkStateSource([this] { return (int)linkState; });
    link->ResumeThread();
}

void LinkTest::TearDown() {
    if (link != NULL) {
        link->PostThreadMessage(WM_QUIT, 0, 0);
        AwaitThreadEnd(link->m_hThread, 30000);
        delete link;
    }
    for (CNoticeSink* recorder : {sink, backupSink}) {
        if (recorder != NULL) {
            recorder->PostThreadMessage(WM_QUIT, 0, 0);
            AwaitThreadEnd(recorder->m_hThread);
            delete recorder;
        }
    }
    peer.reset();
}

static const char* NoticeName(UINT m) {
    static char text[16];
    wsprintfA(text, "0x%X", m);
    return text;
}

void LinkTest::RegisterBackupThread() {
    backupSink = static_cast<CNoticeSink*>(AfxBeginThread(RUNTIME_CLASS(CNoticeSink)));
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(backupSink->m_hReady, 10000));
    link->SetBackupThread(backupSink);
}

static ::testing::AssertionResult ExpectFrom(CNoticeSink* recorder, UINT message, Notice* pNotice, DWORD ms);

::testing::AssertionResult LinkTest::ExpectNotice(UINT message, Notice* pNotice, DWORD ms) {
    return ExpectFrom(sink, message, pNotice, ms);
}

::testing::AssertionResult LinkTest::ExpectBackupNotice(UINT message, Notice* pNotice, DWORD ms) {
    return ExpectFrom(backupSink, message, pNotice, ms);
}

static ::testing::AssertionResult ExpectFrom(CNoticeSink* sink, UINT message, Notice* pNotice, DWORD ms) {
    Notice notice;
    if (!sink->Next(notice, ms))
        return ::testing::AssertionFailure() << "no notice; expected " << NoticeName(message);
    if (notice.message != message)
        return ::testing::AssertionFailure() << "got " << NoticeName(notice.message) << ", expected " << NoticeName(message);
    if (pNotice != NULL)
        *pNotice = notice;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult LinkTest::ExpectNoNotice(DWORD ms) {
    Notice notice;
    if (sink->Next(notice, ms))
        return ::testing::AssertionFailure() << "unexpected notice " << NoticeName(notice.message);
    return ::testing::AssertionSuccess();
}

void LinkTest::Post(UINT message, WPARAM wParam, LPARAM lParam) { link->PostThreadMessage(message, wParam, lParam); }

void LinkTest::Login(const char* password) {
    Post(WM_LINK_LOGIN, reinterpret_cast<WPARAM>(new CString(password)));
}

void LinkTest::AnswerProbeAndAcceptMain() {
    ASSERT_TRUE(peer->AcceptProbe());
    ASSERT_TRUE(peer->ExpectFrame(PortQuery()));
    peer->SendControl({0x02, 0x3D, 0x00});
    ASSERT_TRUE(peer->AcceptMain());
}

void LinkTest::LoginUpToOpenChannel(const char* password) {
    Login(password);
    ASSERT_NO_FATAL_FAILURE(AnswerProbeAndAcceptMain());
    ASSERT_TRUE(peer->ExpectFrame(OpenChannel()));
}

void LinkTest::LoginAccepted(const char* password) {
    ASSERT_NO_FATAL_FAILURE(LoginUpToOpenChannel(password));
    peer->SendControl({0x00, 0x15});
    Bytes digits;
    for (const char* p = password; *p; ++p)
        digits.push_back((unsigned char)(*p >= '0' && *p <= '9' ? *p - '0' : 0));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(0, digits)));
    peer->SendData(2, {});
    ASSERT_TRUE(ExpectNotice(WM_LINK_LOGIN_ACCEPTED));
}
