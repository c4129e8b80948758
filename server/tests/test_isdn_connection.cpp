// The CAPI connection object against scripted CAPI entry points: which calls it
// takes, that every message stays within its buffer, and how it treats a driver
// queue that is full or overflowed.
#include <gtest/gtest.h>
#include "CapiConnection.h"
#include "ScriptedCapiDriver.h"
#include <deque>
#include <string>
#include <vector>

using namespace capi;

namespace {
using Message = std::vector<uint8_t>;

// Lets fill append the parameters behind a header that is the same for every message but for the
// command. Finish has to come before Length is read, and the cut to that length matters: the
// connection is handed a message without the unused rest of the 256 octets. A fill that writes too
// much shows as a failed expectation here.
template <class Fill> Message Build(uint16_t command, Fill fill)
{
    Message m(256);
    MessageWriter w(m.data(), m.size());
    w.Header(7, command, 0x55);
    fill(w);
    EXPECT_TRUE(w.Finish());
    m.resize(w.Length());
    return m;
}

// The octets before each number are its lead: one for the called number, two for the calling one.
// The six empty structs stand for the optional parameters at the end of a CONNECT_IND, which still
// take their place in the message.
Message ConnectIndication(uint32_t plci, const char* called)
{
    return Build(CONNECT_IND, [&](MessageWriter& w) {
        const uint8_t calledLead[] = {0x80}, callingLead[] = {0x00, 0x80};
        w.Dword(plci);
        w.Word(CipUnrestrictedDigital);
        w.Number(calledLead, 1, called);
        w.Number(callingLead, 2, "999");
        for (int i = 0; i < 6; ++i)
            w.EmptyStruct();
    });
}

// The events the connection posted to this thread, oldest first.
std::vector<UINT> TakeEvents()
{
    std::vector<UINT> events;
    MSG msg;
    // The filter covers the range between the two constants, both included, so an event numbered
    // outside it would go unnoticed by these tests. Events are removed as they are read, and each
    // call therefore returns only what was posted since the last one.
    while (PeekMessage(&msg, NULL, WM_CAPI_CALL_INDICATED, WM_CAPI_DATA_CONFIRMED, PM_REMOVE))
        events.push_back(msg.message);
    return events;
}

class IsdnConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_script = CapiScript();
        // The tests share one thread and so one message queue; events left by an earlier test
        // would otherwise be counted in this one.
        TakeEvents();
        connection.reset(new CCapiConnection(&driver));
        connection->SetReportThread(GetCurrentThreadId());
        MSG msg;
        PeekMessage(&msg, NULL, 0, 0, PM_NOREMOVE);
    }
    // Feeds one message and returns the reject word of the CONNECT_RESP it caused.
    int RejectOf(const Message& indication)
    {
        // Only messages put from here on are searched, so the answer to an earlier call is not
        // taken for this one.
        size_t before = g_script.put.size();
        g_script.toGet.push_back(indication);
        EXPECT_TRUE(connection->Poll());
        for (size_t i = before; i < g_script.put.size(); ++i) {
            MessageReader r(g_script.put[i].data(), g_script.put[i].size());
            if (r.Command() == CONNECT_RESP) {
                // The PLCI comes first in the response and has to be read past to reach the reject
                // word.
                r.Dword();
                return r.Word();
            }
        }
        // No CONNECT_RESP was put; -1 cannot be mistaken for a reject word, which is never
        // negative.
        return -1;
    }

    // Declared before the connection, which is built on its address: members are destroyed in
    // reverse order, so the driver outlives the connection.
    CCapiDriver driver = ScriptedDriver();
    std::unique_ptr<CCapiConnection> connection;
};
}  // namespace

// Reject 0 takes the call and 1 ignores it. The numbers must be equal as a whole: with own number
// 123, a call to 1234 is refused although it begins with 123.
TEST_F(IsdnConnection, TakesOnlyCallsToItsOwnNumber)
{
    struct {
        const char* own;
        const char* called;
        int reject;
    } cases[] = {
        {"123", "123", 0},
        {"123", "124", 1},
        {"123", "1234", 1},
        {"", "123", 1},  // no own number: nobody may reach the log-in
        {"", "", 1},
    };
    for (auto& c : cases) {
        // Each case needs a fresh connection. The call taken in the first case would still be
        // active in the next ones, and they would be refused for that reason instead of for their
        // number.
        SetUp();
        ASSERT_TRUE(connection->SetOwnNumber(c.own));
        ASSERT_TRUE(connection->Register());
        EXPECT_EQ(RejectOf(ConnectIndication(0x101, c.called)), c.reject) << c.own << " called " << c.called;
        EXPECT_EQ(connection->IsCallActive(), c.reject == 0);
    }
}

TEST_F(IsdnConnection, SecondCallWhileOneIsActiveIsIgnored)
{
    connection->SetOwnNumber("123");
    ASSERT_TRUE(connection->Register());
    EXPECT_EQ(RejectOf(ConnectIndication(0x101, "123")), 0);
    // The second call is to the right number too, so only the active call can be the reason for
    // the refusal. The PLCI must remain that of the first call, or later messages would be matched
    // to the wrong one.
    EXPECT_EQ(RejectOf(ConnectIndication(0x201, "123")), 1);
    EXPECT_EQ(connection->GetPlci(), 0x101u);
}

// Two limits are at work: SetOwnNumber refuses 300 digits outright, while 299 are stored but are
// too long for a message, which OwnNumberFits and Dial then report.
TEST_F(IsdnConnection, NumbersThatDoNotFitAMessageAreRefused)
{
    std::string digits299(299, '5'), digits300(300, '5'), digits100(100, '5');
    EXPECT_FALSE(connection->SetOwnNumber(digits300.c_str()));
    EXPECT_TRUE(connection->SetOwnNumber(digits299.c_str()));
    EXPECT_FALSE(connection->OwnNumberFits());
    ASSERT_TRUE(connection->Register());
    size_t before = g_script.put.size();
    EXPECT_FALSE(connection->Dial(NULL, "4711"));
    EXPECT_EQ(g_script.put.size(), before) << "nothing may be put for a message that does not fit";

    // The number to dial counts too: 24 digits each fit, 100 to dial do not with 24 own.
    ASSERT_TRUE(connection->SetOwnNumber("123456789012345678901234"));
    EXPECT_TRUE(connection->OwnNumberFits("123456789012345678901234"));
    EXPECT_FALSE(connection->OwnNumberFits(digits100.c_str()));
    EXPECT_FALSE(connection->Dial(NULL, digits100.c_str()));

    // A dial that fits carries both numbers as the CONNECT_REQ defines them.
    ASSERT_TRUE(connection->SetOwnNumber("123"));
    ASSERT_TRUE(connection->Dial(NULL, "4711"));
    MessageReader r(g_script.put.back().data(), g_script.put.back().size());
    EXPECT_EQ(r.Command(), CONNECT_REQ);
    EXPECT_EQ(r.Dword(), 1u);
    EXPECT_EQ(r.Word(), CipUnrestrictedDigital);
    const uint8_t* data;
    size_t n;
    ASSERT_TRUE(r.Struct(data, n));
    // The literal is split because a hex escape takes in every hex digit that follows: written in
    // one piece, the 4711 would become part of the escape.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), n), std::string("\x80" "4711"));
    ASSERT_TRUE(r.Struct(data, n));
    // The length is given because the text begins with a zero octet, at which a plain C string
    // would end: two lead octets and three digits make 5.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), n), std::string("\x00\x80" "123", 5));
}

TEST_F(IsdnConnection, FullQueueIsRetriedBoundedThenGivenUp)
{
    connection->SetOwnNumber("123");
    ASSERT_TRUE(connection->Register());

    // Two refusals and then success make three attempts, and a queue that clears in time must not
    // be reported as an event.
    g_script.putResults = {InfoQueueFull, InfoQueueFull};
    size_t before = g_script.put.size();
    EXPECT_TRUE(connection->Dial(NULL, "4711"));
    EXPECT_EQ(g_script.put.size() - before, 3u);
    EXPECT_TRUE(TakeEvents().empty());

    // Far more refusals than the connection may retry, so that its own limit ends the attempts and
    // not the end of the script: one first attempt plus QueueFullRetries.
    for (int i = 0; i < 1000; ++i)
        g_script.putResults.push_back(InfoQueueFull);
    before = g_script.put.size();
    EXPECT_FALSE(connection->ListenStart());
    EXPECT_EQ(g_script.put.size() - before, size_t(CCapiConnection::QueueFullRetries + 1));
    EXPECT_EQ(TakeEvents(), std::vector<UINT>{WM_CAPI_GIVEN_UP});

    // The assignment also drops the refusals left over from above. Only one overflow is scripted,
    // so a retry would succeed; that ListenStart fails shows that an overflow, unlike a full
    // queue, is given up at once.
    g_script.putResults = {InfoQueueOverflow};
    ASSERT_TRUE(connection->Register());
    EXPECT_FALSE(connection->ListenStart());
    EXPECT_EQ(TakeEvents(), std::vector<UINT>{WM_CAPI_GIVEN_UP});
}

TEST_F(IsdnConnection, ConfirmationsAndClearings)
{
    connection->SetOwnNumber("123");
    ASSERT_TRUE(connection->Register());
    ASSERT_EQ(RejectOf(ConnectIndication(0x101, "123")), 0);
    // The low word of the connection identifier 0x10101 is the PLCI 0x101 of the call taken above,
    // which ties the B channel connection to that call.
    g_script.toGet.push_back(Build(CONNECT_B3_IND, [](MessageWriter& w) {
        w.Dword(0x10101);
        w.EmptyStruct();
    }));
    g_script.toGet.push_back(Build(CONNECT_B3_ACTIVE_IND, [](MessageWriter& w) {
        w.Dword(0x10101);
        w.EmptyStruct();
    }));
    while (connection->Poll()) {}
    // The first event dates from the poll inside RejectOf, which leaves events in the queue.
    EXPECT_EQ(TakeEvents(), (std::vector<UINT>{WM_CAPI_CALL_INDICATED, WM_CAPI_UP_INCOMING}));

    // A confirmation with info 2 still frees the block and confirms the frame.
    const BYTE frame[6] = {6, 0, 1, 0, 0, 0};
    ASSERT_TRUE(connection->SendData(frame, sizeof frame));
    MessageReader sent(g_script.put.back().data(), g_script.put.back().size());
    EXPECT_EQ(sent.Command(), DATA_B3_REQ);
    // The zero is the data handle, that of the first frame sent, and the 2 is the info word.
    g_script.toGet.push_back(Build(DATA_B3_CONF, [](MessageWriter& w) {
        w.Dword(0x10101);
        w.Word(0);
        w.Word(2);
    }));
    EXPECT_TRUE(connection->Poll());
    EXPECT_EQ(TakeEvents(), std::vector<UINT>{WM_CAPI_DATA_CONFIRMED});
    // All blocks can be taken only if the confirmation above freed the first one; otherwise the
    // last of these sends would already fail.
    for (int i = 0; i < CCapiConnection::DataBlocks; ++i)
        ASSERT_TRUE(connection->SendData(frame, sizeof frame)) << "block " << i;
    EXPECT_FALSE(connection->SendData(frame, sizeof frame)) << "all data handles are in use";

    // A clearing of another PLCI is answered but leaves the call up.
    auto disconnect = [](uint32_t plci) {
        return Build(DISCONNECT_IND, [plci](MessageWriter& w) {
            w.Dword(plci);
            w.Word(0x3490);
        });
    };
    g_script.toGet.push_back(disconnect(0x201));
    EXPECT_TRUE(connection->Poll());
    EXPECT_EQ(MessageReader(g_script.put.back().data(), g_script.put.back().size()).Command(), DISCONNECT_RESP);
    EXPECT_TRUE(TakeEvents().empty());
    g_script.toGet.push_back(disconnect(0x101));
    EXPECT_TRUE(connection->Poll());
    EXPECT_EQ(TakeEvents(), std::vector<UINT>{WM_CAPI_CLEARED});
    EXPECT_FALSE(connection->IsCallActive());
}

// ListenStart succeeds as soon as the request is put. The refusal arrives later, in the
// confirmation's info word, so it can be reported only as an event from the poll.
TEST_F(IsdnConnection, RefusedListenEndsListening)
{
    connection->SetOwnNumber("123");
    ASSERT_TRUE(connection->Register());
    ASSERT_TRUE(connection->ListenStart());
    g_script.toGet.push_back(Build(LISTEN_CONF, [](MessageWriter& w) {
        w.Dword(1);
        w.Word(InfoIllegalIdentifier);
    }));
    EXPECT_TRUE(connection->Poll());
    EXPECT_EQ(TakeEvents(), std::vector<UINT>{WM_CAPI_LISTEN_ENDED});
}

// The same object registers once the controller has two channels, so a failed registration must
// leave it able to try again.
TEST_F(IsdnConnection, RegistrationNeedsAControllerWithTwoBChannels)
{
    g_script.bChannels = 1;
    EXPECT_FALSE(connection->Register());
    g_script.bChannels = 2;
    EXPECT_TRUE(connection->Register());
    EXPECT_EQ(connection->GetController(), 1u);
}
