// What every test of the manager as a person uses it needs: a fresh profile (the one
// before is put back afterwards), Tavrel.exe started from the build's bin folder as the
// run command starts it, and the way through the password dialog to the demonstration
// system.
#pragma once
#include "Driver.h"
#include "ManagerProcess.h"
#include <string>

namespace tour {

const int kDemoModeBox = 1643;  // the password dialog's "Demo Mode" box
const int kPasswordOk = 1002;
const int kPasswordCancel = 1003;
const int kWizardEnd = 62934;  // the first-time wizard's End button

// The manager's profile as it was before the test: the test starts from a fresh one
// (as a newcomer does) and puts the old one back afterwards.
using wintest::CKeptProfile;

// Marks the first-time wizard seen in the (fresh) profile, for tours that are about
// the screens and dialogs rather than the wizard (its own test walks it).
void MarkFirstTimeWizardSeen();

// Tavrel.exe from the build's bin folder, ended with its windows when the test ends.
class CManagerProcess {
public:
    CManagerProcess();
    ~CManagerProcess();
    CManagerProcess(const CManagerProcess&) = delete;
    CManagerProcess& operator=(const CManagerProcess&) = delete;

    DWORD Id() const { return m_process.dwProcessId; }
    HANDLE Handle() const { return m_process.hProcess; }
    DWORD MainThreadId() const { return m_process.dwThreadId; }
    // The main frame: its one top-level window that is not a dialog.
    HWND Frame() const;
    // A dialog (a top-level "#32770" window) whose caption is caption (null: any),
    // waited for.
    HWND WaitForDialog(const char* caption = nullptr, DWORD timeoutMs = 20000) const;

private:
    PROCESS_INFORMATION m_process = {};
};

// Ticks the password dialog's Demo Mode box and presses OK with the mouse, answers the
// first-time wizard's welcome box and ends the wizard; returns the main frame's
// navigation tree once the log-in filled it, or NULL.
HWND LogInToDemonstrationSystem(const CManagerProcess& manager, HWND hPasswordDialog);

// A freshly started manager's way in: waits for its password dialog, logs in to the
// demonstration system and waits until the status bar says the whole data set is read
// ("Online"). Returns the navigation tree, or NULL with what did not come in *why.
HWND OpenDemonstrationSystem(const CManagerProcess& manager, std::string* why);

// The caption bar above the work area: the frame's widest text field.
HWND CaptionBar(HWND hFrame);

// A picture's file name: its folder, its place and a text, in letters and digits only.
std::string PictureName(const char* folder, int place, const std::string& text);

}  // namespace tour
