/*
 * Checks the step that decides whether a jump hint shows, which way it points and how large it is,
 * from a resting flag and a rotation in degrees. State carries over in the Look the caller passes,
 * so no engine is needed.
 */
#include "gameplay/pickups/TutorialJumpPointer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Look = TutorialJumpPointer::Look;

struct RestingCase {
    const char* name;
    float rotation;
    bool up;
    float scale;
};

class JumpHintAngle : public testing::TestWithParam<RestingCase> {};

TEST_P(JumpHintAngle, PointsTheWayAHopGoesAndHidesNearUpright)
{
    Look look;
    TutorialJumpPointer::Step(look, true, GetParam().rotation);
    EXPECT_TRUE(look.shown);
    EXPECT_EQ(look.isUp, GetParam().up);
    EXPECT_FLOAT_EQ(look.scale, GetParam().scale);
    EXPECT_FLOAT_EQ(look.localRotation, GetParam().up ? 0.0f : 180.0f);
}

// The rotation is wrapped, so 360 acts as 0, and its distance from 90 on either side sets the
// scale. At 86 and 93 it is 4 and 3 degrees away and the scale is 0; at 94.5 it is 4.5 away and
// full size. Past 90 the hint points down.
INSTANTIATE_TEST_SUITE_P(Rotations, JumpHintAngle,
                         testing::Values(RestingCase{"level", 0.0f, true, 1.0f},
                                         RestingCase{"fourShortOfUpright", 86.0f, true, 0.0f},
                                         RestingCase{"justPastUpright", 93.0f, false, 0.0f},
                                         RestingCase{"clearOfUpright", 94.5f, false, 1.0f},
                                         RestingCase{"pastUprightTheOtherWay", -93.0f, false, 0.0f},
                                         RestingCase{"upsideDown", 179.0f, false, 1.0f},
                                         RestingCase{"wrappedLevel", 360.0f, true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// After the last frame at rest the hint stays three more frames and hides on the fourth.
TEST(JumpHintLinger, StaysThreeFramesThenHides)
{
    Look look;
    TutorialJumpPointer::Step(look, true, 10.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        TutorialJumpPointer::Step(look, false, 10.0f);
        EXPECT_TRUE(look.shown) << frame;
    }
    TutorialJumpPointer::Step(look, false, 10.0f);
    EXPECT_FALSE(look.shown);
    // One resting frame brings the hint back without a delay.
    TutorialJumpPointer::Step(look, true, 10.0f);
    EXPECT_TRUE(look.shown);
}

} // namespace
