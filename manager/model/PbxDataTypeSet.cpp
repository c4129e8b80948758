/*
 * Stores data types in one array per group of kinds and finds them through a hash map from type id
 * and item to a position in that array. Types are added first, directly or by Merge;
 * BuildItemTypes then makes item-private copies for types with rows in the value text table,
 * resolves their texts and attaches the restricted and hybrid types. Positions stay valid because
 * elements are appended, never removed, but a pointer handed out may not survive an append to the
 * same array.
 */
#include "PbxDataTypeSet.h"
#include "ValueTextTable.h"

CPbxDataTypeSet::CPbxDataTypeSet() : m_index(10), m_initialized(false)
{
    m_index.InitHashTable(17);
}

CPbxDataTypeSet::CPbxDataTypeSet(const CPbxDataTypeSet& other) : m_index(10), m_initialized(false)
{
    // The table size has to be set while the map is still empty, so before Merge.
    m_index.InitHashTable(17);
    Merge(other);
}

CPbxDataTypeSet::~CPbxDataTypeSet() {}

bool CPbxDataTypeSet::Init()
{
    AddPrimitiveType(241, 241);
    m_initialized = true;
    return true;
}

// A second add under the same key redirects the index to the newer element; the older one stays in
// its array, out of reach of lookups.
void CPbxDataTypeSet::Index(const CKey& key, int position) { m_index.SetAt(key, position); }

bool CPbxDataTypeSet::AddPrimitive(const CPbxPrimitiveDataType& type)
{
    const int position = static_cast<int>(m_primitive.Add(const_cast<CPbxPrimitiveDataType&>(type)));
    Index(CKey(type.GetId(), type.GetItem()), position);
    return true;
}

bool CPbxDataTypeSet::AddBasic(const CPbxBasicDataType& type)
{
    const int position = static_cast<int>(m_basic.Add(const_cast<CPbxBasicDataType&>(type)));
    Index(CKey(type.GetId(), type.GetItem()), position);
    return true;
}

bool CPbxDataTypeSet::AddRestrict(const CPbxRestrictDataType& type)
{
    const int position = static_cast<int>(m_restrict.Add(const_cast<CPbxRestrictDataType&>(type)));
    Index(CKey(type.GetId(), type.GetItem()), position);
    return true;
}

bool CPbxDataTypeSet::AddHybrid(CPbxHybridDataType& type)
{
    const int position = static_cast<int>(m_hybrid.Add(type));
    Index(CKey(type.GetId(), type.GetItem()), position);
    // Comes after Add, so that the array copies the type while it still has its members.
    type.RemoveAllMemberTypes();
    return true;
}

// Picks the array by the class of the object, while ElementOf picks it by the id, so the two have
// to agree for Lookup to find the type again.
bool CPbxDataTypeSet::Add(const CPbxDataType& type)
{
    if (const CPbxBasicDataType* basic = dynamic_cast<const CPbxBasicDataType*>(&type))
        return AddBasic(*basic);
    if (const CPbxHybridDataType* hybrid = dynamic_cast<const CPbxHybridDataType*>(&type)) {
        CPbxHybridDataType copy(*hybrid);  // the caller's object keeps its members
        return AddHybrid(copy);
    }
    if (const CPbxPrimitiveDataType* primitive = dynamic_cast<const CPbxPrimitiveDataType*>(&type))
        return AddPrimitive(*primitive);
    if (const CPbxRestrictDataType* restricted = dynamic_cast<const CPbxRestrictDataType*>(&type))
        return AddRestrict(*restricted);
    return false;
}

bool CPbxDataTypeSet::AddBasicType(CTI_CFG_DATA_TYPE type, CTI_CFG_DATA_TYPE base, const BYTE* data, int length,
                                   int count, bool fill)
{
    // For a type already present the base argument is ignored; the new values just join it.
    if (CPbxBasicDataType* existing = dynamic_cast<CPbxBasicDataType*>(Find(type))) {
        existing->AddValues(data, length, count, fill);
        return true;
    }
    CPbxBasicDataType basic;
    // The type is completed before AddBasic, because the set keeps a copy and later changes to the
    // local object would be lost.
    basic.Create(this, type, 0);
    basic.SetBaseType(base);
    basic.AddValues(data, length, count, fill);
    return AddBasic(basic);
}

bool CPbxDataTypeSet::AddPrimitiveType(CTI_CFG_DATA_TYPE type, CTI_CFG_DATA_TYPE base)
{
    CPbxPrimitiveDataType primitive;
    primitive.Create(this, type, 0);
    primitive.SetBaseType(base);
    return AddPrimitive(primitive);
}

// Checks just the upper bound; Lookup has already turned negative positions away.
CPbxDataType* CPbxDataTypeSet::ElementOf(CTI_CFG_DATA_TYPE type, int position) const
{
    switch (GetDataTypeKind(type)) {
    case EDataTypeKind::Basic:
        return position < m_basic.GetSize() ? const_cast<CPbxBasicDataType*>(&m_basic.GetData()[position]) : nullptr;
    case EDataTypeKind::Hybrid:
        return position < m_hybrid.GetSize() ? const_cast<CPbxHybridDataType*>(&m_hybrid.GetData()[position]) : nullptr;
    case EDataTypeKind::Restrict:
        return position < m_restrict.GetSize() ? const_cast<CPbxRestrictDataType*>(&m_restrict.GetData()[position]) : nullptr;
    case EDataTypeKind::Alias:
    case EDataTypeKind::Fundamental:
        return position < m_primitive.GetSize() ? const_cast<CPbxPrimitiveDataType*>(&m_primitive.GetData()[position]) : nullptr;
    default:
        return nullptr;
    }
}

CPbxDataType* CPbxDataTypeSet::Lookup(const CKey& key) const
{
    if (GetDataTypeKind(key.type) == EDataTypeKind::Invalid)
        return nullptr;
    int position = -1;
    if (!m_index.Lookup(key, position) || position < 0)
        return nullptr;
    CPbxDataType* type = ElementOf(key.type, position);
    // A position in another kind's array (a type whose class does not match its id)
    // is never answered as this id.
    return type && type->GetId() == key.type ? type : nullptr;
}

CPbxDataType* CPbxDataTypeSet::Lookup(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type) const { return Lookup(CKey(type, item)); }

CPbxDataType* CPbxDataTypeSet::Find(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type) const
{
    // For item 12 and type 129 this tries the key 129/12 first, then the generic 129/0.
    if (item != 0) {
        if (CPbxDataType* own = Lookup(item, type))
            return own;
    }
    return Lookup(0, type);
}

CPbxDataType* CPbxDataTypeSet::Find(CTI_CFG_DATA_TYPE type) const { return Find(0, type); }

bool CPbxDataTypeSet::Format(CTI_CFG_DATA_TYPE type, CString& text, long value) const { return Format(0, type, text, value); }

bool CPbxDataTypeSet::Format(CTI_CFG_ID item, CTI_CFG_DATA_TYPE type, CString& text, long value) const
{
    const CPbxDataType* found = Find(item, type);
    return found ? found->Format(this, text, value, false) : false;
}

int CPbxDataTypeSet::GetCount(CTI_CFG_DATA_TYPE type) const
{
    const CPbxDataType* found = Find(type);
    // An unknown type gives -1, the same number as an unbounded one.
    return found ? found->GetCount(this) : -1;
}

bool CPbxDataTypeSet::Merge(const CPbxDataTypeSet& other)
{
    POSITION position = other.m_index.GetStartPosition();
    while (position) {
        CKey key;
        int element = 0;
        other.m_index.GetNextAssoc(position, key, element);
        // Searches by type alone, so a private key of other leads to its generic type, which may
        // therefore be assigned more than once.
        const CPbxDataType* source = other.Find(key.type);
        CPbxDataType* target = Find(key.type);
        if (target) {
            if (source)
                target->Assign(*source);
        } else {
            // Only generic types merge; an item-private entry without a generic type
            // of its id brings nothing.
            if (!source || !Add(*source))
                continue;
            target = Find(key.type);
        }
        // Derived data has to be worked out against the types of this set, not those of other.
        if (target)
            target->Attach(this);
    }
    return true;
}

void CPbxDataTypeSet::ResetTextMaps()
{
    for (int i = 0; i < m_basic.GetSize(); ++i)
        m_basic.ElementAt(i).GetRows().ResetValues();
    for (int i = 0; i < m_primitive.GetSize(); ++i)
        m_primitive.ElementAt(i).GetRows().ResetValues();
}

void CPbxDataTypeSet::ResolveTableTexts(CPbxDataTypeTextMap& map, IPbxFirmwareFamilies* families)
{
    int family = families ? families->GetVersionIndex() : -1;
    // Each family is tried once: a registry whose "older" chain loops still ends.
    for (int tries = 0; family != -1 && tries < 16; ++tries) {
        // Stops at the first family that resolves: if index 3 fails and its predecessor 2
        // succeeds, nothing older is asked. Without a registry the loop does not run at all.
        if (map.ResolveTexts(family))
            break;
        family = families->GetPreviousVersionIndex(family);
    }
}

void CPbxDataTypeSet::ApplyThreeDigitRule(CPbxDataType& type)
{
    // The precision pads with zeros to three digits: 7 becomes 007, 1234 stays.
    if (type.GetId() == 129 || type.GetId() == 210)
        type.GetFormat().SetFormat(1, "%.3d", 0, false);
}

namespace {

// The distinct items of the table rows of a type, in table order.
void CollectTableItems(CTI_CFG_DATA_TYPE type, CArray<CTI_CFG_ID, CTI_CFG_ID>& items)
{
    for (const CValueTextRow* row = GetValueTextTable(); !row->IsEnd(); ++row) {
        if (row->type != type)
            continue;
        bool known = false;
        // Rows with the items 5, 5 and 8 yield 5 and 8.
        for (int i = 0; i < items.GetSize(); ++i)
            known = known || items[i] == row->item;
        if (!known)
            items.Add(row->item);
    }
}

} // namespace

void CPbxDataTypeSet::BuildItemTypes(IPbxFirmwareFamilies* families)
{
    // Drops texts of an earlier run, which may belong to another firmware family.
    ResetTextMaps();

    for (int i = 0; i < m_basic.GetSize(); ++i) {
        m_basic.ElementAt(i).UpdateMode();
        const CTI_CFG_DATA_TYPE id = m_basic[i].GetId();
        // The loop also reaches the copies appended below; their item is not 0, so they are not
        // copied again.
        if (m_basic[i].GetItem() != 0 || !FindValueTextRows(id, 0))
            continue;
        CArray<CTI_CFG_ID, CTI_CFG_ID> items;
        CollectTableItems(id, items);
        for (int k = 0; k < items.GetSize(); ++k) {
            // Lookup is used rather than Find, which would fall back to the generic type and keep
            // the private copy from being made.
            if (!dynamic_cast<CPbxBasicDataType*>(Lookup(items[k], id))) {
                // A local copy, because AddBasic can move the array that m_basic[i] lives in.
                CPbxBasicDataType copy(m_basic[i]);
                copy.Create(this, id, items[k]);
                copy.GetRows().ResetValues();
                AddBasic(copy);
            }
            if (CPbxBasicDataType* found = dynamic_cast<CPbxBasicDataType*>(Find(items[k], id)))
                ResolveTableTexts(*found, families);
        }
    }

    for (int i = 0; i < m_primitive.GetSize(); ++i) {
        m_primitive.ElementAt(i).UpdateMode();
        const CTI_CFG_DATA_TYPE id = m_primitive[i].GetId();
        if (m_primitive[i].GetItem() != 0 || !FindValueTextRows(id, 0))
            continue;
        CArray<CTI_CFG_ID, CTI_CFG_ID> items;
        CollectTableItems(id, items);
        for (int k = 0; k < items.GetSize(); ++k) {
            if (!dynamic_cast<CPbxPrimitiveDataType*>(Lookup(items[k], id))) {
                CPbxPrimitiveDataType copy(m_primitive[i]);
                copy.Create(this, id, items[k]);
                AddPrimitive(copy);
            }
            // Fetches the stored element, since texts resolved on the local copy would not reach
            // the set.
            if (CPbxPrimitiveDataType* found = dynamic_cast<CPbxPrimitiveDataType*>(Find(items[k], id)))
                ResolveTableTexts(*found, families);
        }
    }

    // Restricted and hybrid types can build on each other, and Attach works from what the others
    // hold at that moment. A restricted type over a hybrid meets the hybrid's earlier state in
    // pass 0 and its recomputed state in pass 1; the further passes let results travel along
    // longer chains.
    for (int pass = 0; pass < 3; ++pass) {
        for (int i = 0; i < m_restrict.GetSize(); ++i) {
            m_restrict.ElementAt(i).Attach(this);
            ApplyThreeDigitRule(m_restrict.ElementAt(i));
        }
        for (int i = 0; i < m_hybrid.GetSize(); ++i) {
            m_hybrid.ElementAt(i).Attach(this);
            ApplyThreeDigitRule(m_hybrid.ElementAt(i));
        }
    }
}
