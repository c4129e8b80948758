/*
 * Runs the real screens in one thread over a cache filled by hand, with steps that act as the
 * user. SetUp joins link, cache and document; a test stores cells, opens a form or dialog and
 * reads the cells back. RunModal and DriveModal put their steps in globals, and a timer runs one
 * per tick on the active window, so a message box takes its turn like a dialog. Pump stands in for
 * the application's message loop wherever no modal loop is running, and also delivers the cache's
 * notices.
 */
#include "ScreenWindowFixture.h"
#include "LinkMessages.h"
#include "PbxTextSource.h"
#include "StdEntryFormView.h"
#include "UdbhMessages.h"
#include <commctrl.h>

CScreenTestApp theScreenTestApp;

CScreenTestApp::CScreenTestApp() : m_texts(new CScreenTestLdbh) { UseLanguage(m_texts, true); }

namespace {
const CTI_CFG_DATA_TYPE kTextType = 243;

// The model's texts from the application's language object, as the program gives them.
class CAppTextSource : public IPbxTextSource {
public:
    BOOL GetString(CString& text, UINT id) override { return theScreenTestApp.Texts().GetString(text, id); }
};
CAppTextSource g_texts;
// Shared with the timer callback through globals, because a Windows timer procedure has no
// parameter for an object. Only one modal run can therefore be under way at a time.
std::vector<ScreenWindowFixture::Step> g_steps;
size_t g_next = 0;
// The window in front before the modal window opened: no step runs on it.
HWND g_before = NULL;

// One step per tick, on the window in front (the dialog, or a message box over it).
void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_next >= g_steps.size())
        return;
    // The active window of this thread. A tick with none, or with the window that was there
    // before, uses up no step, so the steps wait until the modal window appears.
    HWND front = ::GetActiveWindow();
    if (front == NULL || front == g_before)
        return;
    // The step is copied and the index moved on before the call: a step may run a message loop in
    // which the timer fires again, and that tick must find the next step, not this one.
    ScreenWindowFixture::Step step = g_steps[g_next++];
    step(front);
}
}  // namespace

void ScreenWindowFixture::SetUp()
{
    // Looking for a message makes Windows create the thread's message queue, without which
    // messages posted to the thread would fail.
    MSG msg;
    ::PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
    Texts().shown.clear();
    Texts().questionAnswer = IDYES;
    PbxSetTextSource(&g_texts);
    // Both objects take the test's own thread id, so what is posted to them arrives in the queue
    // that Pump empties.
    m_link.m_nThreadID = ::GetCurrentThreadId();
    m_udbh.m_nThreadID = ::GetCurrentThreadId();
    // Members of the fixture must not delete themselves; the document below is kept from it too,
    // because TearDown deletes it.
    m_udbh.m_bAutoDelete = FALSE;
    m_format.Init(&m_udbh);
    ASSERT_TRUE(m_udbh.Init(&m_link, &theScreenTestApp, &m_format));
    CPbxDataTypeSet* types = m_format.GetDataTypeSet();
    types->AddPrimitiveType(242, 242);
    types->AddPrimitiveType(kTextType, kTextType);
    types->BuildItemTypes(nullptr);
    m_udbh.OnLoginAccepted(0, 0);
    m_doc = new CTavrelDoc;
    m_doc->m_bAutoDelete = FALSE;
    m_doc->UseCache(&m_udbh, &m_format);
    theScreenTestApp.UseDocument(m_doc);
}

void ScreenWindowFixture::TearDown()
{
    // Notices still queued are handled while the document exists; then the application lets go of
    // it before it is deleted.
    Pump(30);
    theScreenTestApp.UseDocument(nullptr);
    delete m_doc;
    m_link.m_nThreadID = 0;
    m_udbh.m_nThreadID = 0;
    PbxSetTextSource(nullptr);
}

void ScreenWindowFixture::StoreTexts(CTI_CFG_ID item, const std::vector<TextCell>& cells)
{
    CMsgPbxIUsrIImport import;
    CMsgPbxIUsrIImportRowArray rows;
    rows.m_item = item;
    rows.m_rowDataType = 10;
    rows.m_columnDataType = 10;
    rows.m_valueDataType = kTextType;
    for (const TextCell& cell : cells) {
        CMsgPbxIUsrIImportRow row(static_cast<DWORD>(cell.row), 0, COleVariant(cell.text));
        rows.Add(row);
    }
    import.Add(rows);
    m_udbh.StoreItems(import, true);
}

CString ScreenWindowFixture::CachedText(CTI_CFG_ID item, int row)
{
    COleVariant value;
    if (!m_udbh.GetValue(item, row, 0, value) || V_VT(&value) != VT_BSTR)
        return "<none>";
    return CString(V_BSTR(&value));
}

// Hands the frame back as soon as it is made, so the caller can destroy it even when a later
// ASSERT ends this function early. Those ASSERTs need a void function, hence the reference
// parameters.
void ScreenWindowFixture::OpenFormInFrame(CRuntimeClass* viewClass, const char* title, const CRect& rc,
                                          CFrameWnd*& frame, CStdEntryFormView*& view, int settleMs)
{
    CCreateContext context;
    context.m_pCurrentDoc = Document();
    context.m_pNewViewClass = viewClass;
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, title, WS_OVERLAPPEDWINDOW, rc, nullptr, nullptr, 0, &context));
    view = static_cast<CStdEntryFormView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST));
    ASSERT_NE(nullptr, view);
    frame->InitialUpdateFrame(Document(), TRUE);
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    Pump(100);
    view->OnViewActivated(nullptr, 0, nullptr);
    for (int i = 0; i < 100 && !view->AreControlsCreated(); ++i)
        Pump(20);
    ASSERT_TRUE(view->AreControlsCreated());
    // Connected: the document enables its views.
    Document()->EnableViews(TRUE);
    view->OnPbxNotification(0, WM_LINK_READ_ITEMS_DONE, 0, 0);
    Pump(settleMs);
}

void ScreenWindowFixture::Pump(int ms)
{
    // The end is compared by signed difference, so it holds when the tick count wraps: from
    // 0xFFFFFFF0, 30 ms on is 0x0000000E, and the difference is still -30 at the start.
    const DWORD end = ::GetTickCount() + ms;
    // The body runs before the time is checked, so Pump(0) still empties the queue once.
    do {
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            // Messages without a window would be lost in DispatchMessage, so cache notices go to
            // the application and other thread messages to the cache object.
            if (msg.hwnd == NULL && msg.message == WM_UDBH_NOTIFY) {
                theScreenTestApp.HandleUdbhNotice(msg.wParam, reinterpret_cast<MSG*>(msg.lParam));
                continue;
            }
            // WM_TIMER is let through because the step timer has no window either; DispatchMessage
            // is what calls its procedure.
            if (msg.hwnd == NULL && msg.message != WM_TIMER) {
                m_udbh.PreTranslateMessage(&msg);
                continue;
            }
            if (theScreenTestApp.PreTranslateMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        if (ms > 0)
            ::Sleep(10);
    } while (static_cast<int>(::GetTickCount() - end) < 0);
}

void ScreenWindowFixture::RunModal(CDialog& dialog, const std::vector<Step>& steps)
{
    g_steps = steps;
    // A last step that ends a dialog still open, so a failing test cannot hang.
    g_steps.push_back([](HWND front) { ::PostMessageA(front, WM_COMMAND, IDCANCEL, 0); });
    g_next = 0;
    // DoModal blocks in its own message loop, and that loop dispatches the timer.
    const UINT_PTR timer = ::SetTimer(NULL, 0, 300, RunNextStep);
    dialog.DoModal();
    ::KillTimer(NULL, timer);
    // The added cancel step is not in steps.size(). With three steps, an early end leaves g_next
    // below 3, and a dialog that stays open brings it to 4; both fail.
    EXPECT_EQ(steps.size(), g_next) << "the dialog ended before its steps, or outlived them";
    g_steps.clear();
}

void ScreenWindowFixture::DriveModal(const std::function<void()>& start, const std::vector<Step>& steps)
{
    g_steps = steps;
    g_steps.push_back([](HWND front) { ::PostMessageA(front, WM_COMMAND, IDCANCEL, 0); });
    g_next = 0;
    // The page is already active here, so it has to be remembered, or the first steps would run on
    // it before the dialog opens.
    g_before = ::GetActiveWindow();
    const UINT_PTR timer = ::SetTimer(NULL, 0, 300, RunNextStep);
    start();
    // The start usually just queues a click; the dialog opens when Pump dispatches it, and its
    // modal loop then runs inside that call. If no window appears, the wait ends after 100 rounds
    // of 50 ms, about five seconds.
    for (int i = 0; i < 100 && g_next < steps.size(); ++i)
        Pump(50);
    ::KillTimer(NULL, timer);
    g_before = NULL;
    // Lets the page handle what is still queued after the modal window, before the test checks the
    // cells.
    Pump(300);
    EXPECT_EQ(steps.size(), g_next) << "the modal window did not take its steps";
    g_steps.clear();
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::CoInitialize(NULL);
    // The program has its own main and not MFC's entry point, so MFC must be initialised here
    // before a test makes a window.
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_SHOWNORMAL);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_STANDARD_CLASSES | ICC_USEREX_CLASSES};
    InitCommonControlsEx(&controls);
    return RUN_ALL_TESTS();
}
