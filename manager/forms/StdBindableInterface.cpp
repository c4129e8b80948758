/*
 * Connects a control to the binding groups kept by the current document's view info. A control's
 * group is the number in m_bindId, which it gets from the array or copies from its parent window;
 * Bind then hands the control itself to the array. The methods that return bool give false when
 * the document, its registry or a suitable parent is absent.
 */
#include "StdBindableInterface.h"
#include "BindArray.h"
#include "PbxViewInfo.h"
#include "TavrelDoc.h"

CStdBindableInterface::~CStdBindableInterface()
{
    // Uses the stored array rather than looking it up through the document, and takes this object
    // out so that no pointer to it remains there.
    if (m_bindArray != nullptr)
        m_bindArray->Forget(this);
}

bool CStdBindableInterface::NewBind()
{
    _PbxViewInfo::CBindArray* groups = GetBindArray();
    if (groups == nullptr)
        return false;
    m_bindId = groups->NewBind();
    return true;
}

bool CStdBindableInterface::Bind(UINT function)
{
    _PbxViewInfo::CBindArray* groups = GetBindArray();
    return groups != nullptr && groups->Bind(this, function);
}

CStdBindableInterface* CStdBindableInterface::GetParentBindable()
{
    CWnd* window = GetWnd();
    CWnd* parent = window != nullptr ? window->GetParent() : nullptr;
    // Casts across from the window class to this interface; the result is null for a missing
    // parent and for one that does not implement it.
    return dynamic_cast<CStdBindableInterface*>(parent);
}

bool CStdBindableInterface::UseParentBind()
{
    CStdBindableInterface* parent = GetParentBindable();
    if (parent == nullptr)
        return false;
    // A copy of the number as it is now; a later change in the parent is not followed.
    m_bindId = parent->m_bindId;
    return true;
}

bool CStdBindableInterface::SetParentBind()
{
    CStdBindableInterface* parent = GetParentBindable();
    if (parent == nullptr)
        return false;
    parent->m_bindId = m_bindId;
    return true;
}

_PbxViewInfo::CBindArray* CStdBindableInterface::GetBindArray()
{
    CTavrelDoc* document = GetTavrelDoc();
    CPbxViewInfo* registry = document != nullptr ? document->GetViewInfo() : nullptr;
    return registry != nullptr ? registry->GetBindArray() : nullptr;
}
