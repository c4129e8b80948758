// What the manager itself knows of some configuration items: a default value, a
// label text, an editable flag, a display format, and dependent updates of other
// items when this one is saved.
#pragma once
#include "PbxTypes.h"
#include "DataFormat.h"
#include "StdVariant.h"
#include <tolbak/BaseArray.h>
#include <tolbak/Flags.h>

class CPbxConfigurationItem {
public:
    enum EFlag { FlagEditable = 0 };

    static constexpr DWORD kNoLabel = 0x80000000;

    // One dependent update: when the saved value equals (or, with whenEqual false,
    // differs from) the compare value, the target item's cell of the same row and
    // column is set to the target value.
    class CItemUpdate {
    public:
        CItemUpdate() : m_whenEqual(false), m_target(0) {}
        CItemUpdate(bool whenEqual, const VARIANT& compare, CTI_CFG_ID target, const VARIANT& targetValue)
            : m_whenEqual(whenEqual), m_compare(compare), m_target(target), m_targetValue(targetValue) {}
        CItemUpdate(const CItemUpdate&) = default;
        CItemUpdate& operator=(const CItemUpdate&) = default;
        virtual ~CItemUpdate() {}

        // Whether the rule fires for the value that was saved.
        bool Applies(const VARIANT& saved) const;

        bool m_whenEqual;
        COleVariant m_compare;
        CTI_CFG_ID m_target;
        COleVariant m_targetValue;
    };
    typedef CBaseArray<CItemUpdate, CItemUpdate&> CItemUpdateArray;

    explicit CPbxConfigurationItem(bool editable = true);
    CPbxConfigurationItem(CTI_CFG_ID item, bool editable);
    CPbxConfigurationItem(const VARIANT& defaultValue, CTI_CFG_ID item, DWORD labelText);
    CPbxConfigurationItem(const VARIANT& defaultValue, CTI_CFG_ID item);
    CPbxConfigurationItem(const VARIANT& defaultValue, CTI_CFG_ID item, DWORD attributeA, DWORD attributeB);
    CPbxConfigurationItem(const CPbxConfigurationItem& other);
    virtual ~CPbxConfigurationItem() {}
    CPbxConfigurationItem& operator=(const CPbxConfigurationItem& other);

    bool GetDefaultValue(CStdVariant& out, int row, int column) const;
    bool IsEditable() const { return m_flags.Has(FlagEditable); }
    CDataFormat& GetDataFormat() { return m_format; }
    const CDataFormat& GetDataFormat() const { return m_format; }
    void AddUpdate(const CItemUpdate& update)
    {
        CItemUpdate copy(update);
        m_updates.Add(copy);
    }

    CTI_CFG_ID m_item;
    DWORD m_attributeA;
    DWORD m_attributeB;
    DWORD m_labelText;
    CStdVariant m_default;
    CFlags<EFlag> m_flags;
    CItemUpdateArray m_updates;
    CDataFormat m_format;
};

typedef CBaseArray<CPbxConfigurationItem, CPbxConfigurationItem&> CPbxConfigurationItemArray;
typedef CBaseArray<CPbxConfigurationItemArray, CPbxConfigurationItemArray&> CPbxConfigurationItemArrayArray;

// The built-in item table with the write groups (items written to the system together).
class CPbxConfigurationItemInfo {
public:
    CPbxConfigurationItemInfo();
    virtual ~CPbxConfigurationItemInfo() {}

    void Add(const CPbxConfigurationItem& item);
    // The first entry of the item in table order, null when none.
    CPbxConfigurationItem* Find(CTI_CFG_ID item);
    const CPbxConfigurationItem* Find(CTI_CFG_ID item) const;
    // The entry's default, or VT_NULL for an item without an entry; always true.
    bool GetDefaultValue(CStdVariant& out, CTI_CFG_ID item, int row, int column) const;
    // The first write group holding the item, null when none.
    const CPbxConfigurationItemArray* FindGroup(CTI_CFG_ID item) const;

    int GetCount() const { return m_items.GetSize(); }
    const CPbxConfigurationItem& GetAt(int index) const { return m_items.GetData()[index]; }

private:
    CPbxConfigurationItemArray m_items;
    CPbxConfigurationItemArrayArray m_groups;
};
