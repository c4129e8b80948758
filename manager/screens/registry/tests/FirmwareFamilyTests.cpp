// Firmware families: which record the parameters of a telephone system select, and the
// walk back through older families.
#include <gtest/gtest.h>
#include "PbxParams.h"
#include "RegistryTestSupport.h"
#include <string.h>

namespace {

// With a firmware text the family is found by build code, family number and build; with an empty
// one, by the type, release, record version and the number after them. An expected -1 stands for
// no family.
struct FamilyCase {
    const char* firmware;
    const char* type;
    const char* release;
    long recordVersion;
    long numberAfterTexts;
    int expected;
};

void FillParams(CPbxParams& params, const FamilyCase& c)
{
    params.m_firmwareBuild = c.firmware;
    // strncpy fills the rest of the field with zeros but adds no terminator to a text as long as
    // the field, so the case texts must be shorter.
    strncpy(params.m_systemType, c.type, sizeof(params.m_systemType));
    strncpy(params.m_release, c.release, sizeof(params.m_release));
    params.m_format = c.recordVersion;
    params.m_country = c.numberAfterTexts;
}

// Counts the calls of the unknown-firmware hook in place of its normal action, so a test can tell
// how often it was reached.
class CRecordingRegistry : public CPbxViewInfo {
public:
    int m_messages = 0;
protected:
    void ShowUnknownFirmware() override { ++m_messages; }
};

} // namespace

TEST(FirmwareFamily, TheFirstMatchingRecordIsTheFamily)
{
    const FamilyCase cases[] = {
        {"QS73T5.00.000", "", "", 0, 0, 0},
        {"QS73T5.01.120", "", "", 0, 0, 1},
        {"QS73T5.02.999", "", "", 0, 0, 2},
        {"QS73T5.03.001", "", "", 0, 0, -1},    // family 3 is outside every range
        {"QS73T5.02.1000", "", "", 0, 0, -1},   // the build range ends at 999
        {"QX73T5.01.120", "", "", 0, 0, -1},    // another build code
        {"", "OrtaviK470", "R1.0", 1, 0, 0},
        {"", "OrtaviK470", "R1.0", 2, 0, 0},
        {"", "OrtaviK470", "R1.0", 3, 0, -1},
        {"", "OrtaviK470", "R1.0", 1, 5, -1},
        {"", "OrtaviK470", "R2.0", 1, 0, -1},
        {"", "", "", 0, 0, 1},                  // records 1 and 2 both match: 1 comes first
    };
    for (const FamilyCase& c : cases) {
        // A new registry per case starts the message count at 0 and the family at -1, so nothing
        // carries over from the case before.
        CRecordingRegistry registry;
        CPbxParams params;
        FillParams(params, c);
        EXPECT_EQ(registry.SetSystemVersion(params), c.expected != -1) << c.firmware << c.type;
        EXPECT_EQ(registry.GetVersionIndex(), c.expected) << c.firmware << c.type;
        EXPECT_EQ(registry.m_messages, c.expected == -1 ? 1 : 0) << c.firmware << c.type;
    }
}

// A firmware text too short for its family and build fields is never read past its end
// and selects no family.
TEST(FirmwareFamily, TooShortATextMatchesNoFamily)
{
    for (const char* text : {"Q", "QS73T5", "QS73T5.0", "QS73T5.01", "QS73T5.01."}) {
        CRecordingRegistry registry;
        CPbxParams params;
        // The type, release and record version here would select family 0 if they were looked at.
        // The expected failure proves that a firmware text of even one character rules out that
        // fallback.
        FillParams(params, {text, "OrtaviK470", "R1.0", 1, 0, -1});
        EXPECT_FALSE(registry.SetSystemVersion(params)) << text;
        EXPECT_EQ(registry.GetCurrentVersionItem(), nullptr) << text;
        EXPECT_EQ(registry.GetWizardViews(), nullptr) << text;
        EXPECT_EQ(registry.GetCurrentViewTree(), nullptr) << text;
    }
}

TEST(FirmwareFamily, PreviousFamiliesWalkBackToTheOldest)
{
    CPbxViewInfo registry;
    IPbxFirmwareFamilies& families = registry;
    EXPECT_EQ(families.GetPreviousVersionIndex(0), -1);
    EXPECT_EQ(families.GetPreviousVersionIndex(1), 0);
    EXPECT_EQ(families.GetPreviousVersionIndex(2), 1);
    // Index 7 names no record and gives -1 just as the oldest family does, so a walk such as 2, 1,
    // 0, -1 stops there too.
    EXPECT_EQ(families.GetPreviousVersionIndex(7), -1);
    EXPECT_EQ(families.GetPreviousVersionIndex(-1), -1);
    // Asking for earlier families selects none: without SetSystemVersion the current index stays
    // -1.
    EXPECT_EQ(families.GetVersionIndex(), -1);
}

TEST(FirmwareFamily, EveryFamilySharesTheWizardViews)
{
    CPbxViewInfo registry;
    CPbxParams params;
    FillParams(params, {"QS73T5.02.010", "", "", 0, 0, 2});
    registry.SetSystemVersion(params);
    const _PbxViewInfo::EView* views = registry.GetWizardViews();
    ASSERT_NE(views, nullptr);
    std::vector<long> ids;
    // The null check has to come first, because the walk reads views until EViewNone, which is not
    // among the seven ids.
    for (; *views != _PbxViewInfo::EViewNone; ++views)
        ids.push_back(*views);
    EXPECT_EQ(ids, (std::vector<long>{8, 9, 10, 11, 14, 15, 58}));
}
