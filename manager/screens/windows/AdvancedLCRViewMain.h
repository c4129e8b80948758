// The least-cost-routing screen: the tabs of the LCR tables above, the interval form
// with the table commands below; both share the screen's bind group.
#pragma once
#include "StdSplitView.h"

class CAdvancedLCRViewMain : public CStdSplitView {
    DECLARE_DYNCREATE(CAdvancedLCRViewMain)
public:
    enum { kTabPaneHeight = 350 };
    CAdvancedLCRViewMain();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()
};
