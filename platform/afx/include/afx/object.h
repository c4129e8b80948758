// CObject and run-time class information: the root of the framework's classes.
//
// Every class that declares DECLARE_DYNAMIC (or DYNCREATE, SERIAL) gets a static
// CRuntimeClass record that names it, links to its base class and, for DYNCREATE and
// SERIAL, can create an instance. The base link is a function so that records in
// different modules can refer to one another without load-time data imports.
#pragma once
#include "afx/base.h"

class CObject;
class CArchive;
class CDumpContext;

struct AFX_API CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                              // 0xFFFF for classes that are not serialisable
    CObject* (PASCAL* m_pfnCreateObject)();      // NULL unless DYNCREATE or SERIAL
    CRuntimeClass* (PASCAL* m_pfnGetBaseClass)(); // NULL for CObject

    CObject* CreateObject();
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    CRuntimeClass* GetBaseClass() const { return m_pfnGetBaseClass ? m_pfnGetBaseClass() : NULL; }
};

#define RUNTIME_CLASS(class_name) ((CRuntimeClass*)(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                                                   \
protected:                                                                            \
    static CRuntimeClass* PASCAL _GetBaseClass();                                     \
public:                                                                               \
    static const CRuntimeClass class##class_name;                                     \
    static CRuntimeClass* PASCAL GetThisClass();                                      \
    virtual CRuntimeClass* GetRuntimeClass() const;

#define DECLARE_DYNCREATE(class_name)                                                 \
    DECLARE_DYNAMIC(class_name)                                                       \
    static CObject* PASCAL CreateObject();

// Objects are serialised by calling Serialize directly, so SERIAL adds only the schema.
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)          \
    CRuntimeClass* PASCAL class_name::_GetBaseClass()                                 \
    {                                                                                 \
        return RUNTIME_CLASS(base_class_name);                                        \
    }                                                                                 \
    const CRuntimeClass class_name::class##class_name = {                            \
        #class_name, (int)sizeof(class class_name), wSchema, pfnNew,                  \
        &class_name::_GetBaseClass};                                                  \
    CRuntimeClass* PASCAL class_name::GetThisClass() { return RUNTIME_CLASS(class_name); } \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, NULL)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                              \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }             \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                        \
    CObject* PASCAL class_name::CreateObject() { return new class_name; }             \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

class AFX_API CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    virtual void Serialize(CArchive& ar);
    // Diagnostics hooks; the framework's own versions do nothing.
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    static const CRuntimeClass classCObject;
    static CRuntimeClass* PASCAL GetThisClass();

protected:
    CObject() {}

public:
    // Objects are not copyable unless a class says how.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Returns pObject when it is of class pClass (or derived), else NULL.
AFX_API CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);

#define DYNAMIC_DOWNCAST(class_name, object) \
    ((class_name*)AfxDynamicDownCast(RUNTIME_CLASS(class_name), (CObject*)(object)))
// Unchecked in release builds, like the cast it stands for.
#define STATIC_DOWNCAST(class_name, object) ((class_name*)(CObject*)(object))
