/*
 * Connects the routing screen's windows to the application's texts, the tab they sit in and the
 * document's data. A window finds its table by walking up its parents, and a CLcrScreenContext
 * opened with that table gives it cells and a rule store.
 */
#include "LcrScreenSupport.h"
#include "AdvancedLCRView.h"
#include "PbxViewInfo.h"
#include "ScreenPlaceholderView.h"
#include "ViewClassDirectory.h"
#include "StdLdbh.h"
#include "TavrelApp.h"
#include "TavrelDoc.h"

int ShowScreenText(UINT textId, UINT type)
{
    CTavrelApp* app = CTavrelApp::GetApp();
    CStdLdbh* texts = app != nullptr ? app->GetLdbh() : nullptr;
    // Without language texts no box appears and the answer is IDCANCEL, as if the user had
    // declined.
    return texts != nullptr ? texts->ShowMessage(textId, type) : IDCANCEL;
}

CAdvancedLCRView* FindLcrTab(CWnd* window)
{
    for (CWnd* parent = window; parent != nullptr && parent->GetSafeHwnd() != NULL; parent = parent->GetParent())
        if (CAdvancedLCRView* tab = DYNAMIC_DOWNCAST(CAdvancedLCRView, parent))
            return tab;
    return nullptr;
}

int FindLcrTable(CWnd* window)
{
    CAdvancedLCRView* tab = FindLcrTab(window);
    return tab != nullptr ? tab->GetTableIndex() : -1;
}

CLcrScreenContext::CLcrScreenContext(CTavrelDoc& document, int table) { Open(document, table); }

CLcrScreenContext::CLcrScreenContext(CTavrelDoc* document, int table)
{
    if (document != nullptr)
        Open(*document, table);
}

void CLcrScreenContext::Open(CTavrelDoc& document, int table)
{
    // Leaves both pointers null, so IsValid must be asked before Cells or Store, which dereference
    // them.
    if (document.GetUdbh() == nullptr || document.GetPbxFormat() == nullptr)
        return;
    // The cells come first because the store is constructed over them.
    m_cells.reset(new CUdbhScreenCells(*document.GetUdbh(), *document.GetPbxFormat()));
    const int family = document.GetViewInfo() != nullptr ? document.GetViewInfo()->GetVersionIndex() : 0;
    m_store.reset(new CLcrRuleStore(*m_cells, &m_notices, table, family));
}

bool CDocumentSystemWrite::IsDemonstration() { return AppInDemoMode(); }

bool CDocumentSystemWrite::UpdateSystem() { return m_document.UpdateSystem(); }

CRuntimeClass* FindLcrPaneClass(const char* name)
{
    CRuntimeClass* found = FindViewClass(name);
    return found != nullptr ? found : RUNTIME_CLASS(CScreenPlaceholderView);
}
