#pragma once

#include "platform/math/Vector2.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace platform {
class Material;
} // namespace platform

namespace LGF {

// Single-component setters (read the whole value, replace one part, write it back) and
// depth-first walks over a transform's descendants. Main thread only.
class ExtensionsTransform {
public:
    using Transform = platform::Transform;

    static void SetAbsolutePos2D(Transform& t, platform::Vector2 pos);
    static void SetAbsolutePos2D(Transform& t, float x, float y) { SetAbsolutePos2D(t, platform::Vector2{x, y}); }
    static void SetAbsolutePosX(Transform& t, float x);
    static void SetAbsolutePosY(Transform& t, float y);
    static void SetAbsolutePosZ(Transform& t, float z);
    static void SetLocalPos2D(Transform& t, platform::Vector2 pos);
    static void SetLocalPos2D(Transform& t, float x, float y) { SetLocalPos2D(t, platform::Vector2{x, y}); }
    static void SetLocalPosX(Transform& t, float x);
    static void SetLocalPosY(Transform& t, float y);
    static void SetLocalPosZ(Transform& t, float z);
    static void SetLocalScaleX(Transform& t, float scaleX);
    static void SetLocalScaleY(Transform& t, float scaleY);
    static void SetLocalScaleZ(Transform& t, float scaleZ);
    static void SetLocalScale2D(Transform& t, platform::Vector2 scale);
    static void SetLocalScale(Transform& t, float allscale);
    static void SetLocalRotX(Transform& t, float rotX);
    static void SetLocalRotY(Transform& t, float rotY);
    static void SetLocalRotZ(Transform& t, float rotZ);
    static void SetAbsoluteRotX(Transform& t, float rotX);
    static void SetAbsoluteRotY(Transform& t, float rotY);
    static void SetAbsoluteRotZ(Transform& t, float rotZ);
    static void RotateLocalX(Transform& t, float dX);
    static void RotateLocalY(Transform& t, float dY);
    static void RotateLocalZ(Transform& t, float dZ);
    // Counter-clockwise by degrees.
    static platform::Vector2 Rotate(platform::Vector2 v, float degrees);
    static void CopyTransform(Transform& t, const Transform& source);

    // Depth first in child order, each child tested before its own descendants.
    static Transform* FindChildRecursive(const Transform& t, std::string_view child);
    static void FindChildrenRecursive(const Transform& t, std::string_view name, std::vector<Transform*>& results);

    // Descendants only (the transform's own object excluded), inactive ones included.
    template <class T>
    static T* GetComponentInChildrenTemplate(const Transform& t)
    {
        for (Transform* child : t.Children()) {
            if (T* own = child->GetSceneObject().GetComponent<T>()) return own;
            if (T* deeper = GetComponentInChildrenTemplate<T>(*child)) return deeper;
        }
        return nullptr;
    }
    template <class T>
    static void GetComponentsInChildrenTemplate(const Transform& t, std::vector<T*>& results)
    {
        for (Transform* child : t.Children()) {
            for (T* own : child->GetSceneObject().GetComponents<T>()) results.push_back(own);
            GetComponentsInChildrenTemplate<T>(*child, results);
        }
    }

    static void SetLayerOnAllChildren(Transform& t, int layerId);
    // Pre-order: the transform, then each child's walk in order.
    static void DoOnAllTransforms(Transform& t, const std::function<void(Transform&)>& action);

    // The walks below reach the renderers on the transform's object and on every descendant,
    // inactive ones included.
    static void SetMaterialOnAllSpriteRenderers(Transform& t, const std::shared_ptr<platform::Material>& material);
    static void SetMaterialOnAllMeshRenderers(Transform& t, const std::shared_ptr<platform::Material>& material);
    // A mesh here has one part, so the first material of the list is the one it draws with;
    // an empty list leaves it with none (the plain look).
    static void SetMaterialsOnAllMeshRenderers(Transform& t,
                                               std::span<const std::shared_ptr<platform::Material>> materials);
    // By name; a name that is not a sorting layer means Default.
    static void SetSortingLayerOnAllSpriteRenderers(Transform& t, std::string_view sortLayer);
    static void SetSortingLayerOnAllRenderers(Transform& t, std::string_view sortLayer);
};

} // namespace LGF
