#pragma once

namespace platform {

class ComponentRegistry;

// Rigidbody2D, the colliders and the joints, with their editor fields.
void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace platform
