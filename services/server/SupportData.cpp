#include "services/server/SupportData.h"

#include "progress/inventory/InventoryBase.h"
#include "services/server/SupportLogging.h"

SupportLogging& SupportData::Logging()
{
    static SupportLogging logging;
    return logging;
}

void SupportData::Gather(const SupportSources& sources)
{
    SupportDataLight::Gather(sources);
    if (sources.stats) stats = *sources.stats;
    if (sources.player) playerData = *sources.player;
    if (sources.inventory) {
        gems = sources.inventory->GetCurrency(COIN_CURRENCY);
        // The live items are held apart from the saved list, which is only filled while saving:
        // the report takes its own copies in their saved form.
        owned.Items.clear();
        for (const auto& item : sources.inventory->GetOwnedItems().All()) {
            OwnedItem copy = *item;
            copy.PrepareForSave();
            owned.Items.push_back(std::move(copy));
        }
    }
    if (sources.logging) {
        logs = sources.logging->GetLogs();
        logTimes = sources.logging->GetLogTimes();
    }
}
