// What the numbering-plan check reads: the cache's cells of the items that open
// views hold, the data types' values for the others, and the message box. The
// document implements it with its CUdbh, its CPbxDataTypeSet and the language
// database; tests implement it with tables.
#pragma once
#include <afx.h>
#include "PbxTypes.h"

class INumberingPlanSource {
public:
    virtual ~INumberingPlanSource() {}
    // The number of cached cells of an item; -1 when it is not cached.
    virtual int GetCellCount(CTI_CFG_ID item) = 0;
    // The cached value of one cell; false when it is not cached.
    virtual bool GetValue(CTI_CFG_ID item, int row, int column, VARIANT& value) = 0;
    // The number of values of a data type; -1 when the type is unknown.
    virtual int GetTypeCount(CTI_CFG_DATA_TYPE type) = 0;
    // The text of value `index` of a type, through the item's own variant of the
    // type when item is not 0; false when it does not format.
    virtual bool FormatValue(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CString& text, long index) = 0;
    // A message box with the text of a language id.
    virtual void ShowMessage(UINT id, UINT type) = 0;
};
