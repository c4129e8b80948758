/*
 * Shows and edits the carriers, and keeps the LCR rules in step with their numbers. Clearing a
 * number first asks the user and then drops that carrier's rules; edits and clears set m_changed.
 * CanWrite uses that flag to run the maintenance over cells and rule store once before the data
 * goes out. Each step that touches rules builds a fresh CLcrScreenContext for the current table
 * and does nothing to them if it is not valid.
 */
#include "AdvancedLCRCarrierListView.h"
#include "AdvancedLCRView.h"
#include "LcrCarrierRules.h"
#include "LcrScreenSupport.h"
#include "PbxTextSource.h"
#include "StdEdit.h"
#include "TavrelDoc.h"

typedef CLcrRuleStore S;

namespace {
enum : CTI_CFG_ID { ItemCarrierName = 114 };
enum : CTI_CFG_DATA_TYPE { TypeCarrierName = 175, TypeCarrierNumber = 174 };
enum : UINT { CaptionColour = 187, CaptionName = 62892, CaptionNumber = 62893 };
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedLCRCarrierListView, CStdListView)

CAdvancedLCRCarrierListView::CAdvancedLCRCarrierListView()
{
    SetViewId(LcrViews::CarrierList);
    EnableClear(true);
}

int CAdvancedLCRCarrierListView::CurrentTable() { return FindLcrTable(this); }

CString CAdvancedLCRCarrierListView::GetLanguageText(UINT id) { return PbxGetText(id); }

void CAdvancedLCRCarrierListView::ShowListMessage(UINT textId, UINT icon) { ShowScreenText(textId, icon); }

bool CAdvancedLCRCarrierListView::CreateColumns()
{
    // Old editor records go first, so a repeated call does not add a second pair.
    GetFormControls()->RemoveAll();
    for (CTI_CFG_ID item : {CTI_CFG_ID(ItemCarrierName), CTI_CFG_ID(S::ItemCarrierNumber)}) {
        Control record;
        record.SetKind(Control::EKindEdit);
        record.m_controlId = item == ItemCarrierName ? IDC_NAME : IDC_NUMBER;
        record.m_item = item;
        record.m_exchangeMode = 1;
        record.m_windowClass = RUNTIME_CLASS(CStdEdit);
        record.AddFunction(Control::EFunctionEditValue);
        if (item == S::ItemCarrierNumber) {
            record.AddFunction(Control::EFunctionDigits);
            // A number another carrier has already is not stored.
            record.AddFunction(Control::EFunctionUniqueText);
            record.SetFunctionParam(Control::EFunctionUniqueText, LcrCarrierRules::TextNumberTaken);
        }
        GetFormControls()->Add(record);
    }
    // The colour column has no item behind it, so it is kept out of clearing, resetting and
    // copying. Its bar runs from 0.0 to 1.0 in each row, and GetBarMarker supplies the colour.
    CColumn colour;
    colour.m_captionId = CaptionColour;
    colour.m_width = 20;
    colour.SetDrawKind(DrawKindValueBar);
    colour.m_clearable = colour.m_resettable = colour.m_copyable = false;
    AddColumn(colour, false);
    struct Spec {
        CTI_CFG_ID item;
        CTI_CFG_DATA_TYPE type;
        UINT caption;
        int width;
        int binding;
    };
    // The last number of each entry is the position of its editor in the order added above: 0 for
    // the name, 1 for the number. Changing one order means changing the other.
    const Spec specs[] = {{ItemCarrierName, TypeCarrierName, CaptionName, 125, 0},
                          {S::ItemCarrierNumber, TypeCarrierNumber, CaptionNumber, 62, 1}};
    for (const Spec& spec : specs) {
        CColumn column;
        column.m_item = spec.item;
        column.m_dataType = spec.type;
        column.m_captionId = spec.caption;
        column.m_width = spec.width;
        column.m_bindings.push_back(spec.binding);
        AddColumn(column, false);
    }
    m_changed = false;
    return true;
}

void CAdvancedLCRCarrierListView::BuildImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    rows.AddId(ItemCarrierName);
    rows.AddId(S::ItemCarrierNumber);
}

// The list item is turned into a carrier row first, because the colour belongs to the carrier and
// not to its place on screen. Columns other than 0 have no marker and give -1.
int CAdvancedLCRCarrierListView::GetBarMarker(int item, int column, int)
{
    return column == 0 ? static_cast<int>(LcrCarrierRules::CarrierColour(ItemToRow(item))) : -1;
}

// The question appears at most once, at the first number cell that is not empty, and its answer
// decides for the whole selection. Clearing only names or empty numbers goes ahead without a
// question, as no rules hang on them.
bool CAdvancedLCRCarrierListView::CanClearCells(const CStdSelection& cells)
{
    CLcrScreenContext context(GetTavrelDoc(), CurrentTable());
    for (int i = 0; context.IsValid() && i < cells.GetSize(); ++i) {
        const CStdSelectionItem& cell = *cells.ElementAt(i);
        CString number;
        if (cell.m_id == S::ItemCarrierNumber && context.Cells().GetText(cell.m_id, cell.m_row, 0, number) &&
            !number.IsEmpty())
            return ShowScreenText(LcrCarrierRules::TextClearQuestion, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    }
    return true;
}

void CAdvancedLCRCarrierListView::OnCellsCleared(const CStdSelection& cells)
{
    m_changed = true;
    CLcrScreenContext context(GetTavrelDoc(), CurrentTable());
    if (!context.IsValid())
        return;
    // Only number cells count. Clearing the name and number of carrier 2 and the name of carrier 5
    // puts just 2 in the list, so carrier 5 keeps its rules.
    std::vector<int> carriers;
    for (int i = 0; i < cells.GetSize(); ++i)
        if (cells.ElementAt(i)->m_id == S::ItemCarrierNumber)
            carriers.push_back(cells.ElementAt(i)->m_row);
    LcrCarrierRules::ClearCarrierRules(context.Store(), carriers);
}

void CAdvancedLCRCarrierListView::OnControlSaved(Control& record, CStdSelection* missing)
{
    CStdListView::OnControlSaved(record, missing);
    m_changed = true;
}

// This never holds a write back: every path returns true. The flag is dropped after the
// maintenance, so a second write without new edits skips it; without a document the flag stays set
// for a later attempt.
bool CAdvancedLCRCarrierListView::CanWrite()
{
    if (!m_changed)
        return true;
    CTavrelDoc* document = GetTavrelDoc();
    if (document == nullptr)
        return true;
    CLcrScreenContext context(*document, CurrentTable());
    if (context.IsValid())
        LcrCarrierRules::MaintainBeforeWrite(context.Cells(), context.Store());
    m_changed = false;
    return true;
}

// After a click whole rows are selected, after keyboard moves single cells: the time
// table takes the first selected row as the carrier of a new interval.
void CAdvancedLCRCarrierListView::OnUpdate(CView* sender, LPARAM hint, CObject* object)
{
    m_bRowSelection = IsMouseOrigin();
    CStdListView::OnUpdate(sender, hint, object);
}
