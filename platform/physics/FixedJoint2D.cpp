#include "platform/physics/FixedJoint2D.h"

#include <box2d/box2d.h>

namespace platform {

b2Joint* FixedJoint2D::Build(b2World& world, const Frame& frame)
{
    b2WeldJointDef def;
    def.bodyA = frame.bodyA;
    def.bodyB = frame.bodyB;
    def.localAnchorA = {frame.localAnchorA[0], frame.localAnchorA[1]};
    def.localAnchorB = {frame.localAnchorB[0], frame.localAnchorB[1]};
    def.referenceAngle = frame.referenceAngle;
    def.collideConnected = m_enableCollision;
    if (m_frequency > 0.0f)
        b2AngularStiffness(def.stiffness, def.damping, m_frequency, m_dampingRatio, frame.bodyA, frame.bodyB);
    return world.CreateJoint(&def);
}

} // namespace platform
