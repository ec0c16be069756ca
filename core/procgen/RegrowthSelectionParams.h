/*
 * Settings for one item of a regrowing weighted choice, with JSON conversion that keeps current
 * values for absent or unusable fields.
 */
#pragma once

#include "core/procgen/RecordFields.h"

#include <cstdint>

namespace LGF::ProcGen {

// How a weighted choice recovers after a pick: it regains regrowth x maxChance per update
// and sits out nonSelectTicks updates first.
struct RegrowthSelectionParams {
    RegrowthSelectionParams() = default;
    RegrowthSelectionParams(float maxChance, float regrowth, std::int32_t nonSelectTicks)
        : m_maxChance(maxChance)
        , m_regrowth(regrowth)
        , m_nonSelectTicks(nonSelectTicks)
    {
    }

    // A weight relative to the other items, not a probability: 3 beside a single 1 is picked about
    // three times in four.
    float m_maxChance = 1.0f;
    // A fraction of m_maxChance: with 0.25 an item is back at full weight after four regrowing
    // updates.
    float m_regrowth = 1.0f;
    // With 0 the item can be picked again after the next update; with 2, after the third.
    std::int32_t m_nonSelectTicks = 0;

    template <typename Json>
    friend void to_json(Json& json, const RegrowthSelectionParams& p)
    {
        json = Json{{"m_maxChance", p.m_maxChance}, {"m_regrowth", p.m_regrowth}, {"m_nonSelectTicks", p.m_nonSelectTicks}};
    }
    template <typename Json>
    friend void from_json(const Json& json, RegrowthSelectionParams& p)
    {
        if (!IsRecordObject(json, "RegrowthSelectionParams")) return;
        ReadField(json, "RegrowthSelectionParams", "m_maxChance", p.m_maxChance);
        ReadField(json, "RegrowthSelectionParams", "m_regrowth", p.m_regrowth);
        ReadField(json, "RegrowthSelectionParams", "m_nonSelectTicks", p.m_nonSelectTicks);
    }
};

} // namespace LGF::ProcGen
