// Resource and command ids of the manager's shell. Texts are named in TextIds.h
// (generated from manager/shell/lang); these are the menus' commands, the frame's
// resources and the About box.
#pragma once

// Menu, accelerators, tool bar, icon and document strings of the main frame.
#define IDR_MAINFRAME 118
// Tool bar whose images only decorate the menus.
#define IDR_MENU_IMAGES 375

// Commands.
#define ID_CONNECT 32773
#define ID_UPDATE_TO_SYSTEM 32774
#define ID_DISCONNECT 32775
#define ID_SAVE_BACKUP 32781
#define ID_RESTORE_BACKUP 32782
#define ID_PBX_INFORMATION 32783
#define ID_SOFTWARE_UPDATE 32790
#define ID_WIZARD 32799
#define ID_LANGUAGE_LIST 32800
#define ID_LANGUAGE_FIRST 32801
#define ID_LANGUAGE_LAST 32899
#define ID_RESET_ITEMS 32902
#define ID_FACTORY_CONFIGURATION 32903
#define ID_NUMBERING_PLAN 32904
#define ID_SERVER_SETTINGS 32905
#define ID_RESTRICTED_MODE 40003
#define ID_HIDDEN_TOOL 40010
#define ID_SERVER_MODE 40012
#define ID_FOLDER_LIST 59394

// Status-bar indicators.
#define ID_INDICATOR_ONLINE 32900
#define ID_INDICATOR_MODE 40013

// Icons and cursors.
#define IDI_NO_VIEW 146
#define IDI_NUMBERING_PLAN_CHECK 213
#define IDI_HELP_WINDOW 3003
#define IDI_OUTLOOK_EXTRA_FIRST 369
#define IDI_OUTLOOK_EXTRA_SECOND 370
#define IDC_BUSY_FIRST 230

// About box.
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_PRODUCT 1004
#define IDC_ABOUT_VERSION 1005
#define IDC_ABOUT_NOTICE 1006
#define IDC_ABOUT_BUILD 1058

// Child ids of the frame's windows.
#define IDW_PROGRESS 1
#define IDW_KEEPER_VIEW 100
#define IDW_TREE_CAPTION_BUTTON 138
#define IDW_TREE_CONTROL 139
