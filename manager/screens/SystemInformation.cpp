/*
 * Turns the system-parameter record into display text for the information page. GetLabels fills a
 * fixed list of values by position, and its last entry comes from GetModuleListText. That function
 * chooses between two record layouts by version: the older one pairs bytes from two separate
 * arrays, the current one has a structure per board. Both layouts give one tab-indented line per
 * board.
 */
#include "SystemInformation.h"
#include <cstdlib>
#include "PbxDataTypeSet.h"
#include "PbxParams.h"

namespace SystemInformation {

namespace {

enum : UINT {
    TextMainBoard = 63116, TextSystemExpansion = 59, TextSlot = 62680,
};
constexpr BYTE kPositionMainBoard = 4;
constexpr BYTE kPositionSystemExpansion = 5;
constexpr BYTE kOlderTypeSystemExpansion = 3;
constexpr int kOlderFirstEntry = 10;
constexpr int kPartNumberBytes = 6;
constexpr CTI_CFG_DATA_TYPE kTypeCountry = 19;

CString ModuleTypeText(int type)
{
    CString text;
    CPbxParams::GetModuleTypeText(type, text);
    return text;
}

CString CurrentFormLine(int index, const TAG_EXTD_PBX_PARAMETERS& board)
{
    // The number shown for a slot is the board's index in the list, counted from 0, so main board
    // and expansion entries use up numbers as well. A module kind of 0 ends the line without the
    // bracketed text.
    CString line = "\t";
    if (board.position == kPositionMainBoard) {
        line += PbxGetText(TextMainBoard) + ": ";
    } else if (board.position == kPositionSystemExpansion) {
        line += PbxGetText(TextSystemExpansion) + ": ";
    } else {
        CString slot;
        slot.Format("%d: ", index);
        line += PbxGetText(TextSlot) + " " + slot;
    }
    line += ModuleTypeText(board.moduleKind);
    if (board.moduleKind == 0)
        return line + "\n";
    line += " [";
    // A zero byte does not end the scan; spaces, control characters and bytes above 126 are
    // dropped wherever they stand.
    for (BYTE c : board.text)
        if (c > 32 && c < 127)
            line += static_cast<char>(c);
    return line + "]\n";
}

// The part number of an older board; empty when the record holds fewer bytes than
// the entry needs (the record is read as stored, never past its end).
CString PartNumberText(const CByteArray& bytes, int offset)
{
    // The line feed is returned even without a part number, because the caller relies on it to end
    // the board's line.
    if (offset < 0 || offset + kPartNumberBytes > bytes.GetSize())
        return "\n";
    const BYTE* b = bytes.GetData() + offset;
    CString text;
    // The second byte of each pair is padded to two hex digits: the bytes 30 08 10 05 41 12 (hex)
    // give "Q3008 - X1005 - A12".
    text.Format(" [ %s - Q%x%0.2x - X%x%0.2x - %c%x ]\n", kPartNumberPrefix, b[0], b[1], b[2], b[3],
                static_cast<char>(b[4]), b[5]);
    return text;
}

CString OlderFormLines(const CPbxParams& params)
{
    CString lines;
    const CByteArray& list = params.m_boardBytes;
    int partOffset = 0;
    // An odd length leaves a last kind without its type byte: it is not a board.
    for (int i = kOlderFirstEntry; i + 1 < list.GetSize(); i += 2, partOffset += kPartNumberBytes) {
        int kind = list[i], type = list[i + 1];
        lines += "\t";
        if (type == kOlderTypeSystemExpansion) {
            lines += PbxGetText(TextSystemExpansion) + ": ";
        } else {
            CString slot;
            slot.Format("%d: ", kind - 5);
            lines += PbxGetText(TextSlot) + " " + slot;
        }
        lines += ModuleTypeText(type);
        lines += type == 0 ? CString("\n") : PartNumberText(params.m_secondBytes, partOffset);
    }
    return lines;
}

CString Number(const char* format, long value)
{
    CString text;
    text.Format(format, value);
    return text;
}

}  // namespace

CString GetModuleListText(const CPbxParams& params, int versionIndex)
{
    CString text = "\n";
    // Both conditions must hold for the older layout. atoi reads leading digits only, so "20"
    // selects it, "21" does not, and a version without leading digits counts as 0.
    if (versionIndex == 0 && atoi(params.GetPbxVersion()) < 21)
        return text + OlderFormLines(params);
    for (int k = 0; k < params.m_extended.GetSize(); ++k)
        text += CurrentFormLine(k, params.m_extended.GetData()[k]);
    return text;
}

std::vector<Label> GetLabels(const CPbxParams* params, const CPbxDataTypeSet* types, int versionIndex)
{
    // The values below are assigned by index, and the ids are not in numeric order (index 6 is
    // 1387, index 7 is 1386). Moving an entry here means moving its assignment too.
    std::vector<Label> labels = {{1379, ""}, {1380, ""}, {1381, ""}, {1382, ""}, {1383, ""},
                                 {1385, ""}, {1387, ""}, {1386, ""}, {1388, ""}, {1384, ""}};
    if (!params)
        return labels;
    labels[0].value = params->GetPbxType();
    labels[1].value = params->GetPbxRelease();
    labels[2].value = params->GetPbxVersion();
    labels[3].value = params->GetVersionSpecificNumber();
    if (types)
        types->Format(kTypeCountry, labels[4].value, params->m_country);
    labels[5].value = Number("%d", params->m_presentExtensions);
    labels[6].value = Number(" %d", params->m_maxExtensions);
    labels[7].value = Number("%d", params->m_presentLines);
    labels[8].value = Number(" %d", params->m_maxLines);
    labels[9].value = GetModuleListText(*params, versionIndex);
    return labels;
}

}  // namespace SystemInformation
