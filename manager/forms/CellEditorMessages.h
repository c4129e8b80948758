// What every in-cell editor of a list (the list view's edit, the flat combo box, the
// date-time picker) does with a message before handling it: Enter and Tab never reach
// it (no character, no beep), and the parent, the list view, sees everything else first
// (WM_STD_EDIT_NOTIFY), so that it can move between cells or close the editor.
#pragma once
#include <afx.h>

enum ECellEditorKind { CellEditorEdit = 0, CellEditorComboBox = 1, CellEditorPicker = 2 };

// True when the editor must not handle the message; result is then its answer.
bool TakeCellEditorMessage(CWnd& editor, ECellEditorKind kind, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT& result);
