#pragma once

#include "platform/events/Event.h"
#include "platform/i18n/DeviceLocale.h"
#include "platform/i18n/LanguageInfo.h"
#include "platform/i18n/LanguageSetting.h"
#include "platform/i18n/TermTable.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The localisation package: the term tables of every language in a folder (languages.json
// plus one "<code>.json" per language), the current language and the player's stored choice.
// English ("en") is always available: a missing or corrupt English table leaves it empty,
// so every term shows as its own key. Main thread only.
class TranslationTables {
public:
    static constexpr const char* kFallbackCode = "en";
    static constexpr const char* kLanguagesFile = "languages.json";

    // Loads every table and chooses the start-up language (ChooseStartupLanguage).
    TranslationTables(const std::filesystem::path& directory, LanguageSetting setting,
                      std::optional<DeviceLocale> device);

    // The stored choice (a language's name or code) when a table exists for it, else the
    // device language when a table exists for it ("zh_TW" and "zh_HK" mean "zh-TW", any
    // other "zh_*" means "zh"), else "en".
    static std::string ChooseStartupLanguage(std::string_view storedChoice, const std::optional<DeviceLocale>& device,
                                             const std::vector<LanguageInfo>& languages);
    // The table code a device locale asks for, e.g. zh_HK -> "zh-TW", pt_BR -> "pt".
    static std::string CodeForDevice(const DeviceLocale& device);

    // The current language's text for a term, none when it has no translation.
    std::optional<std::string> Find(std::string_view term) const;
    // The text (the term itself when untranslated); fixed for right-to-left display when
    // asked and the current language is right-to-left.
    std::string Translate(std::string_view term, bool applyRightToLeftFix = false) const;

    const std::string& CurrentCode() const { return m_current; }
    bool IsCurrentRightToLeft() const;
    std::vector<std::string> Codes() const;
    const std::vector<LanguageInfo>& Languages() const { return m_languages; }
    const LanguageInfo* FindLanguage(std::string_view code) const;
    const TermTable* Table(std::string_view code) const;

    // Makes the language current, stores it as the player's choice and raises the
    // localise-all event once. An unknown code is logged and English is used (not stored).
    void SetLanguage(std::string_view code);
    // Raises the localise-all event with the current code, e.g. after start-up.
    void LocaliseAll();
    Event<const std::string&>& OnLocaliseAll() { return m_onLocaliseAll; }

    // The raw stored choice (empty when none), and replacing it, for a host that migrates
    // old stored names.
    std::string StoredChoice() const;
    void StoreChoice(const std::string& value);

    // Resolves a stored text (a language name or code, trimmed, any case) to a code.
    static std::optional<std::string> ResolveChoice(std::string_view choice, const std::vector<LanguageInfo>& languages);

private:
    void LoadTables(const std::filesystem::path& directory);
    void ReportIncompleteTables() const;

    std::vector<LanguageInfo> m_languages;
    std::map<std::string, TermTable, std::less<>> m_tables;
    std::string m_current = kFallbackCode;
    LanguageSetting m_setting;
    Event<const std::string&> m_onLocaliseAll;
};

} // namespace platform
