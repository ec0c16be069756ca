#pragma once

#include "progress/prizes/PrizeDefinition.h"

#include <memory>
#include <tuple>

// One ball in a machine's list. In memory each lives behind a shared handle, so a ball on
// screen keeps its own record and "the same record" means the same handle.
struct PrizeRecord {
    enum class State {
        // The machine has not shown the ball yet.
        UNACKED = 0,
        NORMAL = 1,
    };

    PrizeDefinition prize;
    State state = State::UNACKED;

    void AckNewPrize() { state = State::NORMAL; }
    const CatalogItemDefinition* GetCatalogItem(const InventoryBase& inventory) const { return prize.GetCatalogItem(inventory); }

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("prize", &PrizeRecord::prize), platform::Field("state", &PrizeRecord::state));
    }
};

using PrizeHandle = std::shared_ptr<PrizeRecord>;
