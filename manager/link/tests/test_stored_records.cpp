// The storage records' stored form: what a backup file's sections hold.
#include <afx.h>
#include <gtest/gtest.h>
#include <tolbak/StrArray.h>
#include "StoredRecords.h"

namespace {

// Gives the tests an object's raw serialized bytes, to compare, cut or feed back through Load.
std::vector<BYTE> Store(CObject& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
        // The archive buffers its output, so it must be closed before the memory is taken, or the
        // last bytes would be missing.
        ar.Close();
    }
    // Detach resets the file's length, so the length is read first.
    DWORD n = file.GetLength();
    // Detach hands the buffer to this function; CMemFile allocates with the C runtime, so free
    // releases it and not delete.
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + n);
    free(data);
    return bytes;
}

void Load(const std::vector<BYTE>& bytes, CObject& object) {
    // The file borrows the vector's memory and does not free it. The constructor wants a non-const
    // pointer, though a loading archive only reads.
    CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}

// Indexes run from lowerBound, so {4, 5, 6} from 1 puts 6 at index 3. The variant owns the array
// and destroys it when cleared.
COleVariant NumberList(std::initializer_list<long> values, long lowerBound) {
    SAFEARRAYBOUND bound = {(ULONG)values.size(), lowerBound};
    SAFEARRAY* array = ::SafeArrayCreate(VT_I4, 1, &bound);
    LONG i = lowerBound;
    for (long v : values) {
        LONG value = v;
        ::SafeArrayPutElement(array, &i, &value);
        ++i;
    }
    COleVariant result;
    V_VT(&result) = VT_ARRAY | VT_I4;
    V_ARRAY(&result) = array;
    return result;
}

TEST(StoredRecords, APayloadReadsBackWithEveryKindOfValue) {
    CMsgPbxIStoInterfaceArray payload;
    payload.SetSize(1);
    CMsgPbxIStoInterfaceRowArray item;
    item.m_item = 27;
    item.m_rowDataType = 144;
    item.m_columnDataType = 67;
    item.m_valueDataType = 68;
    item.m_storageType = 241;
    COleVariant nothing;
    V_VT(&nothing) = VT_NULL;
    CStrArray texts;
    texts.Add("one");
    texts.Add(CString('x', 300));
    // A number, a null, a text, a list of numbers counted from 1 and a list of texts. The position
    // here is also the cell's index when it is read back.
    COleVariant values[] = {COleVariant(7L), nothing, COleVariant("Ana"), NumberList({4, 5, 6}, 1), texts.CreateSafeArray()};
    for (int i = 0; i < 5; ++i) {
        CMsgPbxIStoInterfaceRow cell(i, 1, values[i]);
        item.Add(cell);
    }
    payload.ElementAt(0).Add(item);
    CMsgPbxIStoInterfaceRowArray empty;
    empty.m_item = 28;
    payload.ElementAt(0).Add(empty);

    std::vector<BYTE> bytes = Store(payload);
    // The 300-character text carries the long length prefix FF 2C 01.
    const BYTE prefix[] = {0xFF, 0x2C, 0x01, 'x'};
    EXPECT_NE(bytes.end(), std::search(bytes.begin(), bytes.end(), prefix, prefix + 4));

    CMsgPbxIStoInterfaceArray back;
    Load(bytes, back);
    ASSERT_EQ(1, back.GetSize());
    ASSERT_EQ(2, back[0].GetSize());
    const CMsgPbxIStoInterfaceRowArray& read = back[0][0];
    EXPECT_EQ(27, read.m_item);
    EXPECT_EQ(241, read.m_storageType);
    ASSERT_EQ(5, read.GetSize());
    EXPECT_EQ(7, V_I4(&read[0].m_value));
    EXPECT_EQ(VT_NULL, V_VT(&read[1].m_value));
    EXPECT_STREQ(L"Ana", V_BSTR(&read[2].m_value));
    ASSERT_EQ(VT_ARRAY | VT_I4, V_VT(&read[3].m_value));
    // The number 6 sat at index 3 when written and is read at index 2, because lists come back
    // counted from 0. Starting lower at -1 exposes a bound call that failed.
    LONG lower = -1, index = 2, last = 0;
    ::SafeArrayGetLBound(V_ARRAY(&read[3].m_value), 1, &lower);
    ::SafeArrayGetElement(V_ARRAY(&read[3].m_value), &index, &last);
    EXPECT_EQ(0, lower);
    EXPECT_EQ(6, last);
    CStrArray readTexts;
    readTexts.Copy(const_cast<VARIANT*>(static_cast<const VARIANT*>(&read[4].m_value)));
    ASSERT_EQ(2, readTexts.GetSize());
    EXPECT_EQ(300, readTexts[1].GetLength());
    EXPECT_EQ(0, back[0][1].GetSize());
    EXPECT_EQ(28, back[0][1].m_item);
}

TEST(StoredRecords, ATruncatedOrForgedStreamRaisesAnArchiveError) {
    CMsgPbxIStoInterfaceArray payload;
    payload.SetSize(1);
    CMsgPbxIStoInterfaceRowArray item;
    CMsgPbxIStoInterfaceRow cell(0, 0, COleVariant(1L));
    item.Add(cell);
    payload.ElementAt(0).Add(item);
    std::vector<BYTE> bytes = Store(payload);
    // The last cell's number takes the final four bytes of the stream, so this cut leaves half of
    // it and the loss shows only at the last read.
    bytes.resize(bytes.size() - 2);
    CMsgPbxIStoInterfaceArray back;
    EXPECT_THROW(Load(bytes, back), CArchiveException*);
    // A record count far beyond any file is refused before anything is allocated.
    std::vector<BYTE> forged = {0xFF, 0xFF, 0xFF, 0x7F};
    CMsgPbxIStoInterfaceArray none;
    EXPECT_THROW(Load(forged, none), CArchiveException*);
}

TEST(StoredRecords, TheStoredFormOfEdgeValuesReadsBackAsWritten) {
    // An item without cells: its five header fields and a count of 0, 24 bytes.
    CMsgPbxIStoInterfaceRowArray empty;
    empty.m_item = 27;
    empty.m_rowDataType = 144;
    empty.m_columnDataType = 255;
    empty.m_valueDataType = 4;
    empty.m_storageType = 241;
    // All six are 32-bit numbers with the low byte first, in the order of the assignments above.
    // Stored backups depend on this order and width.
    const std::vector<BYTE> emptyForm = {27, 0, 0, 0, 144, 0, 0, 0, 255, 0, 0, 0, 4, 0, 0, 0, 241, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(emptyForm, Store(empty));
    CMsgPbxIStoInterfaceRowArray emptyBack;
    Load(emptyForm, emptyBack);
    EXPECT_EQ(0, emptyBack.GetSize());
    EXPECT_EQ(241, emptyBack.m_storageType);

    // 65,535 numbers: the count marker FFFF, then the 32-bit count.
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_I4, 0, 65535);
    LONG last = 65534, lastValue = -7;
    ::SafeArrayPutElement(array, &last, &lastValue);
    COleVariant numbers;
    V_VT(&numbers) = VT_ARRAY | VT_I4;
    V_ARRAY(&numbers) = array;
    // An empty text: its type and a length of 0, read back as a null BSTR.
    COleVariant text;
    V_VT(&text) = VT_BSTR;
    V_BSTR(&text) = ::SysAllocString(L"");
    CMsgPbxIStoInterfaceRowArray item;
    CMsgPbxIStoInterfaceRow many(0, 0, numbers), blank(1, 0, text);
    item.Add(many);
    item.Add(blank);
    std::vector<BYTE> bytes = Store(item);
    const BYTE countForm[] = {0x03, 0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00};
    // Offset 32 skips the 24-byte header and the cell's two leading 32-bit numbers. 03 20 is
    // VT_ARRAY | VT_I4, low byte first. A 16-bit count of 65,535 would equal the marker, so this
    // length already needs the long form.
    EXPECT_TRUE(std::equal(countForm, countForm + 8, bytes.begin() + 32));
    const BYTE blankForm[] = {1, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0};
    // Fourteen bytes: the cell's numbers 1 and 0, the 16-bit type 8 for VT_BSTR and a 32-bit
    // length of 0.
    EXPECT_TRUE(std::equal(blankForm, blankForm + 14, bytes.end() - 14));
    CMsgPbxIStoInterfaceRowArray back;
    Load(bytes, back);
    ASSERT_EQ(2, back.GetSize());
    LONG upper = 0, readLast = 0;
    ::SafeArrayGetUBound(V_ARRAY(&back[0].m_value), 1, &upper);
    ::SafeArrayGetElement(V_ARRAY(&back[0].m_value), &last, &readLast);
    EXPECT_EQ(65534, upper);
    EXPECT_EQ(-7, readLast);
    EXPECT_EQ(VT_BSTR, V_VT(&back[1].m_value));
    // By COM convention a null BSTR means an empty text, so code that uses m_value must accept
    // null here.
    EXPECT_EQ(nullptr, V_BSTR(&back[1].m_value));
}

TEST(StoredRecords, ReadingAPayloadAddsItsRecordsBehindThoseHeld) {
    CMsgPbxIStoInterfaceArray stored;
    stored.SetSize(2);
    CMsgPbxIStoInterfaceArray held;
    held.SetSize(1);
    CMsgPbxIStoInterfaceRowArray item;
    item.m_item = 9;
    held.ElementAt(0).Add(item);
    // One record held plus two loaded gives three: index 0 is the old one, 1 and 2 are the empty
    // ones just read.
    Load(Store(stored), held);
    ASSERT_EQ(3, held.GetSize());
    EXPECT_EQ(9, held[0][0].m_item);
    EXPECT_EQ(0, held[2].GetSize());
    // A deep copy: the copy's values are its own.
    CMsgPbxIStoInterfaceArray copy(held);
    // The change goes two levels down, so a copy that shared its inner arrays would alter held as
    // well.
    copy.ElementAt(0).ElementAt(0).m_item = 10;
    EXPECT_EQ(9, held[0][0].m_item);
}

}  // namespace
