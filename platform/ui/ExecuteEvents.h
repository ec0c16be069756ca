#pragma once

#include "platform/scene/SceneObject.h"

namespace platform {

// Finding and calling event handlers on scene objects.
class ExecuteEvents {
public:
    // The first active, enabled component of the object implementing Handler.
    template <typename Handler>
    static Handler* HandlerOn(const SceneObject& object)
    {
        for (const auto& component : object.Components()) {
            if (!component->IsActiveAndEnabled() || component->IsDestroyed()) continue;
            if (auto* handler = dynamic_cast<Handler*>(component.get())) return handler;
        }
        return nullptr;
    }

    // The nearest object at or above `object` with a Handler; null when none.
    template <typename Handler>
    static SceneObject* GetEventHandler(SceneObject* object)
    {
        for (SceneObject* at = object; at; at = at->Parent())
            if (HandlerOn<Handler>(*at)) return at;
        return nullptr;
    }

    // Calls every Handler on the object; false when it has none.
    template <typename Handler, typename Event, typename Call>
    static bool Execute(SceneObject* object, Event& event, Call call)
    {
        if (!object || object->IsDestroyed()) return false;
        bool handled = false;
        // By index: a handler may add components to the object it runs on.
        for (std::size_t i = 0; i < object->Components().size(); ++i) {
            Component* component = object->Components()[i].get();
            if (!component->IsActiveAndEnabled() || component->IsDestroyed()) continue;
            if (auto* handler = dynamic_cast<Handler*>(component)) {
                call(*handler, event);
                handled = true;
            }
        }
        return handled;
    }

    // Execute on the nearest handler at or above `object`; gives the object that handled it.
    template <typename Handler, typename Event, typename Call>
    static SceneObject* ExecuteHierarchy(SceneObject* object, Event& event, Call call)
    {
        SceneObject* target = GetEventHandler<Handler>(object);
        if (target) Execute<Handler>(target, event, call);
        return target;
    }
};

} // namespace platform
