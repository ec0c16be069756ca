/*
 * Presses, releases and blocks are fed straight into an Input, and the tests check what the game
 * can then read. BeginFrame() separates one frame's presses and releases from the next, so the
 * order of these calls is part of each scenario.
 */
#include "platform/engine/Input.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Input, BlockedInputShowsTheGameNothingAndDropsPointerPresses)
{
    Input input;
    input.BeginFrame();
    input.Block();
    input.PressPointer({10, 20});
    input.PressKey(Key::Escape);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_FALSE(input.KeyDown(Key::Escape));
    EXPECT_FALSE(input.KeyHeld(Key::Escape));
    EXPECT_EQ(input.PointerPosition(), (Vector2{10, 20}));

    input.BeginFrame();
    input.Unblock();
    EXPECT_FALSE(input.PointerHeld()) << "a press made while blocked is never held afterwards";
    // The press was dropped while blocked, so its release must not show up as a lone "up" either.
    input.ReleasePointer({10, 20});
    EXPECT_FALSE(input.PointerUp());
    EXPECT_TRUE(input.KeyHeld(Key::Escape)) << "keys are only hidden, the overlays read them";
}

TEST(Input, BlocksAreCountedSoTwoOverlaysKeepTheGameBlocked)
{
    Input input;
    input.Block();
    input.Block();
    input.Unblock();
    EXPECT_TRUE(input.IsBlocked()) << "the second overlay is still up";
    input.Unblock();
    input.Unblock(); // an extra release never goes below zero
    EXPECT_FALSE(input.IsBlocked());
    input.Block();
    EXPECT_TRUE(input.IsBlocked());
}

TEST(Input, AConsumedPressIsNotSeenDownHeldOrReleased)
{
    Input input;
    input.BeginFrame();
    input.PressKey(Key::Space);
    input.PressKey(Key::F);
    // Consuming works only on a key pressed in this frame, and it hides the key from later reads
    // at once.
    EXPECT_TRUE(input.ConsumeKeyDown(Key::Space));
    EXPECT_FALSE(input.ConsumeKeyDown(Key::Space)) << "taken once";
    EXPECT_FALSE(input.ConsumeKeyDown(Key::Backspace)) << "not pressed";
    EXPECT_FALSE(input.KeyDown(Key::Space));
    EXPECT_FALSE(input.KeyHeld(Key::Space));
    EXPECT_TRUE(input.KeyDown(Key::F)) << "other keys are untouched";

    input.BeginFrame();
    EXPECT_FALSE(input.KeyHeld(Key::Space));
    // The consumed state outlives the frame: it still covers the release two frames later, and a
    // new press after that ends it.
    input.BeginFrame();
    input.ReleaseKey(Key::Space);
    EXPECT_FALSE(input.KeyUp(Key::Space));

    input.BeginFrame();
    input.PressKey(Key::Space);
    EXPECT_TRUE(input.KeyDown(Key::Space)) << "the next press is the game's again";
    EXPECT_TRUE(input.KeyHeld(Key::Space));
}

} // namespace
