#include "services/server/SupportData.h"

#include "platform/data/JsonRecord.h"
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
        // Owned items hold their entries by pointer; a copy through their own JSON is a deep one.
        owned = platform::JsonRecord::ReadOrNew<OwnedItems>(platform::JsonRecord::Write(sources.inventory->GetOwnedItems()));
    }
    if (sources.logging) {
        logs = sources.logging->GetLogs();
        logTimes = sources.logging->GetLogTimes();
    }
}
