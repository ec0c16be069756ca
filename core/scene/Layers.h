#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace LGF {

// The project's fixed object layers and sorting layers.
class Layers {
public:
    // Object layers; the number is the engine's layer index.
    enum class LayerIds : int {
        Default = 0,
        TransparentFX = 1,
        IgnoreRaycast = 2,
        Water = 4,
        UI = 5,
        Player = 8,
        Pickup = 9,
        Prize = 10,
        Environment = 11,
        PlayerTrigger = 12,
        PlayerLimb = 13,
        Spinner = 14,
        RenderTexture = 15,
    };

    // Sorting layers, declared back to front; each value is the layer's fixed project id.
    enum class SortingLayerIds : int {
        Sky = -1085442181,
        Scenery = -215551503,
        BehindPlayer = -1522849469,
        Player = 1902916781,
        Level = 1301493837,
        Water = -1905255735,
        UI = -1996055761,
        Default = 0,
    };

    static constexpr std::array<std::string_view, 13> m_layerNames = {
        "Default", "TransparentFX", "IgnoreRaycast", "Water", "UI", "Player", "Pickup",
        "Prize", "Environment", "PlayerTrigger", "PlayerLimb", "Spinner", "RenderTexture"};
    static constexpr std::array<std::string_view, 8> m_sortingLayerNames = {
        "Sky", "Scenery", "BehindPlayer", "Player", "Level", "Water", "UI", "Default"};
    // The sorting layers in drawing order, back to front.
    static constexpr std::array<SortingLayerIds, 8> m_sortingLayerOrder = {
        SortingLayerIds::Sky, SortingLayerIds::Scenery, SortingLayerIds::BehindPlayer, SortingLayerIds::Player,
        SortingLayerIds::Level, SortingLayerIds::Water, SortingLayerIds::UI, SortingLayerIds::Default};

    // 1 shifted left by the id modulo 32.
    static int GetMask(int id);
    static int ToMask(LayerIds id) { return GetMask(ToInt(id)); }
    static int GetMask(std::span<const LayerIds> layerNames);
    static int GetMask(std::initializer_list<LayerIds> layerNames)
    {
        return GetMask(std::span<const LayerIds>(layerNames.begin(), layerNames.size()));
    }
    // Throws std::invalid_argument naming "layerNames" when there is no list at all.
    static int GetMask(const std::vector<LayerIds>* layerNames);

    static constexpr int ToInt(LayerIds id) { return static_cast<int>(id); }
    static constexpr int ToInt(SortingLayerIds id) { return static_cast<int>(id); }

    // The name at this position of the name list (positions match ids only up to 2);
    // empty outside the list.
    static std::string GetLayerName(int id);
};

} // namespace LGF
