#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/i18n/TranslationTables.h"

#include <filesystem>
#include <memory>

namespace platform {
class SettingsStore;
}

namespace LGF {

// Owns the translation tables for the life of the application and is the Localisation
// facade's package while it lives. The chosen language is kept in the stored settings.
class LocalisationSystem final : public platform::EngineSystem {
public:
    static constexpr const char* LANGUAGE_KEY = "language";

    // The tables are the files of `tablesFolder` (the asset root's "i18n").
    LocalisationSystem(platform::SettingsStore& store, const std::filesystem::path& tablesFolder);
    ~LocalisationSystem() override;

    platform::TranslationTables& Tables() { return *m_tables; }

private:
    std::unique_ptr<platform::TranslationTables> m_tables;
};

} // namespace LGF
