// What the administration screens' own logic needs of the configuration: cells of
// the cache, value counts of the catalogue's data types, and a way to show a
// language text. The windows hand the logic the document's cache and catalogue
// (CUdbhScreenCells); tests hand it a table of cells.
#pragma once
#include <afx.h>
#include <vector>
#include "PbxTypes.h"

class IScreenCells {
public:
    virtual ~IScreenCells() {}

    // Reads answer false, the output unchanged, when the cell is not cached or holds
    // another kind of value.
    virtual bool GetText(CTI_CFG_ID item, int row, int column, CString& text) = 0;
    virtual bool GetLong(CTI_CFG_ID item, int row, int column, long& value) = 0;
    virtual bool GetNumbers(CTI_CFG_ID item, int row, int column, std::vector<long>& values) = 0;
    virtual bool GetTexts(CTI_CFG_ID item, int row, int column, std::vector<CString>& texts) = 0;

    // Writes notify the views and are recorded in the undo log, one step each.
    virtual bool SetText(CTI_CFG_ID item, int row, int column, const char* text) = 0;
    virtual bool SetLong(CTI_CFG_ID item, int row, int column, long value) = 0;
    virtual bool SetNumbers(CTI_CFG_ID item, int row, int column, const std::vector<long>& values) = 0;
    virtual bool SetTexts(CTI_CFG_ID item, int row, int column, const std::vector<CString>& texts) = 0;

    // The number of values of a data type; -1 when the catalogue has no such type.
    virtual int GetTypeCount(CTI_CFG_DATA_TYPE type) = 0;
    // The most values a list cell of a restricted type may hold; -1 for another type.
    virtual int GetMaxCount(CTI_CFG_DATA_TYPE type) = 0;
    // The member type of a hybrid type that covers the value (a type's own id else).
    virtual CTI_CFG_DATA_TYPE GetValueType(CTI_CFG_DATA_TYPE type, long value) = 0;
};

// Where the logic's messages go: the windows show the language text in an
// information box, tests record it.
class IScreenNotices {
public:
    virtual ~IScreenNotices() {}
    virtual void Notify(UINT textId) = 0;
};
