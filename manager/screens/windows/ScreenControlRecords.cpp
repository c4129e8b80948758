/*
 * Fills a static control's record on the stack and passes it to the form's AddControl, so form
 * must not be null.
 */
#include "ScreenControlRecords.h"

void AddLabelRecord(CStdFormInterface* form, UINT controlId, bool enablesDependents)
{
    CStdFormInterfaceControl record;
    record.SetKind(CStdFormInterfaceControl::EKindStatic);
    record.m_controlId = controlId;
    record.AddFunction(CStdFormInterfaceControl::EFunctionDataState);
    if (enablesDependents)
        record.AddFunction(CStdFormInterfaceControl::EFunctionEnableDependents);
    form->AddControl(record);
}
