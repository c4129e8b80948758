#include "AdvancedTimersGeneralListView.h"
#include "FlashTimeLabels.h"
#include "PbxDataTypeSet.h"
#include "PbxDataTypeTextMap.h"
#include "PbxFormat.h"
#include "StdDDX.h"
#include "UdbhScreenCells.h"
#include "ViewClassDirectory.h"

namespace {
constexpr CTI_CFG_DATA_TYPE kFlashTimeType = 30;
constexpr CTI_CFG_ID kFlashTimeMilliseconds = 187;
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedTimersGeneralListView));
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedTimersGeneralListView, CStdListView)

CAdvancedTimersGeneralListView::CAdvancedTimersGeneralListView()
{
    EnableClear(true);
}

void CAdvancedTimersGeneralListView::LabelFlashTimes(CPbxDataTypeSet& types, IScreenCells& cells)
{
    CPbxDataTypeTextMap* flashTimes = dynamic_cast<CPbxDataTypeTextMap*>(types.Find(kFlashTimeType));
    if (flashTimes == nullptr)
        return;
    CPbxDataTypeTextMap::CMapDataRowArray& rows = flashTimes->GetRows();
    const int count = rows.ResetValues();
    for (int i = 0; i < count; ++i) {
        CString milliseconds;
        if (!cells.GetText(kFlashTimeMilliseconds, i, 0, milliseconds))
            continue;
        if (const UINT label = FlashTimeLabels::GetTextId(milliseconds))
            rows[i].m_textId = label;
    }
}

bool CAdvancedTimersGeneralListView::LoadComboBox(Control& record)
{
    CStdSelection selection;
    GetSelectedCells(selection);
    CWnd* combo = GetControlWindow(record);
    CStdDDX* exchange = GetDDX();
    if (!record.HasFunction(Control::EFunctionValue) || combo == nullptr || exchange == nullptr)
        return false;
    if (record.m_item == 0) {
        exchange->DDXComboBoxCells(false, combo, record.m_items, selection);
        return false;
    }
    if (record.m_exchangeMode != 1)
        return false;
    CUdbh* cache = GetUdbh();
    CPbxFormat* format = GetPbxFormat();
    if (cache != nullptr && format != nullptr) {
        CUdbhScreenCells cells(*cache, *format);
        LabelFlashTimes(*format->GetDataTypeSet(), cells);
    }
    exchange->FillComboBox(combo, &record, record.m_imageKind);
    exchange->DDXComboBoxSelection(false, combo, record.m_item, selection, false);
    return false;
}
