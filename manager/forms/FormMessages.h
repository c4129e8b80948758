// The window messages of bound forms and their controls.
#pragma once
#include "ViewMessages.h"

// To a form list view: a message of an in-cell editor, before the editor handles it;
// wParam 0 from an edit, 1 from a flat combo box, 2 from a date-time picker, lParam the
// MSG. A non-zero answer consumes it.
#define WM_STD_EDIT_NOTIFY (WM_USER + 119)
// To a form: wParam the control id (low word) and a code (high word; 1: take over the
// text typed into a combo box), lParam the control's window.
#define WM_STD_CONTROL_CHANGED (WM_APP + 0x64)
// Posted by a host to itself after its initial update: the controls are filled.
#define WM_STDFORM_AFTER_INITIAL_UPDATE (WM_APP + 0x563)
#ifndef WM_LANGUAGE_CHANGED
#define WM_LANGUAGE_CHANGED (WM_APP + 1000)
#endif
// The code of WM_STD_CONTROL_CHANGED that hands a combo box's typed entry to its form.
const WORD kComboEntryTaken = 1;
