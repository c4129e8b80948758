// Bind groups: views that work together (the list and form panes of a split view, a form
// and the list control it embeds) are joined in a group whose numbered functions list
// the members. Function 1 is the companion relation: a form finds there the list whose
// selected row it edits. The members are not owned: the window system owns them.
#pragma once
#include "StdBindableInterface.h"
#include <tolbak/BaseArray.h>

class CPbxViewInfo;
class CStdListView;
class CView;

namespace _PbxViewInfo {

// The next group id of the program: 1, 2, ...; -1 is never handed out (0 follows it).
int NextBindId();
// Starts the counter again at value (tests).
void ResetBindIds(int value = 0);

struct CBindItem {
    CStdBindableInterface* m_object = nullptr;
    bool IsValid() const { return m_object != nullptr && m_object->GetViewId() != -1; }
};

class CBindFunction : public CBaseArray<CBindItem, const CBindItem&> {
public:
    CBindFunction() : m_number(0) {}
    UINT GetNumber() const { return m_number; }
    void SetNumber(UINT number) { m_number = number; }

    CStdBindableInterface* FindByView(EView view) const;
    // Refuses an invalid object and one whose view id a member already shows.
    bool Add(CStdBindableInterface* object);
    // Refuses an invalid object and one whose view id no member shows.
    bool Remove(CStdBindableInterface* object);
    // Removes every member that points to object, whatever it shows now.
    void Forget(const CStdBindableInterface* object);
    bool Contains(const CStdBindableInterface* object) const;

private:
    UINT m_number;
};

class CBind : public CBaseArray<CBindFunction, const CBindFunction&> {
public:
    CBind() : m_id(-1) {}
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }

    CBindFunction* FindFunction(UINT function);
    bool AddItem(CStdBindableInterface* object, UINT function);
    bool RemoveItem(CStdBindableInterface* object, UINT function);
    CStdBindableInterface* FindItem(EView view, UINT function);
    bool HasItem(EView view, UINT function) { return FindItem(view, function) != nullptr; }
    CView* FindView(EView view, UINT function);
    CStdListView* FindListView(UINT function);
    bool Contains(const CStdBindableInterface* object, UINT function);

private:
    int m_id;
};

class CBindArray : public CBaseArray<CBind, const CBind&> {
public:
    explicit CBindArray(CPbxViewInfo* owner) : m_owner(owner) {}
    // The members outlive the registry only while the windows close: they forget it.
    ~CBindArray();

    int NewBind();
    bool Bind(CStdBindableInterface* object, UINT function);
    bool Unbind(CStdBindableInterface* object, UINT function);
    // Removes object from every function of every group (an object being destroyed).
    void Forget(CStdBindableInterface* object);
    CBind* FindBind(int id);
    bool HasCurrentVersion() const;

private:
    CBindArray(const CBindArray&) = delete;
    CBindArray& operator=(const CBindArray&) = delete;

    CPbxViewInfo* m_owner;
};

// True when the registry knows the view id of view and it is id (not EViewNone).
bool IsView(EView id, CWnd* view);

} // namespace _PbxViewInfo
