// The manager program: its one application object. WinMain is the framework's
// (afx_winmain), which runs this object's start-up and message loop.
#include "TavrelApp.h"

CTavrelApp theApp;
