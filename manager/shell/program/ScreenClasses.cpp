// The screen classes the view registry creates by name. The classes register
// themselves, but only once the linker has taken their files into the program, and
// nothing else in the program refers to them: naming them here is what brings them in.
// A new screen class with a view of its own is added to this list.
#include "AdvancedNightServiceFormView.h"
#include "AdvancedNightServiceHolidayListView.h"
#include "AdvancedNightServiceListView.h"
#include "AdvancedNightServiceView.h"
#include "AdvancedExtensionPhoneMainView.h"
#include "AdvancedPbxInfoFormView.h"
#include "AdvancedSecurityPasswordsFormView.h"
#include "AdvancedLCRCarDestView.h"
#include "AdvancedLCRFormView.h"
#include "AdvancedLCRListView.h"
#include "AdvancedLCRCarrierListView.h"
#include "AdvancedLCRDestinationListView.h"
#include "AdvancedLCRTabView.h"
#include "AdvancedLCRView.h"
#include "AdvancedLCRViewMain.h"
#include "AdvancedSysSettingsRegionalSettingsFormView.h"
#include "NumberingPlanCheckListView.h"
#include "NumberingPlanFrameWnd.h"
#include "AdvancedSysSettingsRemoteAdmFormView.h"
#include "AdvancedTimersGeneralListView.h"
#include "PbxConfigurationWizardFormView.h"
#include "StdListView.h"
#include "TavrelDoc.h"
#include "ViewClassDirectory.h"

namespace {

const CViewClassRegistration s_screenClasses[] = {
    CViewClassRegistration(RUNTIME_CLASS(CStdListView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedPbxInfoFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedSecurityPasswordsFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedNightServiceView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedNightServiceListView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedNightServiceFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedNightServiceHolidayListView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedLCRViewMain)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedLCRTabView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedLCRView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedLCRCarDestView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedLCRDestinationListView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedLCRCarrierListView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedSysSettingsRegionalSettingsFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedLCRListView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedLCRFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedExtensionPhoneMainView)),
    CViewClassRegistration(RUNTIME_CLASS(CPbxConfigurationWizardFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedSysSettingsRemoteAdmFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedTimersGeneralListView)),
};

// The numbering-plan check window the document opens.
struct CCheckWindowClasses {
    CCheckWindowClasses()
    {
        CTavrelDoc::s_pCheckFrameClass = RUNTIME_CLASS(CNumberingPlanFrameWnd);
        CTavrelDoc::s_pCheckViewClass = RUNTIME_CLASS(CNumberingPlanCheckListView);
    }
};
const CCheckWindowClasses s_checkWindowClasses;

}  // namespace
