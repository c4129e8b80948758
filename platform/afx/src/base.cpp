#include "afx/base.h"

const char* AfxFrameworkVersion() { return "4.2"; }
