// Templates and controls of the backup dialogs. A label's id is also the id of its
// text where the two are the same number; the others take their text in code.
#pragma once

#define IDD_BACKUP_SAVE 30131
#define IDD_BACKUP_INFO 30132
#define IDD_BACKUP_TYPE 252
#define IDD_BACKUP_TRANSFER 106
// The extension of the system's file dialog: 199 for newer systems (wider), 197 else.
#define IDD_BACKUP_FILE_PREVIEW_SMALL 197
#define IDD_BACKUP_FILE_PREVIEW 199

// Save dialog.
#define IDC_BACKUP_SAVE_PROMPT 1127
#define IDC_BACKUP_SAVE_NAME_LABEL 1106
#define IDC_BACKUP_SAVE_NAME 1102
#define IDC_BACKUP_SAVE_BROWSE 1128
#define IDC_BACKUP_SAVE_TYPE_GROUP 1832
#define IDC_BACKUP_SAVE_SYSTEM 1050
#define IDC_BACKUP_SAVE_STATION 1051

// Information dialog.
#define IDC_BACKUP_INFO_PROMPT 1129
#define IDC_BACKUP_INFO_COMPANY_LABEL 1109
#define IDC_BACKUP_INFO_AUTHOR_LABEL 1110
#define IDC_BACKUP_INFO_PRODUCT_LABEL 1111
#define IDC_BACKUP_INFO_COMMENTS_LABEL 1112
#define IDC_BACKUP_INFO_COMPANY 1104
#define IDC_BACKUP_INFO_AUTHOR 1105
#define IDC_BACKUP_INFO_PRODUCT 1108
#define IDC_BACKUP_INFO_COMMENTS 1103

// Type dialog.
#define IDC_BACKUP_TYPE_PROMPT 1055
#define IDC_BACKUP_TYPE_SYSTEM 1833
#define IDC_BACKUP_TYPE_STATION 1834

// Transfer dialog.
#define IDC_BACKUP_TRANSFER_STATUS 1105
#define IDC_BACKUP_TRANSFER_PROGRESS 1103

// File dialog extension.
#define IDC_BACKUP_PREVIEW_LABEL 1107
#define IDC_BACKUP_PREVIEW 1130
