/*
 * Adds a small turn to the local rotation each frame, scaled by the frame time so the rate does
 * not depend on the frame rate.
 */
#include "gameplay/rig/BasicAnimatorRotation.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/math/Quaternion.h"

void BasicAnimatorRotation::Register(platform::ComponentRegistry& registry)
{
    registry.Register<BasicAnimatorRotation>("BasicAnimatorRotation")
        .Field("m_rotateSpeed", &BasicAnimatorRotation::m_rotateSpeed);
}

void BasicAnimatorRotation::Update()
{
    const platform::Vector3 turn = m_rotateSpeed * GetEngine().GetTime().DeltaTime();
    platform::Transform& own = GetTransform();
    // The turn must stay on the right: on the left it would act about the parent's axes.
    own.SetLocalRotation(own.LocalRotation() * platform::Quaternion::Euler(turn));
}
