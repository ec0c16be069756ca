/*
 * Computes the axis-aligned world box around what a renderer draws. Of picks a routine by the
 * renderer's concrete type. Sprites and texts are first described as a local rectangle placed by
 * their pivot, meshes by their vertices, and Enclosing then carries those points into world space.
 * A renderer with nothing to measure yields a zero-size box at its position.
 */
#include "core/toolkit/RendererBounds.h"

#include "platform/math/Rect.h"
#include "platform/scene/Transform.h"
#include "platform/video/MeshRenderer.h"
#include "platform/video/SpriteRenderer.h"
#include "platform/video/WorldText.h"

#include <array>
#include <span>

namespace LGF {
namespace {

using platform::Bounds;
using platform::Matrix4x4;
using platform::Vector3;

Bounds PointAt(const platform::Transform& transform)
{
    return Bounds{transform.Position(), Vector3{}};
}

// localPoints must not be empty, since the first one is read unconditionally; OfMesh checks for
// this before calling.
Bounds Enclosing(const Matrix4x4& toWorld, std::span<const Vector3> localPoints)
{
    // Starting from a real point matters: a box begun at the world origin would always stretch to
    // include it.
    Bounds box{toWorld.MultiplyPoint(localPoints.front()), Vector3{}};
    for (Vector3 point : localPoints.subspan(1)) box.Encapsulate(toWorld.MultiplyPoint(point));
    return box;
}

Bounds OfLocalRect(const platform::Transform& transform, platform::Rect local)
{
    // All four corners are needed because rotation can make any of them the extreme: a 2 by 2
    // square turned by 45 degrees needs a box about 2.83 wide.
    const std::array<Vector3, 4> corners{Vector3{local.x, local.y, 0.0f}, Vector3{local.xMax(), local.y, 0.0f},
                                         Vector3{local.xMax(), local.yMax(), 0.0f},
                                         Vector3{local.x, local.yMax(), 0.0f}};
    return Enclosing(transform.LocalToWorld(), corners);
}

Bounds OfSprite(platform::SpriteRenderer& sprite)
{
    const platform::Transform& transform = sprite.GetTransform();
    if (!sprite.GetSprite()) return PointAt(transform);
    const platform::Vector2 pivot = sprite.GetSprite()->pivot;
    platform::Vector2 size = sprite.Size();
    // Negative sizes are made positive so that the pivot offset and the flips below start from a
    // normal rectangle.
    size = {size.x < 0.0f ? -size.x : size.x, size.y < 0.0f ? -size.y : size.y};
    // With pivot 0.25 and width 4 the sprite spans -1 to 3; flipped, x becomes 1 - 4 = -3 and it
    // spans -3 to 1.
    float x = -pivot.x * size.x;
    float y = -pivot.y * size.y;
    // A flip mirrors the drawing about the pivot, the object's origin.
    if (sprite.FlipX()) x = -x - size.x;
    if (sprite.FlipY()) y = -y - size.y;
    return OfLocalRect(transform, {x, y, size.x, size.y});
}

Bounds OfMesh(const platform::MeshRenderer& mesh)
{
    const platform::Transform& transform = mesh.GetTransform();
    const auto& vertices = mesh.GetMesh().vertices;
    if (vertices.empty()) return PointAt(transform);
    // Transforming each vertex gives a tighter box than transforming the corners of a local one,
    // at a cost that grows with the vertex count.
    return Enclosing(transform.LocalToWorld(), vertices);
}

Bounds OfText(platform::WorldText& text)
{
    const platform::Transform& transform = text.GetTransform();
    const auto& texture = text.CurrentTexture();
    // Text without a texture has no size yet, and the second test keeps the divisions below from
    // using zero or a negative scale.
    if (!texture || text.PixelsPerUnit() <= 0.0f) return PointAt(transform);
    // Pixels become local units: 200 pixels at 100 per unit are 2 units wide.
    const float w = static_cast<float>(texture->Width()) / text.PixelsPerUnit();
    const float h = static_cast<float>(texture->Height()) / text.PixelsPerUnit();
    return OfLocalRect(transform, {-text.Pivot().x * w, -text.Pivot().y * h, w, h});
}

} // namespace

Bounds RendererBounds::Of(platform::RenderComponent& renderer)
{
    // The first matching type wins, so a class derived from one of these is measured like its
    // base.
    if (auto* sprite = dynamic_cast<platform::SpriteRenderer*>(&renderer)) return OfSprite(*sprite);
    if (auto* mesh = dynamic_cast<platform::MeshRenderer*>(&renderer)) return OfMesh(*mesh);
    if (auto* text = dynamic_cast<platform::WorldText*>(&renderer)) return OfText(*text);
    return PointAt(renderer.GetTransform());
}

} // namespace LGF
