#pragma once

namespace platform {

class ComponentRegistry;

// Registers the drawing components and their editor fields for templates.
void RegisterVideoComponents(ComponentRegistry& registry);

} // namespace platform
