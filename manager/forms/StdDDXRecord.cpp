// The exchange's operations driven by a control record: fills that take the record's
// type and format, types chosen by another item, and the typing check of an edit.
#include "StdDDX.h"
#include "StdFormInterfaceControl.h"
#include "Udbh.h"
#include "PbxFormat.h"
#include <commctrl.h>

namespace {

// The time types, which a date-time picker shows instead of a combo.
const CTI_CFG_DATA_TYPE kTimeOfDay = 249;
// The one type whose value is split over two pickers, a date half and a time half, in
// PrepareDateTimeTypedByItem.
const CTI_CFG_DATA_TYPE kDayAndTime = 251;
// Given to the record of the date half; no type cell is compared with it.
const CTI_CFG_DATA_TYPE kDateString = 247;

}  // namespace

// The upcast needs the record's full class, which this file includes; a null record gives a null
// format.
const CDataFormat* CStdDDX::FormatOf(const CStdFormInterfaceControl* record) { return record; }

bool CStdDDX::FillComboBox(CWnd* combo, CStdFormInterfaceControl* record, int imageKind)
{
    return FillComboBoxFromType(combo, record->m_item, record->GetDataType(GetUdbh()), record->GetDisplayItem(),
                                record->GetDisplayDataType(), imageKind, record);
}

// The caller's type replaces the record's own, and item 0 is passed in place of the record's item.
// The record may be null here, unlike in FillComboBox: display item 0 and PBX_NO_TYPE then stand
// in.
bool CStdDDX::FillComboBoxOfType(CWnd* combo, int imageKind, CStdFormInterfaceControl* record, CTI_CFG_DATA_TYPE type)
{
    return FillComboBoxFromType(combo, 0, type, record ? record->GetDisplayItem() : 0,
                                record ? record->GetDisplayDataType() : PBX_NO_TYPE, imageKind, record);
}

// Reads the type from another item's cell and derives the record's two states from it. A cell
// without a type, or PBX_NO_TYPE, leaves the combo shown but disabled; the two time types hide it;
// every other type shows, enables and fills it. The first three cases return false. The record
// must not be null.
bool CStdDDX::FillComboBoxTypedByItem(CWnd* combo, CTI_CFG_ID displayItem, int imageKind,
                                      CStdFormInterfaceControl* record, int row, int column)
{
    CUdbh* udbh = GetUdbh();
    COleVariant typeCell;
    // lVal holds the type only in a VT_I4 variant, so an empty or text cell counts as having no
    // type.
    if (!udbh || !udbh->GetValue(displayItem, row, column, typeCell) || typeCell.vt != VT_I4) {
        record->RemoveState(CStdFormInterfaceControl::EStateHidden);
        record->AddState(CStdFormInterfaceControl::EStateDisabled);
        return false;
    }
    const CTI_CFG_DATA_TYPE type = static_cast<CTI_CFG_DATA_TYPE>(typeCell.lVal);
    combo->SendMessage(CB_RESETCONTENT);
    // Done before the type is sorted out, so that the item gets its type even when the combo ends
    // up hidden or disabled.
    udbh->SetValueDataType(record->m_item, type);
    if (type == kTimeOfDay || type == kDayAndTime) {
        record->AddState(CStdFormInterfaceControl::EStateHidden);
        return false;
    }
    if (type == PBX_NO_TYPE) {
        record->RemoveState(CStdFormInterfaceControl::EStateHidden);
        record->AddState(CStdFormInterfaceControl::EStateDisabled);
        return false;
    }
    record->RemoveState(CStdFormInterfaceControl::EStateDisabled);
    record->RemoveState(CStdFormInterfaceControl::EStateHidden);
    return FillComboBoxFromType(combo, 0, type, 0, record->GetDisplayDataType(), imageKind, record);
}

// Sets the item's type alone, without touching a control or the record's states. On false the type
// set earlier still stands.
bool CStdDDX::SetTypeFromItem(CStdFormInterfaceControl* record, int row, int column)
{
    CUdbh* udbh = GetUdbh();
    COleVariant typeCell;
    if (!udbh || !udbh->GetValue(record->GetDisplayItem(), row, column, typeCell) || typeCell.vt != VT_I4)
        return false;
    udbh->SetValueDataType(record->m_item, static_cast<CTI_CFG_DATA_TYPE>(typeCell.lVal));
    return true;
}

// Called for each half of a value, with the type cell and the value cell at positions of their
// own. For type 251 both the date and the time picker show; for 249 the date picker hides and the
// time picker shows; for other types both hide. False means there is no picker to show, or no
// readable type, in which case the record stays as it was.
bool CStdDDX::PrepareDateTimeTypedByItem(CWnd* picker, CStdFormInterfaceControl* record, int typeRow, int typeColumn,
                                         int row, int column)
{
    typedef CStdFormInterfaceControl R;
    CUdbh* udbh = GetUdbh();
    COleVariant typeCell;
    if (!udbh || !udbh->GetValue(record->GetDisplayItem(), typeRow, typeColumn, typeCell) || typeCell.vt != VT_I4)
        return false;
    const CTI_CFG_DATA_TYPE type = static_cast<CTI_CFG_DATA_TYPE>(typeCell.lVal);
    udbh->SetValueDataType(record->m_item, type);
    COleVariant cell;
    // A failed read is no error here: the picker is still prepared and gets the start date below.
    const bool cached = udbh->GetValue(record->m_item, row, column, cell);
    if (record->HasFunction(R::EFunctionDateOfDDMMHHMM)) {
        if (type != kDayAndTime) {
            record->AddState(R::EStateHidden);
            return false;
        }
        record->SetDataType(kDateString);
        record->RemoveState(R::EStateHidden);
        // Four characters or fewer cannot carry a date part: "1430" falls through to the start
        // date, while an eight-character text returns here.
        if (cached && cell.vt == VT_BSTR && CString(cell.bstrVal).GetLength() > 4)
            return true;
    } else {
        if (type != kTimeOfDay && type != kDayAndTime) {
            record->AddState(R::EStateHidden);
            return false;
        }
        if (type == kDayAndTime) {
            // The two functions exclude each other. The record is kept when the type cell changes,
            // so the other one has to be taken off each time.
            record->RemoveFunction(R::EFunctionTimeHHMM);
            record->AddFunction(R::EFunctionTimeOfDDMMHHMM);
        } else {
            record->RemoveFunction(R::EFunctionTimeOfDDMMHHMM);
            record->AddFunction(R::EFunctionTimeHHMM);
        }
        record->SetDataType(kTimeOfDay);
        record->RemoveState(R::EStateHidden);
        picker->SendMessage(DTM_SETFORMATA, 0, reinterpret_cast<LPARAM>("HH:mm"));
        if (cached && cell.vt == VT_BSTR)
            return true;
    }
    // No text yet: the picker shows the first day of its range. The fill only shows;
    // the cell is written when the user changes the value, so opening a screen adds
    // no undo step and nothing to the export.
    SYSTEMTIME start = {};
    // The fields not set here are zero, so the time half shows 00:00.
    start.wYear = 2000;
    start.wMonth = 1;
    start.wDay = 1;
    picker->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
    return true;
}

namespace {

// Both typed and pasted text take their rules from here. A new rule needs a line here and, for
// typing, another in CheckEditText.
EditText::CChecks ChecksOf(const CStdFormInterfaceControl& record)
{
    typedef CStdFormInterfaceControl R;
    EditText::CChecks checks;
    checks.allowEmpty = record.HasFunction(R::EFunctionAllowEmpty);
    checks.decimal = record.HasFunction(R::EFunctionDecimal);
    checks.nameChars = record.HasFunction(R::EFunctionNameChars);
    checks.dialString = record.HasFunction(R::EFunctionDialString);
    checks.digits = record.HasFunction(R::EFunctionDigits);
    checks.dialDigits = record.HasFunction(R::EFunctionDialDigits);
    checks.alphanumeric = record.HasFunction(R::EFunctionAlphanumeric);
    return checks;
}

}  // namespace

// Runs the record's rules one after another and stops at the first refusal, so the later filters
// do not run on a text that is already refused.
bool CStdDDX::CheckEditText(CStdFormInterfaceControl* record, CWnd* edit)
{
    const EditText::CChecks checks = ChecksOf(*record);
    // Must come first: without this exit an empty edit would go on to the number check.
    if (checks.allowEmpty && edit->GetWindowTextLength() == 0)
        return true;
    // The decimal filter replaces the range check; the two never run together.
    bool passed = checks.decimal ? FilterDecimal(edit, record->m_item, true) : CheckNumberRange(edit, record->m_item);
    passed = passed && (!checks.nameChars || CheckNameChars(edit, true));
    passed = passed && (!checks.dialString || FilterDialString(edit, true));
    passed = passed && (!checks.digits || FilterDigits(edit));
    passed = passed && (!checks.dialDigits || FilterDialDigits(edit, true));
    passed = passed && (!checks.alphanumeric || CheckAlphanumeric(edit, true));
    return passed;
}

// Works on the text itself rather than on a window, and may change it in place. True means that
// the text came through unchanged; records of other kinds than edits skip the rules.
bool CStdDDX::CheckPasted(CStdFormInterfaceControl* record, CString& text)
{
    if (!record->IsKind(CStdFormInterfaceControl::EKindEdit))
        return true;
    int beeps = 0;
    // The check only counts the beeps; they are sounded afterwards.
    const bool unchanged = EditText::CheckPasted(ChecksOf(*record), text, GetTextLimits(record->m_item), beeps);
    for (int i = 0; i < beeps; ++i)
        Beep();
    return unchanged;
}
