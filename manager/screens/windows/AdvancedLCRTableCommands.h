// The table commands of the LCR screen's interval form: "Create new tab" (button
// 1630) and "Delete tab" (button 190). The form calls these from its button handlers.
#pragma once
#include <afx.h>

class CTavrelDoc;

namespace AdvancedLCRTableCommands {

enum : UINT { IDC_CREATE_TAB = 1630, IDC_DELETE_TAB = 190 };

// The name dialog, then a new table written to the system at once.
void CreateTable(CWnd* form, CTavrelDoc& document);
// After the question, the table of the selected tab and everything of it is deleted
// and written at once.
void DeleteTable(CWnd* form, CTavrelDoc& document);
// The table of the LCR screen's selected tab, for a window anywhere in the screen.
int FindSelectedTable(CWnd* window);

}  // namespace AdvancedLCRTableCommands
