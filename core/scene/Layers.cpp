/*
 * Turns layer numbers into bit masks and list positions into names. The list overloads combine
 * their bits with OR, and each bit comes from the single-number GetMask.
 */
#include "core/scene/Layers.h"

#include <cstdint>
#include <stdexcept>

namespace LGF {

int Layers::GetMask(int id)
{
    // A C++ remainder keeps the sign, so -1 stays -1 until adding 32 makes it 31; the shift is
    // thus within 0 to 31.
    const int shift = ((id % 32) + 32) % 32;
    return static_cast<int>(static_cast<std::uint32_t>(1) << shift);
}

int Layers::GetMask(std::span<const LayerIds> layerNames)
{
    int mask = 0;
    for (LayerIds id : layerNames) mask |= ToMask(id);
    return mask;
}

int Layers::GetMask(const std::vector<LayerIds>* layerNames)
{
    if (!layerNames) throw std::invalid_argument("layerNames");
    return GetMask(std::span<const LayerIds>(*layerNames));
}

std::string Layers::GetLayerName(int id)
{
    if (id < 0 || id >= static_cast<int>(m_layerNames.size())) return {};
    return std::string(m_layerNames[static_cast<std::size_t>(id)]);
}

} // namespace LGF
