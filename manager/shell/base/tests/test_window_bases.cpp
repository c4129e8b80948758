/*
 * Tests the three window bases against real surroundings: the application's profile, the test
 * program's string table and a running timer. The language tests set no database, so their texts
 * come from the string table alone. The animation test pumps messages itself, since no main loop
 * runs here, and records the frames in a CFrameRecorder that must outlive the animation.
 */
#include "Animation.h"
#include "DBInterface.h"
#include "FrameWndLangInterface.h"
#include "test_window_bases.rh"
#include <gtest/gtest.h>
#include <vector>

TEST(DBInterface, StoredZeroAndMinusOneArePresentAndMissingKeysKeepTheDefault)
{
    CDBInterface settings;
    settings.SetSection("DBInterfaceTest");
    struct Case { const char* key; bool store; int stored; bool present; int expected; };
    // 0 and -1 are the two defaults ReadProfileInt probes with, so these are the stored values it
    // could most easily mistake for a missing key.
    const Case cases[] = {
        {"Zero", true, 0, true, 0},
        {"MinusOne", true, -1, true, -1},
        {"Seven", true, 7, true, 7},
        {"Missing", false, 0, false, 55},
    };
    for (const Case& c : cases) {
        if (c.store) {
            ASSERT_TRUE(settings.WriteInt(c.key, c.stored));
        }
        // 55 is none of the stored values, so finding it afterwards proves that the read left the
        // variable alone.
        int value = 55;
        EXPECT_EQ(c.present, settings.ReadInt(c.key, value)) << c.key;
        EXPECT_EQ(c.expected, value) << c.key;
    }
}

TEST(DBInterface, AnEmptySectionReadsAndWritesNothing)
{
    CDBInterface settings;
    // SetSection was not called, so the section is still empty.
    EXPECT_FALSE(settings.WriteInt("Key", 3));
    int value = 9;
    EXPECT_FALSE(settings.ReadInt("Key", value));
    EXPECT_EQ(9, value);
}

TEST(DBInterface, GlobalValuesLiveInTheSectionGlobal)
{
    ASSERT_TRUE(CDBInterface::WriteGlobalInt("GlobalTestKey", 12));
    CDBInterface settings;
    // Reading through an object set to the same section name shows that the static write is
    // reachable by the instance path too.
    settings.SetSection("Global");
    int value = 0;
    EXPECT_TRUE(settings.ReadInt("GlobalTestKey", value));
    EXPECT_EQ(12, value);
    value = 4;
    EXPECT_FALSE(CDBInterface::ReadGlobalInt("NoSuchGlobalKey", value));
    EXPECT_EQ(4, value);
}

TEST(FrameWndLangInterface, ThePromptIsTheTextBeforeTheLineBreakAndTheTipTheNextPart)
{
    CFrameWndLangInterface texts;
    CString prompt;
    texts.GetMessageString(TEST_COMMAND_PROMPT, prompt);
    EXPECT_STREQ("Opens the configuration", prompt);
    // prompt still holds the previous text here, so the empty result shows that an unknown id
    // clears it.
    texts.GetMessageString(TEST_ID_WITHOUT_TEXT, prompt);
    EXPECT_STREQ("", prompt);

    struct Case { UINT id; BOOL known; const char* tip; };
    const Case cases[] = {
        {TEST_COMMAND_PROMPT, TRUE, "Open"},
        {TEST_PROMPT_ONLY, TRUE, ""},
        {TEST_ID_WITHOUT_TEXT, FALSE, "untouched"},
    };
    for (const Case& c : cases) {
        TOOLTIPTEXTA notice = {};
        notice.hdr.code = TTN_NEEDTEXTA;
        notice.hdr.idFrom = c.id;
        // The preset text tells an answered but empty tip from a notice that was not answered at
        // all.
        lstrcpyA(notice.szText, "untouched");
        LRESULT result = 5;
        EXPECT_EQ(c.known, texts.OnToolTipText(0, &notice.hdr, &result)) << c.id;
        EXPECT_STREQ(c.tip, notice.szText) << c.id;
    }
}

namespace {
class CFrameRecorder : public CAnimationTarget {
public:
    void OnAnimationFrame(UINT value) override { values.push_back(value); }
    std::vector<UINT> values;
};

// Runs the thread's messages until done says so or the time is up.
template <class Done>
void PumpUntil(Done done, DWORD ms)
{
    const DWORD end = ::GetTickCount() + ms;
    MSG msg;
    // The unsigned difference read as a signed number turns negative once the time is up, and
    // stays right when the tick count wraps to 0 between start and end.
    while (!done() && static_cast<int>(end - ::GetTickCount()) > 0) {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::Sleep(5);
    }
}
}  // namespace

TEST(Animation, CyclesThroughItsFramesAndHandsTheRestValueOnStop)
{
    CFrameRecorder recorder;
    CAnimation animation(20, CAnimation::ModeCallback, &recorder);
    animation.m_frames.Add(7);
    animation.m_frames.Add(8);
    animation.m_frames.Add(9);
    animation.m_restValue = 1;

    animation.Start();
    ASSERT_FALSE(animation.IsStopped());
    // Start shows the first frame itself, before a message has been pumped.
    ASSERT_EQ(1u, recorder.values.size());
    EXPECT_EQ(7u, recorder.values[0]);
    animation.Start();  // running already: nothing restarts
    EXPECT_EQ(1u, recorder.values.size());

    PumpUntil([&] { return recorder.values.size() >= 5; }, 5000);
    animation.Stop();
    ASSERT_GE(recorder.values.size(), 5u);
    // The last value is left out because Stop added it. The others repeat 7, 8, 9, so index 4 must
    // hold 7 + 4 % 3 = 8.
    for (size_t i = 0; i + 1 < recorder.values.size(); ++i)
        EXPECT_EQ(7u + i % 3, recorder.values[i]) << i;
    EXPECT_EQ(1u, recorder.values.back());
    EXPECT_TRUE(animation.IsStopped());

    const size_t afterStop = recorder.values.size();
    // The condition is never met, so this waits the full 100 ms, five intervals of the timer, in
    // which a frame shown after Stop would be recorded.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(afterStop, recorder.values.size());
}
