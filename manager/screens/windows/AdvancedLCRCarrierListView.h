// The carriers (common to all LCR tables): a colour bar, the name and the number.
// A carrier whose number is cleared loses its rules; before a write the dial strings
// follow the numbers.
#pragma once
#include "StdListView.h"

class CAdvancedLCRCarrierListView : public CStdListView {
    DECLARE_DYNCREATE(CAdvancedLCRCarrierListView)
public:
    enum : UINT { IDC_NAME = 1007, IDC_NUMBER = 1008 };
    CAdvancedLCRCarrierListView();

    bool CreateColumns() override;
    void BuildImportRows(CMsgUsrIPbxIImportRowArray& rows) override;
    double GetBarStart(int, int, int) override { return 0.0; }
    double GetBarEnd(int, int, int) override { return 1.0; }
    int GetBarMarker(int item, int column, int value) override;
    int GetValueCount(int row, int column) override { return column == 0 ? 1 : 0; }
    bool CanClearCells(const CStdSelection& cells) override;
    void OnCellsCleared(const CStdSelection& cells) override;
    void OnControlSaved(Control& record, CStdSelection* missing) override;
    bool CanWrite() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* object) override;
    CString GetLanguageText(UINT id) override;
    void ShowListMessage(UINT textId, UINT icon) override;

private:
    int CurrentTable();
    bool m_changed = false;
};
