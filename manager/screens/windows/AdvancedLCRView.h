// One LCR table (a tab page): its weekly time table above, its destination and
// carrier lists below, all in the page's own bind group.
#pragma once
#include "StdSplitView.h"

class CAdvancedLCRView : public CStdSplitView {
    DECLARE_DYNCREATE(CAdvancedLCRView)
public:
    enum { kTimeTableHeight = 110 };
    CAdvancedLCRView();

    void SetTableIndex(int table) { m_table = table; }
    int GetTableIndex() const { return m_table; }
    void SetTableName(const CString& name) { m_name = name; }
    const CString& GetTableName() const { return m_name; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()

private:
    int m_table = -1;
    CString m_name;
};
