// The destination list (left) and the carrier list (right) of one LCR table.
#pragma once
#include "StdSplitView.h"

class CAdvancedLCRCarDestView : public CStdSplitView {
    DECLARE_DYNCREATE(CAdvancedLCRCarDestView)
public:
    enum { kDestinationListWidth = 310 };
    CAdvancedLCRCarDestView();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    DECLARE_MESSAGE_MAP()
};
