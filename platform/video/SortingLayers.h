#pragma once

#include <array>
#include <string_view>

namespace platform {

// The project's sorting layers, drawn back to front in this order. Each has a fixed id that
// data refers to; an unknown id sorts as Default.
struct SortingLayerInfo {
    std::string_view name;
    int id;
};

class SortingLayers {
public:
    static constexpr std::array<SortingLayerInfo, 8> All{{
        {"Sky", -1085442181},
        {"Scenery", -215551503},
        {"BehindPlayer", -1522849469},
        {"Player", 1902916781},
        {"Level", 1301493837},
        {"Water", -1905255735},
        {"UI", -1996055761},
        {"Default", 0},
    }};

    static constexpr int Sky = -1085442181;
    static constexpr int Scenery = -215551503;
    static constexpr int BehindPlayer = -1522849469;
    static constexpr int Player = 1902916781;
    static constexpr int Level = 1301493837;
    static constexpr int Water = -1905255735;
    static constexpr int UI = -1996055761;
    static constexpr int Default = 0;

    // Position in drawing order (0 is drawn first).
    static constexpr int Rank(int id)
    {
        for (std::size_t i = 0; i < All.size(); ++i)
            if (All[i].id == id) return static_cast<int>(i);
        return static_cast<int>(All.size()) - 1;
    }
    // Gives the Default id for an unknown name.
    static constexpr int IdOf(std::string_view name)
    {
        for (const auto& layer : All)
            if (layer.name == name) return layer.id;
        return Default;
    }
};

} // namespace platform
