// The system parameters and the data types read over the link against a scripted
// server: the records they fill, the type tables of the cell codec, and answers
// that are too short or too long refused at once.
#include "LinkFixture.h"
#include "LinkMessages.h"
#include "PbxDataTypeSet.h"
#include "PbxParams.h"

namespace {

// A DC_PARAMS record of the given format and version text; the board list 04 01.
Bytes ParamsRecord(int format, const char* version, const char* tail = "") {
    Bytes d(126, 0);
    d[0] = (unsigned char)format;
    const char* type = "K470 Twenty Chars!!!";  // exactly 20 characters: no 0 inside the field
    for (int i = 0; i < 20; ++i)
        d[1 + i] = (unsigned char)type[i];
    for (int i = 0; version[i] != 0; ++i)
        d[31 + i] = (unsigned char)version[i];
    d[66] = 0x37;  // country 55
    d[68] = 0x04;
    d[69] = 0x01;
    d[70] = 0xFF;
    d[118] = 12;   // present extensions
    d[121] = 1;    // present lines 256
    d[122] = 24;
    d[124] = 8;
    for (const char* p = tail; *p; ++p)
        d.push_back((unsigned char)*p);
    if (format >= 3)
        d.push_back(0);
    return d;
}

std::unique_ptr<CPbxParams> TakeParams(const Notice& notice) {
    return std::unique_ptr<CPbxParams>(reinterpret_cast<CPbxParams*>(notice.wParam));
}

std::unique_ptr<CPbxDataTypeSet> TakeTypes(const Notice& notice) {
    return std::unique_ptr<CPbxDataTypeSet>(reinterpret_cast<CPbxDataTypeSet*>(notice.wParam));
}

TEST_F(LinkTest, ParametersOfANewerSystemAreCompletedByTheExtendedMessage) {
    LoginAccepted();
    Post(WM_LINK_READ_PARAMS);
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(5, {})));
    peer->SendData(6, ParamsRecord(3, "21", "QS73T5.02.000"));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(34, {})));
    Bytes extended = {1, 4, 1};
    extended.resize(1 + 34, 'x');
    peer->SendData(35, extended);
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_SYSTEM_PARAMS, &notice));
    auto params = TakeParams(notice);
    EXPECT_EQ(3, params->m_format);
    EXPECT_STREQ("K470 Twenty Chars!!!", params->GetPbxType());
    EXPECT_STREQ("21", params->GetPbxVersion());
    EXPECT_STREQ("QS73T5.02.000", params->GetFirmwareVersion());
    EXPECT_EQ(55, params->m_country);
    EXPECT_EQ(12, params->m_presentExtensions);
    EXPECT_EQ(256, params->m_presentLines);
    ASSERT_EQ(4, params->m_boardBytes.GetSize());
    EXPECT_EQ((Bytes{0, 4, 1, 1}), Bytes(params->m_boardBytes.GetData(), params->m_boardBytes.GetData() + 4));
    ASSERT_EQ(1, params->m_extended.GetSize());
    EXPECT_EQ(4, params->m_extended[0].position);
    EXPECT_EQ(1, params->m_extended[0].moduleKind);
    EXPECT_EQ('x', params->m_extended[0].text[31]);
}

TEST_F(LinkTest, ParametersOfAnOlderSystemComeInOneMessage) {
    LoginAccepted();
    Post(WM_LINK_READ_PARAMS);
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(5, {})));
    Bytes record = ParamsRecord(2, "20");
    record.insert(record.end(), {7, 8, 0xFF, 9});
    peer->SendData(6, record);
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_SYSTEM_PARAMS, &notice));
    auto params = TakeParams(notice);
    EXPECT_EQ(2, params->m_secondBytes.GetSize());  // up to the first 0xFF
    EXPECT_TRUE(params->GetFirmwareVersion().IsEmpty());
    EXPECT_TRUE(peer->ExpectSilence(200));
}

// Each answer is refused at once: the cache hears of a failed exchange (not of a
// silent system), and the channel is closed.
struct Malformed {
    const char* name;
    int request;      // WM_LINK_READ_PARAMS or WM_LINK_READ_TYPES
    int code;
    Bytes data;
    bool overlong;    // the length field says more than a message can hold
};

class LinkMalformedAnswerTest : public LinkTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(LinkMalformedAnswerTest, IsRefusedAndTheExchangeFails) {
    const Malformed& m = GetParam();
    LoginAccepted();
    Post(m.request, m.request == WM_LINK_READ_TYPES ? MakeLinkHeapByte(0xFF) : 0);
    Bytes request;
    ASSERT_TRUE(peer->ReadFrame(request));
    if (m.overlong) {
        Bytes data(300, 0);
        peer->SendRaw(CScriptedPeer::Frame(1, CScriptedPeer::DataPayload(m.code, data)));
    } else {
        peer->SendData(m.code, m.data);
    }
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_TIMEOUT, &notice, 3000));
    EXPECT_EQ((WPARAM)LINK_TIMEOUT_ANSWER_REFUSED, notice.wParam);
    EXPECT_EQ((LPARAM)m.code, notice.lParam);
    EXPECT_TRUE(peer->ExpectFrame(CloseChannel()));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LinkMalformedAnswerTest,
    ::testing::Values(Malformed{"ShortParameters", WM_LINK_READ_PARAMS, 6, Bytes(60, 0), false},
                      Malformed{"OverlongParameters", WM_LINK_READ_PARAMS, 6, {}, true},
                      // A restricted type announcing three excluded values but carrying one.
                      Malformed{"RestrictedMissingExcluded", WM_LINK_READ_TYPES, 4, {150, 9, 0, 5, 241, 0, 3, 7, 0}, false},
                      // A hybrid type announcing four members but carrying two.
                      Malformed{"HybridMissingMembers", WM_LINK_READ_TYPES, 4, {128, 7, 4, 0, 1, 2, 0}, false},
                      Malformed{"BasicWithoutItsFields", WM_LINK_READ_TYPES, 4, {5, 4, 2, 0}, false},
                      Malformed{"EmptyDescriptor", WM_LINK_READ_TYPES, 4, {}, false}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

TEST_F(LinkTest, DataTypesArriveInBatchesAndFillTheCodecTables) {
    LoginAccepted();
    Post(WM_LINK_READ_TYPES, MakeLinkHeapByte(0xFF));
    ASSERT_TRUE(peer->ExpectFrame(DataFrame(3, {0xFF})));
    // Basic type 10 of 10 values and type 11 of 12 values (one-byte values, no
    // texts), then the hybrid 128 of both: one batch of three.
    peer->SendData(4, {10, 7, 10, 0, 241, 0, 2});
    peer->SendData(4, {11, 7, 12, 0, 241, 0, 2});
    peer->SendData(4, {128, 7, 2, 1, 10, 11, 1});
    Notice notice;
    ASSERT_TRUE(ExpectNotice(WM_LINK_DATA_TYPE, &notice));
    auto batch = TakeTypes(notice);
    EXPECT_EQ(2, batch->GetBasicCount());
    EXPECT_EQ(1, batch->GetHybridCount());
    // A restricted type on 242 with two excluded values, the last descriptor of all.
    peer->SendData(4, {150, 10, 1, 4, 242, 0, 2, 3, 5, 0});
    ASSERT_TRUE(ExpectNotice(WM_LINK_DATA_TYPE, &notice));
    batch = TakeTypes(notice);
    EXPECT_EQ(1, batch->GetRestrictCount());
    ASSERT_TRUE(ExpectNotice(WM_LINK_DATA_TYPES_END));

    // The tables are filled on the link thread; the notices above came after.
    CLinkValueCodec& codec = link->GetCodec();
    EXPECT_EQ(22, codec.GetValueCount(128));
    EXPECT_EQ(241, codec.GetStorageType(128));
    EXPECT_EQ(4, codec.GetValueCount(150));
    EXPECT_EQ(1, codec.GetOption(150));
    EXPECT_EQ(242, codec.GetStorageType(150));
}

}  // namespace
