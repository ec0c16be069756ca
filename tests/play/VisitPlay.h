#pragma once

#include "../gameplay/states/PrizeVisitWorld.h"

#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace platform {
class SceneObject;
}

namespace play {

// A prize machine visit played from start-up over a seeded store, through input alone: what the
// visit plays share (screenshots, waits, taps on what is on screen).
class VisitPlay : public testing::Test {
protected:
    explicit VisitPlay(const game_tests::VisitStore& store, std::pair<int, int> screen = {540, 960})
        : visit(store, screen)
    {
    }

    // Saves the frame next to the test binary under `name`.
    void Shot(const std::string& name);
    // Frames until `done` holds, at most `limit`; whether it did.
    bool RunUntil(const std::function<bool()>& done, int limit);
    // Where a control of the interface is on screen.
    static platform::Vector2 PointOf(const platform::SceneObject& object);
    // A tap, as the input of the next frame.
    void TapAt(platform::Vector2 at);
    // Taps the won egg, a thumb's pace apart, until `done` holds (or it gives up).
    void TapTheEggUntil(const std::function<bool()>& done);
    // Frames until the new head's card waits for a tap to continue, and a little more to settle.
    bool UntilTheCardWaits();
    static bool Shown(const platform::SceneObject* object);
    static UIPrize& Prize();

    game_tests::PrizeVisitWorld visit;
};

} // namespace play
