/*
 * Copies the identity, device and clock facts from the sources into the record at one moment.
 */
#include "services/server/SupportDataLight.h"

#include "core/time/TimeManager.h"
#include "core/toolkit/ExtensionsTime.h"
#include "platform/services/device/DeviceBridge.h"

namespace {
constexpr const char* GAME_ID = "bopple";
}

void SupportDataLight::Gather(const SupportSources& sources)
{
    uid = sources.uid;
    title = GAME_ID;
    sku = SKU;
    version = sources.version;
    language = sources.language;
    // A missing source skips its block, so those fields keep whatever they held before the call.
    if (sources.device) {
        device = sources.device->DeviceModel();
        os = sources.device->OsDescription();
    }
    if (sources.time) {
        // Both clocks are written as milliseconds, beside the offset and the flag that says
        // whether a trusted time was available.
        systemTime = LGF::ExtensionsTime::ToJsMillis(sources.time->NowSystem());
        antiTamperTime = LGF::ExtensionsTime::ToJsMillis(sources.time->NowAntiTamper());
        timeOffset = sources.time->GetTimeOffset();
        hasTimeSync = sources.time->HasTrustedTime();
    }
}
