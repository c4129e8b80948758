// The form side of the control tables: each table row becomes the form's control record,
// with its window class resolved from the class name the row gives.
#pragma once
#include "ControlTables.h"

class CStdFormInterface;
class CStdFormInterfaceControl;

class CFormControlRecords : public _PbxViewInfo::IFormTableSink {
public:
    explicit CFormControlRecords(CStdFormInterface& form) : m_form(form) {}

    void AddControl(const _PbxViewInfo::CControlRow& control) override;
    // The form's view reports a pending numbering-plan check; offers no undo.
    void SetCheckPending() override;
    void DisableUndo() override;

    // The record a row stands for.
    static void Fill(const _PbxViewInfo::CControlRow& control, CStdFormInterfaceControl& record);
    // The run-time class of a control window class named by the tables; null for none.
    static CRuntimeClass* FindControlClass(const char* name);

private:
    CStdFormInterface& m_form;
};
