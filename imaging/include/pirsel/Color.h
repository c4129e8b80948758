// CColor: one colour held both as red, green and blue fractions in [0, 1] and as
// 8-bit channels, convertible to and from hue, lightness and saturation (HLS).
#pragma once
#include "pirsel/export.h"

class PIRSEL_API CColor
{
public:
    // Hue, lightness and saturation, each in [0, 1]. Hue 0 is red, 1/6 yellow,
    // 1/3 green, 1/2 cyan, 2/3 blue, 5/6 magenta.
    class PIRSEL_API CHLS
    {
    public:
        CHLS() : hue(0), lightness(0), saturation(0) {}
        CHLS(double h, double l, double s) : hue(h), lightness(l), saturation(s) {}
        CHLS& operator=(const CHLS& other);

        double hue;
        double lightness;
        double saturation;
    };

    CColor();  // black
    CColor(const CColor& other);
    CColor& operator=(const CColor& other);
    virtual ~CColor();

    // r is the low byte, g the second and b the third; each fraction is channel / 255.
    void SetRGB(COLORREF rgb);
    COLORREF GetRGB() const;
    operator unsigned long() const { return GetRGB(); }

    void GetHLS(double& h, double& l, double& s) const;
    void GetHLS(CHLS& hls) const;
    // h outside [0, 1) (and NaN) becomes 0; l and s are limited to [0, 1].
    void SetHLS(double h, double l, double s);
    void SetHLS(const CHLS& hls);

    // Moves each component towards 1 by a positive rate (0.5: half-way) or towards
    // 0 by a negative one (-0.5: halved).
    void HLSRate(double rh, double rl, double rs);
    void HLSRate(CHLS& rates);
    // Multiplies each component, limited to [0, 1].
    void HLSMult(double mh, double ml, double ms);
    void HLSMult(CHLS& factors);

protected:
    double red;
    double green;
    double blue;
    unsigned char r;
    unsigned char g;
    unsigned char b;
};
