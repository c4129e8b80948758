// CLinkStdDialog: a dialog whose bound controls are filled when it initialises. This
// small base binds what the password dialog needs: a control that shows the language
// text numbered like its own id. It stands in for the forms layer's CStdDialog, which
// the link cannot link, under a name of its own so that a program holds both.
#pragma once
#include <vector>
#include "ConnectionDialog.h"

class CLinkStdDialog : public CConnectionDialog {
public:
    CLinkStdDialog(UINT nIDTemplate, IConnectionDialogHost& host, CWnd* pParent);

protected:
    // Binds a control to the form: it gets the language text of its own id.
    void BindLanguageText(UINT controlId) { m_languageTexts.push_back(controlId); }
    // The framework's initialisation (data exchange), then the bound controls' texts.
    BOOL OnInitDialog() override;

private:
    std::vector<UINT> m_languageTexts;
};
