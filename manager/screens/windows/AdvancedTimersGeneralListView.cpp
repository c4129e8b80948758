/*
 * Lists the extensions with their flash times and lets the user choose a time from a combo box in
 * the cell. CreateColumns sets up the combo box and the columns, and BuildImportRows names the two
 * items the list needs. When the combo box is filled, LoadComboBox first has LabelFlashTimes put
 * the reported times into the shared data type.
 */
#include "AdvancedTimersGeneralListView.h"
#include "FlashTimeLabels.h"
#include "PbxDataTypeSet.h"
#include "PbxDataTypeTextMap.h"
#include "PbxFormat.h"
#include "StdDDX.h"
#include "StdFlatComboBox.h"
#include "StdFormInterfaceControl.h"
#include "StdFormInterfaceControlArray.h"
#include "UdbhScreenCells.h"
#include "ViewClassDirectory.h"

namespace {
constexpr CTI_CFG_DATA_TYPE kFlashTimeType = 30;
constexpr CTI_CFG_ID kFlashTimeMilliseconds = 187;
constexpr CTI_CFG_ID kFlashTime = 121;
constexpr CTI_CFG_DATA_TYPE kExtensionType = 144;
constexpr UINT kFlashTimeCombo = 1029;
constexpr UINT kTextExtension = 94, kTextFlashTime = 95;
constexpr int kImageListValues = 1;
// Registers the class while the module's globals are constructed, so no other code here has to do
// it.
CViewClassRegistration registration(RUNTIME_CLASS(CAdvancedTimersGeneralListView));
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedTimersGeneralListView, CStdListView)

CAdvancedTimersGeneralListView::CAdvancedTimersGeneralListView()
{
    EnableClear(true);
}

bool CAdvancedTimersGeneralListView::CreateColumns()
{
    CStdFormInterfaceControlArray* editors = GetFormControls();
    if (editors == nullptr)
        return false;
    SetRowDataType(kExtensionType);
    Control combo;
    combo.SetKind(Control::EKindComboBox);
    combo.m_controlId = kFlashTimeCombo;
    combo.m_item = kFlashTime;
    // LoadComboBox fills the box from the data type only for a record with exchange mode 1 and the
    // value function, so both settings belong together.
    combo.m_exchangeMode = 1;
    combo.m_windowClass = RUNTIME_CLASS(CStdFlatComboBox);
    combo.AddFunction(Control::EFunctionValue);
    editors->Add(combo);

    CColumn extension;
    extension.m_dataType = kExtensionType;
    extension.m_captionId = kTextExtension;
    extension.m_width = 100;
    extension.m_imageListId = kImageListValues;
    AddColumn(extension, true);
    CColumn flashTime;
    flashTime.m_item = kFlashTime;
    flashTime.m_captionId = kTextFlashTime;
    flashTime.m_width = 180;
    flashTime.m_bindings.push_back(0);
    AddColumn(flashTime, true);
    return true;
}

void CAdvancedTimersGeneralListView::BuildImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    rows.AddId(kFlashTime);
    // No column shows this item; LabelFlashTimes reads it to label the values.
    rows.AddId(kFlashTimeMilliseconds);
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
        // Value i of the type is paired with row i of the milliseconds item, so the two must keep
        // the same order. A row that cannot be read leaves its value's text alone.
        if (!cells.GetText(kFlashTimeMilliseconds, i, 0, milliseconds))
            continue;
        if (const UINT label = FlashTimeLabels::GetTextId(milliseconds))
            rows[i].m_textId = label;
    }
}

// Each path answers false, also after the box has been filled, so the result does not tell whether
// it was.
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
    // Labelling comes before the fill so that the box is built from the new texts. Without cache
    // or format the box is still filled, with the texts the type already has.
    if (cache != nullptr && format != nullptr) {
        CUdbhScreenCells cells(*cache, *format);
        LabelFlashTimes(*format->GetDataTypeSet(), cells);
    }
    exchange->FillComboBox(combo, &record, record.m_imageKind);
    exchange->DDXComboBoxSelection(false, combo, record.m_item, selection, false);
    return false;
}
