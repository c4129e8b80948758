// List-valued items: arrays of numbers, the attendant lists of an incoming number
// and the one-text-per-row lists of editable list boxes.
#include "StdDDX.h"
#include "Udbh.h"
#include "PbxFormat.h"
#include <vector>

namespace {

// Member values of the attendant lists: below 64 an extension, else a group.
bool IsGroup(long member) { return member >= 64; }

// Attendant list types: the first and the delayed attendants.
const CTI_CFG_DATA_TYPE kFirstAttendants = 204;
const CTI_CFG_DATA_TYPE kDelayedAttendants = 188;
// The restricted type whose excluded values marked lists lose.
const CTI_CFG_DATA_TYPE kPurgeType = 144;

bool Contains(const CDWArray& array, long value) { return array.FindItem(static_cast<unsigned long>(value)) >= 0; }

void RemoveAll(CDWArray& array, long value)
{
    // Runs from the end because RemoveAt moves the later elements down; going forward would skip
    // the second of two equal neighbours.
    for (int i = static_cast<int>(array.GetSize()) - 1; i >= 0; --i)
        if (static_cast<long>(array[i]) == value)
            array.RemoveAt(i);
}

int ListCount(CWnd* listBox) { return static_cast<int>(listBox->SendMessage(LB_GETCOUNT)); }

CString ListText(CWnd* listBox, int index)
{
    CString text;
    const int length = static_cast<int>(listBox->SendMessage(LB_GETTEXTLEN, index));
    if (length > 0) {
        // The extra character is room for the terminating zero. ReleaseBuffer must follow so that
        // the string takes on its new length.
        listBox->SendMessage(LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
        text.ReleaseBuffer();
    }
    return text;
}

// One attendant list of a membership combo while a change is weighed: nothing is
// written until every check has passed.
struct CMemberList {
    CTI_CFG_ID item;
    CTI_CFG_DATA_TYPE type;
    // Stays 0 for a type that is not restricted, and SaveMembership then refuses every new member,
    // since its total is never below 0.
    int maxCount;
    CDWArray elements;
    // Set when the user's choice altered the list, while purged marks a list that only lost
    // excluded values. The two are written in separate passes.
    bool changed = false;
    bool purged = false;
};

}  // namespace

// Lists the values that can be offered for the element at index and reports the one it holds now.
// Filling the combo and exchanging its selection both use this list, so an entry's position means
// the same value in both as long as the array has not changed in between.
bool CStdDDX::GetFreeArrayValues(CTI_CFG_ID item, int row, CDWordArray& free, int index, long& current)
{
    CDWArray array;
    if (!ReadArray(item, row, array))
        return false;
    const DDXValue::CTypeInfo type = DescribeItemType(item);
    CPbxDataTypeSet* types = GetTypes();
    if (!types)
        return false;
    // A restricted type is counted by its base type, any other by itself.
    const int count = types->GetCount(type.restricted ? type.base : type.id);
    CDWArray offered;
    DDXValue::FreeArrayValues(array, count, index, offered, current);
    free.RemoveAll();
    for (int i = 0; i < offered.GetSize(); ++i)
        free.Add(offered[i]);
    return true;
}

bool CStdDDX::FillComboBoxArrayElement(CWnd* combo, CTI_CFG_ID item, int row, int index, int imageKind,
                                       CStdFormInterfaceControl* record)
{
    const DDXValue::CTypeInfo type = DescribeItemType(item);
    if (row < 0 || !type.IsKnown())
        return false;
    CDWordArray free;
    long current = -1;
    if (!GetFreeArrayValues(item, row, free, index, current))
        return false;
    CDWArray values;
    for (int i = 0; i < free.GetSize(); ++i)
        values.Add(free[i]);
    return FillComboWithValues(combo, type, &values, 0, PBX_NO_TYPE, imageKind, FormatOf(record));
}

bool CStdDDX::DDXComboBoxArrayElement(bool save, CWnd* combo, CTI_CFG_ID item, int row, int index)
{
    CDWordArray free;
    long current = -1;
    if (!GetFreeArrayValues(item, row, free, index, current))
        return false;
    const bool off = DescribeItemType(item).HasOffEntry();
    if (!save) {
        // An off entry takes position 0 and moves the values down by one: free[2] is entry 3 with
        // it and entry 2 without. A negative current value selects the off entry, or nothing if
        // there is none.
        int selection = off ? 0 : -1;
        for (int i = 0; i < free.GetSize() && current >= 0; ++i)
            if (static_cast<long>(free[i]) == current)
                selection = off ? i + 1 : i;
        combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(selection));
        return true;
    }
    int entry = static_cast<int>(combo->SendMessage(CB_GETCURSEL));
    if (entry < 0)
        return false;
    if (off)
        --entry;
    // After the shift, -1 can only mean the off entry; an empty selection has already returned
    // above.
    if (entry >= 0)
        return entry < free.GetSize() && SetArrayElement(item, row, static_cast<long>(free[entry]), index);
    // Choosing off empties the row's whole list, not just this element, and only in positional
    // mode. In the other modes nothing is written and the call still succeeds.
    if (GetListMode(item) != ListModePositional)
        return true;
    return WriteArray(item, row, CDWArray());
}

// Keeps exclusive lists exclusive: each value may stand in one row only, so the given values are
// taken out of every row but this one. It stops at the first row that cannot be read or written,
// and rows already handled stay changed.
bool CStdDDX::RemoveFromOtherRows(CTI_CFG_ID item, int row, const CDWArray& values)
{
    const int rows = GetRowCount(item);
    for (int other = 0; other < rows; ++other) {
        if (other == row)
            continue;
        CDWArray array;
        if (!ReadArray(item, other, array))
            return false;
        for (int i = 0; i < values.GetSize(); ++i)
            RemoveAll(array, static_cast<long>(values[i]));
        if (!WriteArray(item, other, array))
            return false;
    }
    return true;
}

bool CStdDDX::AppendArrayValues(CTI_CFG_ID item, int row, const CDWordArray& values)
{
    CDWArray array;
    if (!ReadArray(item, row, array))
        return false;
    const DDXValue::CTypeInfo type = DescribeItemType(item);
    // A list that would hold more than its type allows takes none of the values.
    if (type.restricted && array.GetSize() + values.GetSize() > type.restricted->GetMaxCount()) {
        ShowMessage(TextOutOfRange, MB_ICONINFORMATION);
        return false;
    }
    for (int i = 0; i < values.GetSize(); ++i)
        array.Add(values[i]);
    if (!WriteArray(item, row, array))
        return false;
    const bool exclusive = GetListMode(item) == ListModeExclusive;
    // The whole list is passed, not just the added values, so the other rows lose everything this
    // row now holds.
    if (exclusive && !RemoveFromOtherRows(item, row, array))
        return false;
    BroadcastCell(item, row, 0, !exclusive);
    return true;
}

// Puts one value at a fixed position and then settles clashes with other rows by the item's list
// mode. A short list grows with zeros first: setting index 3 in a list of one element gives four,
// with zeros at 1 and 2.
bool CStdDDX::SetArrayElement(CTI_CFG_ID item, int row, long value, int index)
{
    CDWArray array;
    if (index < 0 || !ReadArray(item, row, array))
        return false;
    while (array.GetSize() < index + 1)
        array.Add(0);
    array[index] = static_cast<unsigned long>(value);
    if (!WriteArray(item, row, array))
        return false;
    switch (GetListMode(item)) {
    case ListModeExclusive:
        RemoveFromOtherRows(item, row, array);
        break;
    case ListModePositional: {
        const int rows = GetRowCount(item);
        for (int other = 0; other < rows; ++other) {
            CDWArray otherArray;
            if (other == row || !ReadArray(item, other, otherArray))
                continue;
            // In positional mode a clash is the same value at the same index. Setting 7 at index 1
            // empties another row holding 3, 7 but leaves one holding 7, 3. The search ends with
            // the first such row.
            if (index < otherArray.GetSize() && static_cast<long>(otherArray[index]) == value) {
                WriteArray(item, other, CDWArray());
                break;
            }
        }
        break;
    }
    default:
        break;
    }
    BroadcastCell(item, row, 0);
    return true;
}

// Takes out every occurrence of each value. Values that are not in the list are ignored, and the
// list is written back and broadcast even if nothing was removed.
bool CStdDDX::RemoveArrayValues(CTI_CFG_ID item, int row, const CDWordArray& values)
{
    CDWArray array;
    if (!ReadArray(item, row, array))
        return false;
    for (int i = 0; i < values.GetSize(); ++i)
        RemoveAll(array, static_cast<long>(values[i]));
    if (!WriteArray(item, row, array))
        return false;
    BroadcastCell(item, row, 0);
    return true;
}

bool CStdDDX::DDXComboBoxCell(bool save, CWnd* combo, const CDWordArray& items, int row, long member)
{
    if (save)
        return SaveMembership(combo, items, row, member);
    CUdbh* udbh = GetUdbh();
    if (!udbh)
        return false;
    // Entry 0 stands for no list and entry i + 1 for items[i]. If several lists hold the member,
    // the first one is shown.
    int position = 0;
    for (int i = 0; i < items.GetSize() && position == 0; ++i) {
        COleVariant value;
        // A list without a cached value is passed over, but one that cannot be read as an array
        // ends the call with the combo unchanged.
        if (!udbh->GetValue(items[i], row, 0, value))
            continue;
        CDWArray elements;
        if (!DDXValue::ReadArray(value, elements))
            return false;
        if (Contains(elements, member))
            position = i + 1;
    }
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(position));
    return true;
}

// Moves a member to the list chosen in the combo, or out of all of them. It works in three steps:
// copy and count the lists, apply the change to the copies while checking it, then write. A
// refused check or a question not answered with yes returns before the first write, so the cache
// stays as it was.
bool CStdDDX::SaveMembership(CWnd* combo, const CDWordArray& items, int row, long member)
{
    CUdbh* udbh = GetUdbh();
    CPbxDataTypeSet* types = GetTypes();
    if (!udbh || !types)
        return false;
    // Read every list; the values type 144 excludes leave the marked lists, but only
    // in this copy until the change goes ahead.
    const CPbxRestrictDataType* purge = dynamic_cast<const CPbxRestrictDataType*>(types->Find(kPurgeType));
    std::vector<CMemberList> lists;
    for (int i = 0; i < items.GetSize(); ++i) {
        CMemberList list;
        list.item = items[i];
        list.type = udbh->GetValueDataType(list.item);
        const CPbxRestrictDataType* restricted =
            dynamic_cast<const CPbxRestrictDataType*>(types->Find(list.item, list.type));
        list.maxCount = restricted ? restricted->GetMaxCount() : 0;
        if (!ReadArray(list.item, row, list.elements))
            return false;
        // Without type 144 in the type set, or without the attribute on the item, the list keeps
        // all its values.
        if (purge && (udbh->GetItemAttributes(list.item) & AttributePurgeExcluded)) {
            for (int e = static_cast<int>(list.elements.GetSize()) - 1; e >= 0; --e) {
                if (purge->IsExcluded(static_cast<long>(list.elements[e]))) {
                    list.elements.RemoveAt(e);
                    list.purged = true;
                }
            }
        }
        lists.push_back(list);
    }
    // The counts treat the member differently: first and total leave it out, delayed keeps it.
    // With first attendants 3 and 5, delayed attendant 9 and member 5, first is 1, delayed is 1
    // and total is 2.
    int first = 0, delayed = 0, total = 0;
    bool memberListed = false;
    for (const CMemberList& list : lists) {
        const bool holds = Contains(list.elements, member);
        memberListed = memberListed || holds;
        if (list.type == kFirstAttendants)
            first += static_cast<int>(list.elements.GetSize()) - (holds ? 1 : 0);
        if (list.type == kDelayedAttendants)
            delayed += static_cast<int>(list.elements.GetSize());
        total += static_cast<int>(list.elements.GetSize());
    }
    // Total is later held against the chosen list's limit, so a member that only changes lists
    // does not count against itself. With a limit of 8 and 8 listed, the member among them, total
    // is 7 and the move passes.
    if (memberListed)
        --total;
    // The last list that holds exactly one element, and whether that one is a group.
    bool singleGroup = false;
    for (const CMemberList& list : lists)
        if (list.elements.GetSize() == 1)
            singleGroup = IsGroup(static_cast<long>(list.elements[0]));
    // A group that stands alone does not count as a first attendant, so delayed attendants cannot
    // be added behind it.
    if (total == 1 && singleGroup)
        first = 0;

    // Entry 0 becomes -1, which matches no list: the member is then only removed. Other entries
    // become indexes into lists.
    const int chosen = static_cast<int>(combo->SendMessage(CB_GETCURSEL)) - 1;
    // This goes by position, not by type: the second list never takes a group.
    if (chosen == 1 && IsGroup(member)) {
        ShowMessage(TextNoDelayedGroup, MB_ICONINFORMATION);
        return false;
    }
    for (int i = 0; i < static_cast<int>(lists.size()); ++i) {
        CMemberList& list = lists[i];
        const bool holds = Contains(list.elements, member);
        if (holds && i != chosen) {
            if (IsGroup(member))
                first = 0;
            // Delayed attendants need a first one that stays. With 5 as the only first attendant
            // and 9 delayed, taking out 5 leaves first at 0 and is refused.
            if (delayed != 0 && first == 0) {
                ShowMessage(TextFirstBeforeDelayed, MB_ICONINFORMATION);
                return false;
            }
            RemoveAll(list.elements, member);
            list.changed = true;
        } else if (!holds && i == chosen) {
            // A list already at its limit takes no further member.
            if (total >= list.maxCount) {
                ShowMessage(TextMembersFull, MB_ICONINFORMATION);
                return false;
            }
            // Zeroing first for a group also makes the next test refuse it for any list of the
            // delayed type, wherever that list stands.
            if (IsGroup(member))
                first = 0;
            if (first == 0 && list.type == kDelayedAttendants) {
                ShowMessage(TextFirstBeforeDelayed, MB_ICONINFORMATION);
                return false;
            }
            bool emptyNext = false;
            if (IsGroup(member)) {
                // A group takes over the chosen list alone, so its present members go, and the
                // following list is emptied as well. Any answer but yes drops the whole change.
                if (ShowMessage(TextOneGroupFirst, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                    return false;
                list.elements.RemoveAll();
                emptyNext = true;
            } else if (singleGroup) {
                // The opposite case: an extension joining where a group stood alone clears the
                // chosen list before it is added.
                if (ShowMessage(TextExtensionsNoGroups, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
                    return false;
                list.elements.RemoveAll();
            }
            list.elements.Add(static_cast<unsigned long>(member));
            list.changed = true;
            // The last list has no successor to empty. The successor is marked changed even if it
            // was already empty, so it is written too.
            if (emptyNext && i + 1 < static_cast<int>(lists.size())) {
                lists[i + 1].elements.RemoveAll();
                lists[i + 1].changed = true;
            }
        }
    }
    // The change goes ahead: purged lists first (no notice), then the changed ones.
    for (const CMemberList& list : lists)
        if (list.purged && !list.changed && !WriteArray(list.item, row, list.elements, false))
            return false;
    for (const CMemberList& list : lists)
        if (list.changed && !WriteArray(list.item, row, list.elements))
            return false;
    return true;
}

// Only cells with id 0 are used, and their column carries the member. Results of single cells are
// not passed on. On load each such cell sets the combo in turn, so the last one decides what is
// shown.
bool CStdDDX::DDXComboBoxCells(bool save, CWnd* combo, const CDWordArray& items, const CStdSelection& selection)
{
    for (int i = 0; i < selection.GetSize(); ++i) {
        const CStdSelectionItem& cell = selection.GetData()[i];
        if (cell.m_id == 0)
            DDXComboBoxCell(save, combo, items, cell.m_row, cell.m_column);
    }
    return true;
}

// Gives the rows that hold a text, in ascending order, which is also the order of the entries in
// the list box. Texts "12", "" and "15" give rows 0 and 2. In a restricted type a "-" counts as
// empty too.
bool CStdDDX::ListRowsOf(CTI_CFG_ID item, CDWArray& rows)
{
    rows.RemoveAll();
    CUdbh* udbh = GetUdbh();
    if (!udbh)
        return false;
    const bool restricted = DescribeItemType(item).restricted != nullptr;
    const int cells = udbh->GetCellCount(item);
    for (int row = 0; row < cells; ++row) {
        COleVariant value;
        if (!udbh->GetValue(item, row, 0, value) || value.vt != VT_BSTR)
            continue;
        const CString text(value.bstrVal);
        if (text.IsEmpty() || (restricted && text == "-"))
            continue;
        rows.Add(static_cast<unsigned long>(row));
    }
    return true;
}

// Tells the two ways of storage apart: one array in row 0, or one text per row. Filling and moving
// entries must branch on the same answer, or entry positions would be looked up in the wrong
// place.
bool CStdDDX::IsArrayList(CTI_CFG_ID item)
{
    const DDXValue::CTypeInfo type = DescribeItemType(item);
    return type.restricted && type.set && type.restricted->GetFundamentalType(type.set) == 241;
}

bool CStdDDX::FillEditListBox(CWnd* listBox, CTI_CFG_ID item, bool trailingEmpty)
{
    CUdbh* udbh = GetUdbh();
    if (!udbh)
        return false;
    // Read before the reset, which clears the selection.
    const int selection = static_cast<int>(listBox->SendMessage(LB_GETCURSEL));
    listBox->SendMessage(LB_RESETCONTENT);
    if (IsArrayList(item)) {
        CDWArray elements;
        if (!ReadArray(item, 0, elements))
            return false;
        const DDXValue::CTypeInfo type = DescribeItemType(item);
        for (int i = 0; i < elements.GetSize(); ++i) {
            CString text;
            type.type->Format(type.set, text, static_cast<long>(elements[i]), false);
            listBox->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
        }
    } else {
        CDWArray rows;
        ListRowsOf(item, rows);
        for (int i = 0; i < rows.GetSize(); ++i) {
            COleVariant value;
            udbh->GetValue(item, static_cast<int>(rows[i]), 0, value);
            // ListRowsOf let through only rows with a string value, so bstrVal can be read without
            // testing the type again.
            const CString text(value.bstrVal);
            listBox->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(text)));
        }
    }
    const int count = ListCount(listBox);
    // An empty list gets no extra entry, so the box then stays empty.
    if (trailingEmpty && count > 0)
        listBox->SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    const int last = ListCount(listBox) - 1;
    // The old position is kept as far as it still exists: 5 becomes 3 when the last entry is 3,
    // and no selection becomes 0.
    if (last >= 0)
        listBox->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(selection < 0 ? 0 : (selection > last ? last : selection)));
    return true;
}

// Collects the texts to keep, writes them to rows 0 onwards and then blanks the rows left over.
// Empty rows between texts close up this way. Cells that already hold the right text are not
// written again.
bool CStdDDX::SaveEditListBox(bool save, CWnd* listBox, CTI_CFG_ID item, bool trailingEmpty, int entered)
{
    if (!save)
        return true;
    CUdbh* udbh = GetUdbh();
    if (!udbh)
        return false;
    int count = ListCount(listBox);
    // The extra last entry is left out only while it is still empty; once text has been put in, it
    // is saved like the others.
    if (trailingEmpty && count > 0 && ListText(listBox, count - 1).IsEmpty())
        --count;
    CStringArray texts;
    const bool noPrefixes = (udbh->GetItemAttributes(item) & AttributeNoPrefixes) != 0;
    CListBox* box = static_cast<CListBox*>(listBox);
    for (int i = 0; i < count; ++i) {
        // Only the entry just entered can have made the list ambiguous: that one goes.
        if (i == entered && noPrefixes && HasPrefixConflict(box, count, item, i))
            continue;
        texts.Add(ListText(listBox, i));
    }
    // Rows follow the kept texts, not the box positions. If "12", "1" and "15" stand in the box
    // and "1" was just entered and is dropped, "15" goes to row 1.
    for (int row = 0; row < texts.GetSize(); ++row) {
        COleVariant cached;
        const bool same = udbh->GetValue(item, row, 0, cached) && cached.vt == VT_BSTR &&
                          CString(cached.bstrVal) == texts[row];
        if (!same)
            Write(item, row, 0, COleVariant(static_cast<LPCSTR>(texts[row])));
    }
    const int rows = GetRowCount(item);
    for (int row = static_cast<int>(texts.GetSize()); row < rows; ++row) {
        COleVariant cached;
        // A row without a cached string counts as not empty and is written, so each leftover row
        // ends up with an empty text.
        const bool empty = udbh->GetValue(item, row, 0, cached) && cached.vt == VT_BSTR && CString(cached.bstrVal).IsEmpty();
        if (!empty)
            Write(item, row, 0, COleVariant(""));
    }
    return true;
}

// Two numbers clash when one begins with the other, equal ones included: "12" clashes with "123"
// but not with "13". The message is shown here, once, for the first clash found. Empty entries
// never clash.
bool CStdDDX::HasPrefixConflict(CListBox* listBox, int count, CTI_CFG_ID, int index)
{
    if (index < 0 || index >= count)
        return false;
    const CString text = ListText(listBox, index);
    if (text.IsEmpty())
        return false;
    for (int other = 0; other < count; ++other) {
        if (other == index)
            continue;
        const CString otherText = ListText(listBox, other);
        if (otherText.IsEmpty())
            continue;
        // Left returns the whole string when asked for more characters than there are, so neither
        // comparison needs a length test.
        const bool prefixOfOther = otherText.Left(text.GetLength()) == text;
        const bool otherIsPrefix = text.Left(otherText.GetLength()) == otherText;
        if (prefixOfOther || otherIsPrefix) {
            ShowMessage(TextAmbiguousNumber, MB_ICONINFORMATION);
            return true;
        }
    }
    return false;
}

// Swaps two entries rather than shifting those between them: moving 0 to 2 in A, B, C gives C, B,
// A. False means that no swap was completed, including when from and to are equal.
bool CStdDDX::MoveEditListEntry(bool save, CWnd* listBox, CTI_CFG_ID item, int from, int to)
{
    if (!save || from < 0 || to < 0 || from == to)
        return false;
    CUdbh* udbh = GetUdbh();
    if (!udbh)
        return false;
    const int selection = static_cast<int>(listBox->SendMessage(LB_GETCURSEL));
    if (IsArrayList(item)) {
        CDWArray elements;
        if (!ReadArray(item, 0, elements) || from >= elements.GetSize() || to >= elements.GetSize())
            return false;
        const unsigned long swap = elements[from];
        elements[from] = elements[to];
        elements[to] = swap;
        if (!WriteArray(item, 0, elements))
            return false;
    } else {
        if (DescribeItemType(item).restricted)
            return false;  // restricted text lists keep their order
        // Entries stand for the rows that hold a text, in row order: an empty row in
        // between is no entry, so positions are turned into rows first.
        CDWArray rows;
        ListRowsOf(item, rows);
        // Both the cached rows and the box must know the two positions. A trailing empty entry has
        // no row behind it and so cannot take part.
        if (from >= rows.GetSize() || to >= rows.GetSize() || from >= ListCount(listBox) || to >= ListCount(listBox))
            return false;
        const int fromRow = static_cast<int>(rows[from]);
        const int toRow = static_cast<int>(rows[to]);
        COleVariant fromValue, toValue;
        // Both values are read before either is written; otherwise the second write would copy
        // back what the first had just stored.
        if (!udbh->GetValue(item, fromRow, 0, fromValue) || !udbh->GetValue(item, toRow, 0, toValue))
            return false;
        if (!Write(item, fromRow, 0, toValue) || !Write(item, toRow, 0, fromValue))
            return false;
    }
    // The selection follows the entry that was moved, and any other selected entry keeps its
    // position. The texts in the box are not exchanged here.
    const int newSelection = selection == from ? to : (selection == to ? from : selection);
    listBox->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(newSelection));
    return true;
}
