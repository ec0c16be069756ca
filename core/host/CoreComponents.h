#pragma once

namespace platform {
class ComponentRegistry;
}

namespace LGF {

// Makes the framework's components known to templates.
void RegisterCoreComponents(platform::ComponentRegistry& registry);

} // namespace LGF
