/*
 * Turns each constant cell of the data set into a row whose VARIANT value is computed once, in the
 * constructor, and copied out by GetServedValue. ValueOf chooses the conversion from the cell's
 * kind, and number and text lists become safe arrays. A row with m_textList set takes another
 * path: it keeps only text ids, and their texts are looked up at serving time, so the result
 * follows the language source passed in.
 */
#include "CreateItemRow.h"

#include "DemoCell.h"

#include <tolbak/BaseIntArray.h>
#include <tolbak/StrArray.h>
#include <tolbak/StringDataSource.h>

namespace _MsgTransHdlVirtualConfigurationItem {
namespace {

COleVariant NumberListValue(const DemoData::Cell& cell)
{
    CBaseArray<int, int> numbers;
    for (int i = 0; i < cell.count; ++i)
        numbers.Add(cell.numbers[i]);
    return numbers.CreateSafeArray(VT_I4);
}

COleVariant TextListValue(const DemoData::Cell& cell)
{
    CStrArray texts;
    for (int i = 0; i < cell.count; ++i)
        texts.Add(cell.texts[i]);
    return texts.CreateSafeArray();
}

COleVariant ValueOf(const DemoData::Cell& cell)
{
    switch (cell.kind) {
    case DemoData::ValueKind::Number:
        // The cast selects the constructor for long, which accepts VT_I4; the one for short does
        // not.
        return COleVariant(static_cast<long>(cell.number), VT_I4);
    case DemoData::ValueKind::Text:
        // A null text is served as an empty string, not as an empty VARIANT.
        return COleVariant(cell.text ? cell.text : "");
    case DemoData::ValueKind::NumberList:
        return NumberListValue(cell);
    case DemoData::ValueKind::TextList:
        return TextListValue(cell);
    case DemoData::ValueKind::Empty:
        break;
    }
    return COleVariant();
}

} // namespace

// IsEnd needs kNoIndex in both row and column, so a row with just one of them unset does not end a
// list.
CCreateItemRow::CCreateItemRow() : m_row(kNoIndex), m_column(kNoIndex), m_textList(false) {}

CCreateItemRow::CCreateItemRow(LONG row, LONG column, const COleVariant& value)
    : m_row(row), m_column(column), m_value(value), m_textList(false)
{
}

CCreateItemRow::CCreateItemRow(const DemoData::Cell& cell)
    : m_row(cell.row), m_column(cell.column), m_value(ValueOf(cell)), m_textList(false)
{
}

CCreateItemRow::CCreateItemRow(const CCreateItemRow& other)
    : m_row(other.m_row), m_column(other.m_column), m_value(other.m_value),
      m_textIds(other.m_textIds), m_textList(other.m_textList)
{
}

CCreateItemRow& CCreateItemRow::operator=(const CCreateItemRow& other)
{
    if (this != &other) {
        m_row = other.m_row;
        m_column = other.m_column;
        m_value = other.m_value;
        m_textIds = other.m_textIds;
        m_textList = other.m_textList;
    }
    return *this;
}

CCreateItemRow::~CCreateItemRow() {}

COleVariant CCreateItemRow::GetServedValue(CStringDataSource* texts) const
{
    if (!m_textList)
        return m_value;
    if (texts) {
        CTextIdArray ids(m_textIds);
        return CStrArray(*texts, ids).CreateSafeArray();
    }
    // Without a language source every text is empty, as for an id it does not hold.
    CStrArray list;
    // One empty text per id keeps the list length: three ids give three empty strings, not an
    // empty array.
    for (int i = 0; i < m_textIds.GetSize(); ++i)
        list.Add("");
    return list.CreateSafeArray();
}

} // namespace _MsgTransHdlVirtualConfigurationItem
