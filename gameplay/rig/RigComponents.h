#pragma once

namespace platform {
class ComponentRegistry;
}

// Makes the rig's components (eyes, hiders, squeezers, limbs, springs, spinners) known to
// templates.
void RegisterRigComponents(platform::ComponentRegistry& registry);
