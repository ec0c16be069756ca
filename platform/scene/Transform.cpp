/*
 * Keeps a tree of transforms in which only local values are stored and world values are derived.
 * Each local setter calls MarkDirty, which runs down the subtree, and LocalToWorld later rebuilds
 * stale matrices on demand, climbing through the parents. Positions come from that cached matrix,
 * while world rotation and scale are multiplied up the parent chain at every call. World setters
 * convert into the parent's space and then go through the local setters.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Transform::SetLocalPosition(Vector3 position)
{
    m_localPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    m_localRotation = rotation;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 scale)
{
    m_localScale = scale;
    MarkDirty();
}

const Matrix4x4& Transform::LocalToWorld() const
{
    if (m_dirty) {
        Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
        // The parent matrix stands on the left, so a point gets the local transform first. The
        // recursive call refreshes stale ancestors on the way.
        m_localToWorld = m_parent ? m_parent->LocalToWorld() * local : local;
        m_dirty = false;
    }
    return m_localToWorld;
}

Vector3 Transform::Position() const { return LocalToWorld().GetPosition(); }

void Transform::SetPosition(Vector3 position)
{
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const
{
    return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation;
}

void Transform::SetRotation(Quaternion rotation)
{
    // World rotation is parent * local, so the parent's inverse must be applied from the left.
    SetLocalRotation(m_parent ? m_parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const
{
    return m_parent ? Vector3::Scale(m_parent->LossyScale(), m_localScale) : m_localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return LocalToWorld().MultiplyPoint(local); }

Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Matrix4x4& m = LocalToWorld();
    const float a = m.At(0, 0), b = m.At(0, 1), c = m.At(1, 0), d = m.At(1, 1);
    // Inverts the upper 2x2 block. With a quarter turn (a=0, b=-1, c=1, d=0) det is 1, and an
    // offset of (0, 2) gives local (2, 0).
    const float det = a * d - b * c;
    const Vector3 origin = m.GetPosition();
    const float dx = world.x - origin.x, dy = world.y - origin.y;
    Vector3 local;
    if (std::fabs(det) > 1e-12f) {
        local.x = (d * dx - b * dy) / det;
        local.y = (-c * dx + a * dy) / det;
    }
    const float zScale = m.At(2, 2);
    local.z = std::fabs(zScale) > 1e-12f ? (world.z - origin.z) / zScale : 0.0f;
    return local;
}

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    // IsChildOf also catches descendants here; accepting one would close a loop and the walks up
    // the parents would never end.
    if (parent == m_parent || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose must be read before detaching, since it depends on the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    DetachFromParent();
    m_parent = parent;
    if (m_parent) m_parent->m_children.push_back(this);
    if (keepWorld) {
        m_localPosition = m_parent ? m_parent->InverseTransformPoint(worldPosition) : worldPosition;
        m_localRotation = m_parent ? m_parent->Rotation().Inverse() * worldRotation : worldRotation;
        const Vector3 parentScale = m_parent ? m_parent->LossyScale() : Vector3::One();
        // World scale 6 under parent scale 2 gives local 3; a parent scale near zero leaves the
        // world value undivided.
        auto divide = [](float v, float s) { return std::fabs(s) > 1e-12f ? v / s : v; };
        m_localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                        divide(worldScale.z, parentScale.z)};
    }
    MarkDirty();
    m_owner.OnParentChanged();
}

void Transform::DetachFromParent()
{
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

std::size_t Transform::SiblingIndex() const
{
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index)
{
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    // Removal comes first, so index counts the remaining siblings: moving A to 1 in A, B, C gives
    // B, A, C. Larger values are clamped to the end, which SetAsLastSibling relies on.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling()
{
    if (m_parent) SetSiblingIndex(m_parent->m_children.size());
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

// Descends one name per round and takes the first matching child, without going back to try a
// later one of the same name. An empty path gives null.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty() && current) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->m_children)
            if (child->m_owner.Name() == name) { next = child; break; }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::Root()
{
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

void Transform::MarkDirty()
{
    m_dirty = true;
    ++m_version;
    // Children are visited even if already dirty, because their versions must rise on every
    // change.
    for (Transform* child : m_children) child->MarkDirty();
}

} // namespace platform
