// CServerDialog: a dialog of the server that follows the interface language while
// it is open. It registers with the application when it opens and unregisters when
// it goes; on WM_LANGUAGE_CHANGED it re-labels itself (Retranslate).
#pragma once
#include <afx.h>

class CServerDialog : public CDialog {
public:
    CServerDialog(UINT templateId, CWnd* parent);

    // Sets the texts from the language object.
    virtual void Retranslate() = 0;

protected:
    BOOL OnInitDialog() override;
    // Gives each control of ids the language text of its own id, and the caption
    // the text of captionId.
    void TranslateControls(const UINT* ids, int count, UINT captionId);
    void Unregister();

    afx_msg void OnDestroy();
    afx_msg LRESULT OnLanguageChanged(WPARAM code, LPARAM);
    DECLARE_MESSAGE_MAP()
};
