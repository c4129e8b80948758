// Geometry, logic and arithmetic.
#include <gtest/gtest.h>
#include "tolbak/BaseRect.h"
#include "tolbak/BaseRgn.h"
#include "tolbak/Geometry.h"
#include "tolbak/Logic.h"
#include "tolbak/Math.h"
#include "tolbak/ReferenceInterface.h"

namespace {

// Compares edge by edge, so that a failure names the edge that is off.
void ExpectRect(const RECT& r, int l, int t, int rr, int b)
{
    EXPECT_EQ(l, r.left);
    EXPECT_EQ(t, r.top);
    EXPECT_EQ(rr, r.right);
    EXPECT_EQ(b, r.bottom);
}

TEST(BaseRect, FitOnCenterOf)
{
    const RECT outer = {10, 10, 210, 210};
    CBaseRect rect(0, 0, 100, 50);
    // The smaller ratio wins: 200/100 = 2 against 200/50 = 4. The size becomes 200x100, and the
    // top is 10 + (200 - 100) / 2 = 60.
    rect.FitOnCenterOf(&outer);
    ExpectRect(rect, 10, 60, 210, 160);
    // With a width of zero there is no width ratio to compute; the result still has to take the
    // full outer width.
    CBaseRect thin(0, 0, 0, 50);
    thin.FitOnCenterOf(&outer);
    EXPECT_EQ(200, thin.Width());
}

TEST(BaseRect, ExtendOnCenter)
{
    const RECT outer = {10, 10, 210, 210};
    CBaseRect rect(0, 0, 100, 50);
    // Here the larger ratio wins, 200/50 = 4, so 100x50 grows to 400x200 and covers the outer size
    // in both directions.
    rect.ExtendOnCenter(&outer);
    ExpectRect(rect, -100, 0, 300, 200);
}

TEST(BaseRect, Align)
{
    const RECT outer = {0, 0, 100, 100};
    CBaseRect rect(0, 0, 20, 10);
    // Centring halves the free space: (100 - 20) / 2 = 40 across and (100 - 10) / 2 = 45 down.
    rect.Align(CBaseRect::alignHCenter | CBaseRect::alignVCenter, &outer);
    ExpectRect(rect, 40, 45, 60, 55);
    // Without flags the rectangle stays where the previous call put it. Each alignment starts from
    // the last result and keeps the 20x10 size.
    rect.Align(0, &outer);
    ExpectRect(rect, 40, 45, 60, 55);
    rect.Align(CBaseRect::alignRight | CBaseRect::alignBottom, &outer);
    ExpectRect(rect, 80, 90, 100, 100);
    rect.Align(CBaseRect::alignLeft | CBaseRect::alignTop, &outer);
    ExpectRect(rect, 0, 0, 20, 10);
}

TEST(BaseRect, ScalingAndConstraints)
{
    CBaseRect rect(10, 10, 30, 20);
    // The last two arguments are the fixed point: right is 10 + (30 - 10) * 2 = 50 and bottom is
    // 10 + (20 - 10) * 3 = 40.
    rect.ScaleRect(2.0, 3.0, 10, 10);
    ExpectRect(rect, 10, 10, 50, 40);
    CBaseRect deflate(0, 0, 100, 50);
    deflate.DeflateBottomRightSizeByRate(2.0);
    ExpectRect(deflate, 0, 0, 50, 25);
    CBaseRect clamp(-5, -5, 500, 8);
    const RECT bounds = {0, 0, 100, 100};
    // Clipping to the bounds gives 0..100 by 0..8. The height of 8 is below the minimum of 20, so
    // the bottom moves to 20.
    clamp.ConstraintV5(&bounds, CSize(10, 20));
    ExpectRect(clamp, 0, 0, 100, 20);
    const RECT inner = {0, 0, 100, 20};
    // An identical rectangle counts as contained; one unit more on the right does not.
    EXPECT_TRUE(clamp.ContainRect(&inner));
    const RECT outside = {0, 0, 101, 20};
    EXPECT_FALSE(clamp.IsRectInside(&outside));
    CBaseRect sized(5, 5, 0, 0);
    // The arguments are a size, not a corner: 5 + 10 = 15 and 5 + 20 = 25.
    sized.SetBottomRightSize(10, 20);
    ExpectRect(sized, 5, 5, 15, 25);
}

TEST(BaseRgn, CopyMovesTheHandle)
{
    CRgn source;
    ASSERT_TRUE(source.CreateRectRgn(0, 0, 10, 10));
    // The constructor takes the handle away from its source. If both objects kept it, both
    // destructors would delete the same region.
    CBaseRgn moved(source);
    EXPECT_EQ(nullptr, source.m_hObject);
    EXPECT_NE(nullptr, moved.m_hObject);
    CBaseRgn copy;
    // Unlike the constructor, this returns the region's type, which for a single rectangle is
    // SIMPLEREGION.
    EXPECT_EQ(SIMPLEREGION, copy.CreateCopy(&moved));
    RECT box;
    GetRgnBox((HRGN)copy.m_hObject, &box);
    ExpectRect(box, 0, 0, 10, 10);
}

TEST(Geometry, RotateQuarterTurn)
{
    POINT points[] = {{11, 10}};
    // The points are changed in place. The offset from the centre (10,10) is (1,0), which a
    // quarter turn makes (0,1), hence (10,11).
    CGeometry::Rotate(10, 10, points, 1, CMath().GetPi() / 2);
    EXPECT_EQ(10, points[0].x);
    EXPECT_EQ(11, points[0].y);
    // The cosine of a rounded pi/2 is not exactly zero in floating point, so these checks need a
    // tolerance.
    EXPECT_NEAR(0.0, CGeometry::RotateX(1, 0, CMath().GetPi() / 2), 1e-12);
    EXPECT_NEAR(1.0, CGeometry::RotateY(1, 0, CMath().GetPi() / 2), 1e-12);
}

TEST(Logic, Implications)
{
    for (bool a : {false, true})
        for (bool b : {false, true})
        {
            // Of the four pairs, only a true with b false gives false.
            EXPECT_EQ(!a || b, CLogic::ForwardConditional(a, b));
            EXPECT_EQ(CLogic::ForwardConditional(a, b), CLogic::ReverseConditional(a, b));
        }
}

TEST(Math, Rounding)
{
    EXPECT_EQ(3, CMath::MidUpRound(2.5));
    // The expected values fit adding 0.5 and cutting off the fraction: -2.5 becomes -2.0 and -2.7
    // becomes -2.2, both giving -2.
    EXPECT_EQ(-2, CMath::MidUpRound(-2.5));
    EXPECT_EQ(-2, CMath::MidUpRound(-2.7));
    EXPECT_EQ(2, CMath::MidUpRound(2.4));
}

TEST(Math, Bits)
{
    // One is answered with no, although it is two to the power of zero; callers have to handle it
    // separately.
    EXPECT_EQ(0, CMath::IsPowerOfTwo(1));
    EXPECT_EQ(1, CMath::IsPowerOfTwo(64));
    EXPECT_EQ(0, CMath::IsPowerOfTwo(0));
    EXPECT_EQ(0, CMath::IsPowerOfTwo(6));
    // The second argument is the number of bits mirrored: bit 0 of eight moves to bit 7, which is
    // 128. In three bits 110 becomes 011, and zero bits leave nothing.
    EXPECT_EQ(128u, CMath::ReverseBits(1, 8));
    EXPECT_EQ(3u, CMath::ReverseBits(6, 3));
    EXPECT_EQ(0u, CMath::ReverseBits(5, 0));
}

TEST(Math, MapsAndClips)
{
    CMath math;
    EXPECT_NEAR(3.14159265358979, math.GetPi(), 1e-12);
    // The output range comes first, then the value, then the input range: 5 is halfway through
    // 0..10, so the result is halfway through 0..100.
    EXPECT_EQ(50, math.LinearMap(0, 100, 5, 0, 10));
    EXPECT_DOUBLE_EQ(25.0, math.LinearMap(0.0, 100.0, 2.5, 0.0, 10.0));
    // The values are random, so repeated draws check that both bounds hold; they do not prove that
    // either bound is reached.
    for (int i = 0; i < 100; ++i)
    {
        const int value = math.RandRange(3, 7);
        EXPECT_GE(value, 3);
        EXPECT_LE(value, 7);
    }
    double value = 5;
    // The clip functions write through the pointer: an upper limit of 4 lowers 5 to 4, then a
    // lower limit of 4.5 raises that to 4.5.
    CMath::MaxClip(&value, 4);
    EXPECT_EQ(4, value);
    CMath::MinClip(&value, 4.5);
    EXPECT_EQ(4.5, value);
}

TEST(ReferenceInterface, IsThisNull)
{
    CReferenceInterface object;
    EXPECT_FALSE(object.IsThisNull());
    CReferenceInterface* none = nullptr;
    EXPECT_TRUE(none->IsThisNull());
}

} // namespace
