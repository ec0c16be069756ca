/*
 * Simulates the mover and poses the sprite from it. Step first pulls the mover within the radius,
 * then accelerates, dampens and moves it, and last turns and shifts the sprite. The mover lives in
 * world space, so moving the joint leaves it behind and creates the trailing.
 */
#include "gameplay/rig/LimbSpring.h"

#include "core/toolkit/ExtensionsFloat.h"
#include "core/toolkit/ExtensionsVector.h"
#include "gameplay/rig/CharacterTemplateLimb.h"
#include "platform/scene/Transform.h"

using platform::Vector2;
using platform::Vector3;

Vector2 LimbSpring::TargetPoint(const platform::Transform& own, const CharacterTemplateLimb& tpl)
{
    // Rotating the offset by the joint's rotation makes "below" turn with the limb.
    const Vector3 p = own.Position() + own.Rotation() * Vector3{0.0f, -tpl.m_stiffnessTargetDistance, 0.0f};
    return {p.x, p.y};
}

void LimbSpring::PlaceAtTarget(const platform::Transform& own, const CharacterTemplateLimb& tpl)
{
    moverPos = TargetPoint(own, tpl);
}

void LimbSpring::Step(const platform::Transform& own, platform::Transform* sprite, Vector2 baseSpriteLocalPos,
                      const CharacterTemplateLimb& tpl, float dt)
{
    const float radius = tpl.m_stiffnessTargetRadius;
    const Vector2 target = TargetPoint(own, tpl);
    Vector2 d = target - moverPos;
    float c = d.Magnitude();
    if (c > radius) {
        // Puts the mover on the circle's edge along the same line: at distance 3 with radius 1.5,
        // d is halved and the mover ends 1.5 from the target.
        moverPos = target - d * (radius / c);
        d = target - moverPos;
        c = radius;
    }
    // The pull grows with distance and reaches the full acceleration at the radius; at half the
    // radius it is half. The radius test also prevents a division by zero.
    if (c > 0.001f && radius > 0.0f) moverVel += (d * (1.0f / radius)) * tpl.m_stiffnessTargetAccel * dt;
    // Applied once per call whatever dt is: 0.95 leaves 95% of the velocity after each step.
    moverVel *= tpl.m_stiffnessTargetDampening;
    moverPos += moverVel * dt;
    // The mover has already advanced, so a limb without a sprite keeps its spring state current.
    if (!sprite) return;

    const Vector3 ownPos = own.Position();
    if (tpl.m_stiffnessRotationMult > 0.0f) {
        const float toward = LGF::ExtensionsVector::ToDegrees(moverPos - Vector2{ownPos.x, ownPos.y}) + 90.0f;
        const float angle =
            LGF::ExtensionsFloat::DegreesLerpToward(own.EulerAngles().z, toward, tpl.m_stiffnessRotationMult);
        sprite->SetEulerAngles({0.0f, 0.0f, angle});
    }
    if (tpl.m_stiffnessPositionOffsetMag > 0.0f) {
        // The lean is zero when the mover rests on its target; 0.4 to the right with a magnitude
        // of 0.5 shifts the sprite by 0.2.
        const Vector2 lean = (moverPos - TargetPoint(own, tpl)) * tpl.m_stiffnessPositionOffsetMag;
        const Vector3 current = sprite->Position();
        sprite->SetPosition({ownPos.x + baseSpriteLocalPos.x + lean.x, ownPos.y + baseSpriteLocalPos.y + lean.y, current.z});
    }
}
