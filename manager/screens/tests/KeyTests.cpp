// Telephone pictures of the key-programming screen and the key check before a write.
#include <gtest/gtest.h>
#include "FakeScreenCells.h"
#include "KeyCheck.h"
#include "PhoneKeyLayout.h"

// Checks the scale and the key layouts of the telephone pictures, then the rules a programmed key
// must meet. The picture tests feed tables of cases to plain functions. The key tests share a
// fixture that states which parameters each service code needs; they program keys into the fake
// cells with Key before they call the check. A text id of 0 means that nothing is refused.
TEST(PhoneKeys, ScaleFitsThePictureWithAPositiveFloor)
{
    struct Case { int width, height; double want; };
    // The noted ratios come out when 6 is taken off each side before dividing by the picture's
    // 100: 136 gives 130 / 100 = 1.3. A side of 6 leaves 0 and a side of 0 goes below it, so both
    // expect the floor.
    const Case cases[] = {
        {106, 106, 0.8},   // ratios (1, 1)
        {106, 136, 1.0},   // ratios (1, 1.3)
        {106, 116, 0.9},   // ratios (1, 1.1)
        {6, 6, PhoneKeys::kMinimumScale},
        {0, 0, PhoneKeys::kMinimumScale},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.want, PhoneKeys::GetScale(c.width, c.height, 100, 100)) << c.width << "x" << c.height;
    EXPECT_DOUBLE_EQ(0.8, PhoneKeys::GetScale(0, 0, 0, 0));  // no picture: both ratios 1
    EXPECT_EQ(3, PhoneKeys::RoundHalfUp(2.5));
    EXPECT_EQ(2, PhoneKeys::RoundHalfUp(2.49));
}

TEST(PhoneKeys, LayoutsOfTheModels)
{
    struct Case { int model, expansion; int picture; size_t keys; int firstKey; };
    // Key numbers run on across the expansions: the first holds 19 to 34 and the second starts at
    // 35. Models 0 and 6 have no layout and give picture 0 with no keys.
    const Case cases[] = {
        {2, 0, 387, 8, 0}, {1, 0, 537, 12, 0}, {3, 0, 537, 12, 0}, {4, 0, 537, 12, 0},
        {5, 0, 226, 19, 0}, {2, 1, 207, 16, 19}, {2, 2, 207, 16, 35}, {0, 0, 0, 0, 0}, {6, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        PhoneKeyLayout layout = PhoneKeys::GetLayout(c.model, c.expansion);
        EXPECT_EQ(c.picture, layout.pictureId) << c.model << "/" << c.expansion;
        // A failed size check ends the test, so the fixed indexes below, 7 and 18, are reached
        // only when those keys exist.
        ASSERT_EQ(c.keys, layout.keys.size()) << c.model << "/" << c.expansion;
        for (size_t i = 0; i < layout.keys.size(); ++i)
            EXPECT_EQ(c.firstKey + static_cast<int>(i), layout.keys[i].keyNumber);
    }
    PhoneKeyLayout model2 = PhoneKeys::GetLayout(2, 0);
    EXPECT_DOUBLE_EQ(256.5, model2.keys[7].x);
    EXPECT_DOUBLE_EQ(105 + 7 * 16.2, model2.keys[7].y);
    EXPECT_DOUBLE_EQ(107 + 7 * 16.2, model2.keys[7].labelY);

    // Model 5: the second column's steps change along it (19.1, 20 and 19, then 20).
    PhoneKeyLayout model5 = PhoneKeys::GetLayout(5, 0);
    EXPECT_DOUBLE_EQ(156, model5.keys[4].y);
    EXPECT_DOUBLE_EQ(156 + 3 * 19.1, model5.keys[7].y);
    EXPECT_DOUBLE_EQ(156 + 3 * 19.1 + 3 * 20, model5.keys[10].y);
    // The step counts 3, 3, 6 and 2 add up to 14, the way from key 4 to key 18, and give 427.3.
    EXPECT_DOUBLE_EQ(156 + 3 * 19.1 + 3 * 20 + 6 * 19 + 2 * 20, model5.keys[18].y);
    // Labels have steps of their own and are not a fixed distance below the keys: this one lies at
    // 433.5, 6.2 below its key.
    EXPECT_DOUBLE_EQ(163 + 3 * 19.5 + 3 * 20 + 8 * 19, model5.keys[18].labelY);
}

namespace {

// Extension 4 with service codes: 10 needs a first parameter only, 11 both, 12 a
// first parameter of type 130 whose low values make the second optional, 13 none.
class KeyCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cells.counts[26] = 5;
        // The type 255 marks a parameter that the service code does not need.
        Code(10, 60, 255);
        Code(11, 60, 70);
        Code(12, 130, 70);
        Code(14, 133, 70);
        Code(13, 255, 255);
    }
    // The service code is the row; column 0 holds the type of the first parameter and column 1
    // that of the second.
    void Code(long service, long first, long second)
    {
        cells.PutLong(KeyCheck::ItemParameterTypes, service, first, 0);
        cells.PutLong(KeyCheck::ItemParameterTypes, service, second, 1);
    }
    // The extension, here 4, is the row and the key number is the column. A first parameter of -1
    // or an empty second one counts as missing.
    void Key(int key, long service, long first, const char* second)
    {
        cells.PutLong(KeyCheck::ItemServiceCode, 4, service, key);
        cells.PutLong(KeyCheck::ItemFirstParameter, 4, first, key);
        cells.PutText(KeyCheck::ItemSecondParameter, 4, second, key);
    }
    CFakeScreenCells cells;
};

}  // namespace

TEST_F(KeyCheckTest, RefusesTheFirstIncompleteKeyByItsPositionOnTheModule)
{
    Key(19, 10, 3, "");
    Key(20, 13, -1, "");
    // Key 21 has no cells and is passed over, yet it keeps its place: 19, 20, 21 and 22 are
    // positions 1 to 4.
    Key(22, 10, -1, "");   // fourth key of the first expansion
    KeyCheck::Result result = KeyCheck::CheckKeys(cells, 4, 1, 16);
    EXPECT_EQ(KeyCheck::TextFirstParameterMissing, result.textId);
    EXPECT_EQ(4, result.keyPosition);

    Key(22, 11, 2, "");
    result = KeyCheck::CheckKeys(cells, 4, 1, 16);
    EXPECT_EQ(KeyCheck::TextSecondParameterMissing, result.textId);
    EXPECT_EQ(4, result.keyPosition);

    Key(22, 11, 2, "123");
    EXPECT_EQ(0u, KeyCheck::CheckKeys(cells, 4, 1, 16).textId);
}

TEST_F(KeyCheckTest, SomeFirstParametersMakeTheSecondOptional)
{
    struct Case { long service, first; UINT want; };
    const Case cases[] = {
        {12, 4, 0}, {12, 5, KeyCheck::TextSecondParameterMissing},
        {14, 9, KeyCheck::TextSecondParameterMissing}, {14, 20, 0},
    };
    // Only value 20 of type 133 turns into type 81, which makes the second parameter optional.
    // Value 9 keeps type 133 and still needs it.
    cells.valueTypes[{133, 20}] = 81;
    for (const Case& c : cases) {
        Key(0, c.service, c.first, "");
        EXPECT_EQ(c.want, KeyCheck::CheckKeys(cells, 4, 0, 8).textId) << c.service << "/" << c.first;
    }
}

TEST(KeyCheckText, TheLanguageTextIsFilledWithoutPrintf)
{
    EXPECT_EQ(CString("The first parameter for the key number 4 is missing."),
              KeyCheck::FormatKeyText("The first parameter for the key number %d is missing.", 4));
    // Only %d is replaced. With printf, %s would ask for an argument that nobody passes.
    EXPECT_EQ(CString("key %s 7 %n"), KeyCheck::FormatKeyText("key %s %d %n", 7));
    EXPECT_EQ(CString("no number"), KeyCheck::FormatKeyText("no number", 7));
}

TEST_F(KeyCheckTest, OneTimedReminderPerExtensionAndRefusedCodesKeepTheirParameters)
{
    Key(2, 33, 5, "0800");
    Key(7, 10, 3, "x");
    // Key 2 already holds 33, so 32 on key 7 would be the second timed reminder of extension 4.
    // Key 2 itself may change to 35.
    EXPECT_EQ(KeyCheck::TextSecondTimedReminder, KeyCheck::CheckServiceCodeChoice(cells, 4, 7, 32));
    EXPECT_EQ(0u, KeyCheck::CheckServiceCodeChoice(cells, 4, 2, 35));
    EXPECT_EQ(0u, KeyCheck::CheckServiceCodeChoice(cells, 4, 7, 11));
    long first = 0;
    ASSERT_TRUE(cells.GetLong(KeyCheck::ItemFirstParameter, 4, 7, first));
    EXPECT_EQ(3, first);  // the refusal left key 7 as it was
    // A reset stores -1 and an empty text, the same values that the key check treats as missing.
    KeyCheck::ResetKeyParameters(cells, 4, 7);
    ASSERT_TRUE(cells.GetLong(KeyCheck::ItemFirstParameter, 4, 7, first));
    EXPECT_EQ(-1, first);
    EXPECT_EQ(CString(), cells.Text(KeyCheck::ItemSecondParameter, 4, 7));
}
