// Bind groups: ids, membership rules, lookups, and that a destroyed view leaves them.
#include "BindArray.h"
#include "FormList.h"
#include "StdListView.h"
#include "PbxViewInfo.h"
#include <gtest/gtest.h>
#include <memory>

using namespace _PbxViewInfo;

namespace {

// A bound object without a window: it finds the groups it was given.
class CBindable : public CStdBindableInterface {
public:
    // The view id is set here, before a test binds the object, because lookups such as FindItem
    // and HasItem match on the view together with the function number.
    explicit CBindable(CBindArray* groups, EView view = EViewNone) : m_groups(groups) { SetViewId(view); }
    CWnd* GetWnd() override { return nullptr; }
    CTavrelDoc* GetTavrelDoc() override { return nullptr; }
    // The array is handed over from outside and is not owned. Once the base class's destructor
    // runs, this override can no longer be called, so leaving the groups on destruction cannot
    // depend on it.
    CBindArray* GetBindArray() override { return m_groups; }

private:
    CBindArray* m_groups;
};

class BindArrayTest : public ::testing::Test {
protected:
    // The id counter is shared between tests, so it is reset before each one; otherwise a literal
    // id such as the 1 in FindBind(1) would depend on which tests ran earlier.
    void SetUp() override { ResetBindIds(); }
    CPbxViewInfo m_registry;
    // This is a reference into m_registry, so it must stay declared after it: members are
    // initialised in the order of their declaration.
    CBindArray& m_groups = *m_registry.GetBindArray();
};

} // namespace

TEST(BindIds, StartAtOneAndSkipMinusOne)
{
    ResetBindIds();
    EXPECT_EQ(1, NextBindId());
    EXPECT_EQ(2, NextBindId());
    // Counting goes on from the given value. After -2 the next number would be -1, which is the id
    // of an unbound object, so it is passed over and 0 comes out.
    ResetBindIds(-2);
    EXPECT_EQ(0, NextBindId());
    EXPECT_EQ(1, NextBindId());
}

TEST_F(BindArrayTest, BindingWithoutGroupMakesOneAndSecondObjectJoinsIt)
{
    CBindable list(&m_groups, EViewPickupGroupList), form(&m_groups, EViewPickupGroupForm);
    EXPECT_TRUE(list.Bind(1));
    EXPECT_EQ(1, list.GetBindId());
    EXPECT_EQ(1, m_groups.GetSize());
    // Taking over the list's id before Bind is what makes the form join group 1. With its own id
    // still at -1 it would get a new group and the size would become 2.
    form.SetBindId(list.GetBindId());
    EXPECT_TRUE(form.Bind(1));
    EXPECT_EQ(1, m_groups.GetSize());
    CBind* group = m_groups.FindBind(1);
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(&form, group->FindItem(EViewPickupGroupForm, 1));
    EXPECT_TRUE(group->HasItem(EViewPickupGroupList, 1));
    EXPECT_FALSE(group->HasItem(EViewPickupGroupList, 2));
    EXPECT_TRUE(form.IsBoundInGroup());
}

TEST_F(BindArrayTest, SecondObjectShowingTheSameViewIsRefused)
{
    CBindable first(&m_groups, EViewPickupGroupList), second(&m_groups, EViewPickupGroupList);
    first.Bind(1);
    second.SetBindId(first.GetBindId());
    EXPECT_TRUE(second.Bind(1));  // Bind answers true either way
    CBind* group = m_groups.FindBind(first.GetBindId());
    EXPECT_TRUE(group->Contains(&first, 1));
    EXPECT_FALSE(group->Contains(&second, 1));  // identity, not view id
    EXPECT_EQ(1, group->FindFunction(1)->GetSize());
}

TEST_F(BindArrayTest, UnbindOfUnboundObjectChangesNothing)
{
    CBindable object(&m_groups, EViewPickupGroupList);
    // Unbinding succeeds although the id is -1, and no group is created on the way; -1 never finds
    // a group either.
    EXPECT_TRUE(m_groups.Unbind(&object, 1));
    EXPECT_EQ(-1, object.GetBindId());
    EXPECT_EQ(0, m_groups.GetSize());
    EXPECT_EQ(nullptr, m_groups.FindBind(-1));
}

TEST_F(BindArrayTest, UnbindLeavesOneFunctionAndClearsTheId)
{
    CBindable object(&m_groups, EViewPickupGroupList);
    object.Bind(1);
    // The id is kept in a local because Unbind sets the object's own id to -1, even though the
    // group still holds the object for function 3.
    const int id = object.GetBindId();
    object.Bind(3);
    m_groups.Unbind(&object, 1);
    EXPECT_EQ(-1, object.GetBindId());
    EXPECT_FALSE(m_groups.FindBind(id)->Contains(&object, 1));
    EXPECT_TRUE(m_groups.FindBind(id)->Contains(&object, 3));
}

// A view destroyed while bound used to stay a member: the next lookup touched freed memory.
TEST_F(BindArrayTest, DestroyedObjectLeavesEveryFunction)
{
    CBindable list(&m_groups, EViewPickupGroupList);
    list.Bind(1);
    const int id = list.GetBindId();
    {
        // The inner scope destroys the form while the list and the group live on. It is bound for
        // two functions, so a cleanup that stopped at the first would be noticed.
        CBindable form(&m_groups, EViewPickupGroupForm);
        form.SetBindId(id);
        form.Bind(1);
        form.Bind(2);
    }
    CBind* group = m_groups.FindBind(id);
    EXPECT_EQ(nullptr, group->FindItem(EViewPickupGroupForm, 1));
    EXPECT_EQ(nullptr, group->FindItem(EViewPickupGroupForm, 2));
    EXPECT_EQ(&list, group->FindItem(EViewPickupGroupList, 1));
}

TEST(BindArrayLifetime, ObjectOutlivingTheRegistryForgetsIt)
{
    // Both live on the heap so that the test can choose the order: the registry with its groups
    // goes first, while the object is still bound.
    auto registry = std::make_unique<CPbxViewInfo>();
    auto object = std::make_unique<CBindable>(registry->GetBindArray(), EViewPickupGroupList);
    object->Bind(1);
    registry.reset();
    object.reset();  // must not reach the freed groups
    SUCCEED();
}

TEST_F(BindArrayTest, CopyOfAGroupIsDeep)
{
    CBindable object(&m_groups, EViewPickupGroupList);
    object.Bind(4);
    // The copy is made before the object is unbound. A copy that shared its lists with the group
    // would lose the entry for function 4 at the next line.
    CBind copy = *m_groups.FindBind(object.GetBindId());
    m_groups.Unbind(&object, 4);
    EXPECT_EQ(object.GetViewId(), copy.FindFunction(4)->ElementAt(0)->m_object->GetViewId());
    EXPECT_EQ(1, copy.FindFunction(4)->GetSize());
}

TEST_F(BindArrayTest, HasCurrentVersionFollowsTheRegistry)
{
    EXPECT_FALSE(m_groups.HasCurrentVersion());
}

// A form finds its companion list view in its group, and a list view is its own form
// list; any other bound object is no list.
TEST_F(BindArrayTest, GroupFindsItsListView)
{
    CStdListView list;
    CBindable form(&m_groups, EViewPickupGroupForm);
    ASSERT_TRUE(form.Bind(1));
    CBind* group = m_groups.FindBind(form.GetBindId());
    ASSERT_NE(nullptr, group);
    EXPECT_EQ(nullptr, group->FindListView(1));
    list.SetBindId(form.GetBindId());
    ASSERT_TRUE(m_groups.Bind(&list, 1));
    EXPECT_EQ(&list, group->FindListView(1));
    EXPECT_EQ(&list, CFormList::AsListView(&list));
    EXPECT_TRUE(CFormList::OfView(&list).Exists());
    // The list is taken out by hand before it goes out of scope, since the group outlives the
    // locals of this test.
    m_groups.Unbind(&list, 1);
}
