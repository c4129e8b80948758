// The column descriptions of an editable list and what they share: a column description
// may occupy several adjacent list columns (one per value of a data type); the column
// array keeps the map from list column to description. Data-info entries resolve an
// item's value type once for the columns that show it.
#pragma once
#include "DataFormat.h"
#include "PbxTypes.h"
#include <tolbak/BaseArray.h>
#include <tolbak/Flags.h>
#include <afx/gdi.h>
#include <vector>

class CPbxDataType;
class CPbxRestrictDataType;
class CPbxDataTypeSet;
class CUdbh;
class CListColumnArray;

// The draw kinds of a column.
enum EListDrawKind {
    DrawKindText = 0,
    DrawKindValueList = 1,     // the texts of a multi-valued cell joined by ","
    DrawKindPerValue = 2,      // one list column per value of a data type
    DrawKindCheckMatrix = 3,   // one check per value of the item's type
    DrawKindBar = 4,
    DrawKindValueBar = 5,
};

class CListColumn : public CDataFormat {
public:
    enum EFunction { FunctionCheckBox = 0 };

    CListColumn();
    virtual ~CListColumn() {}

    // The defaults again; the caption, width, bound items, per-row value lists and
    // function codes keep their values.
    void Reset();
    void SetDrawKind(int kind) { m_drawKind = kind; }
    int GetDrawKind() const { return m_drawKind; }
    void SetListColumnCount(int count);
    int GetListColumnCount() const { return m_listColumnCount; }
    bool HasListColumn(int listColumn) const
    {
        return m_first >= 0 && m_first <= listColumn && listColumn < m_first + m_listColumnCount;
    }
    // The form control that edits a row: one binding for all rows or one per row.
    int GetBinding(int row) const;
    bool IsCheckBox() const { return m_functions.Has(FunctionCheckBox); }

    CTI_CFG_ID m_item;
    CTI_CFG_DATA_TYPE m_dataType;
    UINT m_captionId;
    int m_width;
    bool m_captionIsText;
    bool m_clearable;
    bool m_resettable;
    bool m_copyable;
    CString m_caption;
    int m_first;
    int m_firstRow;
    int m_lastRow;
    int m_dataInfo;
    CImageList* m_checkImages;
    int m_valueSource;
    CBaseArray<CTI_CFG_ID, CTI_CFG_ID> m_boundItems;
    int m_imageListId;
    std::vector<std::vector<int>> m_valueLists;
    bool m_editable;
    bool m_rawNumber;
    CListColumnArray* m_owner;
    std::vector<int> m_bindings;
    int m_drawKind;
    CImageList* m_images;
    CFlags<EFunction> m_functions;
    int m_listColumnCount;
};

class CListColumnArray {
public:
    int Add(const CListColumn& column);
    void RemoveAll();
    void RebuildMap();
    int GetSize() const { return static_cast<int>(m_columns.size()); }
    CListColumn* GetColumn(int index) { return &m_columns[index]; }
    const CListColumn* GetColumn(int index) const { return &m_columns[index]; }
    // The description shown at a list column; null outside 0 .. count - 1.
    CListColumn* GetDisplayColumn(int listColumn);
    int GetColumnCount() const { return static_cast<int>(m_map.size()); }
    int FindColumnOfListColumn(int listColumn) const;

private:
    std::vector<CListColumn> m_columns;
    std::vector<int> m_map;
};

class CListDataInfo {
public:
    CListDataInfo(CTI_CFG_ID item = 0, CTI_CFG_DATA_TYPE type = 255)
        : m_item(item), m_dataType(type), m_type(nullptr), m_restricted(nullptr)
    {
    }
    void Reset() { *this = CListDataInfo(); }
    // Finds the cached value type of the item in the set; an entry without item stays as it is.
    bool Resolve(CUdbh* udbh, const CPbxDataTypeSet* types);
    bool IsResolved() const { return m_type != nullptr; }

    CTI_CFG_ID m_item;
    CTI_CFG_DATA_TYPE m_dataType;
    CPbxDataType* m_type;
    CPbxRestrictDataType* m_restricted;
};
typedef std::vector<CListDataInfo> CListDataInfoArray;

// In row mode 1 a list row is one cell of an item of its own.
struct CListRow {
    CTI_CFG_ID m_item;
    int m_row;
    int m_column;
    UINT m_captionId;
};
typedef std::vector<CListRow> CListRowArray;

// One copied cell, one copied data row, the rows of a copy.
class CListColumnData {
public:
    CListColumnData() : m_item(0), m_column(-1) {}
    virtual ~CListColumnData() {}
    COleVariant m_value;
    CTI_CFG_ID m_item;
    int m_column;
};
typedef std::vector<CListColumnData> CListRowData;
typedef std::vector<CListRowData> CListRowDataSet;
