// The telephone pictures of the key-programming screen: which photograph and key
// images each telephone model and expansion module shows, where its keys and their
// labels lie (picture pixels), the key numbers of the configuration, and the scale
// at which a picture fits a window.
#pragma once
#include <vector>

struct PhoneKeyPlace {
    double x, y;                 // top-left corner of the key image
    double labelX, labelY;       // the label box
    double labelWidth, labelHeight;
    int keyNumber;               // the key's column in items 27 to 29
};

struct PhoneKeyLayout {
    int pictureId = 0;           // 0: no picture (no telephone of the family)
    int pictureWidth = 0, pictureHeight = 0;
    int litImageId = 0, alphaMapId = 0, hitMaskId = 0;
    std::vector<PhoneKeyPlace> keys;
};

namespace PhoneKeys {

constexpr int kMargin = 3;
// A window too small for the picture still draws it at this scale: a scale of 0 or
// below would make empty bitmaps and divide by zero in the hit test.
constexpr double kMinimumScale = 0.05;

// The layout for a telephone model (1 to 5) and an expansion index (0 the
// telephone, 1 and 2 the modules).
PhoneKeyLayout GetLayout(int model, int expansion);
// Key number of the key at index of a module: the telephone's keys are numbered
// from 0, module e's from 16 x e + 3.
int KeyNumber(int expansion, int index);
// The first key number and the key count of the shown module.
int FirstKeyNumber(int expansion);
// The picture's scale for the client size; without a picture both ratios are 1.
double GetScale(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight);
// A positive double rounded half up.
int RoundHalfUp(double value);
// The font factor of the labels and caption for the shown module.
double GetFontFactor(int model, int expansion);

}  // namespace PhoneKeys
