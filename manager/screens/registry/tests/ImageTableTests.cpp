// Value icons: image indexes of the image lists and the fall-backs of GetImageIndex.
#include <gtest/gtest.h>
#include "PbxDataTypeSet.h"
#include "RegistryTestSupport.h"
#include <algorithm>

namespace {

// Gives the first position of icon, or -1 when the list lacks it; GetImageIndex also answers -1
// for no icon.
int PositionOf(const std::vector<int>& icons, int icon)
{
    auto found = std::find(icons.begin(), icons.end(), icon);
    return found == icons.end() ? -1 : static_cast<int>(found - icons.begin());
}

} // namespace

TEST(ImageTable, SharedIconsAreLoadedOnce)
{
    CPbxViewInfo registry;
    const std::vector<int> icons = registry.GetImageIcons(ImageListValues);
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons[0], 3001);
    // An icon's first position equals its own index only if no earlier copy exists; a copy of
    // element 2 at position 5 would give 2 and fail.
    for (size_t i = 0; i < icons.size(); ++i)
        EXPECT_EQ(PositionOf(icons, icons[i]), static_cast<int>(i)) << icons[i];
    EXPECT_EQ(registry.GetImageIcons(ImageListDay), (std::vector<int>{371, 372}));
    EXPECT_TRUE(registry.GetImageIcons(ImageListNoList).empty());
}

TEST(ImageTable, StatesAndValuesFallBackToTheNormalIcon)
{
    CPbxViewInfo registry;
    const std::vector<int> icons = registry.GetImageIcons(ImageListValues);
    // Type 70 gets the normal icon 407 for state 1, while type 29 has its own 408 for that state.
    // Value 17 of type 29 has no icon of its own and ends at 407 too.
    EXPECT_EQ(registry.GetImageIndex(ImageListValues, nullptr, 70, 1, 0), PositionOf(icons, 407));
    EXPECT_EQ(registry.GetImageIndex(ImageListValues, nullptr, 29, 1, 0), PositionOf(icons, 408));
    EXPECT_EQ(registry.GetImageIndex(ImageListValues, nullptr, 29, 0, 17), PositionOf(icons, 407));
    EXPECT_EQ(registry.GetImageIndex(ImageListValues, nullptr, 87, 1, 0), PositionOf(icons, 268));
    EXPECT_EQ(registry.GetImageIndex(ImageListSingle, nullptr, 255, 0, 213), 0);
    EXPECT_EQ(registry.GetImageIndex(ImageListValues, nullptr, 120, 0, 0), -1);  // no type set, no entry
}

TEST(ImageTable, BaseTypesDecideForTypesWithoutIcons)
{
    CPbxViewInfo registry;
    const std::vector<int> icons = registry.GetImageIcons(ImageListValues);
    CPbxDataTypeSet types;
    const BYTE first = 0;
    types.AddBasicType(87, 11, &first, 1, 4, true);   // 87 has only a state-1 icon
    types.AddBasicType(40, 11, &first, 1, 4, true);
    types.AddPrimitiveType(244, 244);
    types.AddBasicType(41, 244, &first, 1, 4, true);
    // Type 87 has icon 268 for state 1 only, so state 0 goes on to base type 11 and its 317. Type
    // 40 has no icon and takes 324 from type 11 for state 1.
    EXPECT_EQ(registry.GetImageIndex(ImageListValues, &types, 87, 0, 0), PositionOf(icons, 317));
    EXPECT_EQ(registry.GetImageIndex(ImageListValues, &types, 40, 1, 0), PositionOf(icons, 324));
    EXPECT_EQ(registry.GetImageIndex(ImageListValues, &types, 41, 0, 0), -1);  // ends at a primitive
}

// A catalogue whose base types loop (40 -> 42 -> 40) must not hang the manager: each
// type is tried once and the answer is "no icon".
TEST(ImageTable, ALoopingBaseChainEnds)
{
    CPbxViewInfo registry;
    CPbxDataTypeSet types;
    const BYTE first = 0;
    types.AddBasicType(40, 42, &first, 1, 4, true);
    types.AddBasicType(42, 40, &first, 1, 4, true);
    // Type 43 is its own base, the shortest loop possible; the search must end there as well as on
    // the two-step loop.
    types.AddBasicType(43, 43, &first, 1, 4, true);
    EXPECT_EQ(registry.GetImageIndex(ImageListValues, &types, 40, 0, 0), -1);
    EXPECT_EQ(registry.GetImageIndex(ImageListValues, &types, 43, 1, 0), -1);
}
