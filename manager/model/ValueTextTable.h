// The built-in value-text table: for enumerated data types, the language text id of
// each value, per firmware family of the connected system.
#pragma once
#include "PbxTypes.h"

struct CValueTextRow {
    CTI_CFG_ID item;            // 0: the generic type (every row of the table)
    CTI_CFG_DATA_TYPE type;
    long value;
    long textId;
    long family;                // index of the firmware family (0, 1, 2)

    // The table ends with {0, 255, -1, -1, -1}.
    bool IsEnd() const { return type == 255 && value == -1 && textId == -1 && family == -1; }
};

// The rows in table order, followed by the end row.
const CValueTextRow* GetValueTextTable();
// Number of rows before the end row.
int GetValueTextRowCount();

// First row of (type, item) in table order, else the first of (type, 0); null when none.
const CValueTextRow* FindValueTextRows(CTI_CFG_DATA_TYPE type, CTI_CFG_ID item);
// First row matching all four, else the first matching (type, 0, value, family); null when none.
const CValueTextRow* FindValueTextRow(CTI_CFG_DATA_TYPE type, CTI_CFG_ID item, long value, long family);
