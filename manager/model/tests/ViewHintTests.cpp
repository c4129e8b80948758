// The values that travel with the views' broadcasts: the update hint, the recorded
// update, the selection and the configuration value with a kind.
#include "ModelTestSupport.h"
#include "StdVariant.h"
#include "StdViewUpdate.h"
#include <gtest/gtest.h>

namespace {
// HasAnyType can only see the codes listed here, so a new code must be added or a leftover of it
// would go unnoticed.
const CStdViewUpdateHint::EType kAllCodes[] = {
    CStdViewUpdateHint::hintFindView, CStdViewUpdateHint::hintFindTabOfView, CStdViewUpdateHint::hintActivateView,
    CStdViewUpdateHint::hintDeactivateView, CStdViewUpdateHint::hintSelectionChanged,
    CStdViewUpdateHint::hintValueChanged, CStdViewUpdateHint::hintUndoRedo, CStdViewUpdateHint::hintSelectTreeItem,
    CStdViewUpdateHint::hintSelectPage, CStdViewUpdateHint::hintShowView, CStdViewUpdateHint::hintResetTabs,
    CStdViewUpdateHint::hintCollectCheckItems, CStdViewUpdateHint::hintQueryCheckPending,
    CStdViewUpdateHint::hintCheckNumberingPlan, CStdViewUpdateHint::hintDisconnected,
    CStdViewUpdateHint::hintDisconnectRefused, CStdViewUpdateHint::hintQueryCanWrite,
    CStdViewUpdateHint::hintExportStarted, CStdViewUpdateHint::hintProgressEnd,
    CStdViewUpdateHint::hintPbxNotification, CStdViewUpdateHint::hintEnable, CStdViewUpdateHint::hintBusy,
    CStdViewUpdateHint::hintListClick, CStdViewUpdateHint::hintImportStarted, CStdViewUpdateHint::hintConnect,
    CStdViewUpdateHint::hintQuit, CStdViewUpdateHint::hintDisconnect, CStdViewUpdateHint::hintTabCallback,
    CStdViewUpdateHint::hintPaste,
};

// Asks the hint through HasType, code by code, and stops at the first one it holds.
bool HasAnyType(const CStdViewUpdateHint& hint)
{
    for (CStdViewUpdateHint::EType code : kAllCodes)
        if (hint.HasType(code))
            return true;
    return false;
}

// A hint with every field set, as a busy sender leaves it.
void FillEveryField(CStdViewUpdateHint& hint, CWnd* window)
{
    hint.AddType(CStdViewUpdateHint::hintValueChanged);
    hint.AddType(CStdViewUpdateHint::hintEnable);
    hint.SetBindId(4);
    hint.AddItem(100, 2, 3);
    hint.m_ids.Add(77);
    hint.m_selection.Add(100, 1, 0);
    // Just the address is kept, and the tests compare nothing else, so a CWnd without a real
    // window will do.
    hint.m_activatedView = window;
    hint.m_deactivatedView = window;
    hint.m_checkPending = true;
    hint.m_writeVeto = true;
    hint.m_activateWithFocus = true;
    hint.m_treeViewId = _PbxViewInfo::EView(19);
    hint.m_enable = true;
    hint.m_busy = true;
    hint.m_noticeKind = 1;
    hint.m_notice = 0xC11;
}
}  // namespace

TEST(StdViewUpdateHint, ANewHintIsEmptyAndACodeAddedTwiceIsHeldOnce)
{
    CStdViewUpdateHint hint;
    EXPECT_FALSE(HasAnyType(hint));
    // -1 stands for no bind id, since the 4 set elsewhere in these tests shows ids counting
    // upwards from small numbers.
    EXPECT_EQ(-1, hint.m_bindId);
    EXPECT_EQ(nullptr, hint.m_activatedView);
    EXPECT_FALSE(hint.m_writeVeto);

    hint.AddType(CStdViewUpdateHint::hintBusy);
    hint.AddType(CStdViewUpdateHint::hintEnable);
    hint.AddType(CStdViewUpdateHint::hintBusy);
    // Three calls but two codes: the repeated one is not entered again.
    EXPECT_EQ(2, hint.m_types.GetCount());
    EXPECT_TRUE(hint.HasType(CStdViewUpdateHint::hintBusy));
    EXPECT_TRUE(hint.HasType(CStdViewUpdateHint::hintEnable));
    EXPECT_FALSE(hint.HasType(CStdViewUpdateHint::hintValueChanged));
}

TEST(StdViewUpdateHint, ResetClearsTypesCellsIdsSelectionBindIdAndAnswersButKeepsParameters)
{
    CStdViewUpdateHint hint;
    CWnd window;
    FillEveryField(hint, &window);
    // Receivers write answers such as the veto into the hint, so one left over from an earlier
    // broadcast would read as an answer to the next.
    hint.Reset();

    EXPECT_FALSE(HasAnyType(hint));
    EXPECT_EQ(-1, hint.m_bindId);
    EXPECT_EQ(0, hint.m_items.GetSize());
    EXPECT_EQ(0, hint.m_ids.GetSize());
    EXPECT_EQ(0, hint.m_selection.GetSize());
    EXPECT_EQ(nullptr, hint.m_activatedView);
    EXPECT_EQ(nullptr, hint.m_deactivatedView);
    EXPECT_FALSE(hint.m_checkPending);
    EXPECT_FALSE(hint.m_writeVeto);
    EXPECT_FALSE(hint.m_activateWithFocus);
    // Senders set these together with their code.
    EXPECT_EQ(_PbxViewInfo::EView(19), hint.m_treeViewId);
    EXPECT_TRUE(hint.m_enable);
    EXPECT_TRUE(hint.m_busy);
    EXPECT_EQ(0xC11u, hint.m_notice);
}

TEST(StdViewUpdate, CopiesAHintAndGivesAnyOtherObjectAnEmptyHint)
{
    CStdViewUpdateHint hint;
    CWnd window;
    FillEveryField(hint, &window);

    // The hint arrives as a pointer to a general object, so the constructor has to find out its
    // real type before copying.
    CStdViewUpdate copied(nullptr, 3, &hint);
    EXPECT_EQ(3, copied.m_hintCode);
    EXPECT_TRUE(copied.m_hint.HasType(CStdViewUpdateHint::hintValueChanged));
    ASSERT_EQ(1, copied.m_hint.m_items.GetSize());
    EXPECT_EQ(100u, copied.m_hint.m_items.ElementAt(0)->m_item);
    EXPECT_EQ(1, copied.m_hint.m_selection.GetSize());
    // The views are copied as addresses, so the recorded update refers to the same window as the
    // hint.
    EXPECT_EQ(&window, copied.m_hint.m_activatedView);
    EXPECT_EQ(4, copied.m_hint.m_bindId);

    CWnd other;  // any object that is not a hint
    const CStdViewUpdate fromOther(nullptr, 0, &other);
    const CStdViewUpdate fromNull(nullptr, 0, nullptr);
    const CStdViewUpdate empty;
    // A foreign object, a null pointer and default construction must all end in the same empty
    // hint.
    for (const CStdViewUpdate* update : {&fromOther, &fromNull, &empty}) {
        EXPECT_FALSE(HasAnyType(update->m_hint));
        EXPECT_EQ(-1, update->m_hint.m_bindId);
    }
    // The default code is -1, which keeps it apart from the 0 passed explicitly above.
    EXPECT_EQ(-1, empty.m_hintCode);

    CStdViewUpdate assigned;
    assigned = copied;
    EXPECT_EQ(&window, assigned.m_hint.m_deactivatedView);
    EXPECT_EQ(1, assigned.m_hint.m_ids.GetSize());
}

TEST(StdSelection, FindsCellsKeepsOnlyAnIdInOrderAndAllowsDuplicates)
{
    CStdSelection selection;
    EXPECT_EQ(-1, selection.Find(1, 0, 0));
    selection.Add(10, 0, 1);
    selection.Add(20, 0, 1);
    selection.Add(10, 2, 1);
    // Repeats the first entry. It is kept as a fourth one, and Find still answers index 0, not 3.
    selection.Add(10, 0, 1);
    EXPECT_EQ(4, selection.GetSize());
    EXPECT_EQ(0, selection.Find(10, 0, 1));
    EXPECT_EQ(1, selection.Find(20, 0, 1));
    // Id 20 and row 2 both occur, but not in one entry; a match needs all three numbers together.
    EXPECT_FALSE(selection.Contains(20, 2, 1));

    selection.KeepOnly(10);
    ASSERT_EQ(3, selection.GetSize());
    // Removing index 1 moves the later entries up in their order, so the rows are now 0, 2, 0.
    EXPECT_EQ(2, selection.ElementAt(1)->m_row);
    EXPECT_EQ(-1, selection.Find(20, 0, 1));

    // An id that is not selected empties the selection, and repeating the call on the empty one
    // changes nothing.
    selection.KeepOnly(30);
    EXPECT_EQ(0, selection.GetSize());
    selection.KeepOnly(30);
    EXPECT_EQ(0, selection.GetSize());

    const CStdSelectionItem item;
    // Row and column start at -1 because 0 is a real position.
    EXPECT_EQ(-1, item.m_row);
    EXPECT_EQ(-1, item.m_column);
    EXPECT_EQ(0u, item.m_id);
}

TEST(StdVariant, ATextIdTakesTheLow16BitsAndAnUnknownKindLeavesTheOutputAlone)
{
    CTextSourceScope texts;
    // 70000 - 65536 = 4464, so the text is registered under what remains of the id in 16 bits.
    texts.m_source.m_texts[4464] = "Trunk";
    CStdVariant value(70000L, VT_I4);
    value.m_kind = CStdVariant::KindTextId;
    COleVariant out;
    ASSERT_TRUE(value.GetValue(&out));
    // The stored number is replaced by its text, so the output changes its type as well.
    ASSERT_EQ(VT_BSTR, out.vt);
    EXPECT_STREQ(L"Trunk", out.bstrVal);

    value.m_kind = 5;
    COleVariant untouched(3L, VT_I4);
    // On failure the caller still holds its previous value, here 3, and can tell only by the
    // result that nothing was delivered.
    EXPECT_FALSE(value.GetValue(&untouched));
    EXPECT_EQ(VT_I4, untouched.vt);
    EXPECT_EQ(3, untouched.lVal);
}
