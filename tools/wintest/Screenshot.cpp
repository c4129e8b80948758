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

// Starts a Unix program (Wine runs native programs from their Z: path) and waits
// for the file it should make, as such a child has no Windows handle to wait on.
bool RunShellFor(const std::string& command, const std::string& madeFile)
{
    std::string commandLine = "Z:\\bin\\sh -c \"" + command + "\"";
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    ::DeleteFileA(madeFile.c_str());
    if (!::CreateProcessA(NULL, &commandLine[0], NULL, NULL, FALSE, CREATE_NO_WINDOW, NULL, NULL, &si, &pi))
        return false;
    if (pi.hProcess != NULL) {
        ::WaitForSingleObject(pi.hProcess, 20000);
        ::CloseHandle(pi.hProcess);
    }
    if (pi.hThread != NULL)
        ::CloseHandle(pi.hThread);
    for (int i = 0; i < 200 && !FileExists(madeFile); i++)
        ::Sleep(50);
    return FileExists(madeFile);
}

// Creates the folders "screenshots/" and those the name holds ("tour/start").
std::string PictureFile(const char* name)
{
    std::string file = std::string("screenshots/") + name + ".png";
    for (size_t slash = file.find('/'); slash != std::string::npos; slash = file.find('/', slash + 1))
        ::CreateDirectoryA(file.substr(0, slash).c_str(), NULL);
    return file;
}

// Runs xwd with the arguments that choose the window and converts its picture to PNG.
std::string Grab(const std::string& xwdArguments, const char* name)
{
    std::string file = PictureFile(name);
    // convert writes beside the final name, so that a half-written file is never seen;
    // the shell's process id in that name keeps apart a case and its heap-checked twin,
    // which photograph the same name at once in two display lanes.
    std::string command = "xwd -silent " + xwdArguments + " | convert xwd:- png:'" + file + ".part'$$ && mv '" +
                          file + ".part'$$ '" + file + "'";
    if (!RunShellFor(command, file))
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
    PaintNow(hTop);
    ULONG_PTR xid = (ULONG_PTR)::GetPropA(hTop, "__wine_x11_whole_window");
    if (xid == 0)
        return std::string();

    char szId[32];
    snprintf(szId, sizeof szId, "-id 0x%lx", (unsigned long)xid);
    return Grab(szId, name);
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
    return Grab("-root", name);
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
