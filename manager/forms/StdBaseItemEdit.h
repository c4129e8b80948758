// The in-place edit that lists open over one entry: it ends once, on Enter, Escape or
// the loss of the focus, and reports its text (0x7EF) or its cancellation (0x7F0) to
// the window that opened it; then it closes itself.
#pragma once
#include "StdBaseBrowseEdit.h"

class CStdBaseItemEdit : public CStdBaseBrowseEdit {
public:
    // Creates the edit over rect with the text, all of it selected, and the focus.
    CStdBaseItemEdit(CWnd* parent, const RECT& rect, const CString& text, DWORD browseStyle, BOOL selfDeleting);
    virtual ~CStdBaseItemEdit();

    virtual void EndEdit();
    bool IsCancelled() const { return m_cancelled; }
    // The reported text once the edit ended with one.
    const CString& GetText() const { return m_text; }
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void PostNcDestroy() override;
    // Enter and Escape end the edit; true when the key did.
    bool HandleEndKey(UINT key);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKillFocus(CWnd* newFocus);
    afx_msg LRESULT OnGetDlgCode(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    bool m_done;
    bool m_reported;
    BOOL m_selfDeleting;
    bool m_cancelled;
    CString m_text;
};
