/*
 * Turns the frame prepared by Joint2D into a Box2D weld joint, rigid or springy in rotation.
 */
#include "platform/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

namespace platform {

b2Joint* FixedJoint2D::Build(b2World& world, const Frame& frame)
{
    b2WeldJointDef def;
    frame.FillDefinition(def, m_enableCollision);
    // The definition's stiffness and damping default to zero, which makes the weld rigid; the
    // helper derives them from the bodies' rotational inertia.
    if (m_frequency > 0.0f)
        b2AngularStiffness(def.stiffness, def.damping, m_frequency, m_dampingRatio, frame.bodyA, frame.bodyB);
    return world.CreateJoint(&def);
}

} // namespace platform
