/*
 * Runs the application object: it starts the message window and the high thread, keeps a list of
 * frame windows and stops its threads at exit. Frames enter the list through AddFrame and leave it
 * through RemoveFrame, and that list serves for counting visible frames and for sending a message
 * to them and their descendants. Helpers find the folder of the running module and write a
 * resource to a file.
 */
#include "tolbak/TolbakApp.h"

UINT CTolbakApp::APPM_LANGUAGE = TOLBAK_APPM_LANGUAGE;
UINT CTolbakApp::WPARAM_LANGUAGE_UPDATE = 1;

CTolbakWndArray::~CTolbakWndArray() {}

CSavings::~CSavings() {}

CSavings& CSavings::AppGetSavings()
{
    // The running application must be a CTolbakApp, as the result of the cast is used directly.
    return *dynamic_cast<CTolbakApp*>(AfxGetApp());
}

IMPLEMENT_DYNAMIC(CTolbakApp, CWinApp)

BEGIN_MESSAGE_MAP(CTolbakApp, CWinApp)
    ON_THREAD_MESSAGE(TOLBAK_APPM_LANGUAGE, OnAppLanguageMessage)
END_MESSAGE_MAP()

CTolbakApp::CTolbakApp() : CWinApp(NULL) {}

CTolbakApp::~CTolbakApp() {}

// Returns the folder with its trailing backslash: "C:\App\x.exe" gives "C:\App\". The result is
// empty if the full path cannot be formed or has no file name.
static CString ModuleFolder()
{
    char path[261] = {}, full[261] = {};
    char* fileName = NULL;
    GetModuleFileNameA(NULL, path, sizeof path);
    if (!GetFullPathNameA(path, sizeof full, full, &fileName) || !fileName)
        return CString();
    return CString(full, (int)(fileName - full));
}

void CTolbakApp::GetModuleFolder(CString& folder)
{
    folder = ModuleFolder();
}

// Order matters: the window class is registered before the message window that uses it is created,
// and the high thread starts only once that window and the module folder are there.
BOOL CTolbakApp::InitInstance()
{
    if (!CWinApp::InitInstance())
        return FALSE;
    ParseCommandLine(m_cmdInfo);
    m_strMessageWindowClass = AfxRegisterWndClass(CS_OWNDC | CS_DBLCLKS);
    if (!CreateMessageWindow(m_strMessageWindowClass))
        return FALSE;
    m_strModuleFolder = ModuleFolder();
    if (!StartHighThread())
    {
        AfxMessageBox("Could not start high thread", MB_OK);
        return FALSE;
    }
    return TRUE;
}

bool CTolbakApp::StopThread(CWinThread* thread)
{
    // The thread object deletes itself (and closes its handle) when the thread
    // ends, so the wait holds a handle of its own.
    HANDLE handle = NULL;
    if (!DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &handle, SYNCHRONIZE, FALSE,
                         0))
        return false;
    // After this the thread may end and delete its object at any moment, so thread is not used
    // again below.
    thread->PostThreadMessage(WM_QUIT, 0, 0);
    // Messages other threads send here meanwhile are answered, so that a tick
    // that sends to a window of this thread cannot hold up the exit.
    const DWORD start = GetTickCount(), limit = 10000;
    bool ended = false;
    for (;;)
    {
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
        // gives 32.
        const DWORD elapsed = GetTickCount() - start;
        if (elapsed >= limit)
            break;
        // Waits only for what is left of the limit, so that a stream of sent messages cannot
        // stretch the total time.
        const DWORD wait = MsgWaitForMultipleObjects(1, &handle, FALSE, limit - elapsed, QS_SENDMESSAGE);
        if (wait == WAIT_OBJECT_0)
        {
            ended = true;
            break;
        }
        if (wait != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        // PeekMessage delivers pending sent messages while it runs. Posted messages stay in the
        // queue, because nothing is removed.
        PeekMessageA(&msg, NULL, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    CloseHandle(handle);
    return ended;
}

int CTolbakApp::ExitInstance()
{
    if (m_pPlusThread)
    {
        StopThread(m_pPlusThread);
        // A thread object deletes itself when its thread ends, so the pointer must not be kept.
        m_pPlusThread = NULL;
    }
    if (m_pHighThread)
    {
        StopThread(m_pHighThread);
        m_pHighThread = NULL;
    }
    return CWinApp::ExitInstance();
}

bool CTolbakApp::MessageWindowListener(MSG*)
{
    return false;
}

LRESULT CTolbakApp::GetPaintMsgProc(int, WPARAM, LPARAM)
{
    return 0;
}

void CTolbakApp::AddFrame(CWnd* frame)
{
    // A frame is listed once only, otherwise it would be counted twice and get each message twice.
    for (int i = 0; i < m_arWnds.GetSize(); ++i)
        if (*m_arWnds.ElementAt(i) == frame)
            return;
    m_arWnds.Add(frame);
}

void CTolbakApp::RemoveFrame(CWnd* frame)
{
    for (int i = m_arWnds.GetSize() - 1; i >= 0; --i)
        if (*m_arWnds.ElementAt(i) == frame)
            m_arWnds.RemoveAt(i);
    // The role of main window passes to the first frame still listed. The removal above comes
    // first, so that this cannot be the same frame again. With no frame left, m_pMainWnd stays as
    // it is.
    if (frame == m_pMainWnd && m_arWnds.GetSize() > 0)
        m_pMainWnd = *m_arWnds.ElementAt(0);
}

int CTolbakApp::GetVisibleFrameCountExcept(CWnd* frame)
{
    int count = 0;
    for (int i = 0; i < m_arWnds.GetSize(); ++i)
    {
        CWnd* listed = *m_arWnds.ElementAt(i);
        if (listed && listed != frame && ::IsWindowVisible(listed->m_hWnd))
            ++count;
    }
    return count;
}

int CTolbakApp::GetVisibleFrameCount()
{
    return GetVisibleFrameCountExcept(NULL);
}

void CTolbakApp::SendMessageToWindows(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (int i = 0; i < m_arWnds.GetSize(); ++i)
    {
        CWnd* frame = *m_arWnds.ElementAt(i);
        // A listed frame may have no window at the moment, and then there is nothing to send to.
        if (!frame || !::IsWindow(frame->m_hWnd))
            continue;
        frame->SendMessage(message, wParam, lParam);
        // TRUE reaches all levels of child windows, and FALSE includes those without a permanent
        // CWnd object.
        CWnd::SendMessageToDescendants(frame->m_hWnd, message, wParam, lParam, TRUE, FALSE);
    }
}

void CTolbakApp::OnAppLanguage(WPARAM wParam, LPARAM lParam)
{
    SendMessageToWindows(APPM_LANGUAGE, wParam, lParam);
}

bool CTolbakApp::CreateFileFromRawResource(UINT id, LPCSTR type, LPCSTR fileName)
{
    // Integer resource names have 16 bits, so only the low word of id is used.
    LPCSTR name = MAKEINTRESOURCEA(LOWORD(id));
    HINSTANCE module = AfxFindResourceHandle(name, type);
    HRSRC found = module ? FindResourceA(module, name, type) : NULL;
    HGLOBAL loaded = found ? LoadResource(module, found) : NULL;
    const DWORD size = found ? SizeofResource(module, found) : 0;
    const void* bytes = loaded ? LockResource(loaded) : NULL;
    // The resource is located before the file is opened, so a missing one leaves an existing file
    // untouched. The bytes belong to the loaded module and are not freed here.
    if (!bytes)
        return false;
    try
    {
        CFile file(fileName, CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes, size);
        file.Flush();
        file.Close();
    }
    catch (CFileException* e)
    {
        // The caller learns that the file was not written.
        e->Delete();
        return false;
    }
    return true;
}
