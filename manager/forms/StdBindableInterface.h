// The part of every view, form, dialog and list that can join a bind group: the view of
// the view table it shows and the group it belongs to. The groups themselves are kept by
// the document's view registry (_PbxViewInfo::CBindArray).
#pragma once
#include "PbxViewIds.h"
#include <afx.h>

class CTavrelDoc;
namespace _PbxViewInfo { class CBindArray; }

class CStdBindableInterface {
public:
    CStdBindableInterface() : m_viewId(_PbxViewInfo::EViewNone), m_bindId(-1), m_bindArray(nullptr) {}
    // A destroyed object leaves every function of every group: a lookup must never reach it.
    virtual ~CStdBindableInterface();
    virtual CWnd* GetWnd() = 0;
    virtual CTavrelDoc* GetTavrelDoc() = 0;

    void SetViewId(_PbxViewInfo::EView id) { m_viewId = id; }
    _PbxViewInfo::EView GetViewId() const { return m_viewId; }
    int GetBindId() const { return m_bindId; }
    void SetBindId(int id) { m_bindId = id; }

    bool IsBound() const { return m_viewId != _PbxViewInfo::EViewNone; }
    bool IsBoundInGroup() const { return IsBound() && m_bindId != -1; }

    // The object's bind id becomes a new group of its document's registry.
    bool NewBind();
    // Joins function of the object's group (a new group when it has none).
    bool Bind(UINT function);
    // Take the parent window's group, or give it this object's group.
    bool UseParentBind();
    bool SetParentBind();

    // The document's bind groups; null without a document or registry.
    virtual _PbxViewInfo::CBindArray* GetBindArray();

private:
    friend class _PbxViewInfo::CBindArray;
    CStdBindableInterface* GetParentBindable();

    _PbxViewInfo::EView m_viewId;
    int m_bindId;
    // The registry this object was bound into, so that its destructor can leave it; the
    // registry clears it when it goes first.
    _PbxViewInfo::CBindArray* m_bindArray;
};
