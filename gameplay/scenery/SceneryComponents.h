#pragma once

namespace platform {
class ComponentRegistry;
}

// Makes the scenery's animated components and their editor fields known to templates.
void RegisterSceneryComponents(platform::ComponentRegistry& registry);
