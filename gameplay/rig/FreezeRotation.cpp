/*
 * Sets the world rotation to identity in each LateUpdate, overriding rotation inherited from
 * parents.
 */
#include "gameplay/rig/FreezeRotation.h"

#include "platform/math/Quaternion.h"

void FreezeRotation::LateUpdate()
{
    GetTransform().SetRotation(platform::Quaternion{});
}
