/*
 * Exercises the run-time class information behind the DECLARE and IMPLEMENT macros: names, sizes,
 * schemas, base links, creation by class and checked casts. The small classes below cover the
 * three macro levels, dynamic, dynamically creatable and serializable, and the tests compare what
 * each level allows.
 */
#include <afx.h>
#include <gtest/gtest.h>

// Test classes live at namespace scope, as the program's own classes do.

class CShape : public CObject
{
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CCircle : public CShape
{
    DECLARE_DYNCREATE(CCircle)
public:
    // The non-zero initial value lets the creation test see that the constructor really ran.
    int m_radius = 7;
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class CRecord : public CObject
{
    DECLARE_SERIAL(CRecord)
};
IMPLEMENT_SERIAL(CRecord, CObject, 1)

// A class whose constructor fails: CreateObject must report NULL, not throw.
class CFailing : public CObject
{
    DECLARE_DYNCREATE(CFailing)
public:
    CFailing() { AfxThrowMemoryException(); }
};
IMPLEMENT_DYNCREATE(CFailing, CObject)


TEST(RuntimeClass, RecordsNameSizeSchemaAndBase)
{
    CRuntimeClass* circle = RUNTIME_CLASS(CCircle);
    EXPECT_STREQ("CCircle", circle->m_lpszClassName);
    EXPECT_EQ((int)sizeof(CCircle), circle->m_nObjectSize);
    // 0xFFFF marks a class without serialization support; CRecord carries the 1 given to
    // IMPLEMENT_SERIAL instead.
    EXPECT_EQ(0xFFFFu, circle->m_wSchema);
    EXPECT_EQ(RUNTIME_CLASS(CShape), circle->GetBaseClass());
    EXPECT_EQ(RUNTIME_CLASS(CObject), RUNTIME_CLASS(CShape)->GetBaseClass());
    // CObject has no base, which ends the chain that IsDerivedFrom follows.
    EXPECT_EQ(NULL, RUNTIME_CLASS(CObject)->GetBaseClass());
    EXPECT_EQ(1u, RUNTIME_CLASS(CRecord)->m_wSchema);
    EXPECT_EQ(circle, CCircle::GetThisClass());
}

TEST(RuntimeClass, IsDerivedFromFollowsTheBaseChainAcrossModules)
{
    struct Case { CRuntimeClass* cls; CRuntimeClass* base; BOOL expected; };
    // Covers a class as its own base, direct and indirect bases, the reverse direction, unrelated
    // classes, the library's exceptions and a NULL base, which matches nothing.
    const Case cases[] = {
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CCircle), TRUE},
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CShape), TRUE},
        {RUNTIME_CLASS(CCircle), RUNTIME_CLASS(CObject), TRUE},
        {RUNTIME_CLASS(CShape), RUNTIME_CLASS(CCircle), FALSE},
        {RUNTIME_CLASS(CRecord), RUNTIME_CLASS(CShape), FALSE},
        {RUNTIME_CLASS(CFileException), RUNTIME_CLASS(CException), TRUE},
        {RUNTIME_CLASS(CMemoryException), RUNTIME_CLASS(CObject), TRUE},
        {RUNTIME_CLASS(CCircle), NULL, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.cls->IsDerivedFrom(c.base)) << c.cls->m_lpszClassName;
}

TEST(RuntimeClass, CreateObjectMakesDynCreateClassesOnly)
{
    // The caller owns the new object and deletes it below.
    CObject* made = RUNTIME_CLASS(CCircle)->CreateObject();
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_EQ(7, STATIC_DOWNCAST(CCircle, made)->m_radius);
    delete made;
    // CShape is declared with DECLARE_DYNAMIC, which records the class but supplies no way to
    // create it.
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CShape)->CreateObject());
    EXPECT_EQ(nullptr, RUNTIME_CLASS(CFailing)->CreateObject());
}

TEST(RuntimeClass, DynamicDowncastChecksTheClass)
{
    CCircle circle;
    CObject* object = &circle;
    EXPECT_EQ(&circle, DYNAMIC_DOWNCAST(CCircle, object));
    EXPECT_EQ(&circle, DYNAMIC_DOWNCAST(CShape, object));
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CRecord, object));
    // A null object yields null instead of being asked for its class.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CCircle, (CObject*)NULL));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsSerializable());
    CRecord record;
    EXPECT_TRUE(record.IsSerializable());
}
