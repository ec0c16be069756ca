#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

// The local poses a transform job works on: three parallel arrays owned by the caller, who
// copies transforms into them before scheduling and back out after Complete(). They must
// stay alive and untouched until the job has completed.
struct TransformPoses {
    std::span<Vector3> positions;
    std::span<Quaternion> rotations;
    std::span<Vector3> scales;

    std::size_t Count() const;
};

// One element of a transform job: the pose at `slot` in the caller's arrays.
class TransformAccess {
public:
    TransformAccess(const TransformPoses& poses, int slot) : m_poses(poses), m_slot(static_cast<std::size_t>(slot)) {}

    int Slot() const { return static_cast<int>(m_slot); }
    Vector3& LocalPosition() { return m_poses.positions[m_slot]; }
    Quaternion& LocalRotation() { return m_poses.rotations[m_slot]; }
    Vector3& LocalScale() { return m_poses.scales[m_slot]; }

private:
    const TransformPoses& m_poses;
    std::size_t m_slot;
};

// The list of transforms a job runs over, as slots into the pose arrays, in job-index order.
class TransformAccessArray {
public:
    explicit TransformAccessArray(std::size_t capacity = 0) { m_slots.reserve(capacity); }

    void Add(int slot) { m_slots.push_back(slot); }
    // Removes element `index`, moving the last element into its place (order is not kept).
    void RemoveAtSwapBack(std::size_t index);
    void Clear() { m_slots.clear(); }

    std::size_t Length() const { return m_slots.size(); }
    std::size_t Capacity() const { return m_slots.capacity(); }
    int operator[](std::size_t index) const { return m_slots[index]; }
    const std::vector<int>& Slots() const { return m_slots; }

private:
    std::vector<int> m_slots;
};

} // namespace platform
