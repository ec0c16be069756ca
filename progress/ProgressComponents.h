#pragma once

namespace platform {
class ComponentRegistry;
}

// Makes this folder's components and their editor fields known to templates.
void RegisterProgressComponents(platform::ComponentRegistry& registry);
