/*
 * Pins down the byte format that archives write and the behaviour of the file classes beneath
 * them. Most archive tests pass a lambda to Store, compare the resulting bytes with a literal
 * list, then give the same bytes to a Loader and read the values back. This way a mistake made
 * alike in storing and loading still shows. The file tests use real files in the temp folder and
 * close each one by leaving its block before opening it again or removing it.
 */
#include <afx.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

typedef std::vector<BYTE> Bytes;

// The bytes a memory file holds.
Bytes ContentOf(CMemFile& file)
{
    Bytes bytes(file.GetLength());
    // Writing left the position at the end, where a read would return nothing.
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Stores with fill() into a memory file and returns the bytes written.
template <class FILL> Bytes Store(FILL fill)
{
    CMemFile file;
    {
        // The block ends the archive's life before the content is taken: its destructor flushes
        // the buffer, and bytes still held there would be missing from the file.
        CArchive ar(&file, CArchive::store);
        fill(ar);
    }
    return ContentOf(file);
}

// An archive that loads the given bytes.
struct Loader
{
    // Must stay declared before ar: members are constructed in declaration order and destroyed in
    // reverse, so the file exists for as long as the archive points to it.
    CMemFile file;
    CArchive ar;
    explicit Loader(const Bytes& bytes) : file(), ar(&file, CArchive::load)
    {
        if (!bytes.empty())
            file.Write(bytes.data(), (UINT)bytes.size());
        // Filling and rewinding the file after ar is constructed works because the archive does
        // not read until a value is asked for.
        file.SeekToBegin();
    }
};

Bytes Concat(Bytes head, const std::string& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// A file that keeps its data itself and overrides only the I/O, like a library's memory file.
class CVectorFile : public CFile
{
public:
    Bytes data;
    size_t position = 0;
    int flushes = 0;
    UINT Read(void* buffer, UINT count) override
    {
        // Clamps to what is left, so the end of the data gives 0. The position never passes
        // data.size(), which keeps the subtraction from wrapping.
        UINT n = (UINT)std::min<size_t>(count, data.size() - position);
        memcpy(buffer, data.data() + position, n);
        position += n;
        return n;
    }
    void Write(const void* buffer, UINT count) override
    {
        // Appends and leaves position alone, so a file just written can be read from its start
        // without a seek.
        data.insert(data.end(), (const BYTE*)buffer, (const BYTE*)buffer + count);
    }
    void Flush() override { ++flushes; }
};


} // namespace

class CRecord : public CObject
{
    DECLARE_SERIAL(CRecord)
public:
    CString m_name;
    LONG m_value = 0;
    CDWordArray m_items;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_name << m_value;
        else
            ar >> m_name >> m_value;
        // The array picks the direction from the archive itself. Both branches above must keep the
        // same member order, as the bytes carry no names.
        m_items.Serialize(ar);
    }
};
IMPLEMENT_SERIAL(CRecord, CObject, 1)

TEST(CArchive, NumbersAreLittleEndianAndFixedSize)
{
    Bytes bytes = Store([](CArchive& ar) {
        ar << (BYTE)0x12 << (WORD)0x3456 << (LONG)-2 << (DWORD)0x89ABCDEF << (int)7 << 'c' << (short)-1;
    });
    // 18 bytes in all: 1 + 2 + 4 + 4 + 4 + 1 + 2, without padding. The LONG -2 is FE FF FF FF,
    // lowest byte first.
    const Bytes expected = {0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xCD, 0xAB, 0x89,
                            0x07, 0x00, 0x00, 0x00, 'c', 0xFF, 0xFF};
    EXPECT_EQ(expected, bytes);

    Loader in(bytes);
    BYTE by; WORD w; LONG l; DWORD dw; int i; char ch; short s;
    in.ar >> by >> w >> l >> dw >> i >> ch >> s;
    EXPECT_EQ(0x12, by);
    EXPECT_EQ(0x3456, w);
    EXPECT_EQ(-2, l);
    EXPECT_EQ(0x89ABCDEFu, dw);
    EXPECT_EQ(7, i);
    EXPECT_EQ('c', ch);
    EXPECT_EQ(-1, s);

    double d = 0;
    // 2.5 and 1.25 have exact binary forms, so comparing for equality is sound.
    Loader doubles(Store([](CArchive& ar) { ar << 2.5 << 1.25f; }));
    float f = 0;
    doubles.ar >> d >> f;
    EXPECT_EQ(2.5, d);
    EXPECT_EQ(1.25f, f);
}

// A count takes two bytes up to 65534. The word 0xFFFF announces a DWORD after it, so 65535 itself
// already needs the long form of six bytes.
TEST(CArchive, CountsUseAWordBelow0xFFFF)
{
    struct Case { DWORD count; Bytes expected; };
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {17, {0x11, 0x00}},
        {65534, {0xFE, 0xFF}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const Case& c : cases) {
        Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(c.expected, bytes) << c.count;
        Loader in(bytes);
        EXPECT_EQ(c.count, in.ar.ReadCount());
    }
}

// The prefix grows in steps: one byte up to 254, then FF and a WORD, then FF FF FF and a DWORD. So
// 300 (0x012C) gives FF 2C 01, and 70000 (0x11170) gives FF FF FF 70 11 01 00.
TEST(CArchive, StringsCarryTheirLengthPrefix)
{
    struct Case { int length; Bytes prefix; };
    const Case cases[] = {
        {0, {0x00}},
        {10, {0x0A}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {300, {0xFF, 0x2C, 0x01}},
        {65534, {0xFF, 0xFE, 0xFF}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'x');
        // Cycling letters reveal a lost or shifted block in the long strings, which a run of equal
        // characters would hide.
        for (int i = 0; i < c.length; ++i)
            text[i] = (char)('a' + i % 26);
        CString string(text.c_str());
        Bytes bytes = Store([&](CArchive& ar) { ar << string; });
        EXPECT_EQ(Concat(c.prefix, text), bytes) << c.length;
        Loader in(bytes);
        // Starts with text so that loading an empty string has to replace it.
        CString back("previous");
        in.ar >> back;
        EXPECT_TRUE(back == string) << c.length;
    }
}

TEST(CArchive, ShortReadsThrowEndOfFile)
{
    struct Case { Bytes bytes; int what; };
    const Case cases[] = {
        {{0x01}, 0},                 // a WORD from one byte
        {{0x01, 0x02, 0x03}, 1},     // a DWORD from three
        {{0x05, 'a', 'b'}, 2},       // a string shorter than its prefix
        {{0xFF, 0xFF, 0x01}, 3},     // a count cut in its DWORD
        {{}, 4},                     // a byte from nothing
    };
    for (const Case& c : cases) {
        Loader in(c.bytes);
        // Stays -1 if nothing is thrown, which then fails the comparison.
        int cause = -1;
        try {
            WORD w; DWORD dw; CString s; BYTE b;
            switch (c.what) {
            case 0: in.ar >> w; break;
            case 1: in.ar >> dw; break;
            case 2: in.ar >> s; break;
            case 3: in.ar.ReadCount(); break;
            case 4: in.ar >> b; break;
            }
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            // The exception is a heap object that the catcher must delete, so its cause is copied
            // first.
            e->Delete();
        }
        EXPECT_EQ(CArchiveException::endOfFile, cause) << c.what;
    }
}

TEST(CArchive, WrongDirectionIsRefused)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    int cause = -1;
    try {
        BYTE b;
        ar >> b;
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    // The cause names what the archive is, not what was tried: loading from a storing archive
    // reports writeOnly.
    EXPECT_EQ(CArchiveException::writeOnly, cause);
}

TEST(CArchive, WorksThroughTheFilesVirtualIo)
{
    CVectorFile file;
    {
        // 400 bytes pass through a 128-byte buffer, so the archive has to call the file's Write
        // several times.
        CArchive ar(&file, CArchive::store, 128);
        for (int i = 0; i < 100; ++i)
            ar << (DWORD)i; // more than one buffer
        ar.Flush();
        EXPECT_EQ(400u, file.data.size());
        // Buffers written out along the way do not flush the file; the one explicit Flush does.
        EXPECT_EQ(1, file.flushes);
    }
    CArchive in(&file, CArchive::load, 128);
    for (int i = 0; i < 100; ++i) {
        DWORD value;
        in >> value;
        ASSERT_EQ((DWORD)i, value);
    }
    BYTE extra;
    // Read reports a short count at the end, here 0, where the >> operators throw.
    EXPECT_EQ(0u, in.Read(&extra, 1));
    in.Close();
}

TEST(CArchive, ClosingALoadGivesBackTheBytesReadAhead)
{
    CMemFile file;
    DWORD values[] = {1, 2, 3, 4};
    file.Write(values, sizeof values);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        DWORD first;
        ar >> first;
        ar.Close();
    }
    // The file holds 16 bytes and 4 were used. Whatever the archive buffered beyond them is undone
    // by Close, so that the next reader of the file starts at the second value.
    EXPECT_EQ(4u, file.GetPosition());
}

TEST(CArchive, ObjectsSerialiseThemselves)
{
    CRecord record;
    record.m_name = "Extension 21";
    record.m_value = -7;
    record.m_items.Add(3);
    record.m_items.Add(0x10000);
    Bytes bytes = Store([&](CArchive& ar) { record.Serialize(ar); });
    Bytes expected = Concat({0x0C}, "Extension 21");
    // -7 as a LONG, the element count 2 as a WORD, then 3 and 0x10000 as DWORDs. Calling Serialize
    // directly writes no class name or schema number, so the data starts with the string's length
    // 0x0C.
    Bytes tail = {0xF9, 0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(expected, bytes);

    CRecord back;
    Loader in(bytes);
    back.Serialize(in.ar);
    EXPECT_STREQ("Extension 21", (LPCSTR)back.m_name);
    EXPECT_EQ(-7, back.m_value);
    ASSERT_EQ(2, back.m_items.GetSize());
    EXPECT_EQ(0x10000u, back.m_items[1]);
}

TEST(CArchive, CollectionsSerialiseCountAndElements)
{
    CStringArray strings;
    strings.Add("a");
    strings.Add("");
    strings.Add("bc");
    Bytes bytes = Store([&](CArchive& ar) { strings.Serialize(ar); });
    EXPECT_EQ((Bytes{0x03, 0x00, 0x01, 'a', 0x00, 0x02, 'b', 'c'}), bytes);
    CStringArray back;
    // Loading replaces the content: had it appended, the size would be 4 instead of 3.
    back.Add("stale");
    Loader in(bytes);
    back.Serialize(in.ar);
    ASSERT_EQ(3, back.GetSize());
    EXPECT_STREQ("bc", (LPCSTR)back[2]);

    CByteArray raw;
    raw.Add(9);
    raw.Add(8);
    EXPECT_EQ((Bytes{0x02, 0x00, 9, 8}), Store([&](CArchive& ar) { raw.Serialize(ar); }));

    CMapStringToString map;
    map.SetAt("k1", "v1");
    map.SetAt("k2", "v2");
    Bytes mapBytes = Store([&](CArchive& ar) { map.Serialize(ar); });
    // The map is checked by loading it again and not by its bytes, since the order of its pairs
    // follows the hashing.
    CMapStringToString mapBack;
    Loader mapIn(mapBytes);
    mapBack.Serialize(mapIn.ar);
    CString value;
    EXPECT_EQ(2, mapBack.GetCount());
    EXPECT_TRUE(mapBack.Lookup("k2", value));
    EXPECT_STREQ("v2", (LPCSTR)value);

    CStringList list;
    list.AddTail("x");
    list.AddTail("yz");
    Bytes listBytes = Store([&](CArchive& ar) { list.Serialize(ar); });
    EXPECT_EQ((Bytes{0x02, 0x00, 0x01, 'x', 0x02, 'y', 'z'}), listBytes);
    CStringList listBack;
    Loader listIn(listBytes);
    listBack.Serialize(listIn.ar);
    EXPECT_STREQ("yz", (LPCSTR)listBack.GetTail());
}

TEST(CArchive, TextLines)
{
    // WriteString stores bare characters with no length prefix. ReadString ends a line at LF and
    // drops a CR before it; a last line without an end still counts, and the call after it returns
    // FALSE.
    Bytes bytes = Store([](CArchive& ar) { ar.WriteString("first\r\nsecond\nlast"); });
    Loader in(bytes);
    CString line;
    EXPECT_TRUE(in.ar.ReadString(line));
    EXPECT_STREQ("first", (LPCSTR)line);
    EXPECT_TRUE(in.ar.ReadString(line));
    EXPECT_STREQ("second", (LPCSTR)line);
    EXPECT_TRUE(in.ar.ReadString(line));
    EXPECT_STREQ("last", (LPCSTR)line);
    EXPECT_FALSE(in.ar.ReadString(line));
}

// ---- files ----

namespace {
CString TempPath(LPCSTR name)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    // GetTempPath returns the folder with a trailing backslash, so the name can follow directly.
    return CString(folder) + name;
}
} // namespace

TEST(CFile, WritesReadsSeeksAndRemoves)
{
    CString path = TempPath("afx_file_test.bin");
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write("hello world", 11);
        EXPECT_EQ(11u, file.GetLength());
        EXPECT_STREQ("afx_file_test.bin", (LPCSTR)file.GetFileName());
        EXPECT_STREQ("afx_file_test", (LPCSTR)file.GetFileTitle());
    }
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeRead));
        // Read adds no terminator. The zeroed buffer ends the five characters for the string
        // comparison.
        char buffer[16] = {};
        EXPECT_EQ(6, file.Seek(6, CFile::begin));
        EXPECT_EQ(5u, file.Read(buffer, sizeof buffer));
        EXPECT_STREQ("world", buffer);
        EXPECT_EQ(11u, file.GetPosition());
        file.SeekToBegin();
        EXPECT_EQ(0u, file.GetPosition());
        file.Close();
    }
    // From here the path names no file, which the three failures below need: Open reports through
    // its error object, while the constructor and Remove throw.
    CFile::Remove(path);

    CFileException error;
    CFile missing;
    EXPECT_FALSE(missing.Open(path, CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);

    int cause = -1;
    try {
        CFile thrown(path, CFile::modeRead);
    } catch (CFileException* e) {
        cause = e->m_cause;
        EXPECT_STREQ(path, (LPCSTR)e->m_strFileName);
        e->Delete();
    }
    EXPECT_EQ(CFileException::fileNotFound, cause);

    // Cleared so that the cause from the constructor cannot satisfy the check on Remove.
    cause = -1;
    try {
        CFile::Remove(path);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CFileException::fileNotFound, cause);
}

TEST(CFile, FlagValuesAreTheFrameworks)
{
    // Being 0, modeRead has no bit to test for: a reading mode is the absence of modeWrite.
    EXPECT_EQ(0, CFile::modeRead);
    EXPECT_EQ(1, CFile::modeWrite);
    EXPECT_EQ(0x1000, CFile::modeCreate);
    EXPECT_EQ(0x1001, CFile::modeCreate | CFile::modeWrite);
}

TEST(CMemFile, GrowsSeeksAndHandsOverItsBlock)
{
    // Grows in steps of 16, so the second write, ending at 20, has to enlarge the block and keep
    // the first ten bytes.
    CMemFile file(16);
    file.Write("0123456789", 10);
    file.Write("abcdefghij", 10);
    EXPECT_EQ(20u, file.GetLength());
    EXPECT_EQ(5, file.Seek(-15, CFile::end));
    char buffer[8] = {};
    // Reading from offset 5 = 20 - 15 crosses the seam between the two writes.
    EXPECT_EQ(7u, file.Read(buffer, 7));
    EXPECT_STREQ("56789ab", buffer);
    file.Seek(25, CFile::begin); // past the end: a write fills the gap with zeros
    file.Write("Z", 1);
    EXPECT_EQ(26u, file.GetLength());
    file.Seek(22, CFile::begin);
    // Preset to ones so that the zeros must come from the file. Offsets 22 to 24 lie in the gap
    // before the Z at 25.
    char gap[3] = {1, 1, 1};
    file.Read(gap, 3);
    EXPECT_EQ(0, gap[0]);
    bool threw = false;
    try {
        file.Seek(-1, CFile::begin);
    } catch (CFileException* e) {
        threw = e->m_cause == CFileException::badSeek;
        e->Delete();
    }
    EXPECT_TRUE(threw);
    file.SetLength(4);
    EXPECT_EQ(4u, file.GetLength());
    // The position was 25 after the gap was read; shortening the file pulls it back to the new
    // end.
    EXPECT_EQ(4u, file.GetPosition());
    BYTE* block = file.Detach();
    ASSERT_NE(nullptr, block);
    EXPECT_EQ(0, memcmp(block, "0123", 4));
    // Detach passes ownership of the block to the caller and leaves the file empty. The block
    // comes from the C heap, hence free and not delete.
    free(block);
    EXPECT_EQ(0u, file.GetLength());

    BYTE fixed[4] = {1, 2, 3, 4};
    // The file uses the caller's array in place, so the array must outlive it. Without a grow size
    // it cannot be enlarged, and a write at the end throws.
    CMemFile over(fixed, sizeof fixed); // fixed size: the block is the content
    EXPECT_EQ(4u, over.GetLength());
    threw = false;
    over.SeekToEnd();
    try {
        over.Write("x", 1);
    } catch (CMemoryException* e) {
        threw = true;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}

TEST(CStdioFile, ReadsAndWritesLines)
{
    CString path = TempPath("afx_stdio_test.txt");
    {
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("first line\n");
        file.WriteString("second\n");
    }
    {
        CFile raw(path, CFile::modeRead);
        // 11 + 7 characters with their LFs, plus one CR for each of the two lines, make 20. The
        // plain CFile counts the bytes as stored.
        EXPECT_EQ(20u, raw.GetLength()); // text mode writes CR LF
    }
    {
        CStdioFile file(path, CFile::modeRead | CFile::typeText);
        CString line;
        EXPECT_TRUE(file.ReadString(line));
        EXPECT_STREQ("first line", (LPCSTR)line);
        EXPECT_TRUE(file.ReadString(line));
        EXPECT_STREQ("second", (LPCSTR)line);
        // The file ends right after the second line's end, so no empty third line is reported.
        EXPECT_FALSE(file.ReadString(line));
    }
    CFile::Remove(path);
}
