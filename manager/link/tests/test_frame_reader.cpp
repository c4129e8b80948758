// The manager's frame reader: whole frames go to the sink once, in order, however
// the bytes arrive; bytes that cannot start a frame are dropped.
#include "ScriptedPeer.h"
#include "KovSocket.h"
#include <gtest/gtest.h>

namespace {

// Kind holds the number from the frame header, 1 for data and 0 for control, so a record compares
// directly with the arguments given to CScriptedPeer::Frame.
struct Delivered {
    int kind;
    Bytes payload;
    bool operator==(const Delivered& o) const { return kind == o.kind && payload == o.payload; }
};

class CRecordingSink : public COMM_EVENT {
public:
    std::vector<Delivered> frames;
    int closes = 0;
    // The bytes are copied during the callback, so a record stays valid whatever the reader later
    // does with its buffer.
    void OnDataFrame(const BYTE* p, int n) override { frames.push_back({1, Bytes(p, p + n)}); }
    void OnControlFrame(const BYTE* p, int n) override { frames.push_back({0, Bytes(p, p + n)}); }
    void OnConnectionClosed(int) override { ++closes; }
};

class FrameReader : public ::testing::Test {
protected:
    // Must stay declared before the socket: members are built in order and destroyed in reverse,
    // so the sink outlives the socket holding its address.
    CRecordingSink sink;
    CKovSocket socket{&sink};
    void Feed(const Bytes& b) { socket.Feed(b.data(), (int)b.size()); }
};

TEST_F(FrameReader, ThreeFramesInOneArrivalAreDeliveredInOrder) {
    Bytes all;
    for (int i = 0; i < 3; ++i) {
        Bytes f = CScriptedPeer::Frame(i == 1 ? 0 : 1, {BYTE(i), 0x55});
        all.insert(all.end(), f.begin(), f.end());
    }
    Feed(all);
    ASSERT_EQ(3u, sink.frames.size());
    // The extra parentheses keep the macro from splitting the braced initialiser at its commas.
    EXPECT_EQ((Delivered{1, {0, 0x55}}), sink.frames[0]);
    EXPECT_EQ((Delivered{0, {1, 0x55}}), sink.frames[1]);
    EXPECT_EQ((Delivered{1, {2, 0x55}}), sink.frames[2]);
    EXPECT_EQ(0, socket.GetBuffer().GetSize());
}

TEST_F(FrameReader, AFrameInPiecesIsDeliveredWhenItsLastByteArrives) {
    Bytes f = CScriptedPeer::Frame(1, {1, 2, 3, 4});
    for (size_t i = 0; i < f.size(); ++i) {
        // Checked before every byte, the last included, so delivery even one byte early fails and
        // i tells how many bytes had been fed.
        EXPECT_TRUE(sink.frames.empty()) << i;
        Feed(Bytes(1, f[i]));
    }
    ASSERT_EQ(1u, sink.frames.size());
    EXPECT_EQ((Bytes{1, 2, 3, 4}), sink.frames[0].payload);
}

TEST_F(FrameReader, JunkBeforeAFrameIsDroppedAndTheFrameComesWithTheNextBytes) {
    Bytes f = CScriptedPeer::Frame(1, {0xAA, 0xBB});
    Bytes arrival = {0x00, 0x11};
    arrival.insert(arrival.end(), f.begin(), f.end());
    Feed(arrival);
    EXPECT_TRUE(sink.frames.empty());  // the reader only resynchronised
    EXPECT_EQ((int)f.size(), socket.GetBuffer().GetSize());
    // Adds no bytes but makes the reader parse again what it kept, which shows the whole frame was
    // already buffered.
    Feed({});
    ASSERT_EQ(1u, sink.frames.size());
    EXPECT_EQ((Bytes{0xAA, 0xBB}), sink.frames[0].payload);
}

TEST_F(FrameReader, BytesWithoutTheMagicAreEmptiedTrailingA3Included) {
    // The closing 0xA3 could be the first half of the A3 FF magic, yet it is not held back for the
    // next arrival.
    Feed({1, 2, 3, 4, 5, 6, 7, 8, 9, 0xA3});
    EXPECT_EQ(0, socket.GetBuffer().GetSize());
    EXPECT_TRUE(sink.frames.empty());
}

TEST_F(FrameReader, AFrameOfAnUnknownKindGoesToNobodyAndTheNextIsRead) {
    Bytes all = CScriptedPeer::Frame(2, {9});
    Bytes next = CScriptedPeer::Frame(0, {0x02, 0x3D, 0x00});
    all.insert(all.end(), next.begin(), next.end());
    // One call suffices: unlike leading junk, a skipped frame of kind 2 does not stop the parsing
    // of what follows.
    Feed(all);
    ASSERT_EQ(1u, sink.frames.size());
    EXPECT_EQ((Delivered{0, {0x02, 0x3D, 0x00}}), sink.frames[0]);
}

TEST_F(FrameReader, ALongDeclaredLengthWaitsUntilAllBytesAreThere) {
    Bytes payload(600, 0x42);
    // The length is little-endian: 600 is 0x0258, sent as 0x58, 0x02, so a reader using only the
    // low byte would expect 88 bytes.
    Bytes f = {0xA3, 0xFF, BYTE(600 & 0xFF), BYTE(600 >> 8), 1, 0};
    f.insert(f.end(), payload.begin(), payload.end());
    // The cut falls inside the payload: 6 header bytes and 294 of the 600 come first, the other
    // 306 later.
    Feed(Bytes(f.begin(), f.begin() + 300));
    EXPECT_TRUE(sink.frames.empty());
    Feed(Bytes(f.begin() + 300, f.end()));
    ASSERT_EQ(1u, sink.frames.size());
    EXPECT_EQ(payload, sink.frames[0].payload);
}

}  // namespace
