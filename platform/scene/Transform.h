#pragma once

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <string_view>
#include <vector>

namespace platform {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. The world matrix is
// cached and recomputed only after a change of this transform or one of its ancestors.
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return m_owner; }

    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale as far as a rotation-free product of scales can say it.
    Vector3 LossyScale() const;

    const Matrix4x4& LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 TransformVector(Vector3 local) const { return LocalToWorld().MultiplyVector(local); }
    // Uses the 2D affine inverse of the world matrix (z handled on its own), so a zero z
    // scale anywhere above is harmless.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    void TranslateLocal(Vector3 delta) { SetLocalPosition(m_localPosition + delta); }
    void RotateZ(float degrees) { SetLocalRotation(m_localRotation * Quaternion::AngleAxis(degrees, Vector3::Forward())); }

    Transform* Parent() const { return m_parent; }
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t ChildCount() const { return m_children.size(); }
    Transform* GetChild(std::size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    const std::vector<Transform*>& Children() const { return m_children; }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;
    // A child by name ("Arm"), or a path of names below this one ("Body/Arm").
    Transform* Find(std::string_view path) const;
    Transform* Root();

    // Bumped on every change of this transform's world pose (own or inherited). Lets the
    // physics and drawing layers notice a teleport without a callback per write.
    std::uint64_t Version() const { return m_version; }

private:
    void MarkDirty();
    void DetachFromParent();

    SceneObject& m_owner;
    Vector3 m_localPosition{};
    Quaternion m_localRotation{};
    Vector3 m_localScale = Vector3::One();
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    mutable Matrix4x4 m_localToWorld;
    mutable bool m_dirty = true;
    std::uint64_t m_version = 0;
};

} // namespace platform
