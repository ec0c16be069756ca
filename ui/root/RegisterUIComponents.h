#pragma once

namespace platform {
class ComponentRegistry;
}

// Makes the interface's components, their editor fields and their bound handlers known to
// templates.
void RegisterUIComponents(platform::ComponentRegistry& registry);
