/*
 * Opens the help page that belongs to the current view, in one of two ways. A table leads from the
 * view to a text id, whose text names the page. For most languages the address goes to the HTML
 * Help control; for the internal help language, a frame of the manager's own shows the loose file
 * in an HTML view. That view hangs on the main document, so updating the document's views is what
 * makes an open help window follow to a new page.
 */
#include "HelpWindow.h"

#include "MainFrame.h"
#include "ShellIds.h"
#include "StdLdbh.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"

IMPLEMENT_DYNCREATE(CHtmWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CHtmHelp, CHtmlView)

namespace {

struct CHelpPage {
    UINT textId;
    // The longest list has nine views, which leaves room for the closing 0; shorter lists are
    // filled up with zeros by the initializer.
    int views[10];  // ending with 0
};

const CHelpPage kHelpPages[] = {
    {63072, {8, 9, 10}},
    {63073, {11}},
    {63074, {14}},
    {63075, {15}},
    {63076, {20, 23, 26}},
    {63078, {28}},
    {63100, {29}},
    {63101, {30}},
    {63102, {31}},
    {63079, {33}},
    {63097, {36}},
    {63098, {37}},
    {63080, {40, 41}},
    {63081, {45, 46}},
    {63082, {47}},
    {63083, {56, 63}},
    {63089, {57, 58}},
    {63090, {59}},
    {63091, {62}},
    {63093, {66}},
    {63094, {69}},
    {63095, {70}},
    {63096, {71}},
    {63084, {73, 76}},
    {63085, {78, 79, 80}},
    {63086, {81}},
    {63087, {83, 84, 85, 86, 87}},
    {63088, {89, 90, 93, 96, 97, 98, 99, 100, 101}},
};

// The language whose help is shown from the loose files in the manager's own window.
const int kInternalHelpLanguage = 1024;

// Gives an empty string while there is no language object, so callers can join texts without a
// check.
CString Text(UINT id)
{
    CStdLdbh* ldbh = AppLdbh();
    return ldbh ? ldbh->GetText(id) : CString();
}

}  // namespace

bool HelpPageTextOfView(_PbxViewInfo::EView view, UINT& textId)
{
    // The first entry listing the view wins: view 23 gives 63076. Without a match textId is left
    // as it was, so callers must go by the result.
    for (const CHelpPage& page : kHelpPages)
        for (int i = 0; i < 10 && page.views[i]; ++i)
            if (page.views[i] == static_cast<int>(view)) {
                textId = page.textId;
                return true;
            }
    return false;
}

CString CHtmHelp::PageFile(const CString& folder, const CString& page)
{
    // Mid(3) cuts the first three characters wherever the "::" stands, so a page text has to begin
    // with it and one more character: "::/a.html" gives a.html. A text without "::" leads to the
    // start page. The folder must end with a backslash, as none is added.
    const CString file = page.Find("::") >= 0 ? page.Mid(3) : CString("1_Admin.html");
    return folder + "Help\\htmlhelp\\" + file;
}

void CHtmHelp::OnUpdate(CView*, LPARAM, CObject*)
{
    CMainFrame* frame = CMainFrame::GetMainFrame();
    if (!frame)
        return;
    const CString page = frame->GetHelpPage();
    // Document updates come for many reasons; reloading the same page would lose the reader's
    // place. An empty m_page always navigates, so the first update loads something.
    if (page == m_page && !m_page.IsEmpty())
        return;
    m_page = page;
    CTavrelApp* app = CTavrelApp::GetApp();
    Navigate2(PageFile(app ? app->GetAppFolder() : CString(), page));
}

// ---------------------------------------------------------------------------
// The main frame's help commands
// ---------------------------------------------------------------------------

CString CMainFrame::BuildHelpAddress(const CString& folder, EView view, CString& page)
{
    CString address = Text(IDS_HELP_ADDRESS_PREFIX) + folder + "Help\\" + Text(IDS_HELP_FILE);
    UINT pageText = 0;
    if (HelpPageTextOfView(view, pageText)) {
        page = Text(pageText);
        address += page;
    } else {
        // The page is set in this case too, so the caller's value never keeps the topic of an
        // earlier view.
        page = Text(IDS_HELP_FILE);
    }
    return address;
}

void CMainFrame::OnHelp()
{
    CTavrelApp* app = CTavrelApp::GetApp();
    // Sets m_helpPage before any window is opened or updated, because the HTML view asks the frame
    // for its page during the update.
    const CString address = BuildHelpAddress(app ? app->GetAppFolder() : CString(), m_currentView, m_helpPage);
    const bool internal = AppLdbh() && AppLdbh()->GetLanguageId() == kInternalHelpLanguage;
    OpenHelpWindow(address, internal);
}

CHtmWnd* CMainFrame::GetHelpWindow() const
{
    // Only the window this frame opened, and only while it lives.
    if (!m_hHelpWnd || !::IsWindow(m_hHelpWnd))
        return NULL;
    // The permanent map yields only windows that have a lasting MFC object, and the cast gives
    // NULL should the handle now belong to another kind of window.
    return DYNAMIC_DOWNCAST(CHtmWnd, CWnd::FromHandlePermanent(m_hHelpWnd));
}

void CMainFrame::OpenHelpWindow(const CString& address, bool internal)
{
    if (!internal) {
        typedef HWND(WINAPI * HtmlHelpFunction)(HWND, LPCSTR, UINT, DWORD_PTR);
        // Loaded on first use and kept, since the help window runs on code in this library. If it
        // can't be loaded, the command does nothing.
        static HMODULE helpModule = ::LoadLibraryA("hhctrl.ocx");
        HtmlHelpFunction htmlHelp =
            helpModule ? reinterpret_cast<HtmlHelpFunction>(::GetProcAddress(helpModule, "HtmlHelpA")) : NULL;
        const UINT displayTopic = 0;
        if (htmlHelp)
            htmlHelp(NULL, address, displayTopic, 0);
        return;
    }
    CString title;
    ExtractTextPart(title, Text(ID_HELP_FINDER), 1);
    if (CHtmWnd* open = GetHelpWindow()) {
        // The open window is reused: its view compares the frame's new page with its own and
        // navigates only if they differ.
        if (m_pDocument)
            m_pDocument->UpdateAllViews(NULL, 0, NULL);
        if (open->IsIconic())
            open->ShowWindow(SW_RESTORE);
        open->SetForegroundWindow();
        open->BringWindowToTop();
        return;
    }
    CHtmWnd* help = static_cast<CHtmWnd*>(RUNTIME_CLASS(CHtmWnd)->CreateObject());
    if (!help)
        return;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CHtmHelp);
    // Attaches the HTML view to the document; without it UpdateAllViews would not reach the help
    // window.
    context.m_pCurrentDoc = m_pDocument;
    if (!help->Create(NULL, title, WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 600), NULL, NULL, 0, &context)) {
        delete help;
        return;
    }
    // The handle is kept rather than the pointer, because the frame object deletes itself when the
    // user closes the window.
    m_hHelpWnd = help->GetSafeHwnd();
    help->SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(AfxGetApp()->LoadIcon(IDI_HELP_WINDOW)));
    help->InitialUpdateFrame(m_pDocument, TRUE);
    help->ShowWindow(SW_SHOWNORMAL);
    if (m_pDocument)
        m_pDocument->UpdateAllViews(NULL, 0, NULL);
}
