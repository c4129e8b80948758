// Combo boxes, radio buttons and check boxes: their exchange with cached cells and
// the fills of choice combos with the values of a data type.
#include "StdDDX.h"
#include "Udbh.h"
#include "PbxFormat.h"
#include <commctrl.h>
#include <stdlib.h>
#include <vector>
#include <xt.h>

namespace {

// Tests the window class, not the C++ class, so it also works for a combo reached through a plain
// CWnd.
bool IsImageCombo(CWnd* combo)
{
    char name[32] = "";
    ::GetClassName(combo->GetSafeHwnd(), name, sizeof(name));
    return lstrcmpi(name, WC_COMBOBOXEX) == 0;
}

int ComboCount(CWnd* combo) { return static_cast<int>(combo->SendMessage(CB_GETCOUNT)); }

int ComboSelection(CWnd* combo) { return static_cast<int>(combo->SendMessage(CB_GETCURSEL)); }

// An empty entry and an index outside the list both give an empty text, since CB_ERR fails the
// length test too.
CString ComboEntryText(CWnd* combo, int index)
{
    CString text;
    const int length = static_cast<int>(combo->SendMessage(CB_GETLBTEXTLEN, index));
    if (length > 0) {
        combo->SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
        text.ReleaseBuffer();
    }
    return text;
}

struct CComboEntry {
    CString text;
    int image;
    int selectedImage;
};

// Whether the combo holds exactly these entries, in this order (with their images).
bool HoldsEntries(CWnd* combo, const std::vector<CComboEntry>& entries, bool imageCombo)
{
    // Comparing the counts first rules out most changed lists cheaply and keeps the loop within
    // the entries the combo has.
    if (ComboCount(combo) != static_cast<int>(entries.size()))
        return false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        // A combo filled as plain strings has no images to compare, so the text alone decides.
        if (!imageCombo) {
            if (ComboEntryText(combo, index) != entries[i].text)
                return false;
            continue;
        }
        // A text that does not fit this buffer compares unequal, which only costs a refill.
        char text[512] = "";
        COMBOBOXEXITEMA item = {};
        item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
        item.iItem = index;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        if (!combo->SendMessage(CBEM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item)) || entries[i].text != text ||
            item.iImage != entries[i].image || item.iSelectedImage != entries[i].selectedImage)
            return false;
    }
    return true;
}

}  // namespace

// Appends one entry. Inserting at the current count, where CB_ADDSTRING would sort in a sorted
// combo, keeps the entries in fill order; the exchanges turn positions into values and depend on
// that order.
void CStdDDX::AddComboEntry(CWnd* combo, const CString& text, int image, int selectedImage, bool imageCombo)
{
    if (!imageCombo) {
        combo->SendMessage(CB_INSERTSTRING, ComboCount(combo), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
        return;
    }
    COMBOBOXEXITEMA entry = {};
    entry.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
    entry.iItem = ComboCount(combo);
    // The structure wants a writable pointer, but inserting only reads the text.
    entry.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(text));
    entry.iImage = image;
    entry.iSelectedImage = selectedImage;
    combo->SendMessage(CBEM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&entry));
}

// Builds the wanted entries in memory first and touches the combo's list only if it differs.
// Without a values array all values of the type are listed and the index is the key; with one, its
// elements are the keys. For a type with "Off" and three values that all have texts, "Off" stands
// at 0 and the values at 1 to 3.
bool CStdDDX::FillComboWithValues(CWnd* combo, const DDXValue::CTypeInfo& type, const CDWArray* values,
                                  CTI_CFG_ID displayItem, CTI_CFG_DATA_TYPE displayType, int imageKind,
                                  const CDataFormat* format)
{
    // An image combo shows the icons of the kind when the registry has them.
    CImageList* images = imageKind != 0 && IsImageCombo(combo) ? GetComboImageList(imageKind) : nullptr;
    // Without icons for the kind, an image combo is filled and compared as plain strings.
    const bool imageCombo = images != nullptr;
    // An image list already attached is kept, so later fills do not set it again.
    if (imageCombo && combo->SendMessage(CBEM_GETIMAGELIST) == 0)
        combo->SendMessage(CBEM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images->GetSafeHandle()));
    // The toolkit's image combo names an empty value "Off"; the others leave it out.
    const bool namesEmpty = imageCombo && DYNAMIC_DOWNCAST(CXTComboBoxEx, CWnd::FromHandlePermanent(combo->GetSafeHwnd()));
    // WM_CLEAR removes just the selected text of the edit part. The entries stay, so they can
    // still be compared below.
    combo->SendMessage(WM_CLEAR);
    std::vector<CComboEntry> entries;
    if (type.HasOffEntry())
        entries.push_back(CComboEntry{PbxGetText(TextOff), -1, -1});
    // A type the set lacks has no values, which leaves the combo empty or with "Off" alone.
    const int count = values ? static_cast<int>(values->GetSize()) : (type.set ? type.set->GetCount(type.id) : 0);
    for (int index = 0; index < count; ++index) {
        CString text;
        long key = index;
        if (values) {
            key = static_cast<long>((*values)[index]);
            // The result is not tested: a value without a text still gets an entry, so that
            // entries and array elements stay in step.
            GetValueText(text, 0, type.base, key);
        } else if (!GetTypeValueText(text, type.type ? type.type->GetItem() : 0, type.id, displayItem, displayType,
                                     index)) {
            continue;
        }
        // Formatting comes before the test for empty text, so a text the record's format reduces
        // to nothing is treated as empty too.
        if (format)
            format->FormatValue(text);
        if (text.IsEmpty() && !values) {
            if (!namesEmpty)
                continue;
            text = PbxGetText(TextOff);
        }
        // Each entry has two images, state 0 for the normal one and state 1 for the selected one.
        const int image = imageCombo ? GetComboImage(imageKind, type.id, 0, key) : -1;
        const int selectedImage = imageCombo ? GetComboImage(imageKind, type.id, 1, key) : -1;
        entries.push_back(CComboEntry{text, image, selectedImage});
    }
    // A form fills its combos again whenever it is made ready or its items are read,
    // mostly with the same values: a combo that holds them already keeps them, as
    // emptying and filling a long image combo costs tens of milliseconds each time.
    if (HoldsEntries(combo, entries, imageCombo))
        return true;
    // Resetting also drops the selection, while the early return above keeps it. After a fill the
    // caller has to load the value again to be sure of the selection.
    combo->SendMessage(CB_RESETCONTENT);
    for (const CComboEntry& entry : entries)
        AddComboEntry(combo, entry.text, entry.image, entry.selectedImage, imageCombo);
    return true;
}

bool CStdDDX::FillComboBoxFromType(CWnd* combo, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CTI_CFG_ID displayItem,
                                   CTI_CFG_DATA_TYPE displayType, int imageKind, CStdFormInterfaceControl* record)
{
    return FillComboWithValues(combo, DescribeType(item, type), nullptr, displayItem, displayType, imageKind,
                               FormatOf(record));
}

// Lists item names instead of values, with "Off" at position 0. Items the catalogue lacks get no
// entry, so later names move up. The list is rebuilt on every call, without the comparison
// FillComboWithValues makes.
bool CStdDDX::FillComboBoxItemNames(CWnd* combo, const CDWordArray& items, int, CStdFormInterfaceControl* record)
{
    combo->SendMessage(WM_CLEAR);
    combo->SendMessage(CB_RESETCONTENT);
    AddComboEntry(combo, PbxGetText(TextOff), -1, -1, false);
    CPbxFormat* format = GetFormat();
    CPbxConfigurationItemInfo* catalogue = format ? format->GetItemInfo() : nullptr;
    const CDataFormat* recordFormat = FormatOf(record);
    for (int k = 0; k < items.GetSize(); ++k) {
        const CPbxConfigurationItem* entry = catalogue ? catalogue->Find(items[k]) : nullptr;
        if (!entry)
            continue;
        CString name = PbxGetText(entry->m_labelText);
        if (recordFormat)
            recordFormat->FormatValue(name);
        // A position names the item at that place of the list.
        const int position = k + 1 < ComboCount(combo) ? k + 1 : ComboCount(combo);
        // The position is held to the entry count because an insert beyond the end fails. If the
        // second of three items is unknown, the third would belong at 3, but the combo has two
        // entries by then and it goes to 2.
        combo->SendMessage(CB_INSERTSTRING, position, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
    }
    return true;
}

// Saves the selected entry to one cell, or loads the cell through the selection exchange. With
// byText the entry's text is the number, not its position: an entry "12" at position 3 stands for
// 12.
bool CStdDDX::DDXComboBoxCellIndex(bool save, CWnd* combo, CTI_CFG_ID item, int row, int column, bool byText)
{
    CStdSelection cell;
    cell.Add(item, row, column);
    CUdbh* udbh = GetUdbh();
    if (!udbh)
        return false;
    if (save) {
        const DDXValue::CTypeInfo type = DescribeItemType(item);
        const int selection = ComboSelection(combo);
        COleVariant value;
        if (byText) {
            // Without a selection the number is -1. atol gives 0 for a text that does not begin
            // with a number, so byText suits combos with numeric entries.
            const long number = selection < 0 ? -1 : atol(ComboEntryText(combo, selection));
            // Types that IndexedType accepts need the number converted to their own form of value;
            // for the others it is stored directly.
            value = DDXValue::IndexedType(type) ? DDXValue::ComboNumberToValue(type, number)
                                                : COleVariant(number, VT_I4);
        } else {
            value = DDXValue::ComboIndexToValue(type, selection);
        }
        return Write(item, row, column, value);
    }
    // Loading one cell is loading a selection of one, so both share the code that finds the
    // position.
    return DDXComboBoxSelection(false, combo, item, cell, byText);
}

bool CStdDDX::DDXComboBoxSelection(bool save, CWnd* combo, CTI_CFG_ID item, const CStdSelection& selection, bool byText)
{
    CUdbh* udbh = GetUdbh();
    if (!udbh)
        return false;
    // The selection is copied because KeepOnly changes it, and the caller's may hold cells of
    // other items.
    CStdSelection cells(selection);
    cells.KeepOnly(item);
    if (save) {
        // Each cell is written on its own; one that is refused neither stops the loop nor changes
        // the result.
        for (int i = 0; i < cells.GetSize(); ++i) {
            const CStdSelectionItem& cell = cells.GetData()[i];
            DDXComboBoxCellIndex(true, combo, item, cell.m_row, cell.m_column, byText);
        }
        return true;
    }
    // With no cell of the item selected, the combo keeps what it shows.
    if (cells.GetSize() == 0)
        return true;
    const CStdSelectionItem& first = cells.GetData()[0];
    CTI_CFG_DATA_TYPE valueType = PBX_NO_TYPE;
    COleVariant value;
    if (!udbh->GetValueEx(item, first.m_row, first.m_column, valueType, value))
        return false;
    for (int i = 1; i < cells.GetSize(); ++i) {
        const CStdSelectionItem& cell = cells.GetData()[i];
        COleVariant other;
        // Cells that differ from the first clear the combo's selection, as no single entry stands
        // for them all. A cell that cannot be read is left out of the comparison.
        if (udbh->GetValue(item, cell.m_row, cell.m_column, other) && DDXValue::Compare(value, other) != 0) {
            combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(-1));
            return true;
        }
    }
    const DDXValue::CTypeInfo type = DescribeType(item, valueType);
    int position = DDXValue::ValueToComboIndex(type, value);
    if (byText) {
        CString text;
        text.Format("%ld", DDXValue::ComboNumberOf(type, value));
        // Searching from -1 covers the whole list. If the number is not found, the result is
        // CB_ERR, which is -1 and so clears the selection below.
        position = static_cast<int>(
            combo->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text))));
    }
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(position));
    return true;
}

void CStdDDX::ShowComboEditText(CWnd* combo, const CString& text, DWORD selection)
{
    // Setting the text can raise change notifications. While this flag is set DDXComboBoxTyped
    // refuses to save, so the shown text is not written back to the cell. The flag does not nest:
    // ending an inner update ends the outer one too.
    BeginControlUpdate();
    combo->SetWindowText(text);
    const int length = text.GetLength();
    // The old selection may reach past the new text. A selection of 5 to 8 on a text of three
    // characters becomes 3 to 3, a caret at the end.
    const int start = LOWORD(selection) > length ? length : LOWORD(selection);
    const int end = HIWORD(selection) > length ? length : HIWORD(selection);
    combo->SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end));
    combo->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EndControlUpdate();
}

// The number of entries decides how the combo works: with entries the selected position is the
// value, without them the typed text is. The combo must therefore be filled, or emptied, for the
// cell's type before this call.
bool CStdDDX::DDXComboBoxTyped(bool save, CWnd* combo, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, int row, int column)
{
    CUdbh* udbh = GetUdbh();
    if (!udbh)
        return false;
    const DDXValue::CTypeInfo info = DescribeType(item, type);
    if (ComboCount(combo) > 0) {
        if (save)
            return Write(item, row, column, DDXValue::ComboIndexToValue(info, ComboSelection(combo)));
        COleVariant value;
        if (!udbh->GetValue(item, row, column, value))
            return false;
        combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(DDXValue::ValueToComboIndex(info, value)));
        return true;
    }
    // A combo without entries is an edit of the cell.
    if (save) {
        // The text is being set by the program, not typed by the user.
        if (m_updatingControl)
            return false;
        // The flag lasts until this block is left on whichever return, so IsExchanging is true
        // during the write and the view updates it sends.
        CFlagKeep exchanging(m_exchanging);
        CTI_CFG_DATA_TYPE cachedType = PBX_NO_TYPE;
        COleVariant value;
        // The cached value is the starting point: a type that is neither a number nor a text below
        // writes it back unchanged.
        if (!udbh->GetValueEx(item, row, column, cachedType, value))
            return false;
        CString text;
        combo->GetWindowText(text);
        // A type given by the caller decides how the text is read; otherwise the type found with
        // the cell does.
        const DDXValue::CTypeInfo valueType = DescribeType(item, type == PBX_NO_TYPE ? cachedType : type);
        const bool numberType = (valueType.kind == EDataTypeKind::Hybrid || valueType.kind == EDataTypeKind::Alias) &&
                                valueType.IsNumberBase();
        if (numberType) {
            long number = 0;
            // The number must lie between 0 and the largest one the base type allows.
            if (!EditText::ParseNumber(text, 0, DDXValue::MaxNumberOf(valueType.base), number))
                return false;  // not a number of the type: the cell keeps its value
            value = COleVariant(number, VT_I4);
        } else if (valueType.HoldsText()) {
            value = COleVariant(static_cast<const char*>(text));
        }
        return Write(item, row, column, value);
    }
    CFlagKeep exchanging(m_exchanging);
    // Setting the text would lose the caret, so the edit selection is read first and put back
    // afterwards.
    const DWORD selection = static_cast<DWORD>(combo->SendMessage(CB_GETEDITSEL));
    CTI_CFG_DATA_TYPE cachedType = PBX_NO_TYPE;
    COleVariant value;
    if (!udbh->GetValueEx(item, row, column, cachedType, value) || cachedType == PBX_NO_TYPE)
        return false;
    // Loading formats by the type found with the cell, even if the caller gave another one.
    ShowComboEditText(combo, DDXValue::ValueToEditText(DescribeType(item, cachedType), value), selection);
    return true;
}

// Exchanges the combo with a variant of the caller instead of a cell, so the cache is neither read
// nor written.
bool CStdDDX::DDXComboBoxValue(bool save, CWnd* combo, CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, COleVariant& value)
{
    const DDXValue::CTypeInfo info = DescribeType(item, type);
    const bool off = info.HasOffEntry();
    if (save) {
        const int selection = ComboSelection(combo);
        if (selection < 0)
            return false;
        // An "Off" entry takes position 0 and shifts the values by one: selection 3 is value 2,
        // and selection 0 becomes -1, which is handled as off below.
        const int position = off ? selection - 1 : selection;
        if (position >= 0) {
            value = COleVariant(static_cast<long>(position), VT_I4);
        } else if (info.restricted &&
                   (GetDataTypeKind(info.base) == EDataTypeKind::Basic || info.base == 241)) {
            // For these restricted types off is an array without elements; for the others it is
            // the null value.
            value = DDXValue::MakeArray(CDWArray());
        } else {
            value = DDXValue::NullValue();
        }
        return true;
    }
    long number = DDXValue::ComboNumberOf(info, value);
    // The reverse of the shift on saving: value 2 is shown at position 3, and a number of -1 lands
    // on "Off" at 0.
    if (off)
        ++number;
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(number));
    return true;
}

// Only shows a given position. There is no cell to store to, so saving is refused.
bool CStdDDX::DDXComboBoxIndex(bool save, CWnd* combo, CTI_CFG_DATA_TYPE, int index, int)
{
    if (save)
        return false;
    BeginControlUpdate();
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    EndControlUpdate();
    return true;
}

bool CStdDDX::DDXRadioCell(bool save, CWnd* button, int buttonKind, CTI_CFG_ID item, int row, int column, long ownValue)
{
    CUdbh* udbh = GetUdbh();
    if (buttonKind != ButtonRadio || !udbh)
        return false;
    const bool restricted = DescribeItemType(item).restricted != nullptr;
    if (save) {
        // An unchecked button writes nothing and still succeeds. All buttons of a group can thus
        // be saved in turn, and only the checked one sets the cell.
        if (button->SendMessage(BM_GETCHECK) != BST_CHECKED)
            return true;
        // A restricted type keeps its value as an array, so the button's number is wrapped as the
        // one element.
        return Write(item, row, column, restricted ? DDXValue::MakeArray({ownValue}) : COleVariant(ownValue, VT_I4));
    }
    COleVariant value;
    if (!udbh->GetValue(item, row, column, value)) {
        // The button is cleared even though the call fails, so it does not go on showing the state
        // of an earlier cell.
        button->SendMessage(BM_SETCHECK, BST_UNCHECKED);
        return false;
    }
    CDWArray elements;
    // Of an array only the first element counts; an empty array matches no button.
    const bool equal = restricted ? DDXValue::ReadArray(value, elements) && elements.GetSize() > 0 &&
                                        static_cast<long>(elements[0]) == ownValue
                                  : value.vt == VT_I4 && value.lVal == ownValue;
    button->SendMessage(BM_SETCHECK, equal ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

bool CStdDDX::DDXRadioRows(bool save, CWnd* button, int buttonKind, CTI_CFG_ID item, const CDWordArray& rows,
                           long ownValue)
{
    CUdbh* udbh = GetUdbh();
    if (buttonKind != ButtonRadio || !udbh)
        return false;
    if (save) {
        // Unlike DDXRadioCell, this does not look at the button's check: the call itself means the
        // button was chosen.
        SetRowsLong(item, rows, ownValue);
        return true;
    }
    if (rows.GetSize() == 0) {
        button->SendMessage(BM_SETCHECK, BST_UNCHECKED);
        return true;
    }
    COleVariant first;
    if (!udbh->GetValue(item, static_cast<int>(rows[0]), 0, first))
        return false;
    // The button is checked only if every row holds its number. A radio button has no mixed state
    // here, so one differing or unreadable row unchecks it.
    bool checked = first.vt == VT_I4 && first.lVal == ownValue;
    for (int i = 1; i < rows.GetSize() && checked; ++i) {
        COleVariant other;
        checked = udbh->GetValue(item, static_cast<int>(rows[i]), 0, other) && DDXValue::Compare(first, other) == 0;
    }
    button->SendMessage(BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

// The column argument is ignored; a check box works on column 0.
bool CStdDDX::DDXCheckBoxCell(bool save, CWnd* button, int buttonKind, CTI_CFG_ID item, int row, int)
{
    CUdbh* udbh = GetUdbh();
    if (buttonKind != ButtonCheckBox || !udbh)
        return false;
    if (save)
        return Write(item, row, 0, COleVariant(button->SendMessage(BM_GETCHECK) != BST_UNCHECKED ? 1L : 0L, VT_I4));
    COleVariant value;
    if (!udbh->GetValue(item, row, 0, value))
        return false;
    // Only the number 1 shows as checked; any other value, a 2 for example, shows as unchecked.
    button->SendMessage(BM_SETCHECK, value.vt == VT_I4 && value.lVal == 1 ? BST_CHECKED : BST_UNCHECKED);
    return true;
}

bool CStdDDX::DDXCheckBoxRows(bool save, CWnd* button, int buttonKind, CTI_CFG_ID item, const CDWordArray& rows)
{
    CUdbh* udbh = GetUdbh();
    if (buttonKind != ButtonCheckBox || !udbh)
        return false;
    if (save) {
        // The indeterminate state counts as checked.
        const long value = button->SendMessage(BM_GETCHECK) != BST_UNCHECKED ? 1L : 0L;
        bool written = true;
        for (int i = 0; i < rows.GetSize(); ++i)
            written = Write(item, static_cast<int>(rows[i]), 0, COleVariant(value, VT_I4)) && written;
        return written;
    }
    if (rows.GetSize() == 0) {
        button->SendMessage(BM_SETCHECK, BST_UNCHECKED);
        return true;
    }
    COleVariant first;
    if (!udbh->GetValue(item, static_cast<int>(rows[0]), 0, first))
        return false;
    // The first row sets the state, and the other rows can only turn it into the indeterminate
    // one.
    WPARAM state = first.vt == VT_I4 && first.lVal == 1 ? BST_CHECKED : BST_UNCHECKED;
    for (int i = 1; i < rows.GetSize(); ++i) {
        COleVariant other;
        // A row that cannot be read ends the comparison, and the state found so far is shown.
        if (!udbh->GetValue(item, static_cast<int>(rows[i]), 0, other))
            break;
        if (DDXValue::Compare(first, other) != 0) {
            // One difference settles it: rows with 1, 1 and 0 become indeterminate at the third,
            // and further rows need no reading.
            state = BST_INDETERMINATE;
            break;
        }
    }
    button->SendMessage(BM_SETCHECK, state);
    return true;
}
