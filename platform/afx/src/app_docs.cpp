// The application's document commands. Document templates plug in here; until an
// application registers documents, these commands have nothing to act on.
#include "afx/app.h"

void CWinApp::OnFileNew() {}
void CWinApp::OnFileOpen() {}
void CWinApp::OnFilePrintSetup() {}
