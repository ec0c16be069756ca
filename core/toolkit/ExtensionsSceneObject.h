#pragma once

#include "platform/log/Logger.h"
#include "platform/math/Bounds.h"
#include "platform/scene/SceneObject.h"

#include <cstddef>
#include <span>
#include <string>
#include <typeinfo>

namespace LGF {

// Component lookups on a scene object that say so when a required component is missing.
class ExtensionsSceneObject {
public:
    template <class T>
    static T* GetComponentSafe(platform::SceneObject& object)
    {
        T* found = object.GetComponent<T>();
        if (found == nullptr) LogMissing(typeid(T));
        return found;
    }

    // The object and its active descendants.
    template <class T>
    static T* GetComponentInChildrenSafe(platform::SceneObject& object)
    {
        T* found = object.GetComponentInChildren<T>(false);
        if (found == nullptr) LogMissing(typeid(T));
        return found;
    }

    // Direct children only, in order, until the caller's array is full; allocates nothing.
    template <class T>
    static int GetComponentsInChildrenNonAlloc(platform::SceneObject& object, std::span<T*> foundComponents)
    {
        std::size_t stored = 0;
        for (platform::Transform* child : object.GetTransform().Children()) {
            if (stored >= foundComponents.size()) break;
            if (T* component = child->GetSceneObject().GetComponent<T>()) foundComponents[stored++] = component;
        }
        return static_cast<int>(stored);
    }

    static void SetLayer(platform::SceneObject& object, int layer) { object.SetLayer(layer); }

    // The union of the boxes of every renderer on the object and its active descendants; a
    // zero-size box at the object's world position when there is none.
    static platform::Bounds GetBoundsOfChildren(platform::SceneObject& object);

    // The readable name of a C++ type.
    static std::string TypeName(const std::type_info& type);

private:
    static void LogMissing(const std::type_info& type);
};

} // namespace LGF
