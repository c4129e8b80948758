// Import and export rows, the system parameters record and the data-type
// descriptors with their stored forms.
#include <gtest/gtest.h>
#include "ModelTestSupport.h"
#include "ImportExportRows.h"
#include "PbxParams.h"
#include "DataTypeInterface.h"
#include <cstring>
#include <vector>

// Exercises message rows and stored records, partly in memory and partly as bytes. The row arrays
// are checked for defaults, copying, sorting and first-match search. The parameter record and the
// type descriptors go through Store and Load, which run a serializer over a memory file, so a test
// can assert exact sizes, patch one field or cut the tail and load the result again. Small adapter
// functions bring the member serializers to the one function-pointer type that both helpers
// accept.
TEST(ImportRows, DefaultsAndAssignment)
{
    CMsgPbxIUsrIImportRow row;
    EXPECT_EQ(0x80000000u, row.m_row);
    EXPECT_EQ(0x80000000u, row.m_column);
    EXPECT_EQ(VT_EMPTY, row.m_value.vt);

    CMsgPbxIUsrIImportRowArray item;
    EXPECT_EQ(0u, item.m_item);
    EXPECT_EQ(255u, item.m_rowDataType);
    EXPECT_EQ(255u, item.m_valueDataType);
    EXPECT_EQ(0xFF, item.m_attribute);

    CMsgPbxIUsrIImportRowArray three;
    three.m_item = 9;
    three.m_spare1 = 7;
    for (long i = 0; i < 3; ++i) {
        CMsgPbxIUsrIImportRow cell(i, 0, COleVariant(i * 10));
        three.Add(cell);
    }
    CMsgPbxIUsrIImportRowArray five;
    for (long i = 0; i < 5; ++i) {
        CMsgPbxIUsrIImportRow cell(i, 1, COleVariant(99L));
        five.Add(cell);
    }
    // The target starts longer than the source, with column 1 throughout, so a copy that appended
    // or overlaid would leave 8 or 5 rows, or a stray column 1.
    five = three;
    ASSERT_EQ(3, five.GetSize());
    EXPECT_EQ(9u, five.m_item);
    // The source holds 7 here, yet the target keeps its 0: assignment carries m_item over but not
    // this field.
    EXPECT_EQ(0, five.m_spare1);
    EXPECT_EQ(20, five.GetData()[2].m_value.lVal);
    EXPECT_EQ(0u, five.GetData()[2].m_column);
}

TEST(ImportRequests, SortAndIds)
{
    CMsgUsrIPbxIImportRowArray requests;
    requests.AddId(7);
    requests.AddOnDemandId(3);
    // The same id asked for in two modes stays as two rows; adding does not merge them.
    requests.AddId(3);
    requests.AddId(1);
    requests.SortById();
    std::vector<CTI_CFG_ID> order;
    for (int i = 0; i < requests.GetSize(); ++i)
        order.push_back(requests.GetData()[i].m_item);
    EXPECT_EQ((std::vector<CTI_CFG_ID>{1, 3, 3, 7}), order);
    int onDemand = 0;
    for (int i = 0; i < requests.GetSize(); ++i)
        onDemand += requests.GetData()[i].m_modes.Has(CMsgUsrIPbxIImportRow::ModeOnDemand) ? 1 : 0;
    // One of the two rows with id 3 carries the mode, so sorting has to move the whole row and not
    // just its id.
    EXPECT_EQ(1, onDemand);

    CBaseArray<CTI_CFG_ID, CTI_CFG_ID> ids;
    ids.Add(50);
    // The list already holds 50. Four entries starting with 1 show that GetIds replaces the
    // content instead of appending, which would give five.
    requests.GetIds(ids);
    ASSERT_EQ(4, ids.GetSize());
    EXPECT_EQ(1u, ids[0]);
}

TEST(CellRequests, FindAnswersTheFirstListing)
{
    CMsgUsrIPbxIImportExArray cells;
    EXPECT_EQ(-1, cells.Find(CMsgUsrIPbxIImportExRow(1, 2, 3)));
    CMsgUsrIPbxIImportExRow a(1, 2, 3), b(1, 2, 4);
    cells.Add(b);
    cells.Add(a);
    cells.Add(a);
    // Index 0 differs from a in its last number only, so it must not match; a stands at 1 and 2,
    // and the lower index wins.
    EXPECT_EQ(1, cells.Find(a));

    CMsgUsrIPbxIExportItemRowArray rows;
    EXPECT_EQ(-1, rows.Find(3, 1, 2));
    CMsgUsrIPbxIExportItemRow cell(3, 1, 2, 10, COleVariant(5L));
    rows.Add(cell);
    rows.Add(cell);
    EXPECT_EQ(0, rows.Find(3, 1, 2));
    rows.m_grouped = 0x101;
    CMsgUsrIPbxIExportItemRowArray copy(rows);
    // 0x101 has a bit above the low byte. The copy holds plain 1, so copy construction does not
    // take the number over unchanged.
    EXPECT_EQ(1u, copy.m_grouped);
}

namespace {

// Returns exactly the bytes that write produced. The object's type is lost in the void pointer, so
// write must be the adapter that belongs to it.
std::vector<BYTE> Store(void (*write)(CArchive&, void*), void* object)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        write(archive, object);
        // The archive buffers its output. It has to be closed before the file length is taken, or
        // the tail would be missing from the result.
        archive.Close();
    }
    std::vector<BYTE> bytes(file.GetLength());
    // Storing leaves the file position at the end, where a read would deliver nothing.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Loads from the bytes; false when the archive refused them.
bool Load(const std::vector<BYTE>& bytes, void (*read)(CArchive&, void*), void* object)
{
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    bool loaded = true;
    // A CArchive reports running out of data by throwing, which is how a short record becomes
    // false here. The object may by then be partly filled.
    try {
        CArchive archive(&file, CArchive::load);
        read(archive, object);
        archive.Close();
    } catch (CException* error) {
        // MFC exceptions are thrown by pointer, and whoever catches one without rethrowing must
        // release it through Delete.
        error->Delete();
        loaded = false;
    }
    return loaded;
}

void ParamsEx(CArchive& ar, void* object) { static_cast<CPbxParams*>(object)->SerializeEx(ar); }
void ParamsV2(CArchive& ar, void* object) { static_cast<CPbxParams*>(object)->Serialize(ar); }
// Callers pass the address of a derived descriptor as void*, so this cast relies on the base part
// lying at the very start of the object.
void Descriptor(CArchive& ar, void* object) { static_cast<CDataTypeInterface*>(object)->Serialize(ar); }

// Overwrites four bytes in place, lowest byte first, without growing the vector, so at + 3 must
// lie inside it. 100000 becomes A0 86 01 00.
void PutLong(std::vector<BYTE>& bytes, size_t at, long value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<BYTE>((static_cast<DWORD>(value) >> (8 * i)) & 0xFF);
}

} // namespace

TEST(PbxParams, CurrentLayoutOfANewRecord)
{
    CPbxParams params;
    const std::vector<BYTE> bytes = Store(ParamsEx, &params);
    ASSERT_EQ(144u, bytes.size());
    EXPECT_EQ(0xFF, bytes[0]);
    EXPECT_EQ(0, bytes[4]);  // empty firmware build: one length byte
    EXPECT_EQ(0, bytes[5]);
    // With an empty build text the offset is 4 + 1 + 20 + 10 + 10 + 25 = 70. The next field takes
    // 20 bytes, which puts the count at 90.
    EXPECT_EQ(0xFF, bytes[70]);  // the country
    EXPECT_EQ(0, bytes[90]);     // count of extended parameters
}

TEST(PbxParams, ExtendedParametersRoundTrip)
{
    CPbxParams params;
    strcpy(params.m_systemType, "K470");
    params.m_firmwareBuild = "QS73T5.02.000";
    // Zeroed first, because the text is copied below without a terminator.
    TAG_EXTD_PBX_PARAMETERS board = {};
    board.position = 4;
    board.moduleKind = 1;
    memcpy(board.text, "Main", 4);
    params.m_extended.Add(board);
    const std::vector<BYTE> bytes = Store(ParamsEx, &params);
    // An empty record takes 144 bytes; the build text adds its 13 characters and the one board
    // adds 34.
    EXPECT_EQ(144u + 13u + 34u, bytes.size());
    // The offset of the first board: 94 in a record with an empty build text, moved on by the 13
    // characters to 107. The kind is found in the first byte and the position in the second.
    const size_t element = 4 + 1 + 13 + 20 + 10 + 10 + 25 + 20 + 4;
    EXPECT_EQ(0x01, bytes[element]);
    EXPECT_EQ(0x04, bytes[element + 1]);

    CPbxParams loaded;
    ASSERT_TRUE(Load(bytes, ParamsEx, &loaded));
    EXPECT_EQ(CString("K470"), loaded.GetPbxType());
    EXPECT_EQ(CString("QS73T5.02.000"), loaded.GetFirmwareVersion());
    ASSERT_EQ(1, loaded.m_extended.GetSize());
    EXPECT_EQ(4, loaded.m_extended[0].position);
    EXPECT_EQ(1, loaded.m_extended[0].moduleKind);
}

TEST(PbxParams, Version2LayoutReadsTheBoardBytes)
{
    CPbxParams params;
    for (BYTE b = 0; b < 12; ++b)
        params.m_boardBytes.Add(b);
    const std::vector<BYTE> bytes = Store(ParamsV2, &params);
    // The twelve board bytes are the only variable part, so the total is 143 plus 12.
    EXPECT_EQ(4u + 65u + 4u + 4u + 12u + 16u + 50u, bytes.size());
    CPbxParams loaded;
    ASSERT_TRUE(Load(bytes, ParamsV2, &loaded));
    EXPECT_EQ(12, loaded.m_boardBytes.GetSize());
    EXPECT_EQ(0, loaded.m_extended.GetSize());
}

TEST(PbxParams, LyingOrShortRecordsAreRefused)
{
    CPbxParams params;
    std::vector<BYTE> current = Store(ParamsEx, &params);
    PutLong(current, 90, 0x7FFFFFFF);  // more boards than any system has
    CPbxParams loaded;
    EXPECT_FALSE(Load(current, ParamsEx, &loaded));
    // The count is refused before the array grows; nothing is left half loaded.
    EXPECT_EQ(0, loaded.m_extended.GetSize());

    std::vector<BYTE> version2 = Store(ParamsV2, &params);
    // 4 + 65 + 4 puts the count at offset 73, directly in front of the board bytes, of which this
    // record has none.
    PutLong(version2, 73, 100000);  // the number of board bytes
    CPbxParams loaded2;
    EXPECT_FALSE(Load(version2, ParamsV2, &loaded2));

    std::vector<BYTE> shortRecord = Store(ParamsEx, &params);
    // The board count ends at offset 94, so only 6 of the last 50 bytes remain and loading must
    // run dry.
    shortRecord.resize(100);
    CPbxParams loaded3;
    EXPECT_FALSE(Load(shortRecord, ParamsEx, &loaded3));
}

TEST(PbxParams, FixedFieldsWithoutTerminatorStayWithinTheField)
{
    CPbxParams params;
    memset(params.m_release, 'R', sizeof(params.m_release));
    memset(params.m_version, 'V', sizeof(params.m_version));
    // The release has no zero in it, so the getter has to stop at the field size of 10 instead of
    // looking for a terminator.
    EXPECT_EQ(10, params.GetPbxRelease().GetLength());
}

TEST(PbxParams, ModuleTexts)
{
    CTextSourceScope texts;
    // Kinds 2 and 0 share one id, the text for kinds without their own. Kinds 4 and 5 do not
    // follow the order of the ids.
    struct { int kind; UINT id; } cases[] = {{1, 63120}, {3, 63111}, {4, 63113}, {5, 63112}, {6, 63114}, {2, 62693}, {0, 62693}};
    for (const auto& c : cases) {
        CString text = "old";
        CPbxParams::GetModuleTypeText(c.kind, text);
        EXPECT_EQ(Text(c.id), text) << c.kind;
    }
}

TEST(DataTypeDescriptors, StoredSizes)
{
    CBasicDataTypeInterface basic(5);
    EXPECT_EQ(8u, Store(Descriptor, &basic).size());

    CRestrictDataTypeInterface restricted(150);
    const BYTE record[] = {1, 20, 10, 0, 3, 7, 8, 9, 1};  // from record byte 2, flag last
    ASSERT_TRUE(restricted.SetFromRecord(record, sizeof(record)));
    EXPECT_EQ(8u, Store(Descriptor, &restricted).size());

    CHybridDataTypeInterface hybrid(130);
    // The first byte announces two members, which are the types 10 and 11.
    const BYTE members[] = {2, 1, 10, 11, 0};
    ASSERT_TRUE(hybrid.SetFromRecord(members, sizeof(members)));
    EXPECT_EQ(5u, Store(Descriptor, &hybrid).size());

    CAliasDataTypeInterface alias(226);
    const BYTE base[] = {0xF0, 0x00, 1};
    ASSERT_TRUE(alias.SetFromRecord(base, sizeof(base)));
    const std::vector<BYTE> aliasBytes = Store(Descriptor, &alias);
    // Only the alias's own id and the first byte of the base survive storing.
    EXPECT_EQ((std::vector<BYTE>{226, 0xF0}), aliasBytes);
}

TEST(DataTypeDescriptors, RecordsShorterThanTheyAnnounceAreRefused)
{
    CRestrictDataTypeInterface restricted(150);
    const BYTE record[] = {1, 20, 10, 0, 200, 7, 8};  // 200 excluded values announced
    EXPECT_FALSE(restricted.SetFromRecord(record, sizeof(record)));
    // The announced length is checked before values are taken over, so a refused record leaves the
    // list empty.
    EXPECT_EQ(0, restricted.m_excluded.GetSize());
    CHybridDataTypeInterface hybrid(130);
    const BYTE members[] = {9, 0, 10};
    EXPECT_FALSE(hybrid.SetFromRecord(members, sizeof(members)));
    CBasicDataTypeInterface basic(5);
    const BYTE tiny[] = {1, 0, 241};
    EXPECT_FALSE(basic.SetFromRecord(tiny, sizeof(tiny)));
    // Two values with the texts "a" and "b". The stored size of 4 counts the terminating zero of
    // each.
    const BYTE texts[] = {2, 0, 244, 0, 'a', 0, 'b', 0, 1};
    ASSERT_TRUE(basic.SetFromRecord(texts, sizeof(texts)));
    EXPECT_EQ(2, basic.m_valueCount);
    EXPECT_EQ(4, basic.m_texts.GetSize());

    // The factory answers null for an id it has no descriptor for, so callers must test the
    // result. A created object belongs to the caller.
    EXPECT_EQ(nullptr, CDataTypeInterface::CreateForType(241));
    CDataTypeInterface* created = CDataTypeInterface::CreateForType(130);
    EXPECT_NE(nullptr, dynamic_cast<CHybridDataTypeInterface*>(created));
    delete created;
}

TEST(DataTypeDescriptors, StoredFormsRoundTripAndLyingLengthsAreRefused)
{
    CBasicDataTypeInterface basic(5);
    const BYTE texts[] = {2, 0, 244, 0, 'a', 0, 'b', 0, 1};
    basic.SetFromRecord(texts, sizeof(texts));
    std::vector<BYTE> bytes = Store(Descriptor, &basic);
    CBasicDataTypeInterface loaded;
    ASSERT_TRUE(Load(bytes, Descriptor, &loaded));
    EXPECT_EQ(5, loaded.m_typeId);
    EXPECT_EQ(4, loaded.m_texts.GetSize());

    // Bytes 4 to 7 hold the length of the texts. About a billion is announced where four bytes
    // follow, and loading must refuse it.
    PutLong(bytes, 4, 0x40000000);
    CBasicDataTypeInterface lying;
    EXPECT_FALSE(Load(bytes, Descriptor, &lying));

    CRestrictDataTypeInterface restricted(150);
    const BYTE record[] = {1, 20, 10, 0, 3, 7, 8, 9, 1};
    restricted.SetFromRecord(record, sizeof(record));
    std::vector<BYTE> stored = Store(Descriptor, &restricted);
    // One byte less than the full form is enough to make loading fail.
    stored.resize(stored.size() - 1);
    CRestrictDataTypeInterface truncated;
    EXPECT_FALSE(Load(stored, Descriptor, &truncated));
}
