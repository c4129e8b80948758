// The application of the backup dialog tests: a profile of this process alone, texts
// from the string table with messages recorded, and test steps run on the dialog's
// thread while its modal loop (the framework's or the system's) is up.
#pragma once
#include <afx.h>
#include <functional>
#include <string>
#include <vector>
#include "Ldbh.h"

class CBackupDialogTestApp : public CWinApp {
public:
    CBackupDialogTestApp();
    CString GetRegistryBase() const;
};

extern CBackupDialogTestApp theTestApp;

// Messages are recorded instead of shown, so no message box stops a test.
class CRecordingLdbh : public CLdbh {
public:
    std::vector<UINT> shown;
    int ShowMessage(UINT id, UINT, UINT) override
    {
        shown.push_back(id);
        return IDOK;
    }
};

// Runs `run` (which opens a modal dialog); once a visible window of this thread holds
// a control `controlId`, `step` runs once with that top-level window, inside the loop.
int RunWithStep(int controlId, std::function<int()> run, std::function<void(HWND)> step);

// The same for a dialog that opens later, from inside a step or after the first closed.
void QueueStep(int controlId, std::function<void(HWND)> step);

// Real input and what the windows show.
HWND FindControl(HWND top, int id);
std::string ControlText(HWND top, int id);
bool IsControlEnabled(HWND top, int id);
bool IsControlChecked(HWND top, int id);
void ClickControl(HWND top, int id);
void TypeText(const char* text);
// Handles the messages that arrived, for ms milliseconds.
void Pump(DWORD ms);
