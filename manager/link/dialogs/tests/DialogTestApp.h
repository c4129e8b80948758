// The application of the connection-dialog tests: its profile lives under a registry
// key of this test process alone, and it runs posted test steps on its thread while
// a dialog's modal loop is up.
#pragma once
#include <afx.h>
#include <functional>

class CDialogTestApp : public CWinApp {
public:
    CDialogTestApp();

    // Runs step once the modal loop of dialog is up, then returns DoModal's result.
    int RunModal(CDialog& dialog, std::function<void(CDialog&)> step);

    // The profile section "Brenlo" of this process, emptied.
    void ClearServerProfile();
    CString GetRegistryBase() const;

protected:
    afx_msg void OnTestStep(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CDialog* m_pDialog;
    std::function<void(CDialog&)> m_step;
};

extern CDialogTestApp theTestApp;
