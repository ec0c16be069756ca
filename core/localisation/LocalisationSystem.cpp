/*
 * Connects the translation tables to the stored settings and publishes them as the facade's
 * package.
 */
#include "core/localisation/LocalisationSystem.h"

#include "core/localisation/Localisation.h"
#include "platform/i18n/DeviceLocale.h"
#include "platform/storage/SettingsStore.h"

namespace LGF {

LocalisationSystem::LocalisationSystem(platform::SettingsStore& store, const std::filesystem::path& tablesFolder)
{
    // Both callbacks hold the store by reference, so it must outlive the tables.
    platform::LanguageSetting setting{
        [&store] { return store.GetString(LANGUAGE_KEY, ""); },
        [&store](const std::string& choice) { store.SetString(LANGUAGE_KEY, choice); }};
    m_tables = std::make_unique<platform::TranslationTables>(tablesFolder,
                                                             std::move(setting),
                                                             platform::DeviceLocale::FromEnvironment());
    Localisation::SetPackage(m_tables.get());
}

LocalisationSystem::~LocalisationSystem()
{
    // Clears the facade only if it still points at these tables, so a package set later by other
    // code stays in place.
    if (Localisation::Package() == m_tables.get()) Localisation::SetPackage(nullptr);
}

} // namespace LGF
