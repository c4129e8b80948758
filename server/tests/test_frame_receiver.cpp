// Frames cut from the byte stream of one manager connection: split, joined, after
// junk and with bad lengths.
#include <gtest/gtest.h>
#include <vector>
#include "FrameReceiver.h"

namespace {
typedef std::vector<unsigned char> Bytes;

struct Checked {
    bool control;
    Bytes message;
};

class RecordingReceiver : public CFrameReceiver {
public:
    std::vector<Checked> frames;
protected:
    // Runs once a whole frame of `total` bytes lies at the front of the buffer. CheckFrame puts
    // the given slot number, 4, before the payload, which is why the expected messages start with
    // 4. It returns null for a frame it drops; otherwise the array belongs to this method, which
    // copies it and deletes it.
    void OnFrame(int total) override
    {
        bool control = false;
        CByteArray* message = CheckFrame(GetReceiveBuffer().GetData(), total, 4, control);
        if (!message)
            return;
        frames.push_back({control, Bytes(message->GetData(), message->GetData() + message->GetSize())});
        delete message;
    }
};

// Builds a six-byte header and the payload: two magic bytes, the length, then the kind, both low
// byte first. The length counts the payload alone, and its high byte is fixed at 0, so payloads
// must stay below 256 bytes.
Bytes Frame(unsigned kind, Bytes payload)
{
    Bytes f = {0xA3, 0xFF, (unsigned char)payload.size(), 0, (unsigned char)(kind & 0xFF), (unsigned char)(kind >> 8)};
    f.insert(f.end(), payload.begin(), payload.end());
    return f;
}
}  // namespace

TEST(FrameReceiver, SplitFrameArrivesOnceWhenComplete)
{
    RecordingReceiver r;
    Bytes f = Frame(1, {1, 2, 3});
    for (size_t i = 0; i < f.size(); ++i) {
        // Checked before every byte, the last included: with a three-byte payload, eight of the
        // nine bytes must yield nothing.
        EXPECT_TRUE(r.frames.empty());
        r.Feed(&f[i], 1);
    }
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].message, Bytes({4, 1, 2, 3}));
    EXPECT_FALSE(r.frames[0].control);
}

TEST(FrameReceiver, SeveralFramesInOneReadAllArriveInOrder)
{
    RecordingReceiver r;
    Bytes all = Frame(0, {2, 60, 0});
    Bytes second = Frame(1, {9});
    all.insert(all.end(), second.begin(), second.end());
    // One call brings 9 + 7 = 16 bytes, so the receiver must go on cutting after the first frame
    // instead of waiting for another read.
    r.Feed(all.data(), int(all.size()));
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_TRUE(r.frames[0].control);
    EXPECT_EQ(r.frames[0].message, Bytes({4, 2, 60, 0}));
    EXPECT_EQ(r.frames[1].message, Bytes({4, 9}));
}

TEST(FrameReceiver, JunkBeforeAFrameIsSkipped)
{
    RecordingReceiver r;
    // Two stray bytes come first; the header starts at the third and announces two payload bytes,
    // 0xAA and 0xBB.
    Bytes junk = {0x00, 0x11, 0xA3, 0xFF, 0x02, 0x00, 0x01, 0x00, 0xAA, 0xBB};
    r.Feed(junk.data(), int(junk.size()));
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].message, Bytes({4, 0xAA, 0xBB}));
}

TEST(FrameReceiver, BufferWithoutMagicIsEmptiedAndSearchGoesOn)
{
    RecordingReceiver r;
    // The last byte looks like the start of the magic, but the next read begins with a 0xA3 of its
    // own. The half match must not cost the real frame its header.
    Bytes junk = {1, 2, 3, 4, 5, 6, 0xA3};
    r.Feed(junk.data(), int(junk.size()));
    Bytes f = Frame(1, {7});
    r.Feed(f.data(), int(f.size()));
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].message, Bytes({4, 7}));
}

TEST(FrameReceiver, EmptyPayloadIsDroppedAndNextFrameStillArrives)
{
    RecordingReceiver r;
    // Length 0 makes a frame of the header alone. It must leave the buffer without a message, or
    // it would block the frame behind it.
    Bytes all = Frame(1, {});
    Bytes next = Frame(1, {5});
    all.insert(all.end(), next.begin(), next.end());
    r.Feed(all.data(), int(all.size()));
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].message, Bytes({4, 5}));
}

TEST(FrameReceiver, KindLowByteDecidesControlOrData)
{
    // 0x0100 is not zero, but its low byte is, so it counts as control; 2 shows that data is not
    // limited to kind 1.
    struct { unsigned kind; bool control; } cases[] = {{0, true}, {1, false}, {2, false}, {0x0100, true}};
    for (auto& c : cases) {
        RecordingReceiver r;
        Bytes f = Frame(c.kind, {1});
        r.Feed(f.data(), int(f.size()));
        ASSERT_EQ(r.frames.size(), 1u) << c.kind;
        EXPECT_EQ(r.frames[0].control, c.control) << c.kind;
    }
}

// A header whose length no frame has (up to 65,535) is not collected: the frames
// after it arrive at once.
TEST(FrameReceiver, ALengthNoFrameHasIsNoHeader)
{
    // 251 is one past the longest payload and 65535 is the most the two length bytes can hold. If
    // such a length were believed, the seven bytes of the next frame would be swallowed as payload
    // while the receiver waited for more.
    for (unsigned length : {251u, 4096u, 65535u}) {
        RecordingReceiver r;
        Bytes all = {0xA3, 0xFF, (unsigned char)(length & 0xFF), (unsigned char)(length >> 8), 1, 0};
        Bytes next = Frame(1, {5});
        all.insert(all.end(), next.begin(), next.end());
        r.Feed(all.data(), int(all.size()));
        ASSERT_EQ(r.frames.size(), 1u) << length;
        EXPECT_EQ(r.frames[0].message, Bytes({4, 5})) << length;
    }
    RecordingReceiver longest;
    // The other side of the limit: 250 payload bytes, 256 with the header, must still be accepted.
    Bytes f = Frame(1, Bytes(250, 7));
    f[2] = 250;
    longest.Feed(f.data(), int(f.size()));
    EXPECT_EQ(longest.frames.size(), 1u) << "the longest data frame";
}
