// Settings persist from the very first run, read back as the defaults when absent,
// and keep numbers to their digits and length.
#include <gtest/gtest.h>
#include "ServerSettings.h"

namespace {
// The process id keeps test processes running side by side off each other's keys. The delete
// clears what an earlier process with the same id left behind; its result is ignored, as the key
// is usually absent.
CString FreshKey(const char* name)
{
    CString key;
    key.Format("Software\\BrenloTests\\%s_%lu", name, GetCurrentProcessId());
    RegDeleteKeyA(HKEY_CURRENT_USER, key);
    return key;
}
}  // namespace

TEST(ServerSettings, EmptyKeyGivesTheDefaults)
{
    CServerSettings settings(FreshKey("defaults"));
    EXPECT_EQ(settings.GetSocketPort(), 3100);
    EXPECT_EQ(settings.GetConnectionType(), 0);
    EXPECT_EQ(settings.GetWorkingMode(), 0);
    EXPECT_EQ(settings.GetCaller(), "");
    EXPECT_EQ(settings.GetCalled(), "");
    EXPECT_FALSE(settings.GetAllowRemoteManagers());
}

TEST(ServerSettings, FirstRunChangesAreSaved)
{
    CString key = FreshKey("firstrun");
    {
        CServerSettings settings(key);
        EXPECT_TRUE(settings.SetSocketPort(4200));
        EXPECT_TRUE(settings.SetConnectionType(1));
        EXPECT_TRUE(settings.SetCaller("123"));
        EXPECT_TRUE(settings.SetCalled("4711"));
    }
    // A second object on the same key, made after the first is gone, can only know these values
    // from the registry.
    CServerSettings again(key);
    EXPECT_EQ(again.GetSocketPort(), 4200);
    EXPECT_EQ(again.GetConnectionType(), 1);
    EXPECT_EQ(again.GetCaller(), "123");
    EXPECT_EQ(again.GetCalled(), "4711");
}

TEST(ServerSettings, NumbersAreCleanedAndAPortWhoseSlotsDoNotFitGivesTheDefault)
{
    CString key = FreshKey("garbage");
    {
        CRegistryKey raw;
        ASSERT_TRUE(raw.Open(key));
        // Written raw, past the setter, so the read has to do the cleaning: 29 digits remain
        // without the letter and dash, and the first 24 are kept.
        raw.WriteString("Caller", "12a34-5678901234567890123456789");
    }
    EXPECT_EQ(CServerSettings(key).GetCaller(), "123456789012345678901234");
    // Slots lie two ports apart, so the ninth is at base + 16: 65519 ends at 65535 and fits, 65520
    // would need 65536. 70636 cut to 16 bits would pass as 5100.
    struct { const char* stored; unsigned short port; } cases[] = {
        {"abc", 3100}, {"0", 3100}, {"-3100", 3100}, {"70636", 3100}, {"65520", 3100},
        {"80", 80}, {"4200", 4200}, {"25680", 25680}, {"65519", 65519},
    };
    for (auto& c : cases) {
        {
            CRegistryKey raw;
            ASSERT_TRUE(raw.Open(key));
            raw.WriteString("SocketPort", c.stored);
        }
        EXPECT_EQ(CServerSettings(key).GetSocketPort(), c.port) << c.stored;
    }
}

TEST(ServerSettings, CleanNumberKeepsDigitsUpToTheLimit)
{
    // The limit counts digits kept, not characters read: "12a34" yields all four digits at a limit
    // of 4.
    struct { const char* in; int max; const char* out; } cases[] = {
        {"12a34", 4, "1234"}, {"123456", 4, "1234"}, {"", 24, ""}, {"+49 (30) 1", 24, "49301"},
    };
    for (auto& c : cases)
        EXPECT_EQ(CServerSettings::CleanNumber(c.in, c.max), c.out) << c.in;
}
