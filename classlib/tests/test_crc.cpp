// The check of the CRC is its own: register from 0, no reflection, no final XOR.
#include <gtest/gtest.h>
#include "tolbak/CRC.h"

namespace {

const unsigned long polynomial = 0x04C11DB7;

TEST(CRCFast, TableEntries)
{
    CCRCFast crc(polynomial);
    const CCRCFast::Table& table = CCRCFast::GetTable();
    EXPECT_EQ(0u, table.entries[0]);
    // A lone low bit is shifted out only at the eighth step, which leaves exactly the polynomial.
    EXPECT_EQ(0x04C11DB7u, table.entries[1]);
    EXPECT_EQ(0x690CE0EEu, table.entries[128]);
    EXPECT_EQ(0xB1F740B4u, table.entries[255]);
    EXPECT_EQ(polynomial, table.polynomial);
}

TEST(CRCFast, KnownChecks)
{
    CCRCFast crc(polynomial);
    crc.PutByte(0x80);
    // From a zero register, one byte gives its own table entry, here number 128. Done also resets
    // the register, so "abc" starts from zero again.
    EXPECT_EQ(0x690CE0EEu, crc.Done());
    crc.PutBytes((const unsigned char*)"abc", 3);
    EXPECT_EQ(0x2C17398Cu, crc.Done());
}

TEST(CRCFast, DoneResetsTheRegister)
{
    CCRCFast crc(polynomial);
    EXPECT_EQ(0u, crc.Done());
    crc.PutByte(0x80);
    EXPECT_EQ(0x690CE0EEu, crc.Done());
    EXPECT_EQ(0u, crc.Done());
}

TEST(CRCFast, ByteAndBytesAgree)
{
    CCRCFast a(polynomial), b(polynomial);
    const unsigned char byte = 0x5A;
    a.PutByte(byte);
    b.PutBytes(&byte, 1);
    EXPECT_EQ(a.Done(), b.Done());
    a.PutByte(0x1FF);   // only the low 8 bits count
    b.PutByte(0xFF);
    EXPECT_EQ(a.Done(), b.Done());
}

// Bytes read from a storage must give the same check as the same bytes passed directly.
TEST(CRCFast, StorageInput)
{
    CMemoryStorage storage(NULL, "abc", 3);
    CCRCFast crc(polynomial);
    crc.PutBytes(&storage);
    EXPECT_EQ(0x2C17398Cu, crc.Done());
}

// The table is shared by all objects and rebuilt when the polynomial changes. Counts are compared
// with a starting value because earlier tests may have built tables already.
TEST(CRCFast, TableIsBuiltOncePerPolynomial)
{
    CCRCFast first(polynomial);
    const int builds = CCRCFast::GetTableBuildCount();
    CCRCFast second(polynomial);
    EXPECT_EQ(builds, CCRCFast::GetTableBuildCount());
    CCRCFast other(0x1EDC6F41);
    EXPECT_EQ(builds + 1, CCRCFast::GetTableBuildCount());
    EXPECT_EQ(0x1EDC6F41u, CCRCFast::GetTable().entries[1]);
}

// Copied in the middle of a calculation, so Done on the copy must include the byte given to the
// original.
TEST(CRC, CopyKeepsPolynomialAndRegister)
{
    CCRCFast crc(polynomial);
    crc.PutByte(0x80);
    CCRCFast copy(crc);
    EXPECT_EQ(polynomial, copy.GetPolynomial());
    EXPECT_EQ(0x690CE0EEu, copy.Done());
}

} // namespace
