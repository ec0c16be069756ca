/*
 * Edits parts of a transform's position, rotation and scale, and applies searches or changes to a
 * whole hierarchy. The two Find walks begin with the children of the given transform, while
 * DoOnAllTransforms and OnAllRenderers start with the transform itself. Layer changes run through
 * DoOnAllTransforms; material and sorting layer changes run through OnAllRenderers, whose type
 * argument picks the components to touch. Each walk recurses once per level, so stack use grows
 * with the depth of the hierarchy.
 */
#include "core/toolkit/ExtensionsTransform.h"

#include "core/toolkit/ExtensionsFloat.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/SortingLayers.h"
#include "platform/video/SpriteRenderer.h"

#include <cmath>

namespace LGF {
namespace {

// Visits the R components on t's own object before going down to the children. R cannot be deduced
// from the arguments, so each caller names it, as does the recursive call.
template <class R, class Action>
void OnAllRenderers(platform::Transform& t, const Action& action)
{
    for (R* renderer : t.GetSceneObject().GetComponents<R>()) action(*renderer);
    for (platform::Transform* child : t.Children()) OnAllRenderers<R>(*child, action);
}

} // namespace

using platform::Vector2;
using platform::Vector3;

void ExtensionsTransform::SetAbsolutePos2D(Transform& t, Vector2 pos)
{
    // The current world z is written back, so a 2D move keeps the object's depth.
    t.SetPosition({pos.x, pos.y, t.Position().z});
}
void ExtensionsTransform::SetAbsolutePosX(Transform& t, float x) { Vector3 p = t.Position(); p.x = x; t.SetPosition(p); }
void ExtensionsTransform::SetAbsolutePosY(Transform& t, float y) { Vector3 p = t.Position(); p.y = y; t.SetPosition(p); }
void ExtensionsTransform::SetAbsolutePosZ(Transform& t, float z) { Vector3 p = t.Position(); p.z = z; t.SetPosition(p); }

void ExtensionsTransform::SetLocalPos2D(Transform& t, Vector2 pos)
{
    // Same as SetAbsolutePos2D but relative to the parent, again keeping z.
    t.SetLocalPosition({pos.x, pos.y, t.LocalPosition().z});
}
void ExtensionsTransform::SetLocalPosX(Transform& t, float x) { Vector3 p = t.LocalPosition(); p.x = x; t.SetLocalPosition(p); }
void ExtensionsTransform::SetLocalPosY(Transform& t, float y) { Vector3 p = t.LocalPosition(); p.y = y; t.SetLocalPosition(p); }
void ExtensionsTransform::SetLocalPosZ(Transform& t, float z) { Vector3 p = t.LocalPosition(); p.z = z; t.SetLocalPosition(p); }

void ExtensionsTransform::SetLocalScaleX(Transform& t, float scaleX) { Vector3 s = t.LocalScale(); s.x = scaleX; t.SetLocalScale(s); }
void ExtensionsTransform::SetLocalScaleY(Transform& t, float scaleY) { Vector3 s = t.LocalScale(); s.y = scaleY; t.SetLocalScale(s); }
void ExtensionsTransform::SetLocalScaleZ(Transform& t, float scaleZ) { Vector3 s = t.LocalScale(); s.z = scaleZ; t.SetLocalScale(s); }
void ExtensionsTransform::SetLocalScale2D(Transform& t, Vector2 scale)
{
    t.SetLocalScale({scale.x, scale.y, t.LocalScale().z});
}
// Sets z as well, unlike SetLocalScale2D, which keeps it.
void ExtensionsTransform::SetLocalScale(Transform& t, float allscale) { t.SetLocalScale({allscale, allscale, allscale}); }

// The three angles are written as a set, so the other two go back as LocalEulerAngles reported
// them.
void ExtensionsTransform::SetLocalRotX(Transform& t, float rotX) { Vector3 e = t.LocalEulerAngles(); e.x = rotX; t.SetLocalEulerAngles(e); }
void ExtensionsTransform::SetLocalRotY(Transform& t, float rotY) { Vector3 e = t.LocalEulerAngles(); e.y = rotY; t.SetLocalEulerAngles(e); }
void ExtensionsTransform::SetLocalRotZ(Transform& t, float rotZ) { Vector3 e = t.LocalEulerAngles(); e.z = rotZ; t.SetLocalEulerAngles(e); }
void ExtensionsTransform::SetAbsoluteRotX(Transform& t, float rotX) { Vector3 e = t.EulerAngles(); e.x = rotX; t.SetEulerAngles(e); }
void ExtensionsTransform::SetAbsoluteRotY(Transform& t, float rotY) { Vector3 e = t.EulerAngles(); e.y = rotY; t.SetEulerAngles(e); }
void ExtensionsTransform::SetAbsoluteRotZ(Transform& t, float rotZ) { Vector3 e = t.EulerAngles(); e.z = rotZ; t.SetEulerAngles(e); }
// Adds to one stored angle instead of composing a new rotation, so with other angles non-zero this
// is not a plain turn about the object's own axis. The sum is not wrapped here: 350 plus 20 is
// passed on as 370.
void ExtensionsTransform::RotateLocalX(Transform& t, float dX) { Vector3 e = t.LocalEulerAngles(); e.x += dX; t.SetLocalEulerAngles(e); }
void ExtensionsTransform::RotateLocalY(Transform& t, float dY) { Vector3 e = t.LocalEulerAngles(); e.y += dY; t.SetLocalEulerAngles(e); }
void ExtensionsTransform::RotateLocalZ(Transform& t, float dZ) { Vector3 e = t.LocalEulerAngles(); e.z += dZ; t.SetLocalEulerAngles(e); }

Vector2 ExtensionsTransform::Rotate(Vector2 v, float degrees)
{
    const float c = ExtensionsFloat::CosOfDegrees(degrees);
    const float s = ExtensionsFloat::SinOfDegrees(degrees);
    // Both components use the original v, which keeps its length. For example (1, 0) turned by 90
    // degrees has c = 0 and s = 1, giving (0, 1).
    return {c * v.x - s * v.y, c * v.y + s * v.x};
}

void ExtensionsTransform::CopyTransform(Transform& t, const Transform& source)
{
    // Only local values are copied, and the parent stays as it is, so under differently placed
    // parents the two objects still differ in world space.
    t.SetLocalPosition(source.LocalPosition());
    t.SetLocalRotation(source.LocalRotation());
    t.SetLocalScale(source.LocalScale());
}

// Returns the first exact name match, or null when no descendant has it. With children A and X,
// where A also has a child X, the one under A is returned because A's whole branch is searched
// before the next sibling.
ExtensionsTransform::Transform* ExtensionsTransform::FindChildRecursive(const Transform& t, std::string_view child)
{
    for (Transform* c : t.Children()) {
        if (c->GetSceneObject().Name() == child) return c;
        if (Transform* deeper = FindChildRecursive(*c, child)) return deeper;
    }
    return nullptr;
}

// Appends to results without clearing it, so calls can accumulate and the caller empties it when
// needed. The walk goes on below a match, so nested objects with the same name are found too.
void ExtensionsTransform::FindChildrenRecursive(const Transform& t, std::string_view name, std::vector<Transform*>& results)
{
    for (Transform* c : t.Children()) {
        if (c->GetSceneObject().Name() == name) results.push_back(c);
        FindChildrenRecursive(*c, name, results);
    }
}

void ExtensionsTransform::SetLayerOnAllChildren(Transform& t, int layerId)
{
    // The walk starts at t, so its own object changes layer too.
    DoOnAllTransforms(t, [layerId](Transform& each) { each.GetSceneObject().SetLayer(layerId); });
}

void ExtensionsTransform::DoOnAllTransforms(Transform& t, const std::function<void(Transform&)>& action)
{
    // Runs before t's children are read, so children that the action adds to t are visited as
    // well. While a child is being handled, its parent's loop is still in progress, so the action
    // should not add, remove or reorder siblings.
    action(t);
    for (Transform* child : t.Children()) DoOnAllTransforms(*child, action);
}

void ExtensionsTransform::SetMaterialOnAllSpriteRenderers(Transform& t,
                                                          const std::shared_ptr<platform::Material>& material)
{
    // Every renderer is handed the same material object, not a copy of its own.
    OnAllRenderers<platform::SpriteRenderer>(t, [&](auto& renderer) { renderer.SetSharedMaterial(material); });
}

void ExtensionsTransform::SetMaterialOnAllMeshRenderers(Transform& t, const std::shared_ptr<platform::Material>& material)
{
    OnAllRenderers<platform::MeshRenderer>(t, [&](auto& renderer) { renderer.SetSharedMaterial(material); });
}

void ExtensionsTransform::SetMaterialsOnAllMeshRenderers(Transform& t,
                                                         std::span<const std::shared_ptr<platform::Material>> materials)
{
    // The conditional yields a temporary pointer that lives until the call returns, so the
    // reference held during the walk stays valid.
    SetMaterialOnAllMeshRenderers(t, materials.empty() ? nullptr : materials.front());
}

void ExtensionsTransform::SetSortingLayerOnAllSpriteRenderers(Transform& t, std::string_view sortLayer)
{
    // Looked up once before the walk, so all the renderers get the same id without a name search
    // for each.
    const int id = platform::SortingLayers::IdOf(sortLayer);
    OnAllRenderers<platform::SpriteRenderer>(t, [id](auto& renderer) { renderer.SetSortingLayerId(id); });
}

void ExtensionsTransform::SetSortingLayerOnAllRenderers(Transform& t, std::string_view sortLayer)
{
    const int id = platform::SortingLayers::IdOf(sortLayer);
    // Asking for RenderComponent instead of SpriteRenderer is the only difference from the method
    // above.
    OnAllRenderers<platform::RenderComponent>(t, [id](auto& renderer) { renderer.SetSortingLayerId(id); });
}

} // namespace LGF
