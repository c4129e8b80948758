// The screen classes the view registry creates by name. The classes register
// themselves, but only once the linker has taken their files into the program, and
// nothing else in the program refers to them: naming them here is what brings them in.
// A new screen class with a view of its own is added to this list.
#include "AdvancedPbxInfoFormView.h"
#include "AdvancedSecurityPasswordsFormView.h"
#include "AdvancedSysSettingsRemoteAdmFormView.h"
#include "AdvancedTimersGeneralListView.h"
#include "PbxConfigurationWizardFormView.h"
#include "StdListView.h"
#include "ViewClassDirectory.h"

namespace {

const CViewClassRegistration s_screenClasses[] = {
    CViewClassRegistration(RUNTIME_CLASS(CStdListView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedPbxInfoFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedSecurityPasswordsFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CPbxConfigurationWizardFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedSysSettingsRemoteAdmFormView)),
    CViewClassRegistration(RUNTIME_CLASS(CAdvancedTimersGeneralListView)),
};

}  // namespace
