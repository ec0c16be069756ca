/*
 * Writes one fixed consent record, as JSON text, under the settings key `consent`.
 */
#include "support/ConsentSeed.h"

#include "platform/storage/SettingsStore.h"

namespace testing_support {

void SeedAnsweredConsent(platform::SettingsStore& store)
{
    store.SetString("consent", R"({"age":30,"tracking":0,"targettedAds":0,"specialRegions":1})");
}

} // namespace testing_support
