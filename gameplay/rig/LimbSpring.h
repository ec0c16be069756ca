#pragma once

#include "platform/math/Vector2.h"

namespace platform {
class Transform;
}

class CharacterTemplateLimb;

// The damped spring that makes a limb trail behind its joint: a mover chases a point below
// the joint within a radius, and the limb's sprite turns toward (and may lean to) the mover.
class LimbSpring {
public:
    platform::Vector2 moverPos{};
    platform::Vector2 moverVel{};

    // The point the mover chases: below the joint, in the joint's frame.
    static platform::Vector2 TargetPoint(const platform::Transform& own, const CharacterTemplateLimb& tpl);
    void PlaceAtTarget(const platform::Transform& own, const CharacterTemplateLimb& tpl);
    // One frame of dt; the sprite may be none.
    void Step(const platform::Transform& own, platform::Transform* sprite, platform::Vector2 baseSpriteLocalPos,
              const CharacterTemplateLimb& tpl, float dt);
};
