// List-valued items: array element combos, exclusive and positional lists, the
// attendant lists of an incoming number and editable list boxes.
#include "DDXFixture.h"

namespace {

CWnd* Wnd(HWND hwnd) { return CWnd::FromHandle(hwnd); }

std::vector<CString> Entries(HWND box)
{
    std::vector<CString> entries;
    const int count = static_cast<int>(SendMessage(box, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[128] = "";
        SendMessage(box, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

void Fill(HWND box, std::initializer_list<const char*> entries)
{
    SendMessage(box, LB_RESETCONTENT, 0, 0);
    for (const char* entry : entries)
        SendMessage(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

struct Values : CDWordArray {
    Values(std::initializer_list<DWORD> values)
    {
        for (DWORD value : values)
            Add(value);
    }
};

}  // namespace

TEST_F(DDXFixture, ArrayElementComboOffersTheFreeValues)
{
    AddRestrict(CPbxRestrictDataType(153, 10, 0, 4));  // values 0-7 with "Off"
    AttachTypes();
    Store(910, 153, {{0, 0, Arr({3, 5})}});
    HWND combo = Control("COMBOBOX", CBS_DROPDOWNLIST);
    ASSERT_TRUE(m_ddx.FillComboBoxArrayElement(Wnd(combo), 910, 0, 1, 0, nullptr));
    ASSERT_EQ(8, SendMessage(combo, CB_GETCOUNT, 0, 0));  // "Off", 0, 1, 2, 4, 5, 6, 7
    std::vector<CString> texts;
    for (int i = 0; i < 8; ++i) {
        char text[32] = "";
        SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    EXPECT_EQ((std::vector<CString>{"Off", "0", "1", "2", "4", "5", "6", "7"}), texts);
    ASSERT_TRUE(m_ddx.DDXComboBoxArrayElement(false, Wnd(combo), 910, 0, 1));
    EXPECT_EQ(5, SendMessage(combo, CB_GETCURSEL, 0, 0));
    SendMessage(combo, CB_SETCURSEL, 7, 0);
    ASSERT_TRUE(m_ddx.DDXComboBoxArrayElement(true, Wnd(combo), 910, 0, 1));
    EXPECT_EQ((std::vector<long>{3, 7}), Elements(910, 0));
}

TEST_F(DDXFixture, ExclusiveAndPositionalLists)
{
    AddRestrict(CPbxRestrictDataType(153, 10, 0, 4));
    AttachTypes();
    SetListMode(911, CStdDDX::ListModeExclusive);
    SetListMode(912, CStdDDX::ListModePositional);
    std::vector<CCell> rows;
    for (int row = 0; row < 8; ++row)
        rows.push_back({row, 0, row == 1 ? Arr({2, 4}) : (row == 2 ? Arr({6, 2}) : Arr({}))});
    Store(911, 153, rows);
    Store(912, 153, rows);
    // Adding 2 to row 0 of an exclusive list takes it from every other row.
    ASSERT_TRUE(m_ddx.AppendArrayValues(911, 0, Values({2})));
    EXPECT_EQ((std::vector<long>{2}), Elements(911, 0));
    EXPECT_EQ((std::vector<long>{4}), Elements(911, 1));
    EXPECT_EQ((std::vector<long>{6}), Elements(911, 2));
    EXPECT_EQ(1, m_ddx.m_hints);
    EXPECT_EQ(0, m_ddx.m_hintsWithCell);
    // Position 1 of row 3 set to 2, which row 2 holds at position 1: row 2 is emptied.
    ASSERT_TRUE(m_ddx.SetArrayElement(912, 3, 2, 1));
    EXPECT_EQ((std::vector<long>{0, 2}), Elements(912, 3));
    EXPECT_EQ((std::vector<long>{}), Elements(912, 2));
    EXPECT_EQ((std::vector<long>{2, 4}), Elements(912, 1));
    // The "Off" entry of a positional list empties the row.
    HWND combo = Control("COMBOBOX", CBS_DROPDOWNLIST);
    m_ddx.FillComboBoxArrayElement(Wnd(combo), 912, 1, 0, 0, nullptr);
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    ASSERT_TRUE(m_ddx.DDXComboBoxArrayElement(true, Wnd(combo), 912, 1, 0));
    EXPECT_EQ((std::vector<long>{}), Elements(912, 1));
}

TEST_F(DDXFixture, AListAtItsMaxCountTakesNoMoreValues)
{
    AddRestrict(CPbxRestrictDataType(154, 10, 0, 3));
    AttachTypes();
    Store(913, 154, {{0, 0, Arr({1, 2})}});
    EXPECT_FALSE(m_ddx.AppendArrayValues(913, 0, Values({3, 4})));
    EXPECT_EQ((std::vector<long>{1, 2}), Elements(913, 0));
    EXPECT_EQ((std::vector<UINT>{CStdDDX::TextOutOfRange}), m_ddx.m_messages);
    EXPECT_TRUE(m_ddx.AppendArrayValues(913, 0, Values({3})));
    EXPECT_EQ((std::vector<long>{1, 2, 3}), Elements(913, 0));
}

class MembershipFixture : public DDXFixture {
protected:
    void SetUp() override
    {
        DDXFixture::SetUp();
        AddRestrict(CPbxRestrictDataType(204, 20, 0, 10));  // first attendants
        AddRestrict(CPbxRestrictDataType(188, 20, 0, 10));  // delayed attendants
        AddRestrict(CPbxRestrictDataType(144, 20, 0, 0, 100, 2));  // excludes 100 and 101
        AttachTypes();
        m_items.Add(kFirst);
        m_items.Add(kDelayed);
        m_combo = Control("COMBOBOX", CBS_DROPDOWNLIST);
        for (const char* entry : {"none", "first", "delayed"})
            SendMessage(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    void Lists(const COleVariant& first, const COleVariant& delayed)
    {
        Store(kFirst, 204, {{0, 0, first}}, CStdDDX::AttributePurgeExcluded);
        Store(kDelayed, 188, {{0, 0, delayed}});
    }
    bool Choose(int position, long member)
    {
        SendMessage(m_combo, CB_SETCURSEL, position, 0);
        return m_ddx.DDXComboBoxCell(true, Wnd(m_combo), m_items, 0, member);
    }
    static const CTI_CFG_ID kFirst = 920;
    static const CTI_CFG_ID kDelayed = 921;
    CDWordArray m_items;
    HWND m_combo = NULL;
};

TEST_F(MembershipFixture, AnEleventhMemberIsRefused)
{
    Lists(Arr({1, 2, 3, 4, 5, 6}), Arr({7, 8, 9, 10}));
    EXPECT_FALSE(Choose(1, 11));
    EXPECT_EQ((std::vector<UINT>{CStdDDX::TextMembersFull}), m_ddx.m_messages);
    EXPECT_EQ(6u, Elements(kFirst, 0).size());
    // Moving a listed member is no new member.
    EXPECT_TRUE(Choose(1, 7));
    EXPECT_EQ((std::vector<long>{1, 2, 3, 4, 5, 6, 7}), Elements(kFirst, 0));
    EXPECT_EQ((std::vector<long>{8, 9, 10}), Elements(kDelayed, 0));
}

TEST_F(MembershipFixture, RefusedChangesLeaveEveryListAlone)
{
    Lists(Arr({1, 100, 101}), Arr({}));
    // A group cannot be a delayed attendant.
    EXPECT_FALSE(Choose(2, 70));
    EXPECT_EQ((std::vector<UINT>{CStdDDX::TextNoDelayedGroup}), m_ddx.m_messages);
    // A group as the first attendant asks first; No changes nothing.
    m_ddx.m_messages.clear();
    EXPECT_FALSE(Choose(1, 70));
    EXPECT_EQ((std::vector<UINT>{CStdDDX::TextOneGroupFirst}), m_ddx.m_messages);
    EXPECT_EQ((std::vector<long>{1, 100, 101}), Elements(kFirst, 0));
    // Yes: the marked list loses the values type 144 excludes, and the group stands alone.
    m_ddx.m_answers.push_back(IDYES);
    EXPECT_TRUE(Choose(1, 70));
    EXPECT_EQ((std::vector<long>{70}), Elements(kFirst, 0));
    // Loading shows the list that holds the member.
    SendMessage(m_combo, CB_SETCURSEL, 0, 0);
    ASSERT_TRUE(m_ddx.DDXComboBoxCell(false, Wnd(m_combo), m_items, 0, 70));
    EXPECT_EQ(1, SendMessage(m_combo, CB_GETCURSEL, 0, 0));
}

TEST_F(MembershipFixture, AcceptedChangePurgesTheMarkedList)
{
    Lists(Arr({1, 100, 101}), Arr({}));
    EXPECT_TRUE(Choose(1, 5));
    EXPECT_EQ((std::vector<long>{1, 5}), Elements(kFirst, 0));
    EXPECT_TRUE(m_ddx.m_messages.empty());
}

TEST_F(DDXFixture, EditListBoxShowsRowsWithTextsAndStoresEntries)
{
    std::vector<CCell> rows;
    const char* texts[] = {"100", "", "300", "400", "", "", "", ""};
    for (int row = 0; row < 8; ++row)
        rows.push_back({row, 0, Str(texts[row])});
    Store(930, 243, rows);
    HWND box = Control("LISTBOX", LBS_NOTIFY);
    ASSERT_TRUE(m_ddx.FillEditListBox(Wnd(box), 930, true));
    EXPECT_EQ((std::vector<CString>{"100", "300", "400", ""}), Entries(box));
    EXPECT_EQ(0, SendMessage(box, LB_GETCURSEL, 0, 0));
    // Moving the second entry up swaps rows 2 and 0, not the empty row 1.
    SendMessage(box, LB_SETCURSEL, 1, 0);
    ASSERT_TRUE(m_ddx.MoveEditListEntry(true, Wnd(box), 930, 1, 0));
    EXPECT_STREQ("300", Text(930, 0));
    EXPECT_STREQ("", Text(930, 1));
    EXPECT_STREQ("100", Text(930, 2));
    EXPECT_EQ(0, SendMessage(box, LB_GETCURSEL, 0, 0));
    // Nothing to move is no move.
    EXPECT_FALSE(m_ddx.MoveEditListEntry(true, Wnd(box), 930, 0, 0));
    EXPECT_FALSE(m_ddx.MoveEditListEntry(true, Wnd(box), 930, 2, 3));
    // Saving writes the entries to rows 0.. and empties the rows after them.
    Fill(box, {"1", "2", ""});
    ASSERT_TRUE(m_ddx.SaveEditListBox(true, Wnd(box), 930, true));
    EXPECT_STREQ("1", Text(930, 0));
    EXPECT_STREQ("2", Text(930, 1));
    EXPECT_STREQ("", Text(930, 2));
    EXPECT_STREQ("", Text(930, 3));
}

TEST_F(DDXFixture, AnAmbiguousEntryIsDroppedAndOnlyThatOne)
{
    HWND box = Control("LISTBOX", LBS_NOTIFY);
    HWND sorted = Control("LISTBOX", LBS_NOTIFY | LBS_SORT);
    const struct {
        HWND box;
        std::initializer_list<const char*> entries;
        int entered;
        std::vector<CString> rows;
    } cases[] = {
        // "12" entered beside "123".
        {box, {"123", "12", ""}, 1, {"123", "", ""}},
        // An entry edited in the middle that became a prefix of the last one.
        {box, {"5", "12", "123", ""}, 1, {"5", "123", ""}},
        // In a sorted box the new entry stands before the old one: the new one goes.
        {sorted, {"123", "12"}, 0, {"123", "", ""}},
        // Without an entry just entered nothing is dropped.
        {box, {"7", "8", ""}, -1, {"7", "8", ""}},
    };
    for (const auto& c : cases) {
        Store(931, 243, {{0, 0, Str("")}}, CStdDDX::AttributeNoPrefixes);
        m_ddx.m_messages.clear();
        Fill(c.box, c.entries);
        ASSERT_TRUE(m_ddx.SaveEditListBox(true, Wnd(c.box), 931, true, c.entered));
        for (size_t row = 0; row < c.rows.size(); ++row)
            EXPECT_STREQ(c.rows[row], Text(931, static_cast<int>(row))) << c.entered << " row " << row;
        const size_t messages = c.entered >= 0 ? 1u : 0u;
        EXPECT_EQ(messages, m_ddx.m_messages.size());
        if (messages) {
            EXPECT_EQ(CStdDDX::TextAmbiguousNumber, m_ddx.m_messages[0]);
        }
    }
}
