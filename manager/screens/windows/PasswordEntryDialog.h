// What the two password dialogs share: a new password and its confirmation typed into
// masked edits that take digits only, checked and written into one cell on OK.
// Neither text is ever logged, traced, shown or put into a message; the texts and the
// edits' contents are overwritten when the dialog closes, however it closes.
#pragma once
#include "StdDialog.h"
#include "ScreenCells.h"

class CPasswordEntryDialog : public CStdDialog {
    DECLARE_DYNAMIC(CPasswordEntryDialog)
public:
    enum : UINT { IDC_NEW_PASSWORD = 175, IDC_CONFIRMATION = 174 };

    CPasswordEntryDialog(UINT templateId, CTavrelDoc* document, CTI_CFG_ID item, int row, int column, CWnd* parent);
    ~CPasswordEntryDialog() override;

    CTI_CFG_ID GetItem() const { return m_item; }
    int GetRow() const { return m_row; }
    int GetColumn() const { return m_column; }

protected:
    // The cell the password goes to once both texts agree.
    virtual CTI_CFG_ID GetTargetItem() const { return m_item; }
    // Labels the dialog's controls; the form's own initialisation (control table,
    // dialog icon) is not run for these dialogs.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnDestroy();
    afx_msg void OnNewPasswordChanged();
    afx_msg void OnConfirmationChanged();
    DECLARE_MESSAGE_MAP()

    // The text of a language id, for the derived dialogs' labels.
    static CString GetText(UINT id);
    static void SetItemText(CWnd* dialog, UINT controlId, UINT textId);

    CTI_CFG_ID m_item;
    int m_row;
    int m_column;
    const int m_requiredLength;

private:
    void WipeTexts();
    void WipeEdit(UINT controlId);
    bool WritePassword(CTI_CFG_ID item);
    CString m_password;
    CString m_confirmation;
    bool m_closing = false;
};
