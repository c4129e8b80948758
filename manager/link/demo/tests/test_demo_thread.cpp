// The demonstration thread answers the cache's requests from the built-in data set.
#include "DemoThreadFixture.h"

#include "DemoDataTypes.h"
#include "DemoItemTable.h"

#include <ImportExportRows.h>
#include <PbxDataTypeSet.h>
#include <PbxParams.h>

#include <set>

namespace {

// Reduces the notices to their message numbers, so that one comparison checks both which notices
// came and in what order.
std::vector<UINT> Numbers(const std::vector<MSG>& notices)
{
    std::vector<UINT> numbers;
    for (const MSG& msg : notices)
        numbers.push_back(msg.message);
    return numbers;
}

// The request is allocated on the heap because its pointer travels in a posted message and
// outlives this call. The tests do not delete it after posting.
CMsgUsrIPbxIImportRowArray* ReadRequest(std::initializer_list<DWORD> items)
{
    CMsgUsrIPbxIImportRowArray* request = new CMsgUsrIPbxIImportRowArray;
    for (DWORD item : items)
        request->AddId(item);
    return request;
}

// The result refers into the payload of the message and is not a copy, so it can be used only
// while that payload exists. The message must be a WM_LINK_ITEM_DATA, as the cast checks nothing.
const CMsgPbxIUsrIImportRowArray& ItemOf(const MSG& msg)
{
    const CMsgPbxIUsrIImport* import = reinterpret_cast<const CMsgPbxIUsrIImport*>(msg.wParam);
    EXPECT_EQ(1, import->GetSize());
    return import->GetData()[0];
}

// The one type of a one-type set, with its class.
const CPbxDataType* OnlyType(const CPbxDataTypeSet& set)
{
    EXPECT_EQ(1, set.GetBasicCount() + set.GetRestrictCount() + set.GetHybridCount() + set.GetPrimitiveCount());
    // The set is searched by trying each id from 0 to 254 until one is found. The returned type
    // still belongs to the set.
    for (DWORD id = 0; id < 255; ++id)
        if (const CPbxDataType* type = set.Lookup(0, id))
            return type;
    return nullptr;
}

} // namespace

TEST_F(DemoThreadTest, AcceptsEveryPassword)
{
    // The four log-ins follow each other without a log-out between them, and each must still be
    // answered.
    for (const char* password : {"", "58207", "wrong", "a much longer password than any"}) {
        Post(WM_LINK_LOGIN, reinterpret_cast<WPARAM>(new CString(password)));
        const std::vector<MSG> notices = CollectUntil(WM_LINK_LOGIN_ACCEPTED);
        // The collected list includes the awaited notice itself, so a size of one means that
        // nothing else came before it.
        ASSERT_EQ(1u, notices.size()) << password;
        EXPECT_EQ(0u, notices[0].wParam);
        EXPECT_EQ(0, notices[0].lParam);
    }
    Post(WM_LINK_LOGOUT);
    EXPECT_EQ(1u, CollectUntil(WM_LINK_LOGGED_OUT).size());
}

TEST_F(DemoThreadTest, ReportsItsSystemParameters)
{
    Post(WM_LINK_READ_PARAMS);
    const std::vector<MSG> notices = CollectUntil(WM_LINK_SYSTEM_PARAMS);
    ASSERT_EQ(1u, notices.size());
    const CPbxParams* params = reinterpret_cast<const CPbxParams*>(notices[0].wParam);
    // Ends the test on a missing record, since all the following checks go through this pointer.
    ASSERT_NE(nullptr, params);
    EXPECT_STREQ("OrtaviK470", params->GetPbxType());
    EXPECT_STREQ("R1.0", params->GetPbxRelease());
    EXPECT_STREQ("000", params->GetPbxVersion());
    EXPECT_STREQ("QS73T5.02.000", params->GetFirmwareVersion());
    EXPECT_FALSE(params->GetVersionSpecificNumber().IsEmpty());
    EXPECT_EQ(4, params->m_presentExtensions);
    EXPECT_EQ(4, params->m_presentLines);
    EXPECT_EQ(64, params->m_maxExtensions);
    EXPECT_EQ(4, params->m_maxLines);
    EXPECT_EQ(-1, params->m_format);
    EXPECT_EQ(-1, params->m_country);
    EXPECT_EQ(0, params->m_boardBytes.GetSize());
    EXPECT_EQ(0, params->m_extended.GetSize());

    // Each request builds a record of its own.
    Post(WM_LINK_READ_PARAMS);
    const std::vector<MSG> again = CollectUntil(WM_LINK_SYSTEM_PARAMS);
    // Comparing addresses proves something only while the first record is still allocated; a freed
    // one could give its address to the second.
    EXPECT_NE(notices[0].wParam, again.back().wParam);
}

TEST_F(DemoThreadTest, ReportsThe150TypesOneByOneThenTheEnd)
{
    // The expected ids are gathered in the order of reporting: basic, restrict, the hybrid type
    // 128, then primitive.
    std::vector<DWORD> expected;
    for (int i = 0; i < DemoData::BasicTypes().count; ++i)
        expected.push_back(DemoData::BasicTypes().types[i].id);
    for (int i = 0; i < DemoData::RestrictTypes().count; ++i)
        expected.push_back(DemoData::RestrictTypes().types[i].id);
    expected.push_back(128);
    for (int i = 0; i < DemoData::PrimitiveTypes().count; ++i)
        expected.push_back(DemoData::PrimitiveTypes().types[i].id);

    // Twice, as two log-ins would ask: the second report is the same as the first.
    for (int round = 0; round < 2; ++round) {
        Post(WM_LINK_READ_TYPES, reinterpret_cast<WPARAM>(new BYTE(0xFF)));
        const std::vector<MSG> notices = CollectUntil(WM_LINK_DATA_TYPES_END);
        // The 150 types take indexes 0 to 149, and the end notice is number 150.
        ASSERT_EQ(151u, notices.size());
        std::vector<DWORD> reported;
        for (size_t i = 0; i < 150; ++i) {
            ASSERT_EQ(WM_LINK_DATA_TYPE, notices[i].message);
            const CPbxDataType* type = OnlyType(*reinterpret_cast<const CPbxDataTypeSet*>(notices[i].wParam));
            ASSERT_NE(nullptr, type);
            reported.push_back(type->GetId());
            if (type->GetId() == 128) {
                const CPbxDataTypeIdArray& members = static_cast<const CPbxHybridDataType*>(type)->GetMemberTypes();
                // Checked in both rounds because a member list that grew with each report would
                // hold six ids in the second.
                ASSERT_EQ(3, members.GetSize()) << "round " << round;
                EXPECT_EQ(144u, members.GetData()[0]);
                EXPECT_EQ(9u, members.GetData()[1]);
                EXPECT_EQ(31u, members.GetData()[2]);
            }
        }
        // Comparing the vectors checks order and repeats as well as content. An id that occurs
        // twice, as 68 does, must be reported twice.
        EXPECT_EQ(expected, reported);
        EXPECT_EQ(0u, notices[150].wParam);
    }
}

TEST_F(DemoThreadTest, ServesTheSecondType68AsTexts)
{
    Post(WM_LINK_READ_TYPES, reinterpret_cast<WPARAM>(new BYTE(0xFF)));
    const std::vector<MSG> notices = CollectUntil(WM_LINK_DATA_TYPES_END);
    // The types with this id are kept in order of arrival, so index 1 is the second one reported.
    std::vector<const CPbxBasicDataType*> type68;
    for (const MSG& msg : notices)
        if (msg.message == WM_LINK_DATA_TYPE)
            if (const CPbxDataType* type = OnlyType(*reinterpret_cast<const CPbxDataTypeSet*>(msg.wParam)))
                if (type->GetId() == 68)
                    type68.push_back(dynamic_cast<const CPbxBasicDataType*>(type));
    ASSERT_EQ(2u, type68.size());
    // The dynamic cast yields null for a type of another class, so both pointers are tested before
    // use.
    ASSERT_TRUE(type68[0] && type68[1]);
    EXPECT_FALSE(type68[0]->UsesTextIds());
    // The two types of the same id can be told apart: the first has 64 values and no text ids, the
    // second has 66 text ids.
    EXPECT_EQ(64, type68[0]->GetCount(nullptr));
    EXPECT_TRUE(type68[1]->UsesTextIds());
    EXPECT_EQ(66, type68[1]->GetTextIds().GetSize());
}

TEST_F(DemoThreadTest, ServesEveryItemOfTheTableAndNoOther)
{
    CMsgUsrIPbxIImportRowArray* request = new CMsgUsrIPbxIImportRowArray;
    // Asks for 301 ids, many of them not in the table. Unknown ids are passed over without a
    // notice, which leaves 190 items and the closing notice, 191 in all.
    for (DWORD item = 0; item <= 300; ++item)
        request->AddId(item);
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(request));
    const std::vector<MSG> notices = CollectUntil(WM_LINK_READ_ITEMS_DONE);
    ASSERT_EQ(191u, notices.size());

    std::set<DWORD> served;
    // Leaves out the closing notice, which carries no item. Writing i + 1 on the left avoids
    // subtracting from an unsigned size.
    for (size_t i = 0; i + 1 < notices.size(); ++i) {
        ASSERT_EQ(WM_LINK_ITEM_DATA, notices[i].message);
        const CMsgPbxIUsrIImportRowArray& item = ItemOf(notices[i]);
        // The insertion fails for an id already in the set, so an item served twice is caught
        // here.
        EXPECT_TRUE(served.insert(item.m_item).second) << item.m_item;
        const DemoData::ItemEntry* entry = DemoData::FindItem(DemoData::ItemTable(), item.m_item);
        ASSERT_NE(nullptr, entry);
        EXPECT_EQ(entry->rowType, item.m_rowDataType);
        EXPECT_EQ(entry->columnType, item.m_columnDataType);
        EXPECT_EQ(entry->valueType, item.m_valueDataType);
        EXPECT_EQ(0xFF, item.m_attribute);
        EXPECT_EQ(DemoData::CountCells(entry->rows), item.GetSize()) << item.m_item;
    }
    EXPECT_EQ(190u, served.size());
    // These ids are gaps within the range or lie at its edges, and the answer must not contain
    // them.
    for (DWORD item : {0u, 147u, 176u, 178u, 179u, 180u, 181u, 182u, 187u, 199u, 300u})
        EXPECT_EQ(0u, served.count(item)) << item;
}

TEST_F(DemoThreadTest, ServesTheBuiltInValues)
{
    // Several expected values can belong to one item. The set asks for each item once, so that no
    // item is served twice.
    std::set<DWORD> items;
    for (const ExpectedValue& value : ExpectedDemoValues())
        items.insert(value.item);
    CMsgUsrIPbxIImportRowArray* request = new CMsgUsrIPbxIImportRowArray;
    for (DWORD item : items)
        request->AddId(item);
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(request));
    const std::vector<MSG> notices = CollectUntil(WM_LINK_READ_ITEMS_DONE);

    for (const ExpectedValue& expected : ExpectedDemoValues()) {
        const CMsgPbxIUsrIImportRow* found = nullptr;
        for (const MSG& msg : notices) {
            // The message number is tested first because the closing notice has no item payload
            // for ItemOf to read.
            if (msg.message != WM_LINK_ITEM_DATA || ItemOf(msg).m_item != expected.item)
                continue;
            const CMsgPbxIUsrIImportRowArray& rows = ItemOf(msg);
            for (int i = 0; i < rows.GetSize(); ++i)
                if (rows.GetData()[i].m_row == static_cast<DWORD>(expected.row) &&
                    rows.GetData()[i].m_column == static_cast<DWORD>(expected.column))
                    found = &rows.GetData()[i];
        }
        // Ends the test when no row and column match, before the pointer is used.
        ASSERT_NE(nullptr, found) << expected.item << " " << expected.row << "/" << expected.column;
        EXPECT_TRUE(Matches(found->m_value, expected));
    }
}

TEST_F(DemoThreadTest, AnswersReadListsInOrderWithRepeats)
{
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(ReadRequest({})));
    // An empty list still gets its closing notice; without it a caller that waits for the end
    // would hang until its timeout.
    EXPECT_EQ(std::vector<UINT>{WM_LINK_READ_ITEMS_DONE}, Numbers(CollectUntil(WM_LINK_READ_ITEMS_DONE)));

    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(ReadRequest({191, 147, 53, 191})));
    const std::vector<MSG> notices = CollectUntil(WM_LINK_READ_ITEMS_DONE);
    // Of the four ids asked for, 147 is unknown and is skipped without a notice. The other three
    // are answered in the order asked, with 191 served twice, and the closing notice makes four.
    ASSERT_EQ(4u, notices.size());
    EXPECT_EQ(191u, ItemOf(notices[0]).m_item);
    EXPECT_EQ(53u, ItemOf(notices[1]).m_item);
    EXPECT_EQ(191u, ItemOf(notices[2]).m_item);
    // Item 53 has no row 0.
    EXPECT_EQ(1u, ItemOf(notices[1]).GetData()[0].m_row);
}

TEST_F(DemoThreadTest, EndsSingleCellReadsAsTheCacheExpects)
{
    CMsgUsrIPbxIImportExArray* cells = new CMsgUsrIPbxIImportExArray;
    // The arguments are row, column and item, so three cells belong to item 7 and the last one to
    // the unknown item 147.
    CMsgUsrIPbxIImportExRow a(0, 0, 7), b(498, 0, 7), c(1, 0, 7), d(0, 0, 147);
    cells->Add(a);
    cells->Add(b);
    cells->Add(c);
    cells->Add(d);
    Post(WM_LINK_READ_CELLS, reinterpret_cast<WPARAM>(cells));
    const std::vector<MSG> notices = CollectUntil(WM_LINK_READ_CELLS_DONE);
    // Each cell of item 7 is answered separately, even though they share the item. The cell of
    // item 147 brings no data, yet the request as a whole still ends normally.
    EXPECT_EQ((std::vector<UINT>{WM_LINK_ITEM_DATA, WM_LINK_ITEM_DATA, WM_LINK_ITEM_DATA, WM_LINK_READ_CELLS_DONE}),
              Numbers(notices));
    // The answer to one cell is the complete item with its 7 rows. The second bound is needed
    // because a failed EXPECT_EQ above does not stop the test, and the list may then be shorter.
    for (size_t i = 0; i < 3 && i < notices.size(); ++i)
        EXPECT_EQ(7, ItemOf(notices[i]).GetSize());

    // An empty single-cell request still ends with the notice.
    Post(WM_LINK_READ_CELLS, reinterpret_cast<WPARAM>(new CMsgUsrIPbxIImportExArray));
    EXPECT_EQ(std::vector<UINT>{WM_LINK_READ_CELLS_DONE}, Numbers(CollectUntil(WM_LINK_READ_CELLS_DONE)));
}

TEST_F(DemoThreadTest, IgnoresWritesAndKeepsItsValues)
{
    CMsgUsrIPbxIExport* exportMessage = new CMsgUsrIPbxIExport;
    CMsgUsrIPbxIExportItemRowArray element;
    COleVariant name("Someone else");
    // Here the item comes first, followed by row and column, unlike the single-cell request. The
    // row tries to overwrite cell 0/0 of item 79.
    CMsgUsrIPbxIExportItemRow row(79, 0, 0, 155, name);
    element.Add(row);
    exportMessage->Add(element);
    Post(WM_LINK_WRITE_ITEMS, reinterpret_cast<WPARAM>(exportMessage));
    Post(WM_LINK_WRITE_NEXT);
    Post(WM_LINK_FACTORY_RESET);
    Post(WM_LINK_READ_FACTORY_VALUES, reinterpret_cast<WPARAM>(ReadRequest({79})));
    // The read is posted last on purpose. Posted messages are taken in order, so an answer to one
    // of the four messages before it would be collected ahead of the item data and break the exact
    // comparison below.
    Post(WM_LINK_READ_ITEMS, reinterpret_cast<WPARAM>(ReadRequest({79})));

    // Nothing answers the writes: the first notice is the read of item 79.
    const std::vector<MSG> notices = CollectUntil(WM_LINK_READ_ITEMS_DONE);
    ASSERT_EQ((std::vector<UINT>{WM_LINK_ITEM_DATA, WM_LINK_READ_ITEMS_DONE}), Numbers(notices));
    // The built-in name must come back, and not the text that the export tried to write.
    const ExpectedValue company{79, 0, 0, VT_BSTR, 0, "Norvane", {}, {}};
    EXPECT_TRUE(Matches(ItemOf(notices[0]).GetData()[0].m_value, company));
}
