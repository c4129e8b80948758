// The first-time configuration wizard: a narrow bar of Back, Next and End under the
// work area. It has no pages of its own: it walks the main frame through the
// registry's wizard screens one after another, and records in the profile that the
// wizard was run as soon as it shows a screen.
#pragma once
#include "StdButton.h"
#include "StdEntryFormView.h"

class CPbxConfigurationWizardFormView : public CStdEntryFormView {
    DECLARE_DYNCREATE(CPbxConfigurationWizardFormView)
public:
    enum { IDD = 115 };
    enum : UINT { IDC_NEXT = 62884, IDC_BACK = 62873, IDC_END = 62934 };
    CPbxConfigurationWizardFormView();

    int GetPageIndex() const { return m_pageIndex; }
    // Shows the screen at the page index; false when the frame refused it or the list
    // has ended there.
    bool ShowPage();
    void UpdateButtons();
    void OnFormMessage(WPARAM code, LPARAM lParam) override;

protected:
    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* exchange) override;
    afx_msg void OnBack();
    afx_msg void OnNext();
    afx_msg void OnEnd();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void AddButtonControls();
    void SetButtonTexts();
    void EnableButton(UINT controlId, bool enable);
    // Gives the screen above all of the work area but the bar's own height.
    void FitBar();
    // The registry's wizard screens, ending with EViewNone; null when no family matches.
    const _PbxViewInfo::EView* GetWizardViews();

    CStdButton m_next;
    CStdButton m_end;
    CStdButton m_back;
    int m_pageIndex;
    bool m_initialised;
    bool m_fitting;
};
