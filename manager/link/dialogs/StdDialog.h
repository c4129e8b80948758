// CStdDialog: a dialog with a form interface, whose bound controls are filled when
// the dialog initialises. This small base binds what the password dialog needs: a
// control that shows the language text numbered like its own id. The forms layer's
// CStdDialog, with its whole form interface, takes its place once it is built.
#pragma once
#include <vector>
#include "ConnectionDialog.h"

class CStdDialog : public CConnectionDialog {
public:
    CStdDialog(UINT nIDTemplate, IConnectionDialogHost& host, CWnd* pParent);

protected:
    // Binds a control to the form: it gets the language text of its own id.
    void BindLanguageText(UINT controlId) { m_languageTexts.push_back(controlId); }
    // The framework's initialisation (data exchange), then the bound controls' texts.
    BOOL OnInitDialog() override;

private:
    std::vector<UINT> m_languageTexts;
};
