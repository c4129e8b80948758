// Seeded mutations of the registry values the programs wrote (recorded from a test
// prefix by tools/fuzz/RecordRegistry.py: the server's settings and options as
// Brenlo stored them) read back by the server's settings (every value at start,
// the stored numbers, the serial port as the serial transport takes it) and by the
// manager's reading of the server's folder. Each input is a value: type, name and
// data; it is stored under its own name and under one of the names the programs
// read, in turn, so that every reader meets every form.
#include <gtest/gtest.h>
#include <string>
#include "Campaign.h"
#include "Corpus.h"
#include "SerialTransport.h"
#include "ServerSettings.h"
#include "ServerStarter.h"

using fuzz::Bytes;
using fuzz::Verdict;

namespace {

// A key of this process: the campaign and its twin under the heap checks run side by
// side, and one's values must not be read, or deleted, by the other.
const std::string kProcessKey = "Software\\BrenloTests\\fuzz-settings-" + std::to_string(GetCurrentProcessId());
const CString kKey = (kProcessKey + "\\Settings").c_str();
const char* const kReadNames[] = {"ConnectionType", "SocketPort", "WorkingMode", "Caller", "Called",
                                  "Application Directory", "AllowRemoteManagers", "ComPort"};

class SettingsFeeder {
public:
    SettingsFeeder() { RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key, NULL); }
    ~SettingsFeeder()
    {
        RegCloseKey(key);
        RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
        RegDeleteKeyA(HKEY_CURRENT_USER, kProcessKey.c_str());
    }

    Verdict Feed(const uint8_t* input, size_t size)
    {
        if (size < 2 || size_t(2 + input[1]) > size)
            return Verdict::Refused;
        const DWORD type = input[0];
        const std::string ownName(reinterpret_cast<const char*>(input + 2), input[1]);
        // The data with one octet to spare: for texts, RegSetValueEx reads the octet
        // after the count to see whether a terminator follows.
        std::vector<uint8_t> spare(input + 2 + input[1], input + size);
        const DWORD dataSize = DWORD(spare.size());
        spare.push_back(0);
        const uint8_t* data = spare.data();
        const char* readName = kReadNames[turn++ % (sizeof kReadNames / sizeof kReadNames[0])];
        for (const std::string& name : {ownName, std::string(readName)}) {
            if (name.find('\0') == std::string::npos)
                RegSetValueExA(key, name.c_str(), 0, type, data, dataSize);
        }
        // The server's start, and its readers of single values later on.
        CServerSettings settings(kKey);
        CString caller, called, port;
        settings.ReadStoredNumbers(caller, called);
        EXPECT_LE(caller.GetLength(), int(CServerSettings::NumberMax));
        EXPECT_LE(called.GetLength(), int(CServerSettings::NumberMax));
        CAPInterf::ParsePortName(settings.GetComPort());
        CServerSettings::NormalizeComPort(settings.GetComPort(), port);
        // The manager, starting the server from the folder the server recorded.
        CString folder;
        bool folderRead = CServerStarter(kKey).ReadServerFolder(folder);
        if (folderRead)
            EXPECT_TRUE(CServerStarter::IsAbsoluteFolder(folder));
        CString text;
        bool read = settings.QueryString(readName, text) || folderRead;
        RegDeleteValueA(key, readName);
        if (ownName.find('\0') == std::string::npos)
            RegDeleteValueA(key, ownName.c_str());
        return read ? Verdict::Taken : Verdict::Refused;
    }

private:
    HKEY key = NULL;
    unsigned turn = 0;
};

}  // namespace

TEST(FuzzSettings, RegistryValuesReadBack)
{
    std::vector<Bytes> corpus = fuzz::LoadCorpus(fuzz::CorpusFolder(), "registry");
    ASSERT_FALSE(corpus.empty()) << "no recorded registry values in " << fuzz::CorpusFolder();
    SettingsFeeder feeder;
    auto feed = [&](const uint8_t* d, size_t n) { return feeder.Feed(d, n); };
    // Every text as recorded is read back (the options' numbers are read elsewhere).
    for (const Bytes& recorded : corpus) {
        Verdict v = fuzz::FeedOne("registry values", recorded, feed);
        if (recorded[0] == REG_SZ)
            EXPECT_EQ(v, Verdict::Taken) << fuzz::ToHex(recorded);
    }
    fuzz::Budget budget = fuzz::BudgetFromEnvironment(51, 5000);
    // The type octet (REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD ... REG_QWORD) and
    // the name's length.
    fuzz::Mutator mutator(budget.seed, corpus, {{0, 1, false, 11}, {1, 1, false, 0x20}});
    fuzz::Result r = fuzz::RunCampaign("registry values", mutator, budget, feed);
    EXPECT_GT(r.taken, 0u);
}
