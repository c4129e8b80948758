/*
 * Gives CObject run-time type checks and creation through class records. An object reports its
 * CRuntimeClass, and IsKindOf follows that record's base links until it meets the wanted one or
 * runs out after CObject. AfxDynamicDownCast builds on this and returns the same pointer or NULL.
 * A schema of 0xFFFF marks a class as not serializable.
 */
#include "afx/object.h"
#include "afx/exceptions.h"

// CObject's record is written out by hand: it is the root and has no base class.
const CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, NULL, NULL};

CRuntimeClass* PASCAL CObject::GetThisClass() { return RUNTIME_CLASS(CObject); }
CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }
CObject::~CObject() {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFF; }
void CObject::Serialize(CArchive&) {}
void CObject::AssertValid() const {}
void CObject::Dump(CDumpContext&) const {}

CObject* CRuntimeClass::CreateObject()
{
    if (m_pfnCreateObject == NULL)
        return NULL;
    // A failing constructor yields NULL, as callers test for it.
    try {
        return m_pfnCreateObject();
    } catch (CException* e) {
        e->Delete();
        return NULL;
    }
}

// Compares record addresses, not names, and a class counts as derived from itself.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    if (pBaseClass == NULL)
        return FALSE;
    for (const CRuntimeClass* cls = this; cls != NULL; cls = cls->GetBaseClass()) {
        if (cls == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject)
{
    if (pObject != NULL && pObject->IsKindOf(pClass))
        return pObject;
    return NULL;
}

void AfxAssertValidObject(const CObject* object, const char* file, int line)
{
    if (object == NULL) {
        // The return below matters if the assertion handler comes back, because AssertValid needs
        // an object.
        AfxAssertFailedLine(file, line);
        return;
    }
    object->AssertValid();
}
