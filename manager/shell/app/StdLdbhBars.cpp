// The manager's language object with the toolkit's bars: the menu bar built from the
// language database, the tool-bar buttons labelled from it.
#include "StdLdbh.h"

#include <xt.h>

BOOL CStdLdbh::LoadMenuBar(CXTMenuBar* bar, UINT menuId)
{
    if (!bar || !bar->GetSafeHwnd())
        return FALSE;
    if (GetLanguageId() == -1)
        return bar->LoadMenuBar(menuId);
    HMENU menu = BuildMenu(menuId, this, LDBH_MENU_BAR_KEY);
    if (!menu)
        return FALSE;
    // The bar owns the menu it shows and destroys the one it held.
    return bar->LoadMenu(menu);
}

void CStdLdbh::SetToolBarTexts(CXTToolBar* bar)
{
    if (!bar || !bar->GetSafeHwnd())
        return;
    for (int i = 0; i < bar->GetButtonCount(); ++i) {
        const UINT command = bar->GetItemID(i);
        if (command == 0 || command == ID_SEPARATOR)
            continue;
        const CString text = GetText(command);
        const int lineBreak = text.Find('\n');
        bar->SetButtonText(i, lineBreak >= 0 ? text.Mid(lineBreak + 1) : CString());
    }
}
