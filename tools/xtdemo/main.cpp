// xtdemo: every toolkit class in one frame.
#include "DemoFrame.h"

xtdemo::CDemoApp theApp;
