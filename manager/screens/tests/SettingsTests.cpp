// Password dialogs, the system information texts and the regional settings page's
// rebuild of the LCR codes.
#include <gtest/gtest.h>
#include "FakeScreenCells.h"
#include "LcrRuleStore.h"
#include "PasswordRules.h"
#include "PbxParams.h"
#include "RegionalPrefixRebuild.h"
#include "SystemInformation.h"
#include "../../model/tests/ModelTestSupport.h"

// Checks three parts of the manager's logic over fake screen cells or hand-filled records, with no
// window open. Password tests look at what reaches the cells and which input texts are emptied,
// while the system information tests build a parameter record and compare the finished text. The
// regional tests follow one order of calls: OnBeforeSave while the cell still holds the old value,
// then the new value put into the cell, then CanWrite, which rebuilds the codes or refuses. The
// flash time test at the end is a plain lookup.
TEST(Passwords, OnlyFiveDigitsConfirmedAreWritten)
{
    // A text of the wrong form empties both inputs, so the person starts again, while two
    // well-formed texts that differ stay as typed. The letter in 12a45 counts as a wrong length
    // although the text has five characters.
    struct Case { const char* password; const char* confirmation; UINT want; bool emptied; };
    const Case cases[] = {
        {"1234", "1234", PasswordRules::TextWrongLength, true},
        {"123456", "123456", PasswordRules::TextWrongLength, true},
        {"12a45", "12a45", PasswordRules::TextWrongLength, true},
        {"12345", "12346", PasswordRules::TextMismatch, false},
    };
    for (const Case& c : cases) {
        CFakeScreenCells cells;
        CString password = c.password, confirmation = c.confirmation;
        EXPECT_EQ(c.want, PasswordRules::Apply(cells, 51, 0, 0, password, confirmation)) << c.password;
        EXPECT_EQ(0, cells.writes);
        EXPECT_EQ(c.emptied, password.IsEmpty());
        EXPECT_EQ(c.emptied, confirmation.IsEmpty());
    }
    CFakeScreenCells cells;
    CString password = "54321", confirmation = "54321";
    EXPECT_EQ(0u, PasswordRules::Apply(cells, PasswordRules::ItemRemotePassword, 2, 0, password, confirmation));
    EXPECT_EQ(CString("54321"), cells.Text(91, 2));
    // The neighbouring item in the same row stays empty, so the write went to the item passed in
    // and nowhere else.
    EXPECT_EQ(CString(), cells.Text(90, 2));
}

// The reset goes through the same default that GetDefaultExtensionPassword returns and writes it
// to the row given, here 7. Wipe must leave the caller's own string empty.
TEST(Passwords, ResetWritesTheDefaultSetting)
{
    CFakeScreenCells cells;
    EXPECT_EQ(CString("73914"), PasswordRules::GetDefaultExtensionPassword());
    EXPECT_TRUE(PasswordRules::ResetExtensionPassword(cells, 7));
    EXPECT_EQ(CString("73914"), cells.Text(PasswordRules::ItemExtensionPassword, 7));
    CString secret = "24680";
    PasswordRules::Wipe(secret);
    EXPECT_TRUE(secret.IsEmpty());
}

namespace {

// The field is cleared first because strncpy pads only up to the given size and adds no terminator
// to a text that fills it. A version shorter than the field therefore ends in zeros.
void SetVersion(CPbxParams& params, const char* version)
{
    memset(params.m_version, 0, sizeof(params.m_version));
    strncpy(params.m_version, version, sizeof(params.m_version));
}

// The text is copied without its terminator into a zeroed record, so the bytes after it read as
// zero. Its length is not checked here: it must fit into the record's text field.
TAG_EXTD_PBX_PARAMETERS Board(BYTE position, BYTE kind, const char* text)
{
    TAG_EXTD_PBX_PARAMETERS board = {};
    board.position = position;
    board.moduleKind = kind;
    memcpy(board.text, text, strlen(text));
    return board;
}

}  // namespace

// Version 21 with family 0 takes the boards from m_extended, one line for each in the order added.
// The board of kind 0 still gets a line, an empty text gets no brackets, and the blank and the
// control byte in the last text are dropped, leaving ABC.
TEST(SystemInformationText, BoardsOfTheCurrentForm)
{
    CTextSourceScope texts;
    CPbxParams params;
    SetVersion(params, "21");
    TAG_EXTD_PBX_PARAMETERS boards[] = {Board(4, 0, ""), Board(5, 3, "X1"), Board(7, 1, "AB C\x01")};
    for (auto& board : boards)
        params.m_extended.Add(board);
    CString list = SystemInformation::GetModuleListText(params, 0);
    CString three;
    CPbxParams::GetModuleTypeText(3, three);
    CString one;
    CPbxParams::GetModuleTypeText(1, one);
    EXPECT_EQ("\n\t#63116: #62693\n\t#59: " + three + " [X1]\n\t#62680 2: " + one + " [ABC]\n", list);
}

TEST(SystemInformationText, OlderFormNeverReadsPastThePartNumbers)
{
    CTextSourceScope texts;
    CPbxParams params;
    SetVersion(params, "20");
    // Position and kind alternate: 6,1 and 7,3 give the two expected lines, while the ten leading
    // zeros give none. The single 8 at the end has no kind to go with it and must be left out.
    BYTE list[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 1, 7, 3, 8};  // odd: the last kind has no type
    for (BYTE b : list)
        params.m_boardBytes.Add(b);
    // Six bytes make one part number: 1 and 2 become Q102, a and b become Xa0b, then R is taken as
    // a character and c as a hex digit. Nothing is left for the second board, so its line ends
    // without brackets.
    BYTE parts[] = {0x1, 0x2, 0xa, 0xb, 'R', 0xc};  // only the first board's part number
    for (BYTE b : parts)
        params.m_secondBytes.Add(b);
    CString one, three;
    CPbxParams::GetModuleTypeText(1, one);
    CPbxParams::GetModuleTypeText(3, three);
    EXPECT_EQ("\n\t#62680 1: " + one + " [ ORT - Q102 - Xa0b - Rc ]\n\t#59: " + three + "\n",
              SystemInformation::GetModuleListText(params, 0));
    EXPECT_EQ(CString("\n"), SystemInformation::GetModuleListText(params, 1));  // family 1: current form
}

// Without a record the full set of ten labels still comes back with empty values, so a caller can
// go through the same controls either way. With one, the order is by position in the list and not
// by control id: 1384 comes last, after 1385 and 1387.
TEST(SystemInformationText, LabelsWithAndWithoutARecord)
{
    std::vector<SystemInformation::Label> labels = SystemInformation::GetLabels(nullptr, nullptr, 0);
    ASSERT_EQ(10u, labels.size());
    for (const auto& label : labels)
        EXPECT_TRUE(label.value.IsEmpty()) << label.controlId;
    CTextSourceScope texts;
    CPbxParams params;
    SetVersion(params, "25");
    params.m_presentExtensions = 8;
    params.m_maxExtensions = 16;
    labels = SystemInformation::GetLabels(&params, nullptr, 2);
    EXPECT_EQ(1385u, labels[5].controlId);
    EXPECT_EQ(CString("8"), labels[5].value);
    EXPECT_EQ(1387u, labels[6].controlId);
    EXPECT_EQ(CString(" 16"), labels[6].value);
    EXPECT_EQ(1384u, labels[9].controlId);
}

namespace {

typedef CLcrRuleStore S;

// Destination 0 "0511" (national), destination 1 "0049" (international), one rule
// each through carrier 0; prefixes 0 and 00, structure 0.
class RegionalRebuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        cells.counts = {{S::TypeRules, 2}, {S::TypeDestinations, 2}};
        cells.PutText(87, 0, "0");
        cells.PutText(88, 0, "00");
        cells.PutLong(189, 0, 0);
        cells.PutText(S::ItemDestinationCode, 0, "0511");
        cells.PutLong(S::ItemDestinationKind, 0, 1);
        cells.PutText(S::ItemDestinationCode, 1, "0049");
        cells.PutLong(S::ItemDestinationKind, 1, 2);
        cells.PutText(S::ItemCarrierNumber, 0, "010");
        // Rule n points to destination n, and both rules use carrier 0, so the two dial strings
        // differ only through their destinations.
        for (int rule = 0; rule < 2; ++rule) {
            cells.PutNumbers(S::ItemRuleIntervals, rule, {0});
            cells.PutLong(S::ItemRuleDestination, rule, rule);
            cells.PutLong(S::ItemRuleCarrier, rule, 0);
        }
    }
    CFakeScreenCells cells;
    CRecordedNotices notices;
    // The page is built from the cells and the notices, so both must be declared before it:
    // members are constructed in the order of their declaration.
    CRegionalPrefixRebuild page{cells, &notices};
    std::vector<CTI_CFG_ID> restored;
};

}  // namespace

TEST_F(RegionalRebuild, ANewNationalPrefixRewritesCodesAndDialStringsOnce)
{
    // The call comes before the cell changes, since this is where the old prefix 0 is noted. The
    // second call below finds 9 in the cell but must keep the 0, because the stored codes still
    // begin with it.
    EXPECT_EQ(CRegionalPrefixRebuild::TextNationalNotice, page.OnBeforeSave(CRegionalPrefixRebuild::ControlNational));
    cells.PutText(87, 0, "9");
    EXPECT_EQ(0u, page.OnBeforeSave(CRegionalPrefixRebuild::ControlNational));  // shown once
    cells.PutText(87, 0, "8");
    EXPECT_TRUE(page.CanWrite(restored));
    // The old prefix is cut off and the new one put in front: 0511 becomes 511, then 8511. The 9
    // that was never written leaves no trace.
    EXPECT_EQ(CString("8511"), cells.Text(S::ItemDestinationCode, 0));
    EXPECT_EQ(CString("8511"), cells.Text(S::ItemRuleCode, 0));
    EXPECT_EQ(CString("0049"), cells.Text(S::ItemDestinationCode, 1));
    // Structure 0 puts the carrier between prefix and number: 8, 010 and 511 here, and 00, 010 and
    // 49 for the international rule.
    EXPECT_EQ(CString("8010511"), cells.Text(S::ItemRuleDialString, 0));
    EXPECT_EQ(CString("0001049"), cells.Text(S::ItemRuleDialString, 1));

    // The old prefix is forgotten once written: a later change strips what was
    // written, not the prefix from before the first change.
    page.ClearFlags();
    page.OnBeforeSave(CRegionalPrefixRebuild::ControlNational);
    cells.PutText(87, 0, "7");
    EXPECT_TRUE(page.CanWrite(restored));
    EXPECT_EQ(CString("7511"), cells.Text(S::ItemDestinationCode, 0));
}

// The international prefix 0 now equals the national one, so CanWrite refuses, puts 00 back and
// names item 88 in the restored list. The structure changed in the same save must not turn the
// refusal into a success, and the destination code stays as it was.
TEST_F(RegionalRebuild, EqualPrefixesRefuseAndTheOldOnesComeBack)
{
    page.OnBeforeSave(CRegionalPrefixRebuild::ControlInternational);
    cells.PutText(88, 0, "0");
    page.OnBeforeSave(CRegionalPrefixRebuild::ControlStructure);
    cells.PutLong(189, 0, 1);
    EXPECT_FALSE(page.CanWrite(restored));  // the structure's rebuild does not overturn it
    EXPECT_EQ(std::vector<UINT>{CRegionalPrefixRebuild::TextPrefixesEqual}, notices.shown);
    EXPECT_EQ(CString("00"), cells.Text(88, 0));
    EXPECT_EQ(std::vector<CTI_CFG_ID>{88}, restored);
    EXPECT_EQ(CString("0511"), cells.Text(S::ItemDestinationCode, 0));
}

TEST_F(RegionalRebuild, AStructureChangeRebuildsOnlyDialStrings)
{
    page.OnBeforeSave(CRegionalPrefixRebuild::ControlStructure);
    cells.PutLong(189, 0, 2);
    EXPECT_TRUE(page.CanWrite(restored));
    EXPECT_EQ(CString("0511"), cells.Text(S::ItemDestinationCode, 0));
    // Structure 2 puts the carrier behind the complete code: 0511, then 010.
    EXPECT_EQ(CString("0511010"), cells.Text(S::ItemRuleDialString, 0));
    EXPECT_EQ(CString("0049010"), cells.Text(S::ItemRuleDialString, 1));
    // Only the structure is announced here, yet the empty national prefix still stops the write.
    // The list of notices holds just this text, so the successful write before it showed none.
    cells.PutText(87, 0, "");
    page.OnBeforeSave(CRegionalPrefixRebuild::ControlStructure);
    EXPECT_FALSE(page.CanWrite(restored));
    EXPECT_EQ(std::vector<UINT>{CRegionalPrefixRebuild::TextNationalEmpty}, notices.shown);
}

#include "FlashTimeLabels.h"

TEST(FlashTimes, MillisecondTextsHaveLabelsOfTheirOwn)
{
    struct Case { const char* text; UINT want; };
    // The whole text is looked up, unit included, as 140ms shows. A time with no label of its own,
    // such as 300, and an empty text both give 0.
    const Case cases[] = {{"750", 62543}, {"1200", 10}, {"140ms", 63182}, {"300", 0}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.want, FlashTimeLabels::GetTextId(c.text)) << c.text;
}
