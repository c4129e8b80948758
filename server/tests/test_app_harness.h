// The server's application object in a test program: started as the program starts
// it, but as a side-by-side instance (its own mutex, settings key and profile below
// HKCU\Software\BrenloTests, its slots on this process's test ports), with message
// boxes answered by the test and steps that run inside the dialogs' modal loops.
#pragma once
#include <afx.h>
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "BrenloApp.h"

class CTestBrenloApp : public CBrenloApp {
public:
    // Message boxes are recorded and answered from the queue (IDOK when empty).
    int DoMessageBox(LPCTSTR prompt, UINT type, UINT helpId) override;

    // Runs the steps one after another from this thread's message loop (also the
    // loop of a modal dialog); each step is posted after what the previous one posted.
    void RunSteps(std::vector<std::function<void()>> steps);
    // Dispatches this thread's messages until the steps ran (bounded).
    bool WaitStepsDone(DWORD timeoutMs = 10000);
    bool HasSteps() const { return !m_steps.empty(); }

    std::vector<std::string> m_messages;
    std::vector<DWORD> m_messageThreads;
    std::deque<int> m_answers;
    // Start without the language database beside the program.
    bool m_withoutDatabase = false;

protected:
    // A copy of the language database for this process: the program opens its
    // database exclusively, and test processes run side by side.
    CString GetLanguageDatabaseName() const override;

    afx_msg void OnTestStep(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    std::deque<std::function<void()>> m_steps;
};

extern CTestBrenloApp theApp;

// The instance name, settings key (below HKCU) and slot base port of this process;
// the port lies in the range the properties dialog accepts (1025 to 5000), its block
// reserved for the process as TestBasePort's is.
std::string TestInstanceName();
unsigned short AppTestBasePort();
std::string TestSettingsKey();
// Writes a text value into the test settings key (before the start: as stored).
void WriteTestSetting(const char* name, const char* value);
std::string ReadTestSetting(const char* name);

// Starts the application (fresh settings and profile, slots on the test ports,
// the given values stored first) from a current directory that is not the
// program's folder; false when InitInstance failed.
bool StartTestApp(const std::vector<std::pair<const char*, const char*>>& stored = {});
// Exits as the Exit command does (no channel open: nothing asked) and ends the
// application; removes the test keys.
void StopTestApp();

// Handles every message queued for this thread now (posted language changes,
// tray states), without waiting for more.
void DispatchPending();

// The text of a control or window.
std::string WindowText(HWND window);
std::string ItemText(CWnd* dialog, int id);

// The one registered dialog of this type, NULL when none.
template <class T> T* FindOpenDialog()
{
    for (CWnd* dialog : theApp.GetRegisteredDialogs())
        if (T* found = dynamic_cast<T*>(dialog))
            return found;
    return nullptr;
}
