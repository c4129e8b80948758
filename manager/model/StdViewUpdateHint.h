// The hint that tells the views what changed: a set of hint types, the changed
// cells, and the enable and busy bytes. The cache allocates hints on the heap and
// the user-interface thread owns and deletes them.
#pragma once
#include "PbxCfgItemInfo.h"
#include <tolbak/Flags.h>

class CStdViewUpdateHint : public CObject {
public:
    enum EType {
        hintValueChanged = 5,
        hintUndoRedo = 6,
        hintLinkNotice = 20,
        hintEnable = 21,
        hintBusy = 22,
        hintImportStarted = 24,
        // Cells whose factory value was known but that the cache refused to take (the
        // item no longer cached, a row its type does not have): they were not reset.
        hintFactoryValueRefused = 31,
    };

    CStdViewUpdateHint() : m_enable(0), m_busy(0), m_noticeKind(0), m_notice(0), m_wParam(0), m_lParam(0) {}

    void AddType(EType type) { m_types.Add(type); }
    bool HasType(EType type) const { return m_types.Has(type); }
    void AddItem(CTI_CFG_ID item, int row, int column) { m_items.Add(item, row, column); }
    void AddItem(const CPbxCfgItemInfo& cell)
    {
        CPbxCfgItemInfo copy(cell);
        m_items.Add(copy);
    }

    CFlags<EType> m_types;
    CPbxCfgItemInfoArray m_items;
    BYTE m_enable;
    BYTE m_busy;
    // A relayed cache notice (hint type 20): its kind, number and two words.
    WPARAM m_noticeKind;
    UINT m_notice;
    WPARAM m_wParam;
    LPARAM m_lParam;
};
