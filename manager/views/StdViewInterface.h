// The common base of every view, form, dialog and list of the manager: the one
// protocol they share with the document's broadcasts. It dispatches update hints
// (activation, relayed link notices, the write checks), answers undo and redo from the
// document, and keeps the updates that arrived while the object could not take them.
//
// Forms and lists take it as a virtual base; container views take it beside their
// window class and call OnUpdate from the framework's OnUpdate.
#pragma once
#include "BindArray.h"
#include "DBInterface.h"
#include "StdBindableInterface.h"
#include "StdViewUpdate.h"
#include <tolbak/BaseArray.h>

class CStdViewInterface : public CStdBindableInterface, public CDBInterface {
public:
    typedef CBaseArray<CStdViewUpdate, CStdViewUpdate&> CPendingUpdates;

    CStdViewInterface();
    virtual ~CStdViewInterface();

    // The object as a window; null when it is none.
    CWnd* GetWnd() override;
    // The document as the manager's document; null for any other document.
    CTavrelDoc* GetTavrelDoc() override;
    virtual bool CanRedo();
    virtual bool CanUndo();
    virtual bool IsActive() = 0;
    // The document of the object's view; null when the object is no view.
    virtual CDocument* GetDocument();
    virtual CView* GetView();
    virtual bool IsCheckPending() { return m_checkPending; }
    // The hint dispatch: nothing unless hint is a CStdViewUpdateHint.
    virtual void OnUpdate(CView* sender, LPARAM code, CObject* hint);
    virtual void OnViewActivated(CView* sender, LPARAM code, CObject* hint);
    virtual void OnViewDeactivated(CView* sender, LPARAM code, CObject* hint);
    // Replays the updates queued before the call, oldest first.
    virtual void FlushPendingUpdates();
    virtual bool CheckControls() { return true; }
    virtual void OnPbxNotification(int kind, int notice, WPARAM wParam, LPARAM lParam);
    virtual bool CanWrite() { return true; }

    // The document's bind groups (through its view registry).
    _PbxViewInfo::CBindArray* GetBindArray() override;
    // The object's bind group; null without a bind id or without such a group.
    _PbxViewInfo::CBind* GetBind();
    // The first list view of the group under function; null when none. (Inline: the
    // group's lookup comes with the list view.)
    CStdListView* GetBoundControl(UINT function)
    {
        _PbxViewInfo::CBind* group = GetBind();
        return group ? group->FindListView(function) : nullptr;
    }

    // Derived classes queue an update they cannot take now.
    void QueuePendingUpdate(const CStdViewUpdate& update);
    int GetPendingCount() const { return m_pendingUpdates.GetSize(); }
    void SetCheckPending(bool pending) { m_checkPending = pending; }
    void AllowUndo(bool allow) { m_undoAllowed = allow; }

    // True when window lies below target in the window tree or is target itself.
    static bool IsWindowInside(CWnd* window, CWnd* target);

protected:
    CPendingUpdates m_pendingUpdates;
    bool m_checkPending;
    bool m_undoAllowed;
};
