// The program entry of framework applications: WinMain hands over to AfxWinMain,
// which runs the application object's InitInstance and message loop.
#include <afx/app.h>

extern "C" int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}
