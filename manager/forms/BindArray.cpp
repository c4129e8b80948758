/*
 * Keeps the registry of bind groups in three nested arrays: CBindArray holds groups, a group holds
 * numbered functions, and a function holds pointers to its members. Bind picks the group by the id
 * stored in the object, creates what is absent on the way down, and writes the group's id and a
 * pointer to the registry back into the object. Lookups by view id go down the same path. Since
 * members are not owned, an object that is destroyed has to be taken out through Forget, and the
 * registry's destructor clears the pointers back to itself.
 */
#include "BindArray.h"
#include "PbxViewInfo.h"
#include <afx/docview.h>

namespace _PbxViewInfo {

namespace {
int g_lastBindId = 0;
}

// The value -1 stands for "no group": a new CBind starts with it and Unbind writes it back. A real
// group with that id would be found for every unbound object. Only a counter at -2 gets there, and
// then 0 is returned.
int NextBindId()
{
    ++g_lastBindId;
    if (g_lastBindId == -1)
        g_lastBindId = 0;
    return g_lastBindId;
}

void ResetBindIds(int value) { g_lastBindId = value; }

// Asks the objects for their view ids at the time of the call. If several members show the same id
// by then, the first one added wins.
CStdBindableInterface* CBindFunction::FindByView(EView view) const
{
    for (int i = 0; i < GetSize(); ++i) {
        CStdBindableInterface* object = ElementAt(i)->m_object;
        if (object != nullptr && object->GetViewId() == view)
            return object;
    }
    return nullptr;
}

bool CBindFunction::Add(CStdBindableInterface* object)
{
    CBindItem item;
    item.m_object = object;
    // The order matters: IsValid rules out a null object before its view id is read.
    if (!item.IsValid() || FindByView(object->GetViewId()) != nullptr)
        return false;
    // Qualified because the Add of this class hides the one of the base class.
    CBaseArray::Add(item);
    return true;
}

bool CBindFunction::Remove(CStdBindableInterface* object)
{
    CBindItem item;
    item.m_object = object;
    if (!item.IsValid() || FindByView(object->GetViewId()) == nullptr)
        return false;
    // The view id only decides whether to go on; the removal itself goes by pointer.
    Forget(object);
    return true;
}

void CBindFunction::Forget(const CStdBindableInterface* object)
{
    // Runs backwards, so that removing an element shifts only those already checked.
    for (int i = GetSize() - 1; i >= 0; --i)
        if (ElementAt(i)->m_object == object)
            RemoveAt(i);
}

bool CBindFunction::Contains(const CStdBindableInterface* object) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (ElementAt(i)->m_object == object)
            return true;
    return false;
}

CBindFunction* CBind::FindFunction(UINT function)
{
    for (int i = 0; i < GetSize(); ++i)
        if (ElementAt(i)->GetNumber() == function)
            return ElementAt(i);
    return nullptr;
}

bool CBind::AddItem(CStdBindableInterface* object, UINT function)
{
    CBindFunction* members = FindFunction(function);
    if (members == nullptr) {
        CBindFunction empty;
        empty.SetNumber(function);
        // Add gives the index of the new element, and members must point to the element in the
        // array, not to the local empty.
        members = ElementAt(CBaseArray::Add(empty));
    }
    members->Add(object);
    return true;
}

bool CBind::RemoveItem(CStdBindableInterface* object, UINT function)
{
    CBindFunction* members = FindFunction(function);
    if (members == nullptr)
        return false;
    members->Remove(object);
    return true;
}

CStdBindableInterface* CBind::FindItem(EView view, UINT function)
{
    CBindFunction* members = FindFunction(function);
    return members != nullptr ? members->FindByView(view) : nullptr;
}

CView* CBind::FindView(EView view, UINT function)
{
    // Gives null both when there is no such member and when the member is not a CView.
    return dynamic_cast<CView*>(FindItem(view, function));
}

bool CBind::Contains(const CStdBindableInterface* object, UINT function)
{
    CBindFunction* members = FindFunction(function);
    return members != nullptr && members->Contains(object);
}

// Reads every member still listed, so objects destroyed earlier must have been forgotten. An
// object that was bound to another registry since then keeps that pointer.
CBindArray::~CBindArray()
{
    for (int g = 0; g < GetSize(); ++g)
        for (int f = 0; f < ElementAt(g)->GetSize(); ++f) {
            CBindFunction* members = ElementAt(g)->ElementAt(f);
            for (int m = 0; m < members->GetSize(); ++m)
                if (members->ElementAt(m)->m_object->m_bindArray == this)
                    members->ElementAt(m)->m_object->m_bindArray = nullptr;
        }
}

int CBindArray::NewBind()
{
    CBind group;
    group.SetId(NextBindId());
    CBaseArray::Add(group);
    return group.GetId();
}

// To join two objects, give the second one the bind id of the first before binding it. An object
// with id -1 matches no group and gets a new one, say 1; a second object whose id is set to 1 then
// lands in the same group.
bool CBindArray::Bind(CStdBindableInterface* object, UINT function)
{
    CBind* group = FindBind(object->GetBindId());
    if (group == nullptr)
        group = FindBind(NewBind());
    object->SetBindId(group->GetId());
    object->m_bindArray = this;
    group->AddItem(object, function);
    return true;
}

bool CBindArray::Unbind(CStdBindableInterface* object, UINT function)
{
    CBind* group = FindBind(object->GetBindId());
    if (group == nullptr)
        return true;
    group->RemoveItem(object, function);
    // The next Bind therefore opens a new group, unless the caller sets an id first.
    object->SetBindId(-1);
    return true;
}

// Searches all groups instead of using the object's bind id, which may be -1 again while the
// object is still listed under another function. Groups and functions left empty stay in place.
void CBindArray::Forget(CStdBindableInterface* object)
{
    for (int g = 0; g < GetSize(); ++g)
        for (int f = 0; f < ElementAt(g)->GetSize(); ++f)
            ElementAt(g)->ElementAt(f)->Forget(object);
    if (object->m_bindArray == this)
        object->m_bindArray = nullptr;
}

CBind* CBindArray::FindBind(int id)
{
    for (int i = 0; i < GetSize(); ++i)
        if (ElementAt(i)->GetId() == id)
            return ElementAt(i);
    return nullptr;
}

bool CBindArray::HasCurrentVersion() const
{
    return m_owner != nullptr && m_owner->GetCurrentVersionItem() != nullptr;
}

bool IsView(EView id, CWnd* view)
{
    // A null view or a window without the interface gives null here and so the answer false.
    CStdBindableInterface* bindable = dynamic_cast<CStdBindableInterface*>(view);
    return bindable != nullptr && bindable->GetViewId() != EViewNone && bindable->GetViewId() == id;
}

} // namespace _PbxViewInfo
