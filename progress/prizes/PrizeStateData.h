#pragma once

#include "core/save/StateSaveBase.h"
#include "progress/prizes/PrizeRecord.h"

#include <cstdint>
#include <tuple>
#include <vector>

// The prize machines' saved state under "Prizes". The two lists live as handles; the record
// vectors are only the saved form, filled for a write and emptied into the handles at load.
struct PrizeStateData : LGF::StateSaveBase {
    using PrizeRecord = ::PrizeRecord;
    using PrizeList = std::vector<PrizeHandle>;

    // Seconds of play until the head machine comes; may go below 0.
    int secondsUntilNextPrize = 0;
    std::vector<PrizeRecord> currentPrizes;
    std::vector<PrizeRecord> currentCoinPrizes;
    // Nothing reads or changes it.
    int daysPlayed = -1;
    std::int64_t lastNewPrizesTime = 0;
    std::int64_t lastNewCoinPrizesTime = 0;
    int freePlays = 0;
    int coinPrizesAdded = 0;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("secondsUntilNextPrize", &PrizeStateData::secondsUntilNextPrize),
                          platform::Field("currentPrizes", &PrizeStateData::currentPrizes),
                          platform::Field("currentCoinPrizes", &PrizeStateData::currentCoinPrizes),
                          platform::Field("daysPlayed", &PrizeStateData::daysPlayed),
                          platform::Field("lastNewPrizesTime", &PrizeStateData::lastNewPrizesTime),
                          platform::Field("lastNewCoinPrizesTime", &PrizeStateData::lastNewCoinPrizesTime),
                          platform::Field("freePlays", &PrizeStateData::freePlays),
                          platform::Field("coinPrizesAdded", &PrizeStateData::coinPrizesAdded));
    }

    // The live lists, made from the saved form at load.
    PrizeList m_prizes;
    PrizeList m_coinPrizes;

    void TakeLoadedLists();
    void BeginSave();
    void EndSave();
    void SetFreePlay() { freePlays = 1; }
};
