// The night-service schedule page: the weekly time table above its interval form, both
// in one bind group of their own, where the form finds the table.
#pragma once
#include "StdSplitView.h"

class CAdvancedNightServiceView : public CStdSplitView {
    DECLARE_DYNCREATE(CAdvancedNightServiceView)
public:
    enum { ViewId = 73, TablePaneHeight = 200 };
    CAdvancedNightServiceView();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    DECLARE_MESSAGE_MAP()
};
