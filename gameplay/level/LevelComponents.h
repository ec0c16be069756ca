#pragma once

namespace platform {
class ComponentRegistry;
}

// Makes the level's components and their editor fields known to templates.
void RegisterLevelComponents(platform::ComponentRegistry& registry);
