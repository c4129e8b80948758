/*
 * Maps type ids to kinds, holds the process-wide text source and searches the value-text table.
 * Both table searches share FindRow and differ only in the test they pass, so in either one a row
 * for the exact item beats a generic row (item 0).
 */
#include "PbxTypes.h"
#include "PbxTextSource.h"
#include "ValueTextTable.h"

EDataTypeKind GetDataTypeKind(CTI_CFG_DATA_TYPE type)
{
    if (type <= 92)
        return EDataTypeKind::Basic;
    if (type >= 128 && type <= 134)
        return EDataTypeKind::Hybrid;
    if (type >= 224 && type <= 228)
        return EDataTypeKind::Alias;
    if (type >= 144 && type <= 216)
        return EDataTypeKind::Restrict;
    if (type >= 240 && type <= 254)
        return EDataTypeKind::Fundamental;
    // The ranges leave gaps: 93, 140 and 255 all end here.
    return EDataTypeKind::Invalid;
}

namespace {
IPbxTextSource* g_textSource = nullptr;
}

void PbxSetTextSource(IPbxTextSource* source) { g_textSource = source; }
IPbxTextSource* PbxGetTextSource() { return g_textSource; }

CString PbxGetText(UINT id)
{
    CString text;
    // A source may have written to text before it failed, so the text is emptied.
    if (g_textSource && !g_textSource->GetString(text, id))
        text.Empty();
    return text;
}

namespace {

// The first row of the item that matches, else the first generic row that does.
template <class Matches>
const CValueTextRow* FindRow(CTI_CFG_ID item, Matches matches)
{
    const CValueTextRow* generic = nullptr;
    for (const CValueTextRow* row = GetValueTextTable(); !row->IsEnd(); ++row) {
        if (!matches(*row))
            continue;
        if (row->item == item)
            return row;
        // Remembered but not returned yet, because a row of the item itself may still follow
        // further down the table.
        if (!generic && row->item == 0)
            generic = row;
    }
    return generic;
}

} // namespace

const CValueTextRow* FindValueTextRows(CTI_CFG_DATA_TYPE type, CTI_CFG_ID item)
{
    return FindRow(item, [type](const CValueTextRow& row) { return row.type == type; });
}

const CValueTextRow* FindValueTextRow(CTI_CFG_DATA_TYPE type, CTI_CFG_ID item, long value, long family)
{
    return FindRow(item, [=](const CValueTextRow& row) {
        return row.type == type && row.value == value && row.family == family;
    });
}
