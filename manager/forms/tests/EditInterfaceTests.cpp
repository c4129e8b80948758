// The edit link: an edit finds its form's record by its control id and puts back the
// last accepted text, selection and caret when its form refuses a change.
#include "StdEditInterface.h"
#include "StdFormInterface.h"
#include <gtest/gtest.h>

namespace {

typedef CStdFormInterfaceControl Control;

// A form window that refuses every text holding an 'x'.
class CRefusingForm : public CWnd, public CStdFormInterface {
public:
    CRefusingForm() { CreateEx(0, AfxRegisterWndClass(0), "form", WS_POPUP, CRect(0, 0, 300, 100), nullptr, 0); }
    ~CRefusingForm() { DestroyWindow(); }
    CWnd* GetWnd() override { return this; }
    CTavrelDoc* GetTavrelDoc() override { return nullptr; }
    bool CheckEditText(Control* record, CWnd* edit) override
    {
        m_checkedRecord = record;
        CString text;
        edit->GetWindowText(text);
        return text.Find('x') < 0;
    }
    Control* m_checkedRecord = nullptr;
};

class CLinkedEdit : public CEdit, public CStdEditInterface {
public:
    CWnd* GetWnd() override { return this; }
};

} // namespace

TEST(EditInterface, FindsItsRecordThroughItsFormByControlId)
{
    CRefusingForm form;
    Control record;
    record.SetKind(Control::EKindEdit);
    record.m_controlId = 1201;
    record.m_item = 14;
    form.AddControl(record);
    CLinkedEdit edit;
    EXPECT_EQ(nullptr, edit.FindOwningForm());  // no window yet
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 200, 20), &form, 1201));
    EXPECT_EQ(static_cast<CStdFormInterface*>(&form), edit.FindOwningForm());
    // Without its control id an edit checks against its own empty record.
    Control* own = edit.GetControlRecord();
    EXPECT_EQ(0u, own->m_item);
    edit.SetControlId(1201);
    EXPECT_EQ(14u, edit.GetControlRecord()->m_item);
    edit.SetWindowText("12");
    edit.CheckEditText();
    EXPECT_EQ(14u, form.m_checkedRecord->m_item);
}

TEST(EditInterface, RefusedChangePutsBackTextAndSelection)
{
    CRefusingForm form;
    CLinkedEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 200, 20), &form, 1201));
    edit.SetWindowText("1234");
    edit.SetSel(2, 2);
    edit.CheckEditText();
    EXPECT_STREQ("1234", edit.GetAcceptedText());
    edit.SetWindowText("12x34");
    edit.SetSel(3, 3);
    edit.CheckEditText();
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ("1234", text);
    int start = -1, end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(2, start);
    EXPECT_EQ(2, end);
    EXPECT_FALSE(edit.IsRestoring());
}

TEST(EditInterface, WithoutFormEveryTextPasses)
{
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "plain", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0);
    CLinkedEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 80, 20), &parent, 5));
    edit.SetWindowText("x");
    edit.CheckEditText();
    EXPECT_STREQ("x", edit.GetAcceptedText());
    parent.DestroyWindow();
}
