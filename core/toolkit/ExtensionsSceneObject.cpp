/*
 * Names component types, logs failed lookups and measures an object together with its children.
 * The header's lookup templates call LogMissing, which gets its readable name from TypeName;
 * logging does not stop the lookup from returning null.
 */
#include "core/toolkit/ExtensionsSceneObject.h"

#include "core/toolkit/ExtensionsBounds.h"
#include "core/toolkit/RendererBounds.h"
#include "platform/video/RenderComponent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace LGF {

std::string ExtensionsSceneObject::TypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with free. If it
    // fails, the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

platform::Bounds ExtensionsSceneObject::GetBoundsOfChildren(platform::SceneObject& object)
{
    std::optional<platform::Bounds> box;
    auto add = [&box](platform::RenderComponent& renderer) {
        const platform::Bounds own = RendererBounds::Of(renderer);
        // The first box seeds the union; starting from a placeholder box would pull that box's
        // position into the result.
        box = box ? ExtensionsBounds::Include(*box, own) : own;
    };
    // The object's own renderer counts even when the object is inactive; the walk below
    // lists it again, which changes nothing.
    if (auto* own = object.GetComponent<platform::RenderComponent>()) add(*own);
    for (platform::RenderComponent* renderer : object.GetComponentsInChildren<platform::RenderComponent>(false))
        add(*renderer);
    return box.value_or(platform::Bounds{object.GetTransform().Position(), platform::Vector3{}});
}

void ExtensionsSceneObject::LogMissing(const std::type_info& type)
{
    platform::Logger::Error("Expected to find component of type " + TypeName(type) + " but found none");
}

} // namespace LGF
