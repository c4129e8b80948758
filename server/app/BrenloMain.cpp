// The program's one application object.
#include "BrenloApp.h"

CBrenloApp theApp;
