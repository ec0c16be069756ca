#pragma once

#include "../gameplay/states/PrizeVisitWorld.h"

#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace platform {
class SceneObject;
}

namespace play {

// A prize machine visit played from start-up over a seeded store, through input alone: what the
// visit plays share (screenshots, waits, taps on what is on screen).
class VisitPlay : public testing::Test {
protected:
    explicit VisitPlay(const game_tests::VisitStore& store) : visit(store) {}

    // Saves the frame next to the test binary under `name`.
    void Shot(const std::string& name);
    // Frames until `done` holds, at most `limit`; whether it did.
    bool RunUntil(const std::function<bool()>& done, int limit);
    // Where a control of the interface is on screen.
    static platform::Vector2 PointOf(const platform::SceneObject& object);
    // A tap, as the input of the next frame.
    void TapAt(platform::Vector2 at);
    static bool Shown(const platform::SceneObject* object);
    static UIPrize& Prize();

    game_tests::PrizeVisitWorld visit;
};

} // namespace play
