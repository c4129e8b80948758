// The system information page: the identity of the connected telephone system from
// the parameter record received at log-in. It edits nothing and binds no item.
#pragma once
#include "StdStaticEx.h"
#include <afx.h>

class CAdvancedPbxInfoFormView : public CFormView {
    DECLARE_DYNCREATE(CAdvancedPbxInfoFormView)
public:
    enum { IDD = 1645 };
    enum : UINT { IDC_PICTURE = 1377, IDB_PICTURE = 541 };
    CAdvancedPbxInfoFormView();

    // Sets every label from the document's record (empty values before a log-in).
    void Fill();

protected:
    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* exchange) override;
    afx_msg LRESULT OnLanguageChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CStdStaticEx m_picture;
};
