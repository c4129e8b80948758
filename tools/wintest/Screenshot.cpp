// Screenshots through the tools of the X display the tests run on: Wine gives each
// top-level window an X window, whose id it keeps in a window property; a Unix shell
// started by the test runs xwd on it and pipes the picture into convert.
#include "Screenshot.h"
#include <stdio.h>

namespace wintest {

namespace {

bool FileExists(const std::string& path)
{
    DWORD dwAttrib = ::GetFileAttributesA(path.c_str());
    return dwAttrib != INVALID_FILE_ATTRIBUTES && !(dwAttrib & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadFile(const std::string& path)
{
    std::string text;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char buffer[512];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;)
            text.append(buffer, n);
        fclose(f);
    }
    return text;
}

// Runs a Unix shell command (Wine runs native programs from their Z: path) and waits
// for its exit status, which the command writes last into a file of this call's own:
// such a child has no Windows handle to wait on, and a test of another lane may grab
// a picture of the same name at the same time. The command's error output goes to
// the test's error output when it fails, so that a missing picture says why.
bool RunShell(const std::string& command, const std::string& scratch)
{
    const std::string status = scratch + ".status", errors = scratch + ".errors";
    ::DeleteFileA(status.c_str());
    ::DeleteFileA(errors.c_str());
    std::string commandLine = "Z:\\bin\\sh -c \"(" + command + ") 2>'" + errors + "'; echo $? >'" + status +
                              ".new' && mv '" + status + ".new' '" + status + "'\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!::CreateProcessA(NULL, &commandLine[0], NULL, NULL, FALSE, CREATE_NO_WINDOW, NULL, NULL, &si, &pi))
        return false;
    if (pi.hProcess != NULL)
        ::CloseHandle(pi.hProcess);
    if (pi.hThread != NULL)
        ::CloseHandle(pi.hThread);
    // convert may take seconds on a loaded machine: a minute before it counts as lost.
    for (int i = 0; i < 1200 && !FileExists(status); i++)
        ::Sleep(50);
    const bool succeeded = ReadFile(status).compare(0, 1, "0") == 0;
    if (!succeeded)
        fprintf(stderr, "screenshot: `%s` failed: %s\n", command.c_str(),
                FileExists(status) ? ReadFile(errors).c_str() : "no end within a minute");
    ::DeleteFileA(status.c_str());
    ::DeleteFileA(errors.c_str());
    return succeeded;
}

// Creates the folders "screenshots/" and those the name holds ("tour/start").
std::string PictureFile(const char* name)
{
    std::string file = std::string("screenshots/") + name + ".png";
    for (size_t slash = file.find('/'); slash != std::string::npos; slash = file.find('/', slash + 1))
        ::CreateDirectoryA(file.substr(0, slash).c_str(), NULL);
    return file;
}

// Runs xwd with the arguments that choose the window (after the commands that make
// sure it can be grabbed) and converts its picture to PNG.
std::string Grab(const std::string& before, const std::string& xwdArguments, const char* name)
{
    std::string file = PictureFile(name);
    // Scratch files of this process's own, beside the picture: convert writes beside the
    // final name, so that a half-written file is never seen, and the rename is atomic.
    char szProcess[32];
    snprintf(szProcess, sizeof szProcess, ".%lu", (unsigned long)::GetCurrentProcessId());
    const std::string scratch = file + szProcess;
    std::string command = before + "xwd -silent " + xwdArguments + " >'" + scratch + ".xwd' && convert xwd:'" +
                          scratch + ".xwd' png:'" + scratch + ".part' && mv '" + scratch + ".part' '" + file +
                          "'; status=$?; rm -f '" + scratch + ".xwd' '" + scratch + ".part'; exit $status";
    if (!RunShell(command, scratch))
        return std::string();
    char szFull[MAX_PATH];
    ::GetFullPathNameA(file.c_str(), MAX_PATH, szFull, NULL);
    return szFull;
}

void PaintNow(HWND hWnd)
{
    ::RedrawWindow(hWnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    MSG msg;
    while (::PeekMessageA(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageA(&msg);
    ::GdiFlush();
    ::Sleep(100);  // the X server draws what Wine sent it
}

std::string GrabTopLevel(HWND hTop, const char* name)
{
    // Wine keeps the X window's id in a window property. The grab waits until the X
    // server shows that window (xwd of a window the server does not know, or not yet
    // maps, fails at once), and a failed grab is tried again with the id read anew.
    std::string path;
    for (int attempt = 0; attempt < 3 && path.empty(); attempt++) {
        PaintNow(hTop);
        ULONG_PTR xid = (ULONG_PTR)::GetPropA(hTop, "__wine_x11_whole_window");
        if (xid == 0)
            continue;
        char szId[32];
        snprintf(szId, sizeof szId, "0x%lx", (unsigned long)xid);
        std::string waitViewable = std::string("for i in $(seq 50); do xwininfo -id ") + szId +
                                   " 2>/dev/null | grep -q IsViewable && break; sleep 0.1; done; ";
        path = Grab(waitViewable, std::string("-id ") + szId, name);
    }
    return path;
}

}  // namespace

std::string SaveScreenshot(HWND hWnd, const char* name)
{
    HWND hTop = ::GetAncestor(hWnd, GA_ROOT);
    if (hTop == NULL)
        return std::string();
    // Tests run side by side on one display: the window comes above all others while
    // it is grabbed, or the picture would show whatever covers it.
    BOOL bWasTopmost = (::GetWindowLongA(hTop, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    ::SetWindowPos(hTop, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::string path = GrabTopLevel(hTop, name);
    if (!bWasTopmost)
        ::SetWindowPos(hTop, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return path;
}

std::string SaveScreenScreenshot(const char* name)
{
    ::GdiFlush();
    return Grab("", "-root", name);
}

COLORREF ScreenPixel(HWND hWnd, int x, int y)
{
    POINT pt = {x, y};
    ::ClientToScreen(hWnd, &pt);
    HDC hdc = ::GetDC(NULL);
    COLORREF color = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(NULL, hdc);
    return color;
}

bool HasDarkPixel(const RECT& rcScreen)
{
    HDC hdc = ::GetDC(NULL);
    bool found = false;
    for (int y = rcScreen.top; y < rcScreen.bottom && !found; y++) {
        for (int x = rcScreen.left; x < rcScreen.right && !found; x++) {
            COLORREF c = ::GetPixel(hdc, x, y);
            found = c != CLR_INVALID && GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 110;
        }
    }
    ::ReleaseDC(NULL, hdc);
    return found;
}

}  // namespace wintest
