/*
 * Describes the 2D physics components to the registry: a type name for each, then its fields as a
 * name with a pointer to member. Two templates add the fields that colliders share and those that
 * joints share, then hand back the same builder so that the type's own fields can be chained after
 * them. Each field name is the member's name without its m_ prefix, and the result lives in the
 * registry passed in.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SliderJoint2D.h"

namespace platform {
namespace {

// Works for each collider type because a pointer to a Collider2D member also applies to classes
// derived from it. The shared fields come before the type's own, so a field added here reaches all
// four colliders.
template <typename T>
ComponentTypeBuilder<T>& ColliderFields(ComponentTypeBuilder<T>& builder)
{
    return builder.Field("isTrigger", &Collider2D::m_isTrigger)
        .Field("offset", &Collider2D::m_offset)
        .Field("friction", &Collider2D::m_friction)
        .Field("bounciness", &Collider2D::m_bounciness)
        .Field("density", &Collider2D::m_density);
}

// Same scheme as ColliderFields, for the slider, hinge and fixed joints.
template <typename T>
ComponentTypeBuilder<T>& JointFields(ComponentTypeBuilder<T>& builder)
{
    return builder.Field("connectedBody", &Joint2D::m_connectedBody)
        .Field("enableCollision", &Joint2D::m_enableCollision)
        .Field("anchor", &Joint2D::m_anchor)
        .Field("connectedAnchor", &Joint2D::m_connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint2D::m_autoConfigureConnectedAnchor);
}

} // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry)
{
    // The pointers reach the raw members, so a value written through one skips setters such as
    // SetMass with its lower bound. EnsureBody reads these members when it creates the body.
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Field("bodyType", &Rigidbody2D::m_bodyType)
        .Field("simulated", &Rigidbody2D::m_simulated)
        .Field("gravityScale", &Rigidbody2D::m_gravityScale)
        .Field("mass", &Rigidbody2D::m_mass)
        .Field("useAutoMass", &Rigidbody2D::m_useAutoMass)
        .Field("linearDrag", &Rigidbody2D::m_linearDrag)
        .Field("angularDrag", &Rigidbody2D::m_angularDrag)
        .Field("freezeRotation", &Rigidbody2D::m_freezeRotation);

    // The builder gets a name because ColliderFields takes it by non-const reference, which a
    // temporary cannot bind to.
    auto box = registry.Register<BoxCollider2D>("BoxCollider2D");
    ColliderFields(box).Field("size", &BoxCollider2D::m_size);
    auto circle = registry.Register<CircleCollider2D>("CircleCollider2D");
    ColliderFields(circle).Field("radius", &CircleCollider2D::m_radius);
    auto capsule = registry.Register<CapsuleCollider2D>("CapsuleCollider2D");
    ColliderFields(capsule).Field("size", &CapsuleCollider2D::m_size).Field("direction", &CapsuleCollider2D::m_direction);
    auto polygon = registry.Register<PolygonCollider2D>("PolygonCollider2D");
    ColliderFields(polygon).Field("points", &PolygonCollider2D::m_points);

    auto slider = registry.Register<SliderJoint2D>("SliderJoint2D");
    JointFields(slider)
        .Field("angle", &SliderJoint2D::m_angle)
        .Field("useMotor", &SliderJoint2D::m_useMotor)
        .Field("motorSpeed", &SliderJoint2D::m_motorSpeed)
        .Field("maxMotorForce", &SliderJoint2D::m_maxMotorForce)
        .Field("useLimits", &SliderJoint2D::m_useLimits)
        .Field("lowerTranslation", &SliderJoint2D::m_lowerTranslation)
        .Field("upperTranslation", &SliderJoint2D::m_upperTranslation);
    auto hinge = registry.Register<HingeJoint2D>("HingeJoint2D");
    JointFields(hinge)
        .Field("useMotor", &HingeJoint2D::m_useMotor)
        .Field("motorSpeed", &HingeJoint2D::m_motorSpeed)
        .Field("maxMotorTorque", &HingeJoint2D::m_maxMotorTorque)
        .Field("useLimits", &HingeJoint2D::m_useLimits)
        .Field("lowerAngle", &HingeJoint2D::m_lowerAngle)
        .Field("upperAngle", &HingeJoint2D::m_upperAngle);
    auto fixed = registry.Register<FixedJoint2D>("FixedJoint2D");
    JointFields(fixed).Field("frequency", &FixedJoint2D::m_frequency).Field("dampingRatio", &FixedJoint2D::m_dampingRatio);
}

} // namespace platform
