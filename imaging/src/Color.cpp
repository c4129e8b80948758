/*
 * Converts a colour between 8-bit channels and hue, lightness and saturation by way of the
 * fractions, which GetHLS reads and SetHLS writes. SetRGB and SetHLS set fractions and channels
 * together, so the two forms stay in step. HLSRate and HLSMult are round trips: GetHLS, a change
 * to each component, then SetHLS. SetHLS keeps the fractions unrounded and rounds just the
 * channels, so repeated changes do not pile up 8-bit rounding errors.
 */
#include "pirsel/Color.h"

namespace {

const double kChannelToFraction = 0.00392156862745098;  // 1 / 255

// Limits a component to [0, 1]; anything not >= 0 (NaN included) becomes 0.
double LimitUnit(double value)
{
    if (value > 1.0)
        return 1.0;
    if (!(value >= 0.0))
        return 0.0;
    return value;
}

// fraction × 255, rounded with exact halves going towards zero (127.5 gives 127).
unsigned char FractionToChannel(double fraction)
{
    double scaled = fraction * 255.0;
    int whole = (int)scaled;  // truncates towards zero
    double rest = scaled - whole;
    // For 0.25 the scaled value is 63.75: whole is 63, rest 0.75, and the result 64.
    if (rest > 0.5)
        ++whole;
    else if (rest < -0.5)
        --whole;
    return (unsigned char)whole;
}

// Hue of three fractions that are not all equal, by the order of the components.
double HueOf(double R, double G, double B, double d)
{
    // The largest component picks the third of the circle, the middle one the place in it; d is
    // largest minus smallest and must not be 0. For (1, 0.5, 0) the first branch gives 0.5 / 1 / 6
    // = 1/12, half-way from red to yellow.
    if (R > G)
    {
        if (G > B)
            return (G - B) / d / 6;
        if (G == B)
            return 0.0;
        // B > G
        if (R > B)
            return (6 - (B - G) / d) / 6;
        if (R == B)
            return 5.0 / 6;
        return (4 + (R - G) / d) / 6;  // B > R > G
    }
    if (R == G)
        return R > B ? 1.0 / 6 : 2.0 / 3;  // R = G > B, or B > R = G
    // G > R
    if (R > B)
        return (2 - (R - B) / d) / 6;
    if (R == B)
        return 1.0 / 3;
    // B > R
    if (G > B)
        return (2 + (B - R) / d) / 6;
    if (G == B)
        return 0.5;
    return (4 - (G - R) / d) / 6;  // B > G > R
}

// A component moved by its rate: towards 1 for a rate >= 0, towards 0 below.
double Rated(double component, double rate)
{
    // From 0.4, a rate of 0.5 gives 0.7 and a rate of -0.5 gives 0.2. Rates beyond -1 or 1 can
    // overshoot, hence the limit.
    return LimitUnit(rate >= 0 ? component + rate * (1 - component) : (1 + rate) * component);
}

}  // namespace

CColor::CHLS& CColor::CHLS::operator=(const CHLS& other)
{
    hue = other.hue;
    lightness = other.lightness;
    saturation = other.saturation;
    return *this;
}

CColor::CColor() : red(0), green(0), blue(0), r(0), g(0), b(0) {}

CColor::CColor(const CColor& other)
    : red(other.red), green(other.green), blue(other.blue), r(other.r), g(other.g), b(other.b)
{
}

CColor& CColor::operator=(const CColor& other)
{
    red = other.red;
    green = other.green;
    blue = other.blue;
    r = other.r;
    g = other.g;
    b = other.b;
    return *this;
}

CColor::~CColor() {}

void CColor::SetRGB(COLORREF rgb)
{
    r = (unsigned char)(rgb & 0xFF);
    g = (unsigned char)((rgb >> 8) & 0xFF);
    b = (unsigned char)((rgb >> 16) & 0xFF);
    red = r * kChannelToFraction;
    green = g * kChannelToFraction;
    blue = b * kChannelToFraction;
}

COLORREF CColor::GetRGB() const { return (COLORREF)r | ((COLORREF)g << 8) | ((COLORREF)b << 16); }

void CColor::GetHLS(double& h, double& l, double& s) const
{
    // Greys must leave here: with d = 0 HueOf would divide by zero, and so would the saturation of
    // black or white.
    if (red == green && green == blue)
    {
        h = 0;
        l = red;
        s = 0;
        return;
    }
    double max = red, min = red;
    if (green > max) max = green;
    if (blue > max) max = blue;
    if (green < min) min = green;
    if (blue < min) min = blue;
    double d = max - min;

    h = HueOf(red, green, blue, d);
    l = (max + min) / 2;
    // For (1, 0.5, 0.5), l is 0.75 and s is 0.5 / (2 - 1.5) = 1.
    s = l < 0.5 ? d / (max + min) : d / (2 - max - min);
}

void CColor::GetHLS(CHLS& hls) const { GetHLS(hls.hue, hls.lightness, hls.saturation); }

void CColor::SetHLS(double h, double l, double s)
{
    if (h >= 1.0 || !(h >= 0.0))
        h = 0;
    l = LimitUnit(l);
    s = LimitUnit(s);

    // Hue 0.25 gives x = 1.5, so sector 1 with f = 0.5 and factors (0.5, 1, 0).
    double x = 6 * h;
    int sector = (int)x;
    double f = x - sector;
    double factorR, factorG, factorB;
    switch (sector)
    {
    case 0: factorR = 1; factorG = f; factorB = 0; break;
    case 1: factorR = 1 - f; factorG = 1; factorB = 0; break;
    case 2: factorR = 0; factorG = 1; factorB = f; break;
    case 3: factorR = 0; factorG = 1 - f; factorB = 1; break;
    case 4: factorR = f; factorG = 0; factorB = 1; break;
    default: factorR = 1; factorG = 0; factorB = 1 - f; break;  // sector 5
    }

    // Inverts the formulas of GetHLS: base is the smallest component and range the distance to the
    // largest. With l = 0.75 and s = 1, range is 0.5 and base 0.5, so hue 0 gives (1, 0.5, 0.5)
    // again.
    double p = l * s;
    double range, base;
    if (l >= 0.5)
    {
        range = 2 * s - 2 * p;
        base = p + l - s;
    }
    else
    {
        range = 2 * p;
        base = l - p;
    }

    red = base + factorR * range;
    green = base + factorG * range;
    blue = base + factorB * range;
    r = FractionToChannel(red);
    g = FractionToChannel(green);
    b = FractionToChannel(blue);
}

void CColor::SetHLS(const CHLS& hls) { SetHLS(hls.hue, hls.lightness, hls.saturation); }

void CColor::HLSRate(double rh, double rl, double rs)
{
    double h, l, s;
    GetHLS(h, l, s);
    // A hue that reaches exactly 1 becomes 0 in SetHLS, which is the same red.
    SetHLS(Rated(h, rh), Rated(l, rl), Rated(s, rs));
}

void CColor::HLSRate(CHLS& rates) { HLSRate(rates.hue, rates.lightness, rates.saturation); }

void CColor::HLSMult(double mh, double ml, double ms)
{
    double h, l, s;
    GetHLS(h, l, s);
    SetHLS(LimitUnit(h * mh), LimitUnit(l * ml), LimitUnit(s * ms));
}

void CColor::HLSMult(CHLS& factors) { HLSMult(factors.hue, factors.lightness, factors.saturation); }
