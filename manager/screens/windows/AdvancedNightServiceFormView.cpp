#include "AdvancedNightServiceFormView.h"
#include "NightServiceSchedule.h"
#include "ViewClassDirectory.h"

namespace {
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedNightServiceFormView));
typedef CStdFormInterfaceControl Control;
const long kTimeTableView = 74;
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedNightServiceFormView, CTimeIntervalFormView)

const CTimeIntervalFormView::CLayout CAdvancedNightServiceFormView::kLayout = {
    IDD, static_cast<_PbxViewInfo::EView>(kTimeTableView), IDC_WEEKDAY, IDC_INITIAL_TIME, IDC_FINAL_TIME, IDC_ADD,
    IDC_DELETE, "NightServiceDay", "NightServiceInitialHour", "NightServiceInitialMinute", "NightServiceFinalHour",
    "NightServiceFinalMinute",
};

CAdvancedNightServiceFormView::CAdvancedNightServiceFormView() : CTimeIntervalFormView(kLayout)
{
    SetViewId(static_cast<_PbxViewInfo::EView>(ViewId));
}

// The pickers are not in the table: the form exchanges them itself.
void CAdvancedNightServiceFormView::AddControls()
{
    for (UINT button : {IDC_DELETE, IDC_ADD}) {
        Control record;
        record.SetKind(Control::EKindButton);
        record.m_controlId = button;
        record.m_windowClass = RUNTIME_CLASS(CStdButton);
        record.AddFunction(Control::EFunctionDataState);
        AddControl(record);
    }
    for (UINT label : {IDC_GROUP, IDC_INITIAL_CAPTION, IDC_FINAL_CAPTION, IDC_DAY_CAPTION}) {
        Control record;
        record.SetKind(Control::EKindStatic);
        record.m_controlId = label;
        record.AddFunction(Control::EFunctionDataState);
        AddControl(record);
    }
    Control combo;
    combo.SetKind(Control::EKindComboBox);
    combo.m_controlId = IDC_WEEKDAY;
    combo.m_windowClass = RUNTIME_CLASS(CStdFlatComboBox);
    combo.SetDataType(CNightServiceSchedule::kTypeWeekdays);
    combo.m_text = kLayout.dayKey;
    combo.AddFunction(Control::EFunctionValue);
    combo.AddFunction(Control::EFunctionRememberSelection);
    AddControl(combo);
}
