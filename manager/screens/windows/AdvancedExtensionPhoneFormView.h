// The form pane of the key-programming screen: the extension and module whose picture
// the other pane shows, and the service code and two parameters of the key selected
// there. It checks the shown module's keys before the configuration is written and
// tells once when the telephone system reset keys during a write.
#pragma once
#include "StdEntryFormView.h"
#include "StdFormInterfaceCallback.h"
#include "StdFormInterfaceCallbackData.h"
#include "StdFlatComboBox.h"

class CAdvancedExtensionPhoneView;

class CAdvancedExtensionPhoneFormView : public CStdEntryFormView, public CStdFormInterfaceCallback {
    DECLARE_DYNCREATE(CAdvancedExtensionPhoneFormView)
public:
    enum { IDD = 103 };
    enum : UINT {
        IDC_EXTENSION = 1633, IDC_EXPANSION = 1637, IDC_SERVICE_CODE = 1634, IDC_FIRST_PARAMETER = 1635,
        IDC_FIRST_TIME = 1046, IDC_FIRST_DATE = 1047, IDC_SECOND_PARAMETER = 1045,
    };
    CAdvancedExtensionPhoneFormView();

    bool BuildControls(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form) override;
    void GetImportRows(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form,
                       CMsgUsrIPbxIImportRowArray& rows) override;

    // The chosen extension (its row in items 6 and 24 to 29), -1 when none.
    int GetExtension();
    // Item 24 of the chosen extension, -1 when not available.
    int GetPhoneModel();
    // 0 the telephone, 1 and 2 its expansion modules.
    int GetExpansion();
    int GetSelectedKeyNumber();
    // Item 27 at (extension, selected key), -1 when not available.
    long GetSelectedServiceCode();
    void FillExpansionList();
    void ResetParameterControls();
    // The keys of the shown module, before a write: false (after telling why) when a
    // key lacks a parameter its service code needs.
    bool CheckKeys();

    int GetItemRow(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type) override;
    // The column of exchange-mode-2 cells: the selected key.
    int GetContextColumn(int selector) override;
    // The row: the extension (selector 0), the key's service code (1, 2) for item 26.
    int GetContextRow(int selector) override;
    bool CanSaveControl(Control& record) override;
    void OnControlSaved(Control& record, CStdSelection* missing) override;
    void OnBindChanged(CView* sender, LPARAM code, CObject* hint) override;
    void OnItemsChanged(CView* sender, LPARAM code, CObject* hint) override;
    void OnFormMessage(WPARAM code, LPARAM lParam) override;
    void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam) override;
    bool CanWrite() override { return CheckKeys(); }
    void OnFormReady(WPARAM wParam, LPARAM lParam) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    afx_msg void OnExpansionChosen();
    afx_msg void OnListDropDown();
    afx_msg void OnSecondParameterUpdate();
    afx_msg void OnServiceCodeChosen();
    afx_msg LRESULT OnPhoneKeySelected(WPARAM, LPARAM) { return 0; }
    DECLARE_MESSAGE_MAP()

private:
    CAdvancedExtensionPhoneView* GetPhonePane();
    void ShowKeyText(UINT textId, int keyPosition);
    void SetSecondParameterDisabled(bool disabled);
    void LoadParameterControls();
    void ChooseFirstExtension();

    CStdFormInterfaceCallbackData m_cookie;
    CStdFlatComboBoxEx m_expansionList;
    // The telephone system answered a written key with status 12 (it reset keys).
    bool m_resetNotice;
    // The service code the user chose passed the check: its key's parameters are reset
    // once it is stored, a refused one leaves them.
    bool m_serviceCodeAccepted;
};
