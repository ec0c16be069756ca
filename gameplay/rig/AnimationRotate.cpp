/*
 * Scales the degrees-per-second speed by the frame time: 500 over a 0.02 s frame turns the object
 * 10 degrees.
 */
#include "gameplay/rig/AnimationRotate.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"

void AnimationRotate::Register(platform::ComponentRegistry& registry)
{
    registry.Register<AnimationRotate>("AnimationRotate").Field("m_rotateSpeed", &AnimationRotate::m_rotateSpeed);
}

void AnimationRotate::Update()
{
    GetTransform().RotateZ(m_rotateSpeed * GetEngine().GetTime().DeltaTime());
}
