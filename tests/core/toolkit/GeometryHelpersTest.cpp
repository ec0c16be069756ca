/*
 * Checks curves, line rasterising and compass directions against values that can be worked out on
 * paper. Curve tests evaluate one four-point segment directly, then compare the point-collecting
 * curve with it. Line tests hand the rasteriser a drawer that records its calls, so the order of
 * pixels is checked along with their place and intensity. Direction tests go from vectors to
 * numbers, bits and back.
 */
#include "core/toolkit/LineDrawing.h"
#include "core/toolkit/MapDirection.h"
#include "core/toolkit/MapDirection8.h"
#include "core/toolkit/MathUtils.h"
#include "platform/log/LogCapture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace LGF;
using platform::Vector2;

namespace {

void ExpectNear(Vector2 a, Vector2 b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST(MathUtilsTest, CatmullRomEndPointsAndCurve)
{
    const Vector2 p1{0, 0}, p2{1, 2}, p3{3, 3}, p4{4, 0};
    // The curve runs from the second point to the third; the outer two just shape its bend.
    ExpectNear(MathUtils::CatmullRom(p1, p2, p3, p4, 0.0f), p2);
    ExpectNear(MathUtils::CatmullRom(p1, p2, p3, p4, 1.0f), p3);
    const platform::Vector3 q = MathUtils::CatmullRom(platform::Vector3{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, 0.5f);
    EXPECT_NEAR(q.z, 1.5f, 1e-5f); // evenly spaced points give a straight, evenly paced line

    MathUtils::CatmullRomCurve2D curve(4);
    // An empty curve yields the zero vector.
    ExpectNear(curve.GetPos(0.5f), {0, 0});
    curve.AddPoint(p1);
    curve.AddPoint(p2);
    ExpectNear(curve.GetPos(0.5f), p1); // fewer than four: the first point
    curve.AddPoint(p3);
    curve.AddPoint(p4);
    ExpectNear(curve.GetPos(0.0f), p2);
    // Negative times are clamped to the start.
    ExpectNear(curve.GetPos(-3.0f), p2);
    ExpectNear(curve.GetPos(0.9999f), MathUtils::CatmullRom(p1, p2, p3, p4, 0.9999f));
    // Just before 1 the curve is near p3 = (3, 3), so the last step is a real jump to (4, 0).
    ExpectNear(curve.GetPos(1.0f), p4); // exactly 1 jumps to the last point

    platform::LogCapture log;
    // The capacity was fixed at 4 on construction. A fifth point is dropped with a message, and
    // the stored ones stay.
    curve.AddPoint({9, 9});
    EXPECT_EQ(curve.Count(), 4);
    EXPECT_TRUE(log.Contains("Catmull curve hit max num points."));
    curve.Clear();
    curve.AddPoint({5, 5});
    ExpectNear(curve.GetPos(0.3f), {5, 5});
}

TEST(MathUtilsTest, CurveWithSeveralSegmentsPicksTheRightOne)
{
    MathUtils::CatmullRomCurve2D curve(6);
    // Six points on y = x * x give 6 - 3 = 3 segments, running from point 1 to point 4. At t =
    // 2/3, 3 * t = 2 selects the third segment at its start, point 3.
    for (int i = 0; i < 6; ++i) curve.AddPoint({static_cast<float>(i), static_cast<float>(i * i)});
    // Three segments: t = 1/3 starts the second one at point 2.
    ExpectNear(curve.GetPos(1.0f / 3.0f), {2, 4});
    ExpectNear(curve.GetPos(2.0f / 3.0f), {3, 9});
}

TEST(MathUtilsTest, SideOfLine)
{
    EXPECT_EQ(MathUtils::SideOfLine({0, 0}, {1, 0}, {0.5f, 1}), 1.0f);
    EXPECT_EQ(MathUtils::SideOfLine({0, 0}, {1, 0}, {0.5f, -1}), -1.0f);
    // A point on the line counts as the positive side, so the result is not 0 there.
    EXPECT_EQ(MathUtils::SideOfLine({0, 0}, {1, 0}, {5, 0}), 1.0f);
}

struct Recorder : LineDrawing::ITexDrawer {
    // Kept in call order, with repeats, so the comparisons below also fix the drawing sequence.
    std::vector<std::tuple<int, int, int>> pixels;
    void DrawPixel(int x, int y, int intensity) override { pixels.emplace_back(x, y, intensity); }
};

TEST(LineDrawingTest, WuLine)
{
    Recorder straight;
    LineDrawing::DrawWuLine(straight, 0, 0, 4, 0, 10, 16, 4);
    // Axis-parallel and diagonal lines hit pixel centres, so one pixel per step is drawn at the
    // plain base intensity 10.
    EXPECT_EQ(straight.pixels, (std::vector<std::tuple<int, int, int>>{{0, 0, 10}, {1, 0, 10}, {2, 0, 10}, {3, 0, 10}, {4, 0, 10}}));

    Recorder vertical;
    LineDrawing::DrawWuLine(vertical, 2, 3, 2, 0, 0, 16, 4); // drawn bottom-up after the swap
    EXPECT_EQ(vertical.pixels, (std::vector<std::tuple<int, int, int>>{{2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {2, 3, 0}}));

    Recorder diagonal;
    LineDrawing::DrawWuLine(diagonal, 3, 0, 0, 3, 0, 16, 4);
    EXPECT_EQ(diagonal.pixels, (std::vector<std::tuple<int, int, int>>{{3, 0, 0}, {2, 1, 0}, {1, 2, 0}, {0, 3, 0}}));

    // x-major, adjust = 65536 / 4 = 16384: weights 4, 8, 12 (16384k >> 12) with their complements.
    Recorder shallow;
    // The weight w is added to the base on the nearer row, and 15 - w on the next. At x = 1 that
    // is 100 + 4 and 100 + 11. The end points have one pixel each at the plain base.
    LineDrawing::DrawWuLine(shallow, 0, 0, 4, 1, 100, 16, 4);
    const std::vector<std::tuple<int, int, int>> expected{
        {0, 0, 100}, {1, 0, 104}, {1, 1, 111}, {2, 0, 108}, {2, 1, 107}, {3, 0, 112}, {3, 1, 103}, {4, 1, 100},
    };
    EXPECT_EQ(shallow.pixels, expected);

    // y-major going left: the accumulator wraps once, moving x by its step.
    Recorder steep;
    // Two columns over three rows give a step of (2 << 16) / 3 = 43690. The second addition makes
    // 87380, which passes 65536 and moves x from 0 to -1.
    LineDrawing::DrawWuLine(steep, 0, 0, -2, 3, 0, 16, 4);
    // One pixel for each end and a pair for each of the two rows between, so index 3 is the first
    // pixel of the second row.
    ASSERT_EQ(steep.pixels.size(), 1u + 2u * 2u + 1u);
    EXPECT_EQ(steep.pixels.front(), std::make_tuple(0, 0, 0));
    EXPECT_EQ(steep.pixels.back(), std::make_tuple(-2, 3, 0));
    EXPECT_EQ(std::get<0>(steep.pixels[3]), -1); // second row has stepped once to the left
}

TEST(MapDirectionTest, DirectionsAndBits)
{
    // On a tie between the axes the horizontal one wins, and the zero vector falls back to EAST.
    // Length does not matter, as (0, -2) shows.
    EXPECT_EQ(MapDirection::ToDirection({1, 1}), MapDirection::EAST);
    EXPECT_EQ(MapDirection::ToDirection({-1, 1}), MapDirection::WEST);
    EXPECT_EQ(MapDirection::ToDirection({0, -2}), MapDirection::SOUTH);
    EXPECT_EQ(MapDirection::ToDirection({0, 0}), MapDirection::EAST);
    EXPECT_EQ(MapDirection::Opposite(MapDirection::SOUTH), MapDirection::NORTH);
    EXPECT_EQ(MapDirection::Perpendicular(MapDirection::SOUTH), MapDirection::EAST);
    EXPECT_EQ(MapDirection::ToBits(MapDirection::WEST), static_cast<int>(MapDirection::Bits::WEST));
    // The new bit joins the ones already set: 9 is 8 + 1.
    EXPECT_EQ(MapDirection::AddBit(static_cast<int>(MapDirection::Bits::EAST), MapDirection::SOUTH), 9);
    // Runs through the numbers below TOTAL: turning a direction into a vector and back must return
    // it, and its opposite must be the negated vector.
    for (int d = 0; d < MapDirection::TOTAL; ++d) {
        const Vector2 v = MapDirection::ToVector(d);
        EXPECT_EQ(MapDirection::ToDirection(v), d);
        EXPECT_EQ(MapDirection::ToVector(MapDirection::Opposite(d)), -v);
    }
    EXPECT_EQ(MapDirection8::ToVectorInt(MapDirection8::SW), (platform::Vector2Int{-1, -1}));
    EXPECT_TRUE(MapDirection8::IsVertical(MapDirection8::SOUTH));
    // A diagonal does not count as horizontal although it has an x part.
    EXPECT_FALSE(MapDirection8::IsHorizontal(MapDirection8::NE));
}

} // namespace
