/*
 * Lists one LCR table's destinations and keeps the rule store in line with what the user types,
 * deletes or reads from the system. An edit passes through CanSaveControl, which notes the old
 * cell contents, and then OnControlSaved, which hands them to the store with the destination. A
 * finished read corrects codes and synchronises rules, and CanWrite checks the data before it goes
 * out. The row source is bound to one table, so OnItemsChanged has to rebind it when the selected
 * table changes. m_changed records that a check is due.
 */
#include "AdvancedLCRDestinationListView.h"
#include "AdvancedLCRView.h"
#include "LcrDestinationRules.h"
#include "LcrScreenSupport.h"
#include "LinkMessages.h"
#include "PbxViewInfo.h"
#include "StdFlatComboBox.h"
#include "StdEdit.h"
#include "PbxTextSource.h"
#include <algorithm>
#include "TavrelDoc.h"

typedef CLcrRuleStore S;

namespace {
enum : UINT { CaptionName = 62888, CaptionCode = 62890, CaptionKind = 63136 };
enum : CTI_CFG_DATA_TYPE { TypeName = 177 };
}  // namespace

IMPLEMENT_DYNCREATE(CAdvancedLCRDestinationListView, CStdListView)

CAdvancedLCRDestinationListView::CAdvancedLCRDestinationListView()
{
    SetViewId(LcrViews::DestinationList);
    GetFunctions().Add(FunctionAppendItem);
    SetAppendCaptions(CLcrDestinationRules::TextNewDestination, CLcrDestinationRules::TextMaximumReached);
    SetOptionFlag1(true);  // Edit-Clear on whole rows deletes destinations
}

int CAdvancedLCRDestinationListView::CurrentTable() { return FindLcrTable(this); }

// Without a document or view info the result is 0, which the callers treat as a system without
// destination kinds: no kind column, no extra import rows and no correction after a read.
int CAdvancedLCRDestinationListView::VersionIndex()
{
    CTavrelDoc* document = GetTavrelDoc();
    return document != nullptr && document->GetViewInfo() != nullptr ? document->GetViewInfo()->GetVersionIndex() : 0;
}

CString CAdvancedLCRDestinationListView::GetLanguageText(UINT id) { return PbxGetText(id); }

void CAdvancedLCRDestinationListView::ShowListMessage(UINT textId, UINT icon) { ShowScreenText(textId, icon); }

// The kind of control decides both the window class and the function: an edit field edits the
// value, anything else becomes a flat combo box that selects it. The digits function is added for
// the code only.
void CAdvancedLCRDestinationListView::AddEditor(UINT id, Control::EKind kind, CTI_CFG_ID item, bool digits)
{
    Control record;
    record.SetKind(kind);
    record.m_controlId = id;
    record.m_item = item;
    record.m_exchangeMode = 1;
    record.m_windowClass =
        kind == Control::EKindEdit ? RUNTIME_CLASS(CStdEdit) : RUNTIME_CLASS(CStdFlatComboBox);
    record.AddFunction(kind == Control::EKindEdit ? Control::EFunctionEditValue : Control::EFunctionValue);
    if (digits)
        record.AddFunction(Control::EFunctionDigits);
    GetFormControls()->Add(record);
}

bool CAdvancedLCRDestinationListView::CreateColumns()
{
    // The table is remembered so that OnItemsChanged can tell when another one has been selected.
    m_lastTable = CurrentTable();
    SetRowSource(S::ItemTableDestinations, S::TypeTableDestinations, m_lastTable, 0);
    GetFormControls()->RemoveAll();
    AddEditor(IDC_NAME, Control::EKindEdit, S::ItemDestinationName, false);
    AddEditor(IDC_CODE, Control::EKindEdit, S::ItemDestinationCode, true);
    const bool kinds = VersionIndex() > 0;
    if (kinds)
        AddEditor(IDC_KIND, Control::EKindComboBox, S::ItemDestinationKind, false);
    struct Spec {
        CTI_CFG_ID item;
        CTI_CFG_DATA_TYPE type;
        UINT caption;
        int width;
    };
    const Spec specs[] = {{S::ItemDestinationName, TypeName, CaptionName, 120},
                          {S::ItemDestinationCode, S::TypeDestinationCode, CaptionCode, 62},
                          {S::ItemDestinationKind, 255, CaptionKind, 120}};
    // The index serves as column position and as editor binding, so specs must keep the order of
    // the AddEditor calls. The kind comes last because it is the one that can be left out: two
    // columns at version index 0, three above it.
    for (int i = 0; i < (kinds ? 3 : 2); ++i) {
        CColumn column;
        column.m_item = specs[i].item;
        column.m_dataType = specs[i].type;
        column.m_captionId = specs[i].caption;
        column.m_width = specs[i].width;
        column.m_bindings.push_back(i);
        AddColumn(column, false);
    }
    m_changed = false;
    return true;
}

void CAdvancedLCRDestinationListView::BuildImportRows(CMsgUsrIPbxIImportRowArray& rows)
{
    for (CTI_CFG_ID item : {CTI_CFG_ID(S::ItemTableDestinations), CTI_CFG_ID(S::ItemDestinationCode),
                            CTI_CFG_ID(S::ItemDestinationName)})
        rows.AddId(item);
    // The kinds, and the prefixes and structure the codes are corrected and dialled by:
    // the list corrects codes after a read wherever it is shown.
    if (VersionIndex() >= 1)
        for (CTI_CFG_ID item : {CTI_CFG_ID(S::ItemDestinationKind), CTI_CFG_ID(S::ItemNationalPrefix),
                                CTI_CFG_ID(S::ItemInternationalPrefix), CTI_CFG_ID(S::ItemStructure)})
            rows.AddId(item);
}

bool CAdvancedLCRDestinationListView::GetItemText(CString& text, int item, int column)
{
    // Only the last item, and only in its first column, is the append row; its other columns take
    // the normal path. The rules object gets no notices here, since it is merely asked which
    // caption applies.
    if (column == 0 && GetFunctions().Has(FunctionAppendItem) && item == GetControlItemCount() - 1) {
        CLcrScreenContext context(GetTavrelDoc(), CurrentTable());
        if (!context.IsValid())
            return false;
        CLcrDestinationRules rules(context.Cells(), context.Store(), nullptr);
        text = GetLanguageText(rules.AppendCaption());
        return true;
    }
    return CStdListView::GetItemText(text, item, column);
}

int CAdvancedLCRDestinationListView::GetRowCount()
{
    CLcrScreenContext context(GetTavrelDoc(), CurrentTable());
    return context.IsValid() ? CLcrDestinationRules(context.Cells(), context.Store(), nullptr).CountRows() : 0;
}

// Code and name count as present only for destinations that the table lists. If the table lists 2
// and 5, row 3 is missing even where its cells hold text. An invalid context or a failed read of
// the list also means missing, and other items are left to the base class.
bool CAdvancedLCRDestinationListView::IsValueMissing(CTI_CFG_ID item, int row, int column)
{
    if (item == S::ItemDestinationCode || item == S::ItemDestinationName) {
        std::vector<long> listed;
        CLcrScreenContext context(GetTavrelDoc(), CurrentTable());
        return !context.IsValid() || !context.Store().GetTableDestinations(listed) ||
               std::find(listed.begin(), listed.end(), row) == listed.end();
    }
    return CStdListView::IsValueMissing(item, row, column);
}

// The append row alone is refused without a question, as there is nothing to delete: with four
// rows, a selection of just row 4 returns false. Any other selection needs the user's yes.
bool CAdvancedLCRDestinationListView::CanDeleteRows(const CDWordArray& rows)
{
    const int appendRow = GetRowCount();
    if (rows.GetSize() == 1 && static_cast<int>(rows[0]) == appendRow)
        return false;
    return ShowScreenText(CLcrDestinationRules::TextDeleteQuestion, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

void CAdvancedLCRDestinationListView::DeleteRows(const CDWordArray& rows)
{
    CLcrScreenContext context(GetTavrelDoc(), CurrentTable());
    if (!context.IsValid())
        return;
    std::vector<long> destinations;
    std::vector<long> listed;
    context.Store().GetTableDestinations(listed);
    // Rows that the table does not list are dropped, which also covers an append row caught in a
    // wider selection. With 2 and 5 listed, a request for 5 and 9 deletes 5 only.
    for (int i = 0; i < rows.GetSize(); ++i)
        if (std::find(listed.begin(), listed.end(), static_cast<long>(rows[i])) != listed.end())
            destinations.push_back(static_cast<long>(rows[i]));
    CLcrDestinationRules(context.Cells(), context.Store(), &context.Notices()).DeleteDestinations(destinations);
    m_changed = true;
}

// Before an editor writes: the rows it writes, with what they held, so that a
// destination refused for want of room takes back its cells.
bool CAdvancedLCRDestinationListView::CanSaveControl(Control& record)
{
    // Cleared before the early return, so that OnControlSaved cannot meet rows left from an
    // earlier edit.
    m_targets.clear();
    CTavrelDoc* document = GetTavrelDoc();
    if (document == nullptr || document->GetUdbh() == nullptr || document->GetPbxFormat() == nullptr)
        return true;
    CUdbhScreenCells cells(*document->GetUdbh(), *document->GetPbxFormat());
    CStdSelection selection;
    GetListSelection(selection);
    for (int i = 0; i < selection.GetSize(); ++i) {
        const CStdSelectionItem& cell = *selection.ElementAt(i);
        if (cell.m_id != record.m_item)
            continue;
        // Both texts are kept whichever of the two is being edited, because AddDestination takes
        // code and name together. This must happen here, as the old text is gone once the editor
        // has written.
        Target target{cell.m_row, CString(), CString()};
        cells.GetText(S::ItemDestinationCode, cell.m_row, 0, target.code);
        cells.GetText(S::ItemDestinationName, cell.m_row, 0, target.name);
        m_targets.push_back(target);
    }
    // Saving is never refused here; the method only gathers the old contents.
    return true;
}

void CAdvancedLCRDestinationListView::OnControlSaved(Control& record, CStdSelection* missing)
{
    CStdListView::OnControlSaved(record, missing);
    m_changed = true;
    CTavrelDoc* document = GetTavrelDoc();
    std::vector<Target> targets;
    // The swap empties m_targets before any return below, so each set of old contents is used once
    // at most. An edit of the kind ends at the next test, since only a code or a name can bring a
    // new destination into the table.
    targets.swap(m_targets);
    if (document == nullptr || (record.m_item != S::ItemDestinationCode && record.m_item != S::ItemDestinationName))
        return;
    CLcrScreenContext context(*document, CurrentTable());
    if (!context.IsValid())
        return;
    for (const Target& target : targets) {
        CString value;
        // The cell is read again after the base class has saved it. A value that ended up empty
        // adds nothing, so emptying a cell does not enter the destination in the table.
        if (context.Cells().GetText(record.m_item, target.row, 0, value) && !value.IsEmpty())
            context.Store().AddDestination(target.row, target.code, target.name);
    }
}

void CAdvancedLCRDestinationListView::OnItemsChanged(const CPbxCfgItemInfoArray& cells)
{
    // The new table has to be in place before the base class handles the changed cells, or it
    // would work on the rows of the previous one.
    if (CurrentTable() != m_lastTable) {
        m_lastTable = CurrentTable();
        SetRowSource(S::ItemTableDestinations, S::TypeTableDestinations, m_lastTable, 0);
        RebuildColumns();
    }
    CStdListView::OnItemsChanged(cells);
}

void CAdvancedLCRDestinationListView::OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam)
{
    CStdListView::OnPbxNotification(kind, notice, wParam, lParam);
    // Corrections run only after a completed read of items, on systems with kinds, and while this
    // list is active.
    if (kind != 0 || notice != static_cast<int>(WM_LINK_READ_ITEMS_DONE) || VersionIndex() <= 0 || !IsActive())
        return;
    CLcrScreenContext context(GetTavrelDoc(), CurrentTable());
    if (!context.IsValid())
        return;
    // Codes are corrected first, so that the rules are synchronised against their final form.
    context.Store().CorrectDestinationCodes();
    CLcrDestinationRules(context.Cells(), context.Store(), &context.Notices()).SynchroniseRules();
}

bool CAdvancedLCRDestinationListView::CanWrite()
{
    if (!m_changed)
        return true;
    CLcrScreenContext context(GetTavrelDoc(), CurrentTable());
    if (!context.IsValid())
        return true;
    // A failed check stops the write and leaves m_changed set, so the next attempt checks again.
    // Only a passed check clears it; an unchanged list or an invalid context lets the write
    // through unchecked.
    if (!CLcrDestinationRules(context.Cells(), context.Store(), &context.Notices()).CheckBeforeWrite(VersionIndex()))
        return false;
    m_changed = false;
    return true;
}
