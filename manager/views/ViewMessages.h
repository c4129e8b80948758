// The window messages the views, forms, lists and the frame exchange on the
// user-interface thread, in one place.
#pragma once
#include <afx.h>

// To the frame: every broadcast of the document, lParam a CStdViewUpdate* valid
// during the call.
#define WM_FRAME_STATE_REQUEST 0x83EA
// Posted by a form, list or tab view to itself after its activation; wParam 1 gives
// the focus.
#define WM_STD_AFTER_ACTIVATE 0x8564
// Ctrl+Tab traversal between panes and pages. ENTER's wParam holds the flags below;
// LEAVE carries the same flags and the leaving window in lParam.
#define WM_PANE_FOCUS_ENTER 0x80C8
#define WM_PANE_FOCUS_LEAVE 0x80C9
#define PANE_FOCUS_FIRST 0x0001      // enter at the first pane
#define PANE_FOCUS_TAKE 0x0010       // take the focus
#define PANE_FOCUS_CTRL_TAB 0x1000   // the traversal was started by Ctrl+Tab
// Sent by tab views, forms and lists to their own window for hintBusy; wParam the flag.
#define WM_FRAME_SET_BUSY 0x8072
// A child forwards notification code 10 to its parent; split views pass it upward.
#define WM_STD_CHILD_NOTIFY 0x8000
#define STD_CHILD_NOTIFY_FORWARD 10
// Posted by a split view to itself after its creation.
#define WM_STD_DEFERRED 0x464
