// Resource ids of the connection dialogs: the templates and their controls. The
// labels and captions are numbered like the language texts that replace them.
#pragma once

// Server-address dialog.
#define IDD_BRENLO_CFG 109
#define IDC_BRENLO_CFG_GROUP 1646
#define IDC_BRENLO_CFG_ADDRESS_LABEL 1010
#define IDC_BRENLO_CFG_SERVER 1480
#define IDC_BRENLO_CFG_PORT_LABEL 1011
#define IDC_BRENLO_CFG_PORT 1481

// Password dialog.
#define IDD_PASSWORD 111
#define IDC_PASSWORD_EDIT 1012
#define IDC_PASSWORD_DEMO_MODE 1643
#define IDC_PASSWORD_OK 1002
#define IDC_PASSWORD_CANCEL 1003
#define IDC_PASSWORD_LABEL 1001
#define IDC_PASSWORD_PRODUCT 1026
// The application's icon, shown in the password dialog and on the dialogs' captions.
#define IDI_TAVREL_APPLICATION 118

// Server-wait dialog.
#define IDD_SERVER_WAIT 208
#define IDC_SERVER_WAIT_PROGRESS 1003
#define IDC_SERVER_WAIT_TEXT 1829
