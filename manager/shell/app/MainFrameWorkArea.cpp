// The work area: the nest of split views, showing one screen at a time, the caption
// bar, the outlook bar and the first-time wizard. The split views and the tab views
// come with the views core; until then the frame shows no screen.
#include "MainFrame.h"

#include "TavrelDoc.h"

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    m_pDocument = pContext ? DYNAMIC_DOWNCAST(CTavrelDoc, pContext->m_pCurrentDoc) : NULL;
    return TRUE;
}

bool CMainFrame::ShowView(CTavrelDoc*, EView) { return false; }
bool CMainFrame::SelectView(CTavrelDoc*, CViewMapItem*, CViewMapItem*) { return false; }
bool CMainFrame::SelectViewItem(CTavrelDoc*, CViewMapItem*, CViewMapItem*) { return false; }
bool CMainFrame::ActivateView(CTavrelDoc*, CViewMapItem*) { return false; }
bool CMainFrame::CloseCurrentView(CTavrelDoc*) { return true; }
void CMainFrame::ClearView() { m_bWizardShown = false; }
void CMainFrame::OpenWizard() {}
void CMainFrame::UpdateCaption() {}
CWnd* CMainFrame::GetCurrentViewWindow() const { return NULL; }
void CMainFrame::FillOutlookBar(CTavrelDoc*) {}
LRESULT CMainFrame::OnOutBarNotify(WPARAM, LPARAM) { return 1; }
LRESULT CMainFrame::OnPaneFocusEnter(WPARAM, LPARAM) { return 1; }
void CMainFrame::ShowTreePane(bool) {}
void CMainFrame::RefillTree() {}
bool CMainFrame::ActiveViewCanUndo(bool redo)
{
    return m_pDocument && (redo ? m_pDocument->CanRedo() : m_pDocument->CanUndo());
}
