// The notices and private messages of the in-place item edits and the editable list
// boxes. A notice travels as WM_COMMAND: the code in the high word, the sender's
// control id in the low word, its window in lParam.
#pragma once
#include <afx.h>
#include "FormMessages.h"

enum EItemEditNotice : UINT {
    ItemEditEnded = 0x7EF,      // item edit: ended with a text; list box: an entry changed
    ItemEditCancelled = 0x7F0,  // Escape, or nothing changed
    EditListAdd = 0x7F1,        // edit group: add; list box: an entry was added
    EditListRemove = 0x7F2,
    EditListMoveUp = 0x7F3,
    EditListMoveDown = 0x7F4,
};

// Control ids of the parts.
const UINT IDC_STD_EDIT_GROUP = 5501;
const UINT IDC_STD_ITEM_EDIT = 5503;
const UINT IDC_STD_BROWSE_BUTTON = 5521;

// Posted (or sent) by a control to itself once to finish its set-up; lParam a counter.
#ifndef WM_STD_RESTYLE
#define WM_STD_RESTYLE (WM_USER + 0x400)
#endif
// WM_STD_DEFERRED (ViewMessages.h): posted by an editable list box to itself after a deletion.

// Browse styles (the low three bits): which button an edit carries.
enum EBrowseStyle : DWORD { BrowseStyleNone = 0, BrowseStyleFolder = 1, BrowseStyleFile = 2, BrowseStyleMenu = 4 };
const DWORD kBrowseStyleMask = 7;
