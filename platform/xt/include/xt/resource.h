// Resource ids of the toolkit's own resources (res/xt.rc). Plain numbers, so that the
// resource compiler reads this file too.
#pragma once

#define XT_IDB_BROWSE_IMAGES 4501    // strip of 11-pixel images; image 4 is the browse icon
#define XT_IDB_CAPTION_BUTTONS 4503  // strip of 16-pixel images; image 2 is the caption's button
#define XT_IDB_EDITLIST_IMAGES 4505  // strip of 14-pixel images: add, remove, up, down

#define XT_IDS_BROWSE 4565            // text of a browse button
#define XT_IDS_DEFEXT 4567            // default extension of a file browse
#define XT_IDS_FILTER 4568            // file filter of a file browse
#define XT_IDS_FOLDER_TITLE 4569      // title of the folder dialog
#define XT_IDS_EDITLIST_CAPTION 4650  // caption of an edit list

#define XT_IDC_EDITLIST_ADD 5517  // edit-list buttons; their strings are the tips
#define XT_IDC_EDITLIST_REMOVE 5518
#define XT_IDC_EDITLIST_UP 5519
#define XT_IDC_EDITLIST_DOWN 5520

#define XT_IMAGE_MASK_COLOR RGB(255, 0, 255)  // transparent colour of the bitmaps
