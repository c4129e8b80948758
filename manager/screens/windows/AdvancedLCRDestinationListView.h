// The destinations of one LCR table: name, code and (newer families) kind, one row per
// destination the table lists (item 110), and an append row where a new one is typed.
// Deleting a destination removes its rules; a new one receives the table's rules;
// codes are brought in line with their kinds after a read and before a write.
#pragma once
#include <vector>
#include "StdListView.h"

class CAdvancedLCRDestinationListView : public CStdListView {
    DECLARE_DYNCREATE(CAdvancedLCRDestinationListView)
public:
    enum : UINT { IDC_NAME = 1005, IDC_CODE = 1006, IDC_KIND = 1087 };
    CAdvancedLCRDestinationListView();

    bool CreateColumns() override;
    void BuildImportRows(CMsgUsrIPbxIImportRowArray& rows) override;
    bool GetItemText(CString& text, int item, int column) override;
    int GetRowCount() override;
    bool CanDeleteRows(const CDWordArray& rows) override;
    void DeleteRows(const CDWordArray& rows) override;
    bool IsValueMissing(CTI_CFG_ID item, int row, int column) override;
    bool CanSaveControl(Control& record) override;
    void OnControlSaved(Control& record, CStdSelection* missing) override;
    void OnItemsChanged(const CPbxCfgItemInfoArray& cells) override;
    void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam) override;
    bool CanWrite() override;
    CString GetLanguageText(UINT id) override;
    void ShowListMessage(UINT textId, UINT icon) override;

private:
    int CurrentTable();
    int VersionIndex();
    void AddEditor(UINT id, Control::EKind kind, CTI_CFG_ID item, bool digits);
    // The rows an editor is about to write, with what they held.
    struct Target {
        long row;
        CString code, name;
    };
    std::vector<Target> m_targets;
    int m_lastTable = -1;
    bool m_changed = false;
};
