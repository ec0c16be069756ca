#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Which of the 32 object layers collide with which, plus the layer names. Symmetric by
// construction. Loaded from the physics settings asset:
//   {"layers": {"0": "Default", "8": "Player", ...},
//    "collide": [["Default", "Default"], ["Player", "Environment"], ...]}
// Pairs not listed do not collide. Layers may be named or given by index.
class CollisionMatrix {
public:
    static constexpr int LAYER_COUNT = 32;

    // Every layer collides with every layer.
    CollisionMatrix();

    static CollisionMatrix None();
    // A clear log line and none on bad data; the caller keeps its matrix.
    static std::optional<CollisionMatrix> FromJson(const nlohmann::json& settings);
    static std::optional<CollisionMatrix> LoadFile(const std::string& path);

    bool Collides(int layerA, int layerB) const;
    void SetCollides(int layerA, int layerB, bool collide);
    // Bit i set: layer `layer` collides with layer i.
    std::uint32_t Mask(int layer) const;

    const std::string& LayerName(int layer) const;
    // -1 when no layer has that name.
    int LayerIndex(std::string_view name) const;
    void SetLayerName(int layer, std::string name);

private:
    int ResolveLayer(const nlohmann::json& value) const;

    std::array<std::uint32_t, LAYER_COUNT> m_masks{};
    std::array<std::string, LAYER_COUNT> m_names{};
};

} // namespace platform
