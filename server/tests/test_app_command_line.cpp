// The server's own arguments, the serial port setting's form and the names that
// keep side-by-side instances apart.
#include <gtest/gtest.h>
#include "InstanceName.h"
#include "PropertiesDlg.h"
#include "ServerCommandLine.h"
#include "ServerSettings.h"

// Each case gives the port and baud rate expected from its arguments, 0 meaning unset. Both - and
// / start an option, digits right after it are the port, and b or B leads the baud rate: "-b9600"
// with "-5" gives 9600 and 5. Trailing text after the digits is dropped, so "-12abc" gives 12,
// while a bare "5" or "COM3" changes nothing.
TEST(ServerCommandLine, LaterArgumentsOverrideAndOthersAreIgnored)
{
    struct Case {
        std::vector<std::string> arguments;
        int port;
        int baud;
    } cases[] = {
        {{}, 0, 0},
        {{"-3"}, 3, 0},
        {{"/b57600"}, 0, 57600},
        {{"-b9600", "-5"}, 5, 9600},
        {{"-B19200"}, 0, 19200},
        {{"-3", "/7"}, 7, 0},
        {{"/b9600", "/b38400"}, 0, 38400},
        {{"x5", "5", "COM3"}, 0, 0},
        {{"-12abc"}, 12, 0},
        {{"-"}, 0, 0},
        {{"--3"}, 0, 0},
        {{"-bfast"}, 0, 0},
        {{"-4", "-x"}, 0, 0},  // a later argument that is no number unsets the port
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.arguments)
            joined += a + " ";
        CServerCommandLine parsed = ParseServerCommandLine(c.arguments);
        EXPECT_EQ(parsed.port, c.port) << joined;
        EXPECT_EQ(parsed.baud, c.baud) << joined;
    }
}

TEST(ServerSettingsForm, SerialPortIsComOneToTwoFiftyFiveOrEmpty)
{
    struct Case {
        const char* in;
        bool valid;
        const char* out;
    } cases[] = {
        {"", true, ""}, {"  ", true, ""}, {"COM1", true, "COM1"}, {"com12", true, "COM12"},
        {" COM3 ", true, "COM3"}, {"COM255", true, "COM255"}, {"COM0", false, ""}, {"COM256", false, ""},
        {"LPT1", false, ""}, {"COM", false, ""}, {"COM1a", false, ""}, {"\\\\.\\COM1", false, ""},
    };
    for (const Case& c : cases) {
        CString port;
        EXPECT_EQ(CServerSettings::NormalizeComPort(c.in, port) != FALSE, c.valid) << c.in;
        // The out column of a refused input is not compared.
        if (c.valid) {
            EXPECT_EQ(port, c.out) << c.in;
        }
    }
}

TEST(SideBySideInstance, NamesStayBelowTheTestKeyAndOnlySafeNamesCount)
{
    // An empty name must keep the plain names; "t1" is appended to the mutex name and moves the
    // settings below the test key.
    EXPECT_EQ(GetInstanceMutexName(""), "QRT_Gateway");
    EXPECT_EQ(GetInstanceSettingsKey(""), CServerSettings::kKeyName);
    EXPECT_EQ(GetInstanceProfileKey(""), "Norvane");
    EXPECT_EQ(GetInstanceMutexName("t1"), "QRT_Gateway.t1");
    EXPECT_EQ(GetInstanceSettingsKey("t1"), "Software\\BrenloTests\\t1\\Settings");

    // A backslash, a blank or a length of 34 characters makes the whole value count as no name; it
    // is not shortened or cleaned up.
    struct Case {
        const char* value;
        const char* name;
    } cases[] = {{"chain-7_a", "chain-7_a"}, {"..\\Norvane", ""}, {"a b", ""},
                 {"0123456789012345678901234567890123", ""}, {"", ""}};
    for (const Case& c : cases) {
        SetEnvironmentVariableA("BRENLO_INSTANCE", c.value);
        EXPECT_EQ(GetSideBySideInstanceName(), c.name) << c.value;
    }
    // NULL removes the variable, unlike the empty value in the last case, and keeps later tests in
    // this process from inheriting a name.
    SetEnvironmentVariableA("BRENLO_INSTANCE", NULL);
    EXPECT_EQ(GetSideBySideInstanceName(), "");
}
