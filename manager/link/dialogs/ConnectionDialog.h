// CConnectionDialog: the common part of the connection dialogs: a framework dialog
// on a template whose captions, labels and messages come from the language object.
#pragma once
#include <afx.h>
#include "ConnectionDialogHost.h"

class CConnectionDialog : public CDialog {
public:
    CConnectionDialog(UINT nIDTemplate, IConnectionDialogHost& host, CWnd* pParent);

protected:
    IConnectionDialogHost& Host() { return m_host; }
    CLdbh& Ldbh() { return m_host.GetLdbh(); }

    void SetCaptionText(UINT textId);
    // Each control gets the language text numbered like its own id.
    void RelabelControls(const UINT* controlIds, int count);
    // A message with the information icon, the way the connection dialogs refuse input.
    void ShowInformation(UINT textId);
    // The application's large and small icons on the caption, when the program has them.
    void SetApplicationIcons();

private:
    IConnectionDialogHost& m_host;
};
