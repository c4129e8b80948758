// The MSN configuration list: the MSNs by index; from the newest family on also the
// delayed ring time and the ring mode of each.
#include "ListTables.h"

namespace _PbxViewInfo {

namespace {

const CColumnRow kOlderColumns[] = {
    {0, 29, 1830, 50, ImageListValues, false, kNoEditor},   // "Index"
    {1, PBX_NO_TYPE, 44, 150, ImageListNoList, false, 0},   // "MSN"
};

const CEditorRow kOlderEditors[] = {
    {1081, EditorEdit, 1, {4, 8, 12, 0}, 12, 54, 1},
};

const CColumnRow kColumns[] = {
    {0, 29, 1830, 50, ImageListValues, false, kNoEditor},      // "Index"
    {1, PBX_NO_TYPE, 44, 150, ImageListNoList, false, 0},      // "MSN"
    {191, PBX_NO_TYPE, 1558, 150, ImageListNoList, true, 1},   // "Delayed time (5 s. per cycle)"
    {194, PBX_NO_TYPE, 1068, 130, ImageListNoList, false, 2},  // "Ring Mode"
};

const CEditorRow kEditors[] = {
    {1081, EditorEdit, 1, {4, 8, 12, 0}, 12, 54, 1},
    {1090, EditorComboBox, 191, {2, 3, 0, 0}, 0, 0, 1},
    {1089, EditorComboBox, 194, {2, 0, 0, 0}, 0, 0, 1},
};

} // namespace

// The oldest table also serves a system whose family is not known yet.
const CListTable g_listMsnConfigurationsOlder = {
    EViewBasicMsnConfigurations, -1, 1, false, true, true,
    CountOf(kOlderColumns), kOlderColumns, CountOf(kOlderEditors), kOlderEditors, 0, nullptr,
};

const CListTable g_listMsnConfigurations = {
    EViewBasicMsnConfigurations, 2, 2, false, true, true,
    CountOf(kColumns), kColumns, CountOf(kEditors), kEditors, 0, nullptr,
};

} // namespace _PbxViewInfo
