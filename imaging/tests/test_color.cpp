/*
 * Checks how CColor stores a COLORREF and converts it to and from hue, lightness and saturation,
 * each on a scale from 0 to 1. The tests first pin down the plain RGB storage, then each direction
 * of the conversion against known colours, then both directions together over a grid of colours.
 * The last test changes components in place and reads the result back as RGB. No state is shared:
 * the tests build the CColor objects they need.
 */
#include <pirsel/Color.h>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// Goes through a fresh CColor on each call, so one case cannot pass on components left over from
// the case before.
COLORREF FromHLS(double h, double l, double s)
{
    CColor color;
    color.SetHLS(h, l, s);
    return color.GetRGB();
}

}  // namespace

TEST(Color, StoresChannelsOfTheColorref)
{
    CColor color;
    EXPECT_EQ(RGB(0, 0, 0), color.GetRGB()) << "a new colour is black";
    color.SetRGB(RGB(153, 102, 51));
    // Red is the lowest byte and blue the third: 153 + 102 × 256 + 51 × 65536 is 0x336699.
    EXPECT_EQ(153u + 102u * 256 + 51u * 65536, color.GetRGB());
    EXPECT_EQ(color.GetRGB(), (unsigned long)color);
    // The top byte of a COLORREF is not a channel.
    color.SetRGB(0x7F010203);
    EXPECT_EQ(0x00010203u, color.GetRGB());

    CColor copy(color), assigned;
    assigned = color;
    EXPECT_EQ(color.GetRGB(), copy.GetRGB());
    EXPECT_EQ(color.GetRGB(), assigned.GetRGB());
}

TEST(Color, SetHLSGivesTheHuesAndLimitsItsArguments)
{
    // Out-of-range arguments are limited rather than refused, so each case still has a definite
    // colour. Lightness 7 counts as 1, for example, which is white whatever the hue of 0.3 says.
    struct Case { const char* what; double h, l, s; COLORREF expected; };
    const Case cases[] = {
        {"hue 0 is red", 0, 0.5, 1, RGB(255, 0, 0)},
        {"hue 1 wraps to red", 1.0, 0.5, 1, RGB(255, 0, 0)},
        {"hue 1/3 is green", 1.0 / 3, 0.5, 1, RGB(0, 255, 0)},
        {"hue 2/3 is blue", 2.0 / 3, 0.5, 1, RGB(0, 0, 255)},
        {"hue 1/6 is yellow", 1.0 / 6, 0.5, 1, RGB(255, 255, 0)},
        {"negative hue becomes red", -0.25, 0.5, 1, RGB(255, 0, 0)},
        {"NaN hue becomes red", std::nan(""), 0.5, 1, RGB(255, 0, 0)},
        {"lightness above 1 is white", 0.3, 7, 1, RGB(255, 255, 255)},
        {"negative lightness is black", 0.3, -1, 1, RGB(0, 0, 0)},
        {"saturation above 1 is 1", 0, 0.5, 3, RGB(255, 0, 0)},
        {"no saturation is grey, 127.5 rounds towards zero", 0.7, 0.5, 0, RGB(127, 127, 127)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FromHLS(c.h, c.l, c.s)) << c.what;
}

TEST(Color, GetHLSOfGreyAndOfPrimaries)
{
    CColor color;
    // The values start outside the 0 to 1 scale, so the checks below hold only if GetHLS writes
    // all three, even for a grey that has no hue of its own.
    double h = -1, l = -1, s = -1;
    color.SetRGB(RGB(128, 128, 128));
    color.GetHLS(h, l, s);
    EXPECT_EQ(0.0, h);
    EXPECT_EQ(0.0, s);
    EXPECT_DOUBLE_EQ(128.0 / 255, l);

    struct Case { COLORREF rgb; double h, l, s; };
    // The last row is the only one with lightness above 0.5. Its largest channel is 1 and its
    // smallest 128/255, so lightness is their mean, about 0.751, and saturation is their
    // difference divided by 2 minus their sum, which comes to 1.
    const Case cases[] = {
        {RGB(255, 0, 0), 0, 0.5, 1},
        {RGB(255, 255, 0), 1.0 / 6, 0.5, 1},
        {RGB(0, 255, 255), 0.5, 0.5, 1},
        {RGB(255, 0, 255), 5.0 / 6, 0.5, 1},
        {RGB(255, 128, 128), 0, (1 + 128.0 / 255) / 2, (1 - 128.0 / 255) / (2 - 1 - 128.0 / 255)},
    };
    for (const Case& c : cases)
    {
        CColor::CHLS hls;
        color.SetRGB(c.rgb);
        color.GetHLS(hls);
        EXPECT_DOUBLE_EQ(c.h, hls.hue) << std::hex << c.rgb;
        EXPECT_DOUBLE_EQ(c.l, hls.lightness) << std::hex << c.rgb;
        EXPECT_DOUBLE_EQ(c.s, hls.saturation) << std::hex << c.rgb;
    }
}

TEST(Color, HLSRoundTripKeepsEveryChannel)
{
    // Every channel value that matters at the edges, and a grid across the rest.
    int values[64];
    // The grid gives 52 values and the list below 8 more, none of them a multiple of 5, so 60 of
    // the 64 places are used and 216000 colours are tried.
    int count = 0;
    for (int v = 0; v <= 255; v += 5)
        values[count++] = v;
    for (int v : {1, 2, 126, 127, 128, 129, 253, 254})
        values[count++] = v;

    int mismatches = 0;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
            for (int k = 0; k < count; ++k)
            {
                CColor color;
                color.SetRGB(RGB(values[i], values[j], values[k]));
                CColor::CHLS hls;
                color.GetHLS(hls);
                CColor back;
                back.SetHLS(hls);
                // The counter goes up only when the colours differ, because && stops at the first
                // false operand. All mismatches are counted but just the first five are printed.
                if (back.GetRGB() != color.GetRGB() && ++mismatches <= 5)
                    ADD_FAILURE() << std::hex << color.GetRGB() << " came back as " << back.GetRGB();
            }
    EXPECT_EQ(0, mismatches);
}

TEST(Color, RatingAndMultiplyingMoveTheComponents)
{
    CColor black;
    // A positive rate raises the component: lightness 0 at rate 0.5 becomes 0.5.
    black.HLSRate(0, 0.5, 0);
    double h, l, s;
    black.GetHLS(h, l, s);
    EXPECT_EQ(RGB(127, 127, 127), black.GetRGB()) << "lightness 0.5 is 127.5, rounded towards zero";

    CColor white;
    white.SetRGB(RGB(255, 255, 255));
    CColor::CHLS halve(0, -0.5, 0);
    white.HLSRate(halve);
    EXPECT_EQ(RGB(127, 127, 127), white.GetRGB()) << "a negative rate scales the component down";

    CColor light;
    light.SetRGB(RGB(255, 128, 128));  // lightness about 0.75
    // Twice 0.75 would be about 1.5. With lightness limited to 1 the result is white, whatever the
    // hue and saturation are.
    light.HLSMult(1, 2, 1);
    EXPECT_EQ(RGB(255, 255, 255), light.GetRGB()) << "lightness limited to 1";

    CColor red;
    red.SetRGB(RGB(255, 0, 0));
    red.HLSRate(1.0, 0, 0);  // hue reaches 1 and wraps to red
    EXPECT_EQ(RGB(255, 0, 0), red.GetRGB());

    CColor yellow;
    yellow.SetRGB(RGB(255, 255, 0));  // hue 1/6
    CColor::CHLS doubleHue(2, 1, 1);
    yellow.HLSMult(doubleHue);
    EXPECT_EQ(RGB(0, 255, 0), yellow.GetRGB()) << "hue 1/3";
}
