/*
 * Carries out the creation and deletion of an LCR table for the interval form. Each command opens
 * a screen context over the document, hands the change to LcrTableCommands together with a system
 * writer, and then counts the tables to see whether the form's controls must be switched. A
 * creation passes the room check and the name dialog first, a deletion the question.
 * FindSelectedTable tells the deletion which table is meant.
 */
#include "AdvancedLCRTableCommands.h"
#include "AdvancedLCRTabInsertion.h"
#include "AdvancedLCRTabView.h"
#include "AdvancedLCRView.h"
#include "AdvancedLCRViewMain.h"
#include "LcrScreenSupport.h"
#include "LcrTables.h"
#include "TavrelDoc.h"

namespace AdvancedLCRTableCommands {

namespace {

void EnableTableControls(CWnd* form, bool enable)
{
    if (ILcrTableControls* controls = dynamic_cast<ILcrTableControls*>(form))
        controls->EnableTableControls(enable);
}

}  // namespace

int FindSelectedTable(CWnd* window)
{
    // A window that belongs to a tab gets the table of that tab. Others, such as the form, climb
    // their parents to the main view and take the current page of its upper pane; -1 means that no
    // table was found.
    if (CAdvancedLCRView* tab = FindLcrTab(window))
        return tab->GetTableIndex();
    for (CWnd* parent = window; parent != nullptr && parent->GetSafeHwnd() != NULL; parent = parent->GetParent())
        if (CAdvancedLCRViewMain* screen = DYNAMIC_DOWNCAST(CAdvancedLCRViewMain, parent)) {
            CAdvancedLCRTabView* tabs = DYNAMIC_DOWNCAST(CAdvancedLCRTabView, screen->GetPane(0));
            CAdvancedLCRView* page =
                tabs != nullptr ? DYNAMIC_DOWNCAST(CAdvancedLCRView, tabs->GetPage(tabs->GetCurrentPage())) : nullptr;
            return page != nullptr ? page->GetTableIndex() : -1;
        }
    return -1;
}

void CreateTable(CWnd* form, CTavrelDoc& document)
{
    // No table is selected for a creation, hence -1.
    CLcrScreenContext context(document, -1);
    if (!context.IsValid())
        return;
    if (UINT refusal = LcrTables::CheckRoomForTable(context.Cells())) {
        ShowScreenText(refusal);
        return;
    }
    CAdvancedLCRTabInsertion dialog(&document, form);
    if (dialog.DoModal() != IDOK)
        return;
    CDocumentSystemWrite system(document);
    LcrTableCommands::Result result =
        LcrTableCommands::CreateTable(context.Cells(), &context.Notices(), dialog.GetName(), system);
    // A count of one after a successful creation means that this is the first table, so the
    // controls are switched on.
    if (result.row >= 0 && LcrTables::GetTables(context.Cells()).size() == 1)
        EnableTableControls(form, true);
}

void DeleteTable(CWnd* form, CTavrelDoc& document)
{
    if (ShowScreenText(LcrTableCommands::TextDeleteQuestion, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    CLcrScreenContext context(document, FindSelectedTable(form));
    if (!context.IsValid())
        return;
    CDocumentSystemWrite system(document);
    LcrTableCommands::DeleteTable(context.Cells(), context.Store(), system);
    if (LcrTables::GetTables(context.Cells()).empty())
        EnableTableControls(form, false);
}

}  // namespace AdvancedLCRTableCommands
