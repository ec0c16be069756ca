#pragma once

namespace platform {
class SettingsStore;
}

namespace testing_support {

// Stores the consent record of a player who has told the game an adult's age outside the
// GDPR, so no consent question waits when the game comes home.
void SeedAnsweredConsent(platform::SettingsStore& store);

} // namespace testing_support
