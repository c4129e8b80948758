/*
 * Keeps a table of configuration items with their defaults, labels and attributes, and answers
 * lookups by item number. The CPbxConfigurationItemInfo constructor turns each row of kEntries
 * into an item through MakeEntry and MakeDefault, then attaches two update rules to stored items
 * and builds one group. Lookups scan in table order, so row order decides between duplicates. A
 * rule only tells through Applies whether it fires; carrying it out is left to the caller.
 */
#include "PbxConfigurationItem.h"

bool CPbxConfigurationItem::CItemUpdate::Applies(const VARIANT& saved) const
{
    // The comparison covers the variant type as well as the value, so a saved VT_I2 of 2 does not
    // equal a compare value of VT_I4 2.
    const bool equal = COleVariant(saved) == m_compare;
    // With m_whenEqual false and a compare value of 2, saving 2 gives false and saving 3 gives
    // true.
    return m_whenEqual ? equal : !equal;
}

CPbxConfigurationItem::CPbxConfigurationItem(bool editable)
    : m_item(0), m_attributeA(0), m_attributeB(0), m_labelText(kNoLabel)
{
    if (editable)
        m_flags.Add(FlagEditable);
}

CPbxConfigurationItem::CPbxConfigurationItem(CTI_CFG_ID item, bool editable) : CPbxConfigurationItem(editable)
{
    m_item = item;
}

CPbxConfigurationItem::CPbxConfigurationItem(const VARIANT& defaultValue, CTI_CFG_ID item, DWORD labelText)
    : CPbxConfigurationItem(item, true)
{
    m_default = CStdVariant(defaultValue);
    m_labelText = labelText;
}

CPbxConfigurationItem::CPbxConfigurationItem(const VARIANT& defaultValue, CTI_CFG_ID item)
    : CPbxConfigurationItem(defaultValue, item, kNoLabel)
{
}

CPbxConfigurationItem::CPbxConfigurationItem(const VARIANT& defaultValue, CTI_CFG_ID item, DWORD attributeA,
                                             DWORD attributeB)
    : CPbxConfigurationItem(defaultValue, item, kNoLabel)
{
    m_attributeA = attributeA;
    m_attributeB = attributeB;
}

// Starts from an empty item and lets operator= do the copying, so a new member has to be added
// there to be carried over. A display format set on an item before Add does not reach the stored
// entry.
CPbxConfigurationItem::CPbxConfigurationItem(const CPbxConfigurationItem& other)
    : m_item(0), m_attributeA(0), m_attributeB(0), m_labelText(kNoLabel)
{
    *this = other;
}

CPbxConfigurationItem& CPbxConfigurationItem::operator=(const CPbxConfigurationItem& other)
{
    if (this == &other)
        return *this;
    m_item = other.m_item;
    m_attributeA = other.m_attributeA;
    m_attributeB = other.m_attributeB;
    m_labelText = other.m_labelText;
    m_default = other.m_default;
    m_flags = other.m_flags;
    m_updates.Copy(other.m_updates);
    // The display format is left as constructed.
    return *this;
}

// Row and column are ignored: each cell of the item has the same default. An item built without
// one hands out m_default as constructed, still with true.
bool CPbxConfigurationItem::GetDefaultValue(CStdVariant& out, int, int) const
{
    out = m_default;
    return true;
}

namespace {

enum EDefault { NoDefault, EmptyText, Number, EmptyNumberList };

struct CBuiltInEntry {
    CTI_CFG_ID item;
    EDefault kind;
    // Read just for kind Number; rows of the other kinds carry 0.
    long number;
    DWORD label;
    DWORD attributeA;
    DWORD attributeB;
    // Read just for NoDefault rows, since the constructor used for the others sets the flag
    // itself.
    bool editable;
};

const DWORD kNone = CPbxConfigurationItem::kNoLabel;

// The built-in entries in table order. Later entries of the items 1, 6, 56 and 163
// never answer a lookup: the first entry of an item wins.
const CBuiltInEntry kEntries[] = {
    {1, EmptyText, 0, kNone, 0, 0, true},      {9, EmptyText, 0, kNone, 0, 0, true},
    {12, Number, 0, kNone, 0, 0, true},        {6, EmptyText, 0, kNone, 0, 0, true},
    {16, Number, 0, kNone, 0, 0, true},        {18, Number, 0, kNone, 0, 0, true},
    {17, Number, 0, kNone, 0, 0, true},        {19, Number, 2, kNone, 0, 0, true},
    {20, Number, 0, kNone, 0, 0, true},        {22, Number, 0, kNone, 0, 0, true},
    {21, Number, 0, kNone, 0, 0, true},        {23, Number, 1, kNone, 0, 0, true},
    {14, EmptyNumberList, 0, kNone, 0, 0, true}, {15, Number, 0, kNone, 0, 0, true},
    {13, EmptyText, 0, kNone, 0, 0, true},     {30, EmptyText, 0, kNone, 0, 0, true},
    {65, EmptyText, 0, kNone, 0, 0, true},     {173, EmptyText, 0, kNone, 0, 0, true},
    {92, EmptyText, 0, kNone, 0, 0, true},     {97, EmptyText, 0, kNone, 0, 0, true},
    {98, EmptyText, 0, kNone, 0, 0, true},     {99, EmptyText, 0, kNone, 0, 0, true},
    {66, EmptyNumberList, 0, kNone, 0, 0, true}, {68, EmptyNumberList, 0, kNone, 0, 0, true},
    {54, EmptyNumberList, 0, kNone, 0, 0, true}, {57, EmptyText, 0, kNone, 0, 0, true},
    {56, EmptyNumberList, 0, kNone, 0, 0, true}, {59, EmptyText, 0, kNone, 0, 0, true},
    {58, EmptyNumberList, 0, kNone, 0, 0, true}, {1, EmptyText, 0, kNone, 0, 0, true},
    {60, EmptyText, 0, kNone, 0, 0, true},     {163, Number, 0, kNone, 0, 0, true},
    {162, Number, 0, kNone, 0, 0, true},       {161, Number, 0, kNone, 0, 0, true},
    {121, Number, 0, kNone, 0, 0, true},       {62, EmptyText, 0, kNone, 0, 0, true},
    {1, EmptyText, 0, kNone, 0, 0, true},      {61, EmptyText, 0, kNone, 0, 0, true},
    {166, Number, 0, kNone, 0, 0, true},       {165, Number, 0, kNone, 0, 0, true},
    {164, Number, 0, kNone, 0, 0, true},       {163, Number, 0, kNone, 0, 0, true},
    {6, EmptyText, 0, kNone, 0, 0, true},      {7, EmptyText, 0, kNone, 0, 0, true},
    {8, EmptyText, 0, kNone, 0, 0, true},      {56, Number, 0, kNone, 1, 0, true},
    {2, Number, 0, 63069, 0, 0, true},         {4, Number, 0, 63070, 0, 0, true},
    {3, Number, 0, 63069, 0, 0, true},         {5, Number, 0, 63070, 0, 0, true},
    {114, EmptyText, 0, kNone, 0, 0, true},    {113, EmptyText, 0, kNone, 0, 0, true},
    {112, EmptyText, 0, kNone, 0, 0, true},    {111, EmptyText, 0, kNone, 0, 0, true},
    {106, EmptyText, 0, kNone, 0, 0, true},    {107, EmptyText, 0, kNone, 0, 0, true},
    {10, NoDefault, 0, kNone, 0, 0, false},    {72, NoDefault, 0, kNone, 0, 0, true},
    {33, NoDefault, 0, kNone, 0, 0, true},     {191, Number, 6, kNone, 0, 0, true},
    {194, Number, 0, 1876, 0, 0, true},        {43, Number, 7, 62756, 0, 0, true},
    {44, Number, 7, 62797, 0, 0, true},        {64, EmptyNumberList, 0, kNone, 1, 1, true},
    {67, EmptyNumberList, 0, kNone, 0, 0, true},
};

COleVariant MakeDefault(const CBuiltInEntry& entry)
{
    COleVariant value;
    switch (entry.kind) {
    case EmptyText:
        // The variant is still VT_EMPTY, so nothing has to be freed first, and it owns the string
        // from here on. The string is allocated with length 0, which is not the same as a null
        // pointer.
        value.vt = VT_BSTR;
        value.bstrVal = SysAllocStringLen(nullptr, 0);
        break;
    case Number:
        value = COleVariant(entry.number);
        break;
    case EmptyNumberList:
        // An array of zero elements, still typed as VT_I4, which the variant destroys with itself.
        value.vt = VT_ARRAY | VT_I4;
        value.parray = SafeArrayCreateVector(VT_I4, 0, 0);
        break;
    default:
        break;
    }
    return value;
}

CPbxConfigurationItem MakeEntry(const CBuiltInEntry& entry)
{
    if (entry.kind == NoDefault) {
        CPbxConfigurationItem item(entry.item, entry.editable);
        return item;
    }
    const COleVariant value = MakeDefault(entry);
    CPbxConfigurationItem item(value, entry.item, entry.label);
    // The label constructor takes no attributes, so they follow here; item 64, for example, gets 1
    // and 1.
    item.m_attributeA = entry.attributeA;
    item.m_attributeB = entry.attributeB;
    return item;
}

} // namespace

CPbxConfigurationItemInfo::CPbxConfigurationItemInfo()
{
    // The table goes in first because the Find calls below need the stored entries.
    for (const CBuiltInEntry& entry : kEntries)
        Add(MakeEntry(entry));

    COleVariant nullValue;
    nullValue.vt = VT_NULL;
    // Saving anything but 2 in item 72 calls for VT_NULL in item 73; saving 2 leaves item 73
    // alone.
    if (CPbxConfigurationItem* item72 = Find(72))
        item72->AddUpdate(CPbxConfigurationItem::CItemUpdate(false, COleVariant(2L), 73, nullValue));
    if (CPbxConfigurationItem* item33 = Find(33))
        item33->AddUpdate(CPbxConfigurationItem::CItemUpdate(false, COleVariant(4L), 195, nullValue));

    // Items 27, 28 and 29 go into the group alone, not into m_items, so Find does not know them
    // and GetDefaultValue answers VT_NULL.
    CPbxConfigurationItemArray stationGroup;
    const CTI_CFG_ID stationItems[] = {27, 28, 29};
    for (CTI_CFG_ID item : stationItems) {
        CPbxConfigurationItem entry(item, true);
        stationGroup.Add(entry);
    }
    m_groups.Add(stationGroup);
}

void CPbxConfigurationItemInfo::Add(const CPbxConfigurationItem& item)
{
    // The array takes a non-const reference, so the const argument is copied first. Duplicates are
    // not refused; the earlier entry keeps answering.
    CPbxConfigurationItem copy(item);
    m_items.Add(copy);
}

// The pointer leads into m_items, so do not hold it across Add, which can move the elements.
CPbxConfigurationItem* CPbxConfigurationItemInfo::Find(CTI_CFG_ID item)
{
    for (int i = 0; i < m_items.GetSize(); ++i)
        if (m_items[i].m_item == item)
            return &m_items[i];
    return nullptr;
}

const CPbxConfigurationItem* CPbxConfigurationItemInfo::Find(CTI_CFG_ID item) const
{
    return const_cast<CPbxConfigurationItemInfo*>(this)->Find(item);
}

bool CPbxConfigurationItemInfo::GetDefaultValue(CStdVariant& out, CTI_CFG_ID item, int row, int column) const
{
    if (const CPbxConfigurationItem* entry = Find(item))
        return entry->GetDefaultValue(out, row, column);
    // Releases what out held before the type is overwritten; otherwise a string or array in it
    // would leak.
    out.Clear();
    out.vt = VT_NULL;
    return true;
}

const CPbxConfigurationItemArray* CPbxConfigurationItemInfo::FindGroup(CTI_CFG_ID item) const
{
    // Searching for 28 returns the whole group of 27, 28 and 29, while 72 gives null.
    for (int g = 0; g < m_groups.GetSize(); ++g) {
        const CPbxConfigurationItemArray& group = m_groups.GetData()[g];
        for (int i = 0; i < group.GetSize(); ++i)
            if (group.GetData()[i].m_item == item)
                return &group;
    }
    return nullptr;
}
