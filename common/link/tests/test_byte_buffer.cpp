// The byte buffer in which received frame bytes wait until a frame is whole.
#include "ByteBuffer.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<unsigned char> Contents(const CByteBuffer& b) {
    return std::vector<unsigned char>(b.GetData(), b.GetData() + b.GetSize());
}

TEST(ByteBuffer, NewAndClearedBufferIsEmptyAndFilledWithFF) {
    CByteBuffer b(8);
    EXPECT_EQ(0, b.GetSize());
    EXPECT_EQ(8, b.GetCapacity());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0xFF, b.GetData()[i]);
    const unsigned char bytes[] = {1, 2, 3};
    b.Append(bytes, 3);
    b.Clear();
    EXPECT_EQ(0, b.GetSize());
    EXPECT_EQ(8, b.GetCapacity());
    EXPECT_EQ(0xFF, b.GetData()[0]);
}

TEST(ByteBuffer, AppendGrowsToExactlyWhatIsNeeded) {
    CByteBuffer b(2);
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    b.Append(bytes, 2);
    EXPECT_EQ(2, b.GetCapacity());
    b.Append(bytes + 2, 3);
    EXPECT_EQ(5, b.GetCapacity());
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 4, 5}), Contents(b));
}

TEST(ByteBuffer, AssignFromInsideDropsAPrefix) {
    CByteBuffer b(16);
    const unsigned char bytes[] = {9, 9, 9, 1, 2, 3, 4, 5, 6};
    b.Append(bytes, 9);
    b.Assign(b.GetData() + 3, 6);
    EXPECT_EQ((std::vector<unsigned char>{1, 2, 3, 4, 5, 6}), Contents(b));
    b.DropFront(4);
    EXPECT_EQ((std::vector<unsigned char>{5, 6}), Contents(b));
    b.DropFront(2);
    EXPECT_EQ(0, b.GetSize());
}

TEST(ByteBuffer, FindAndFindSequence) {
    CByteBuffer b(16);
    const unsigned char bytes[] = {0x00, 0xA3, 0x11, 0xA3, 0xFF, 0x02};
    b.Append(bytes, 6);
    const unsigned char magic[] = {0xA3, 0xFF};
    struct Case { int start; int n; int expected; } cases[] = {
        {0, 2, 3},   // the first A3 is followed by 11: search goes on
        {4, 2, -1},  // from behind the pair
        {0, 0, -1},  // empty pattern
        {0, 7, -1},  // pattern longer than the contents
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, b.FindSequence(magic, c.n, c.start)) << c.start << "/" << c.n;
    EXPECT_EQ(1, b.Find(0xA3));
    EXPECT_EQ(-1, b.Find(0xA3, 6));
    EXPECT_EQ(-1, b.Find(0xA3, 60));
    // A trailing A3 whose partner has not arrived is no match.
    CByteBuffer tail(4);
    const unsigned char t[] = {1, 2, 0xA3};
    tail.Append(t, 3);
    EXPECT_EQ(-1, tail.FindPattern(magic, 2, 0));
}

}  // namespace
