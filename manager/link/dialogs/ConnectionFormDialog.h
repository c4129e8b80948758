// CConnectionFormDialog: a connection dialog whose bound controls are filled when the
// dialog initialises. This small base binds what the log-in password dialog needs: a
// control that shows the language text numbered like its own id. (Its own name: the
// forms layer's CStdDialog is another class, and both live in one program.)
#pragma once
#include <vector>
#include "ConnectionDialog.h"

class CConnectionFormDialog : public CConnectionDialog {
public:
    CConnectionFormDialog(UINT nIDTemplate, IConnectionDialogHost& host, CWnd* pParent);

protected:
    // Binds a control to the form: it gets the language text of its own id.
    void BindLanguageText(UINT controlId) { m_languageTexts.push_back(controlId); }
    // The framework's initialisation (data exchange), then the bound controls' texts.
    BOOL OnInitDialog() override;

private:
    std::vector<UINT> m_languageTexts;
};
