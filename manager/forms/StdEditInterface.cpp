/*
 * Ties an edit to the form above it and undoes text that the form refuses. CheckEditText leads: it
 * has ValidateText ask the form, then either saves the new state or restores the old one. Two
 * flags keep changes made along the way from starting the cycle again.
 */
#include "StdEditInterface.h"
#include "StdFormInterface.h"

CStdFormInterfaceControl* CStdEditInterface::GetControlRecord()
{
    CWnd* edit = GetWnd();
    if (m_controlId == 0 || edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return &m_ownRecord;
    CStdFormInterface* form = FindOwningForm();
    if (form == nullptr || form->GetControls() == nullptr)
        return &m_ownRecord;
    return form->GetControls()->FindControl(m_controlId);
}

CStdFormInterface* CStdEditInterface::FindOwningForm()
{
    CWnd* edit = GetWnd();
    if (edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return nullptr;
    // The cast goes sideways from the window class to the form interface, so windows that are not
    // forms give null and the climb goes on.
    for (CWnd* window = edit->GetParent(); window != nullptr; window = window->GetParent())
        if (CStdFormInterface* form = dynamic_cast<CStdFormInterface*>(window))
            return form;
    return nullptr;
}

bool CStdEditInterface::ValidateText()
{
    CStdFormInterface* form = FindOwningForm();
    if (form == nullptr)
        return true;
    return form->CheckEditText(GetControlRecord(), GetWnd());
}

void CStdEditInterface::SaveEditState()
{
    CWnd* edit = GetWnd();
    if (m_restoring || edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return;
    DWORD start = 0, end = 0;
    edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    m_selectionStart = static_cast<int>(start);
    m_selectionEnd = static_cast<int>(end);
    edit->GetWindowText(m_acceptedText);
}

bool CStdEditInterface::CheckEditText()
{
    CWnd* edit = GetWnd();
    // Restoring the text can raise EN_CHANGE again; that nested call ends here.
    if (m_checking || edit == nullptr || edit->GetSafeHwnd() == nullptr)
        return true;
    CString text;
    edit->GetWindowText(text);
    if (text == m_acceptedText)
        return true;
    m_checking = true;
    const bool accepted = ValidateText();
    if (accepted) {
        SaveEditState();
    } else {
        m_restoring = true;
        edit->SetWindowText(m_acceptedText);
        // Setting the text moves the caret, so the selection follows it: "12a" refused becomes
        // "12" with the caret back at 2.
        edit->SendMessage(EM_SETSEL, m_selectionStart, m_selectionEnd);
        edit->SendMessage(EM_SCROLLCARET);
        m_restoring = false;
    }
    m_checking = false;
    return accepted;
}
