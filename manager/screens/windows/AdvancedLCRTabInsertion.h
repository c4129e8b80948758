// Asks the name of a new LCR table: at most ten letters, digits and spaces.
#pragma once
#include "StdDialog.h"

class CAdvancedLCRTabInsertion : public CStdDialog {
public:
    enum { IDD = 104 };
    enum : UINT { IDC_NAME = 1632, kMaxNameLength = 10, TextCaption = 62968 };
    CAdvancedLCRTabInsertion(CTavrelDoc* document, CWnd* parent);

    const CString& GetName() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    CString m_name;
};
