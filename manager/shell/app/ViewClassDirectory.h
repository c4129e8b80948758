// The window classes of the screens by name: the view table names each screen's class
// as text, and the module that builds a class registers it here, so that the main
// frame can create the screen without knowing every module.
#pragma once
#include <afx.h>

void RegisterViewClass(CRuntimeClass* viewClass);
// The class registered under name; null for none (a group node, or a class no module
// of the program registered).
CRuntimeClass* FindViewClass(const char* name);
// Registers a class while the program's globals are made: `static CViewClassRegistration r(RUNTIME_CLASS(C));`
struct CViewClassRegistration {
    explicit CViewClassRegistration(CRuntimeClass* viewClass) { RegisterViewClass(viewClass); }
};
