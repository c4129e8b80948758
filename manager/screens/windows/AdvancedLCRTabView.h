// The tabs of the LCR screen: one page per LCR table (item 109, a table exists while
// its name is not empty), rebuilt whenever item 109 changes. A table change is
// written to the system at once, but the undo log keeps every other screen's
// unwritten edits: rebuilding the tabs never empties it.
#pragma once
#include "StdTabView.h"

class CAdvancedLCRTabView : public CStdTabView {
    DECLARE_DYNCREATE(CAdvancedLCRTabView)
public:
    CAdvancedLCRTabView();

    void GetImportRows(CMsgUsrIPbxIImportRowArray& rows) override;
    bool AddTab(int table, const CString& name);
    // The tabs anew from the cache, the selected one kept where it still exists.
    void RebuildTabs();

protected:
    void OnUpdate(CView* sender, LPARAM code, CObject* hint) override;
    afx_msg LRESULT OnAfterActivate(WPARAM focus, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void EnableTableControls(bool enable);
};
