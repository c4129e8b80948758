// The supplier of a form's control table and read requests: the view registry, which
// fills them by the view id the cookie names.
#pragma once
#include <afx.h>

class CStdFormInterface;
class CStdFormInterfaceCallbackData;
class CStdFormInterfaceControl;
class CMsgUsrIPbxIImportRowArray;

class CStdFormInterfaceCallback {
public:
    virtual ~CStdFormInterfaceCallback() {}
    // Fills the form's records; false when the view has no control table.
    virtual bool BuildControls(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form) = 0;
    virtual void OnControlsCreated(CStdFormInterfaceCallbackData* /*cookie*/, CStdFormInterface* /*form*/) {}
    virtual void OnControlCreated(CStdFormInterfaceCallbackData* /*cookie*/, CStdFormInterface* /*form*/,
                                  CWnd* /*window*/, CStdFormInterfaceControl* /*record*/) {}
    virtual void GetImportRows(CStdFormInterfaceCallbackData* cookie, CStdFormInterface* form,
                               CMsgUsrIPbxIImportRowArray& rows) = 0;
};
