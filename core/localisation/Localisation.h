#pragma once

#include "core/localisation/MiniTable.h"
#include "core/toolkit/ExtensionsStringBuilder.h"
#include "platform/events/Event.h"
#include "platform/i18n/DeviceLocale.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TranslationTables;
}

namespace LGF {

// Turns a term key ("GAME/OK") into display text in the current language. An empty term
// gives empty text, an untranslated one shows as its key, right-to-left text is fixed for
// display unless the caller opts out, and "^" in a text stands for a line break.
// Main thread only.
class Localisation {
public:
    using MiniTable = LGF::MiniTable;
    using LanguageEvent = platform::Event<const std::string&>;

    static constexpr const char* CODE_ENGLISH = "en";
    static constexpr const char* RTL_SPACE_SYMBOL = "^";
    static constexpr const char* CHINESE_OLD_NAME = "Chinese(Simplified)";
    static constexpr const char* CHINESE_NAME = "Chinese";

    // The package the facade reads (not owned); none shows every term as its key.
    static void SetPackage(platform::TranslationTables* package);
    static platform::TranslationTables* Package() { return s_package; }

    static std::string Localise(std::string_view term, bool ignoreRtlFix = false);
    static std::string Localise(const char* term, bool ignoreRtlFix = false);
    template <class... Args>
    static std::string LocaliseWithInsertions(std::string_view term, const Args&... args)
    {
        const std::array<SafeFormatArg, sizeof...(Args)> packed{SafeFormatArg(args)...};
        return LocaliseWithInsertions(term, std::span<const SafeFormatArg>(packed));
    }
    static std::string LocaliseWithInsertions(std::string_view term, std::span<const SafeFormatArg> args);
    static std::string GetString(std::string_view term, bool ignoreRtlFix);

    static std::string GetLanguageCode();
    static void SetLanguage(const std::string& languageCode);
    static std::vector<std::string> GetAllLanguageCodes();
    static std::string ReplaceNewLineInString(const std::string& text);

    // Start-up for a host that wants it: migrates the old Chinese language name, re-localises
    // everything, announces the language and records the device locale.
    static void Init(const std::optional<platform::DeviceLocale>& device);
    static void Init();
    static const std::optional<std::string>& SystemLocale() { return s_systemLocale; }

    static LanguageEvent& OnSetLanguage();
    // Forgets the package, the locale and every listener (the no-op one comes back).
    static void Reset();

private:
    static void MigrateChineseChoice();

    static inline platform::TranslationTables* s_package = nullptr;
    static inline std::optional<std::string> s_systemLocale;
    static inline std::vector<std::string> m_noLocList{CODE_ENGLISH};
};

} // namespace LGF
