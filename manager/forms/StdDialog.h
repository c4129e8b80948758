// The form dialog: the log-in dialog and the screens' small dialogs. The records work
// on the dialog's own items; the dialog neither activates the form nor asks the cache
// for rows.
#pragma once
#include "StdFormInterface.h"
#include <afx.h>

class CTavrelDoc;

class CStdDialog : public CDialog, public CStdFormInterface {
    DECLARE_DYNAMIC(CStdDialog)
public:
    CStdDialog(UINT templateId, CTavrelDoc* document, CWnd* parent = nullptr);
    virtual ~CStdDialog();

    CWnd* GetWnd() override { return this; }
    CTavrelDoc* GetTavrelDoc() override { return m_document; }
    CView* GetView() override { return nullptr; }
    bool IsActive() override { return CStdFormInterface::IsActive(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg LRESULT OnLanguageChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAfterInitialUpdate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CTavrelDoc* m_document;
};
