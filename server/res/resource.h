// Resource ids of the communication server: dialog templates, icons and controls.
// The menus and the string table are made from server/lang.
#pragma once

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_PROPERTIES 131

// Tray icons, one per link state; the tray icon itself has the id of its menu.
#define IDI_LINK_UP 130
#define IDI_DISABLED 143
#define IDI_COMING_UP 149
#define IDR_TRAY 134

// Tray menu commands.
#define ID_APP_PROPERTIES 32776
#define ID_APP_ABOUT_BOX 57664
#define ID_APP_EXIT_SERVER 57665

// Shared by both dialogs.
#define IDC_OK_BUTTON 1084
#define IDC_CANCEL_BUTTON 1085

// About dialog.
#define IDC_ABOUT_PRODUCT 1098
#define IDC_ABOUT_NOTICE 1099
#define IDC_ABOUT_VERSION 1100
#define IDC_ABOUT_BUILD 1101

// Properties dialog.
#define IDC_PORT_EDIT 1003
#define IDC_ADVANCED 1070
#define IDC_ISDN 1074
#define IDC_USB 1077
#define IDC_CALLED 1079
#define IDC_CALLER 1080
#define IDC_LANGUAGE_GROUP 1086
#define IDC_LANGUAGE_LIST 1087
#define IDC_CONNECTION_GROUP 1089
#define IDC_CALLED_LABEL 1090
#define IDC_CALLER_LABEL 1093
#define IDC_REMOTE_MANAGERS 1102
#define IDC_REMOTE_NOTE 1103
#define IDC_WAIT_FOR_CALL 1104
#define IDC_SERIAL_PORT_LABEL 1105
#define IDC_SERIAL_PORT 1106
#define IDC_PORT_LABEL 32783
