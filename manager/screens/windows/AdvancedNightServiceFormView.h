// The interval form of the night-service schedule (below its weekly time table).
#pragma once
#include "TimeIntervalFormView.h"

class CAdvancedNightServiceFormView : public CTimeIntervalFormView {
    DECLARE_DYNCREATE(CAdvancedNightServiceFormView)
public:
    enum { IDD = 543, ViewId = 75 };
    enum : UINT {
        IDC_GROUP = 1060, IDC_INITIAL_TIME = 1061, IDC_FINAL_TIME = 1062, IDC_ADD = 1063, IDC_DELETE = 191,
        IDC_INITIAL_CAPTION = 1064, IDC_FINAL_CAPTION = 1065, IDC_DAY_CAPTION = 1067, IDC_WEEKDAY = 1100,
    };
    static const CLayout kLayout;

    CAdvancedNightServiceFormView();

protected:
    void AddControls() override;
};
