/*
 * Keeps the manager's working copy of the view table and answers lookups by view id, tree item,
 * firmware version and image. BuildViewMap has to run first, since the id map points into the
 * copied records; MapTreeItems then indexes them by the tree handles they carry at that moment.
 * SetSystemVersion picks the version entry that GetCurrentVersionItem and GetWizardViews rely on.
 * Image lists are indexed on first use, and GetImageIndex searches that index along a type's base
 * types.
 */
#include "PbxViewInfo.h"
#include "BindArray.h"
#include "PbxDataType.h"
#include "PbxDataTypeSet.h"
#include <set>

using namespace _PbxViewInfo;

CPbxViewInfo::CPbxViewInfo(IRestrictedMode* restricted)
    : m_restricted(restricted), m_versionIndex(-1), m_bindArray(new _PbxViewInfo::CBindArray(this))
{
}

CPbxViewInfo::~CPbxViewInfo() {}

const CViewMapItem* CPbxViewInfo::GetViewTable() const { return g_viewTable; }
const CVersionItem* CPbxViewInfo::GetVersionTable() const { return g_versionTable; }
const CImageMapEntry* CPbxViewInfo::GetImageTable() const { return g_imageTable; }

bool CPbxViewInfo::BuildViewMap()
{
    // All records are copied before any address is taken, so growth of m_records cannot leave
    // stale pointers in the map. A rebuild ends the life of the old records, and with them any
    // pointer handed out by LookupView or LookupTreeItem.
    m_records.clear();
    for (const CViewMapItem* item = GetViewTable(); !item->IsEnd(); ++item)
        m_records.push_back(*item);
    m_viewMap.clear();
    // A later record with the same id replaces an earlier one.
    for (CViewMapItem& record : m_records)
        m_viewMap[record.m_id] = &record;
    // These entries point to the old records too; tree lookups find nothing until MapTreeItems
    // runs again.
    m_treeItemMap.clear();
    return true;
}

// Hands out the record itself, not a copy, so changes made through it are seen by later lookups.
// On a miss item is left untouched.
bool CPbxViewInfo::LookupView(EView id, CViewMapItem*& item)
{
    auto found = m_viewMap.find(id);
    if (found == m_viewMap.end())
        return false;
    item = found->second;
    return true;
}

void CPbxViewInfo::ResetTreeItems()
{
    m_treeItemMap.clear();
    for (auto& entry : m_viewMap)
        entry.second->m_treeItem = nullptr;
}

bool CPbxViewInfo::MapTreeItems()
{
    // The map is a snapshot: a handle stored in a record later is not found until this runs again.
    m_treeItemMap.clear();
    for (auto& entry : m_viewMap)
        m_treeItemMap[entry.second->m_treeItem] = entry.second;
    return true;
}

HANDLE CPbxViewInfo::GetViewTreeItem(EView id)
{
    CViewMapItem* item = nullptr;
    return LookupView(id, item) ? item->m_treeItem : nullptr;
}

bool CPbxViewInfo::LookupTreeItem(HANDLE item, CViewMapItem*& record)
{
    auto found = m_treeItemMap.find(item);
    if (found == m_treeItemMap.end())
        return false;
    record = found->second;
    return true;
}

bool CPbxViewInfo::SetSystemVersion(const CPbxParams& params)
{
    int index = -1;
    // The first matching entry wins, so the order of the version table decides where several
    // match.
    for (const CVersionItem* item = GetVersionTable(); !item->IsEnd(); ++item) {
        if (item->Matches(params)) {
            index = item->m_index;
            break;
        }
    }
    if (index == -1)
        ShowUnknownFirmware();
    // Stored even when nothing matched, so the index of a previously connected system does not
    // linger.
    m_versionIndex = index;
    return IsVersionKnown();
}

int CPbxViewInfo::GetPreviousVersionIndex(int index)
{
    for (const CVersionItem* item = GetVersionTable(); !item->IsEnd(); ++item)
        if (item->m_index == index)
            return item->m_follows;
    return -1;
}

const CVersionItem* CPbxViewInfo::GetCurrentVersionItem() const
{
    for (const CVersionItem* item = GetVersionTable(); !item->IsEnd(); ++item)
        if (item->m_index == m_versionIndex)
            return item;
    return nullptr;
}

const EView* CPbxViewInfo::GetWizardViews() const
{
    const CVersionItem* current = GetCurrentVersionItem();
    return current ? current->m_wizardViews : nullptr;
}

// The mode is asked on each call, so a switch shows at the next one. Without a restricted mode
// object the normal tree is used.
const CViewTreeEdge* CPbxViewInfo::GetViewTree(int index) const
{
    for (const CVersionItem* item = GetVersionTable(); !item->IsEnd(); ++item) {
        if (item->m_index == index) {
            const bool restricted = m_restricted && m_restricted->IsRestrictedMode();
            return restricted ? item->m_restrictedTree : item->m_normalTree;
        }
    }
    return nullptr;
}

std::vector<int> CPbxViewInfo::GetImageIcons(EImageList list) { return IndexImageList(list); }

const std::vector<int>& CPbxViewInfo::IndexImageList(EImageList list)
{
    auto done = m_listIcons.find(list);
    if (done != m_listIcons.end())
        return done->second;
    // The image table is copied once for all lists; -1 marks entries whose list is not indexed
    // yet.
    if (m_images.empty()) {
        for (const CImageMapEntry* entry = GetImageTable(); !entry->IsEnd(); ++entry)
            m_images.push_back(*entry);
        m_imageIndexes.assign(m_images.size(), -1);
    }
    std::vector<int>& icons = m_listIcons[list];
    for (size_t i = 0; i < m_images.size(); ++i) {
        if (m_images[i].m_list != list)
            continue;
        // Entries with the same icon share one position: icons 7, 9, 7 give the list 7, 9 and the
        // indexes 0, 1, 0.
        size_t position = 0;
        while (position < icons.size() && icons[position] != m_images[i].m_icon)
            ++position;
        if (position == icons.size())
            icons.push_back(m_images[i].m_icon);
        m_imageIndexes[i] = static_cast<int>(position);
    }
    // Needs the positions from the loop above, as FindImageIndex reads them. Of entries with an
    // equal key, the first in the table counts.
    for (const CImageMapEntry& entry : m_images) {
        const CImageMapKey key = {list, entry.m_type, entry.m_state, entry.m_value};
        if (entry.m_list == list && !m_imageMap.count(key))
            m_imageMap[key] = FindImageIndex(list, entry.m_type, entry.m_state, entry.m_value);
    }
    return icons;
}

int CPbxViewInfo::FindImageIndex(EImageList list, CTI_CFG_DATA_TYPE type, int state, long value) const
{
    // Exact entry, then any value of the state, then the normal state, then any entry of the type.
    const auto first = [&](auto matches) {
        for (size_t i = 0; i < m_images.size(); ++i)
            if (m_images[i].m_list == list && m_images[i].m_type == type && matches(m_images[i]))
                return m_imageIndexes[i];
        // A miss is -2 because -1 can be a stored index; the caller of FindImageIndex gets -1 for
        // both.
        return -2;
    };
    int index = first([&](const CImageMapEntry& e) { return e.m_state == state && e.m_value == value; });
    if (index == -2)
        index = first([&](const CImageMapEntry& e) { return e.m_state == state && e.m_value == 0; });
    if (index == -2)
        index = first([&](const CImageMapEntry& e) { return e.m_state == 0; });
    if (index == -2)
        index = first([](const CImageMapEntry&) { return true; });
    return index == -2 ? -1 : index;
}

int CPbxViewInfo::LookupImageKey(EImageList list, CTI_CFG_DATA_TYPE type, int state, long value) const
{
    // State outranks value: for state 2 and value 5 the tries are 2/5, 2/0, 0/5 and 0/0. A miss
    // stays -2, which tells GetImageIndex to go on to the base type.
    const CImageMapKey keys[] = {{list, type, state, value}, {list, type, state, 0}, {list, type, 0, value}, {list, type, 0, 0}};
    for (const CImageMapKey& key : keys) {
        auto found = m_imageMap.find(key);
        if (found != m_imageMap.end())
            return found->second;
    }
    return -2;
}

int CPbxViewInfo::GetImageIndex(EImageList list, const CPbxDataTypeSet* types, CTI_CFG_DATA_TYPE type, int state, long value)
{
    // A catalogue from the telephone system may give a type chain that loops; each type
    // is tried once, so such a chain ends instead of hanging the manager.
    IndexImageList(list);
    std::set<CTI_CFG_DATA_TYPE> seen;
    while (seen.insert(type).second) {
        const int index = LookupImageKey(list, type, state, value);
        if (index != -2)
            return index;
        // All four keys of a type are tried before its base type. Without a type set only the
        // given type is tried, and a primitive type ends the chain with -1.
        const CPbxDataType* dataType = types ? types->Find(type) : nullptr;
        if (!dataType || dataType->IsPrimitive())
            return -1;
        type = dataType->GetBaseType();
    }
    return -1;
}
