// The link from a bound edit back to its record and form: the edits of forms and the
// in-cell edits of lists check every change of their text through it and put back the
// last accepted text when the check refuses.
#pragma once
#include "StdFormInterfaceControl.h"

class CStdFormInterface;

class CStdEditInterface {
public:
    CStdEditInterface() : m_controlId(0), m_selectionStart(0), m_selectionEnd(0), m_checking(false), m_restoring(false) {}
    virtual ~CStdEditInterface() {}
    virtual CWnd* GetWnd() = 0;

    // Set by the form when it creates or subclasses the edit.
    void SetControlId(UINT id) { m_controlId = id; }
    UINT GetControlId() const { return m_controlId; }

    // The form's record of the edit's control id; the own record without an id, a
    // window or a form.
    CStdFormInterfaceControl* GetControlRecord();
    // The first window up the edit's parent chain that is a form.
    CStdFormInterface* FindOwningForm();
    // The value exchange's check of the text; every text passes without a form.
    bool ValidateText();
    // The edit's text and selection become the accepted state (not while restoring).
    void SaveEditState();
    // After a change: accept it, or put back the accepted text, selection and caret.
    // A text already accepted is not checked again (the form checks a change before the
    // edit sees it reflected), so a refused key is refused, and beeps, once. True when
    // the text stands.
    bool CheckEditText();
    bool IsRestoring() const { return m_restoring; }
    const CString& GetAcceptedText() const { return m_acceptedText; }

protected:
    UINT m_controlId;
    CStdFormInterfaceControl m_ownRecord;
    int m_selectionStart;
    int m_selectionEnd;
    CString m_acceptedText;
    bool m_checking;
    bool m_restoring;
};
