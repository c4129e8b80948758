// The update hint: what one broadcast of the document tells every view, form, list and
// the frame. A hint carries a set of type codes and, per code, the fields it needs;
// query codes (0, 1, 12, 17) are answered by the receivers writing into the hint,
// first come first served, and read by the sender after the broadcast.
//
// The cache thread allocates hints on the heap and the user-interface thread owns and
// deletes them, so the class lives with the model; the window classes it points at
// are only declared here.
#pragma once
#include "PbxCfgItemInfo.h"
#include "StdSelection.h"
#include <tolbak/Flags.h>

class CWnd;
class CStdTabView;
namespace _PbxViewInfo {
enum EView : long;
struct CViewMapItem;
}

class CStdViewUpdateHint : public CObject {
    DECLARE_DYNAMIC(CStdViewUpdateHint)
public:
    enum EType {
        hintFindView = 0,
        hintFindTabOfView = 1,
        hintActivateView = 2,
        hintDeactivateView = 3,
        hintSelectionChanged = 4,
        hintValueChanged = 5,
        hintUndoRedo = 6,
        hintSelectTreeItem = 7,
        hintSelectPage = 8,
        hintShowView = 9,
        hintResetTabs = 10,
        hintCollectCheckItems = 11,
        hintQueryCheckPending = 12,
        hintCheckNumberingPlan = 13,
        hintDisconnected = 14,
        hintDisconnectRefused = 15,
        hintQueryCanWrite = 17,
        hintExportStarted = 18,
        hintProgressEnd = 19,
        hintPbxNotification = 20,
        hintEnable = 21,
        hintBusy = 22,
        hintListClick = 23,
        hintImportStarted = 24,
        hintConnect = 25,
        hintQuit = 26,
        hintDisconnect = 27,
        hintTabCallback = 29,
        hintPaste = 30,
        // Cells whose factory value was known but that the cache refused to take (the
        // item no longer cached, a row its type does not have): they were not reset.
        hintFactoryValueRefused = 31,
    };
    typedef _PbxViewInfo::EView EView;
    typedef _PbxViewInfo::CViewMapItem CViewMapItem;

    CStdViewUpdateHint();
    CStdViewUpdateHint(const CStdViewUpdateHint& other);
    CStdViewUpdateHint& operator=(const CStdViewUpdateHint& other);
    virtual ~CStdViewUpdateHint() {}

    // Adding a code that is present changes nothing.
    void AddType(EType type) { m_types.Add(type); }
    bool HasType(EType type) const { return m_types.Has(type); }
    // Appends a changed cell; no duplicate check.
    void AddItem(CTI_CFG_ID item, int row, int column) { m_items.Add(item, row, column); }
    void AddItem(const CPbxCfgItemInfo& cell)
    {
        CPbxCfgItemInfo copy(cell);
        m_items.Add(copy);
    }
    CPbxCfgItemInfoArray& GetItems() { return m_items; }
    void SetBindId(int id) { m_bindId = id; }
    // Empties the types, cells, ids and selection and clears the query fields, so that
    // a sender can broadcast again with the same object. The parameters of the codes
    // 7-10, 20-22 and 29 stay: their senders set them together with their code.
    void Reset();

    CFlags<EType> m_types;
    int m_bindId;                        // the sender's bind group, -1 = none
    CPbxCfgItemInfoArray m_items;        // hintValueChanged
    CViewMapItem* m_tabQueryItem;        // hintFindTabOfView
    CViewMapItem* m_viewQueryItem;       // hintFindView
    CStdTabView* m_viewAnswer;           // hintFindView's answer
    EView m_treeViewId;                  // hintSelectTreeItem
    EView m_showViewId;                  // hintShowView
    EView m_pageViewId;                  // hintSelectPage
    CStdTabView* m_tabCallbackValue;     // hintTabCallback
    CStdTabView* m_tabAnswer;            // hintFindTabOfView's answer
    CWnd* m_activatedView;               // hintActivateView
    CWnd* m_deactivatedView;             // hintDeactivateView
    CStdTabView* m_resetTarget;          // hintResetTabs
    CBaseArray<CTI_CFG_ID, CTI_CFG_ID> m_ids;  // hintCollectCheckItems
    bool m_checkPending;                 // hintQueryCheckPending's answer
    bool m_writeVeto;                    // hintQueryCanWrite's answer
    CStdSelection m_selection;           // hintSelectionChanged
    // hintPbxNotification: a relayed cache notice, its kind (0 link notice, 1 hint,
    // 2 internal), number and two words, as in WM_UDBH_NOTIFY.
    int m_noticeKind;
    UINT m_notice;
    WPARAM m_wParam;
    LPARAM m_lParam;
    bool m_enable;                       // hintEnable
    bool m_busy;                         // hintBusy
    bool m_activateWithFocus;            // hintActivateView
};
