// One row (cell) of a demonstration configuration item, in the form in which the
// demonstration system serves it: row, column and VARIANT value, or a list of language
// text ids whose texts make the value.
#pragma once
#include <afx.h>
#include <tolbak/BaseArray.h>

class CStringDataSource;

namespace DemoData {
struct Cell;
}

namespace _MsgTransHdlVirtualConfigurationItem {

class CCreateItemRow {
public:
    typedef CBaseArray<unsigned int, unsigned int> CTextIdArray;

    static const LONG kNoIndex = static_cast<LONG>(0x80000000);

    // The end marker of a row list.
    CCreateItemRow();
    CCreateItemRow(LONG row, LONG column, const COleVariant& value);
    // The row of a constant cell of the data set.
    explicit CCreateItemRow(const DemoData::Cell& cell);
    CCreateItemRow(const CCreateItemRow& other);
    CCreateItemRow& operator=(const CCreateItemRow& other);
    virtual ~CCreateItemRow();

    bool IsEnd() const { return m_row == kNoIndex && m_column == kNoIndex; }

    // The value to serve: a copy of the value, or, for a text-list row, a
    // VT_ARRAY|VT_BSTR of the texts of the text ids (empty texts without a source).
    COleVariant GetServedValue(CStringDataSource* texts) const;

    LONG m_row;
    LONG m_column;
    COleVariant m_value;
    CTextIdArray m_textIds;
    bool m_textList;
};

} // namespace _MsgTransHdlVirtualConfigurationItem
