// Hook lists of the library's window mix-in, the pointer map and the element hooks
// of arrays that own inner arrays.
#include <gtest/gtest.h>
#include "tolbak/WndProcInterface.h"
#include "tolbak/BaseMapPtrToPtr.h"
#include "tolbak/ArrayElementHooks.h"
#include <string>
#include <vector>

namespace {

// One log shared by all hooks and by the default processing, so it shows their order across
// objects. Tests clear it just before the message they examine.
std::vector<std::string> calls;

// One object can serve all three phases. Its stop flag is what each hook returns, and true ends
// the processing of the message.
class RecordingHook : public C000WndProcInterface
{
public:
    RecordingHook(const char* name, bool stop, LRESULT value = 0) : m_name(name), m_stop(stop), m_value(value) {}
    bool _000BeforeWndProc(UINT, WPARAM, LPARAM, LRESULT& result) override { return Record("before", result); }
    bool _000WndProc(UINT, WPARAM, LPARAM, LRESULT& result) override { return Record("body", result); }
    // Differs from the other two phases: a nonzero value replaces the result even when the hook
    // does not stop. A value of zero keeps the incoming result, so this hook cannot set a result
    // to zero.
    bool _000AfterWndProc(UINT, WPARAM, LPARAM, LRESULT& result) override
    {
        calls.push_back(m_name + ".after");
        result = m_value ? m_value : result;
        return m_stop;
    }

    // The record pairs a base-class member pointer with this object. The call is virtual and
    // reaches the overrides above, and the object has to live as long as the record is hooked.
    CHook Before() { return CHook(&C000WndProcInterface::_000BeforeWndProc, this); }
    CHook Body() { return CHook(&C000WndProcInterface::_000WndProc, this); }
    CHook After() { return CHook(&C000WndProcInterface::_000AfterWndProc, this); }

private:
    bool Record(const char* phase, LRESULT& result)
    {
        calls.push_back(m_name + "." + phase);
        // The result is written only when stopping; a hook that lets the message pass leaves it
        // for the later phases.
        if (m_stop)
            result = m_value;
        return m_stop;
    }

    std::string m_name;
    bool m_stop;
    LRESULT m_value;
};

// A mix-in without a window: the default processing only records itself.
class HookedObject : public C000WndInterface
{
public:
    // Calls the window procedure directly, so no window handle or message loop is needed.
    LRESULT Process(UINT message) { return _000WindowProc(message, 0, 0); }
    int BeforeCount() const { return m_arBeforeHooks.GetSize(); }
    bool Created() const { return _000IsWindowCreated(); }

protected:
    LRESULT _000DefaultWindowProc(UINT, WPARAM, LPARAM) override
    {
        calls.push_back("default");
        // Differs from the 5 and 42 used by the hooks, so the result tells which step supplied it.
        return 1;
    }
};

TEST(WndInterface, HookingTwiceKeepsOneEntry)
{
    HookedObject object;
    RecordingHook hook("a", false);
    C000WndProcInterface::CHook record = hook.Before();
    object._000HookBeforeWndProc(record);
    // The second call must add nothing; otherwise the single unhook below would leave an entry
    // behind.
    object._000HookBeforeWndProc(record);
    EXPECT_EQ(1, object.BeforeCount());
    object._000UnhookBeforeWndProc(record);
    EXPECT_EQ(0, object.BeforeCount());
    object._000UnhookBeforeWndProc(record);   // not listed: nothing happens
    EXPECT_EQ(0, object.BeforeCount());
}

TEST(WndInterface, BeforeHookStopsEverythingElse)
{
    HookedObject object;
    RecordingHook stopper("stop", true, 5), after("late", false);
    C000WndProcInterface::CHook before = stopper.Before(), afterRecord = after.After();
    object._000HookBeforeWndProc(before);
    object._000HookAfterWndProc(afterRecord);
    calls.clear();
    // The 5 comes from the hook itself. The log holds one entry, so neither the default processing
    // nor the after hook ran.
    EXPECT_EQ(5, object.Process(WM_USER));
    EXPECT_EQ(std::vector<std::string>({"stop.before"}), calls);
}

TEST(WndInterface, PhasesRunInOrderAndAfterHookChangesResult)
{
    HookedObject object;
    RecordingHook first("first", false), changer("changer", false, 42);
    C000WndProcInterface::CHook b = first.Before(), w = first.Body(), a = changer.After();
    object._000HookBeforeWndProc(b);
    object._000HookWndProc(w);
    object._000HookAfterWndProc(a);
    calls.clear();
    // The default processing returns 1, and the after hook then replaces it with 42.
    EXPECT_EQ(42, object.Process(WM_USER));
    EXPECT_EQ(std::vector<std::string>({"first.before", "first.body", "default", "changer.after"}), calls);
    calls.clear();
    // This is the last message a window receives. The earlier phases still run, but the after hook
    // is left out.
    object.Process(WM_NCDESTROY);   // never reaches the after phase
    EXPECT_EQ(std::vector<std::string>({"first.before", "first.body", "default"}), calls);
}

TEST(WndInterface, CreationIsMarkedUnlessAnAfterHookStopsIt)
{
    HookedObject plain;
    plain.Process(WM_CREATE);
    EXPECT_TRUE(plain.Created());
    HookedObject stopped;
    // Its value is zero, so it leaves the result alone; returning true is enough to keep the
    // object from being marked as created. The mark therefore depends on the outcome of the after
    // phase.
    RecordingHook stopper("stop", true);
    C000WndProcInterface::CHook a = stopper.After();
    stopped._000HookAfterWndProc(a);
    stopped.Process(WM_CREATE);
    EXPECT_FALSE(stopped.Created());
}

TEST(BaseMapPtrToPtr, CountsAssociationsAndVisibleWindows)
{
    CBaseMapPtrToPtr map;
    CWnd shown, hidden;
    // Popup style lets the windows exist without a parent; WS_VISIBLE is the only difference
    // between the two.
    ASSERT_TRUE(shown.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, NULL, NULL));
    ASSERT_TRUE(hidden.CreateEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL));
    CString notAWindow;
    map.SetAt((void*)1, &shown);
    map.SetAt((void*)2, &hidden);
    // A null value counts as an association but not as a visible window, so the map has size 3 and
    // a visible count of 1.
    map.SetAt((void*)3, NULL);
    EXPECT_EQ(3, map.GetSize_());
    EXPECT_EQ(1, map.GetWndVisibleCount());
    // Leaving out the only visible window brings the count to zero; the hidden one does not take
    // its place.
    EXPECT_EQ(0, map.GetWndVisibleCountExcept(&shown));
    shown.DestroyWindow();
    hidden.DestroyWindow();
}

TEST(ArrayElementHooks, InnerArraysAreMadeAndDeletedWithTheirSlots)
{
    CArray<CULongBaseArray*, CULongBaseArray*> rows;
    // Growing the outer array also creates an inner array for each new slot, so the rows can be
    // used without allocating them.
    rows.SetSize(2);
    ASSERT_NE(nullptr, rows[0]);
    rows[1]->Add(7);
    EXPECT_EQ(1, rows[1]->GetSize());
    rows.SetSize(1);   // the second inner array is deleted with its slot

    CArray<CStringPtrArray*, CStringPtrArray*> lists;
    lists.SetSize(1);
    // Ownership of the string passes to the inner array, so the test must not delete it.
    lists[0]->Add(new CString("owned"));
    lists.RemoveAll();   // deletes the inner array and the string it points to
    // This shows only that the slots are gone; a leaked or doubly deleted element would need a
    // memory checker to be noticed.
    EXPECT_EQ(0, lists.GetSize());
}

} // namespace
