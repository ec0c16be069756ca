/*
 * Loads a term table for each listed language, picks the language to start in and answers term
 * lookups from that language's table. LoadTables fills m_languages and m_tables together, so a
 * listed language has a table and "en" is present in both; later methods rely on this, and neither
 * container changes after construction. The start-up language is neither stored nor announced by
 * an event. SetLanguage changes m_current before it raises the event, so handlers that translate
 * again get the new texts.
 */
#include "platform/i18n/TranslationTables.h"

#include "platform/i18n/LanguageList.h"
#include "platform/i18n/RightToLeftFix.h"
#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

std::string_view Trimmed(std::string_view text)
{
    // The cast matters because isspace is undefined for negative values, and bytes of UTF-8 text
    // can be negative as plain char.
    auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Sizes are compared first, since std::equal reads as many characters from b as a has. Case is
    // folded one byte at a time, so multi-byte UTF-8 letters are not folded as letters.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool HasLanguage(const std::vector<LanguageInfo>& languages, std::string_view code)
{
    return std::any_of(languages.begin(), languages.end(), [&](const LanguageInfo& l) { return l.code == code; });
}

} // namespace

TranslationTables::TranslationTables(const std::filesystem::path& directory, LanguageSetting setting,
                                     std::optional<DeviceLocale> device)
    : m_setting(std::move(setting))
{
    // The tables come first: the choice below is checked against m_languages, which holds just the
    // languages that loaded.
    LoadTables(directory);
    m_current = ChooseStartupLanguage(StoredChoice(), device, m_languages);
    Logger::Info(fmt::format("Localisation: language {}", m_current));
}

void TranslationTables::LoadTables(const std::filesystem::path& directory)
{
    // A language list that did not load counts as empty, which leaves the English entry added
    // below as the sole language.
    std::vector<LanguageInfo> listed = LanguageList::Load(directory / kLanguagesFile).value_or(std::vector<LanguageInfo>{});
    for (auto& language : listed) {
        std::optional<TermTable> table = TermTable::Load(directory / (language.code + ".json"));
        if (!table) {
            Logger::Error(fmt::format("Localisation: language {} left out, its table did not load", language.code));
            continue;
        }
        // The code is read as the map key before the next line moves the whole entry away.
        m_tables.emplace(language.code, std::move(*table));
        m_languages.push_back(std::move(language));
    }
    if (!HasLanguage(m_languages, kFallbackCode)) {
        Logger::Error("Localisation: no English table, terms show as their keys");
        m_languages.insert(m_languages.begin(), LanguageInfo{kFallbackCode, "English", "English", false});
        m_tables.emplace(kFallbackCode, TermTable{});
    }
    ReportIncompleteTables();
}

// Logs one warning per incomplete language, with the count and the first missing key. An empty
// English table has no terms to compare, so nothing is reported then.
void TranslationTables::ReportIncompleteTables() const
{
    const TermTable* english = Table(kFallbackCode);
    for (const auto& language : m_languages) {
        if (language.code == kFallbackCode) continue;
        // Table cannot return null here, because LoadTables lists a language only along with its
        // table.
        std::vector<std::string> missing = Table(language.code)->MissingTerms(*english);
        if (!missing.empty())
            Logger::Warning(fmt::format("Localisation: {} lacks {} terms, first {}", language.code, missing.size(), missing.front()));
    }
}

// The first match in list order wins, by name or by code. For example " ENGLISH " is trimmed,
// matches the name "English" and gives "en".
std::optional<std::string> TranslationTables::ResolveChoice(std::string_view choice, const std::vector<LanguageInfo>& languages)
{
    choice = Trimmed(choice);
    if (choice.empty()) return std::nullopt;
    for (const auto& language : languages)
        if (EqualsIgnoringCase(language.name, choice) || EqualsIgnoringCase(language.code, choice)) return language.code;
    return std::nullopt;
}

std::string TranslationTables::CodeForDevice(const DeviceLocale& device)
{
    // The comparison is case-sensitive, and a Chinese locale with any other country, or none,
    // gives "zh".
    if (device.language == "zh") return device.country == "TW" || device.country == "HK" ? "zh-TW" : "zh";
    return device.language;
}

std::string TranslationTables::ChooseStartupLanguage(std::string_view storedChoice, const std::optional<DeviceLocale>& device,
                                                     const std::vector<LanguageInfo>& languages)
{
    // A choice of nothing but spaces counts as no choice and is passed over without a warning.
    if (!Trimmed(storedChoice).empty()) {
        if (auto code = ResolveChoice(storedChoice, languages)) return *code;
        Logger::Warning(fmt::format("Localisation: stored language \"{}\" has no table, ignored", storedChoice));
    }
    if (device) {
        std::string code = CodeForDevice(*device);
        // The device code must match exactly, unlike the stored choice. If the device asks for
        // "de" but de.json did not load, "de" is not in the list and the result is "en".
        if (HasLanguage(languages, code)) return code;
    }
    return kFallbackCode;
}

// Looks in the current language only: a term it lacks is not searched for in the English table.
// The text is returned as a copy, so it does not depend on the table's storage.
std::optional<std::string> TranslationTables::Find(std::string_view term) const
{
    const TermTable* table = Table(m_current);
    if (table == nullptr) return std::nullopt;
    auto text = table->Find(term);
    if (!text) return std::nullopt;
    return std::string(*text);
}

std::string TranslationTables::Translate(std::string_view term, bool applyRightToLeftFix) const
{
    std::optional<std::string> text = Find(term);
    // An untranslated key is returned before the right-to-left step, so keys stay readable as
    // written.
    if (!text) return std::string(term);
    if (applyRightToLeftFix && IsCurrentRightToLeft()) return RightToLeftFix::Apply(*text);
    return *text;
}

bool TranslationTables::IsCurrentRightToLeft() const
{
    const LanguageInfo* language = FindLanguage(m_current);
    return language != nullptr && language->rightToLeft;
}

std::vector<std::string> TranslationTables::Codes() const
{
    std::vector<std::string> codes;
    codes.reserve(m_languages.size());
    for (const auto& language : m_languages) codes.push_back(language.code);
    return codes;
}

// The pointer refers into m_languages and so must not outlive this object.
const LanguageInfo* TranslationTables::FindLanguage(std::string_view code) const
{
    for (const auto& language : m_languages)
        if (language.code == code) return &language;
    return nullptr;
}

const TermTable* TranslationTables::Table(std::string_view code) const
{
    auto it = m_tables.find(code);
    return it == m_tables.end() ? nullptr : &it->second;
}

// The code must match exactly, case included. The event is raised even when the language is
// already current or the code is unknown.
void TranslationTables::SetLanguage(std::string_view code)
{
    const LanguageInfo* language = FindLanguage(code);
    if (language == nullptr) {
        Logger::Warning(fmt::format("Localisation: no table for language \"{}\", using {}", code, kFallbackCode));
        m_current = kFallbackCode;
    } else {
        m_current = language->code;
        // Stores the name, not the code; ResolveChoice accepts either, so the next start finds the
        // language again.
        StoreChoice(language->name);
    }
    LocaliseAll();
}

void TranslationTables::LocaliseAll()
{
    m_onLocaliseAll.Raise(m_current);
}

std::string TranslationTables::StoredChoice() const
{
    // Either callback of the setting may be unset. Reading then gives an empty text, which
    // start-up takes as no choice, and writing does nothing, so a choice is not kept for the next
    // start.
    return m_setting.read ? m_setting.read() : std::string{};
}

void TranslationTables::StoreChoice(const std::string& value)
{
    if (m_setting.write) m_setting.write(value);
}

} // namespace platform
