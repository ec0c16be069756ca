/*
 * Counts just the poses that all three arrays hold, and removes list entries in constant time,
 * ignoring an index past the end.
 */
#include "platform/jobs/TransformAccessArray.h"

#include <algorithm>

namespace platform {

std::size_t TransformPoses::Count() const
{
    return std::min({positions.size(), rotations.size(), scales.size()});
}

void TransformAccessArray::RemoveAtSwapBack(std::size_t index)
{
    if (index >= m_slots.size()) return;
    m_slots[index] = m_slots.back();
    m_slots.pop_back();
}

} // namespace platform
