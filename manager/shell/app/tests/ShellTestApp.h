// The application of the shell's tests: a CTavrelApp whose language object records
// the messages it would show, whose profile lives under a registry key of this test
// process alone, and which starts no link thread unless a test gives it one.
#pragma once
#include "StdLdbh.h"
#include "TavrelApp.h"
#include <functional>
#include <vector>

class CRecordingLdbh : public CStdLdbh {
public:
    struct Shown {
        UINT id;
        UINT type;
    };
    std::vector<Shown> shown;
    // The answer every message gets (IDOK by default).
    int answer = IDOK;
    // Runs while the message "is shown", as notices do inside a real message box.
    std::function<void()> onShow;
    int ShowMessage(UINT id, UINT type, UINT) override
    {
        shown.push_back(Shown{id, type});
        if (onShow)
            onShow();
        return answer;
    }
};

class CShellTestApp : public CTavrelApp {
public:
    CShellTestApp();
    CRecordingLdbh& Texts() { return *m_texts; }
    CString GetRegistryBase() const;
    // The acknowledgements the cache would get, in order (kind, notice).
    std::vector<std::pair<WPARAM, UINT>> acknowledged;

protected:
    void AcknowledgeNotice(CUdbh* udbh, WPARAM kind, MSG* block) override;
    void PostToRealLink(UINT message) override;

private:
    CRecordingLdbh* m_texts;
};

extern CShellTestApp theTestApp;
