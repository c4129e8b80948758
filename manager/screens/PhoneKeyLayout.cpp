/*
 * Builds the key geometry of a telephone or expansion module in picture pixels and works out the
 * scale and font factor for drawing it. Keys are appended column by column, top to bottom, and
 * then numbered by their position in the list. The order of the column calls therefore decides
 * which configuration column a key belongs to.
 */
#include "PhoneKeyLayout.h"
#include <algorithm>
#include <cmath>

namespace PhoneKeys {

namespace {

// One column of keys: count keys from (x, y), each `step` lower, labels from
// (labelX, labelY) each `labelStep` lower.
void AddColumn(PhoneKeyLayout& layout, int count, double x, double y, double step, double labelX, double labelY,
               double labelStep, double labelWidth, double labelHeight)
{
    for (int i = 0; i < count; ++i) {
        layout.keys.push_back({x, y, labelX, labelY, labelWidth, labelHeight, 0});
        y += step;
        labelY += labelStep;
    }
}

// Keys of one column whose steps change along it: steps[i] lies between key i and
// key i + 1.
void AddUnevenColumn(PhoneKeyLayout& layout, double x, double y, const std::vector<double>& keySteps, double labelX,
                     double labelY, const std::vector<double>& labelSteps, double labelWidth, double labelHeight)
{
    // Runs once more than there are steps, as n steps separate n + 1 keys. Both step lists share
    // the index, so labelSteps needs at least as many entries as keySteps.
    for (size_t i = 0; i <= keySteps.size(); ++i) {
        layout.keys.push_back({x, y, labelX, labelY, labelWidth, labelHeight, 0});
        if (i < keySteps.size()) {
            y += keySteps[i];
            labelY += labelSteps[i];
        }
    }
}

void SetImages(PhoneKeyLayout& layout, int picture, int width, int height, int lit, int alpha, int hit)
{
    layout.pictureId = picture;
    layout.pictureWidth = width;
    layout.pictureHeight = height;
    layout.litImageId = lit;
    layout.alphaMapId = alpha;
    layout.hitMaskId = hit;
}

}  // namespace

PhoneKeyLayout GetLayout(int model, int expansion)
{
    PhoneKeyLayout layout;
    // The expansion is tested first, so a module looks the same beside every model. A model
    // outside 1 to 5 without a module keeps picture 0 and has no keys.
    if (expansion >= 1) {
        SetImages(layout, 207, 287, 600, 209, 211, 210);
        AddColumn(layout, 16, 180, 148, 24.7, 25, 155, 24.7, 100, 24.8);
    } else if (model == 2) {
        SetImages(layout, 387, 345, 471, 384, 388, 390);
        AddColumn(layout, 8, 256.5, 105, 16.2, 200, 107, 16.2, 50, 16);
    } else if (model == 1 || model == 3 || model == 4) {
        SetImages(layout, 537, 525, 600, 538, 540, 539);
        AddColumn(layout, 4, 305.2, 156, 39, 234, 163, 39, 55, 16);
        AddColumn(layout, 8, 425.2, 156, 39, 358, 163, 39, 50, 16);
    } else if (model == 5) {
        SetImages(layout, 226, 525, 600, 228, 229, 230);
        AddColumn(layout, 4, 305.2, 156, 39, 234, 163, 39, 55, 16);
        std::vector<double> keySteps, labelSteps;
        // The four loops give 3 + 3 + 6 + 2 = 14 steps, so this column has 15 keys. With the four
        // keys of the first column they take numbers 0 to 18.
        for (int i = 0; i < 3; ++i) keySteps.push_back(19.1), labelSteps.push_back(19.5);
        for (int i = 0; i < 3; ++i) keySteps.push_back(20), labelSteps.push_back(20);
        for (int i = 0; i < 6; ++i) keySteps.push_back(19), labelSteps.push_back(19);
        for (int i = 0; i < 2; ++i) keySteps.push_back(20), labelSteps.push_back(19);
        AddUnevenColumn(layout, 425.2, 156, keySteps, 357, 163, labelSteps, 50, 16);
    }
    for (size_t i = 0; i < layout.keys.size(); ++i)
        layout.keys[i].keyNumber = KeyNumber(expansion, static_cast<int>(i));
    return layout;
}

int FirstKeyNumber(int expansion)
{
    // Module 1 starts at 16 + 3 = 19 and module 2 at 35, so the 16 keys of module 1 end just
    // before module 2.
    return expansion >= 1 ? 16 * expansion + 3 : 0;
}

int KeyNumber(int expansion, int index)
{
    return FirstKeyNumber(expansion) + index;
}

double GetScale(int clientWidth, int clientHeight, int pictureWidth, int pictureHeight)
{
    double horizontal = 1.0, vertical = 1.0;
    if (pictureWidth > 0 && pictureHeight > 0) {
        horizontal = double(clientWidth - 2 * kMargin) / pictureWidth;
        vertical = double(clientHeight - 2 * kMargin) / pictureHeight;
    }
    // The closer the two ratios are, the more is taken off the smaller one, up to 0.2. Ratios 1.0
    // and 1.0 give 0.8, 1.0 and 1.1 give 0.9, and from a difference of 0.2 on nothing is taken
    // off.
    double k = 0.2 - std::min(std::fabs(horizontal - vertical), 0.2);
    double scale = (horizontal < vertical ? horizontal : vertical) - k;
    return std::max(scale, kMinimumScale);
}

int RoundHalfUp(double value)
{
    // The cast cuts towards zero, so the remainder test suits only values that are not negative:
    // 2.5 gives 3, 2.4 gives 2.
    int whole = static_cast<int>(value);
    return value - whole >= 0.5 ? whole + 1 : whole;
}

double GetFontFactor(int model, int expansion)
{
    if (expansion <= 0 && model == 2)
        return 8.5;
    if (expansion <= 0 && model >= 1 && model <= 5)
        return 10.0;
    return 14.0;
}

}  // namespace PhoneKeys
