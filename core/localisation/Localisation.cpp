/*
 * Looks up terms in the current package and tells listeners about language changes. The overloads
 * of Localise end in GetString, which falls back to the term itself when there is no package or no
 * translation. The package, device locale and event are shared static state, so a change to one
 * affects every caller. Init works in a fixed order: migrate the stored name, re-localise,
 * announce the language, then record the locale.
 */
#include "core/localisation/Localisation.h"

#include "platform/i18n/RightToLeftFix.h"
#include "platform/i18n/TranslationTables.h"
#include "platform/log/Logger.h"

#include <memory>

namespace LGF {

namespace {

std::unique_ptr<Localisation::LanguageEvent> MakeLanguageEvent()
{
    auto event = std::make_unique<Localisation::LanguageEvent>();
    event->Subscribe([](const std::string&) {});
    return event;
}

std::unique_ptr<Localisation::LanguageEvent>& LanguageEventSlot()
{
    // Built on the first call, so the event exists whatever order static initialisation runs in.
    static std::unique_ptr<Localisation::LanguageEvent> event = MakeLanguageEvent();
    return event;
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

void Localisation::SetPackage(platform::TranslationTables* package)
{
    s_package = package;
}

Localisation::LanguageEvent& Localisation::OnSetLanguage()
{
    return *LanguageEventSlot();
}

void Localisation::Reset()
{
    s_package = nullptr;
    s_systemLocale.reset();
    // This destroys the old event, so a reference taken from OnSetLanguage must not be kept across
    // a Reset.
    LanguageEventSlot() = MakeLanguageEvent();
}

std::string Localisation::Localise(std::string_view term, bool ignoreRtlFix)
{
    if (term.empty()) return {};
    return GetString(term, ignoreRtlFix);
}

std::string Localisation::Localise(const char* term, bool ignoreRtlFix)
{
    if (term == nullptr) return {};
    return Localise(std::string_view(term), ignoreRtlFix);
}

std::string Localisation::LocaliseWithInsertions(std::string_view term, std::span<const SafeFormatArg> args)
{
    // The right-to-left fix is skipped here, so the insertions go into the text as the package
    // returned it.
    return ExtensionsStringBuilder::SafeFormat(GetString(term, true), args);
}

std::string Localisation::GetString(std::string_view term, bool ignoreRtlFix)
{
    if (s_package == nullptr) return std::string(term);
    std::optional<std::string> text = s_package->Find(term);
    if (!text) return std::string(term);
    if (!ignoreRtlFix && s_package->IsCurrentRightToLeft()) return platform::RightToLeftFix::Apply(*text);
    return *text;
}

std::string Localisation::GetLanguageCode()
{
    return s_package ? s_package->CurrentCode() : std::string(CODE_ENGLISH);
}

void Localisation::SetLanguage(const std::string& languageCode)
{
    if (s_package) s_package->SetLanguage(languageCode);
    // Raised with the requested code even when no package is set.
    OnSetLanguage().Raise(languageCode);
}

std::vector<std::string> Localisation::GetAllLanguageCodes()
{
    return s_package ? s_package->Codes() : m_noLocList;
}

std::string Localisation::ReplaceNewLineInString(const std::string& text)
{
    if (text.empty() || text.find(RTL_SPACE_SYMBOL) == std::string::npos) return text;
    std::string result = text;
    // Working byte by byte is sound for UTF-8, since "^" is ASCII and cannot occur inside a
    // multi-byte character. "A^B" becomes A and B on two lines.
    for (char& c : result)
        if (c == RTL_SPACE_SYMBOL[0]) c = '\n';
    return result;
}

void Localisation::MigrateChineseChoice()
{
    // Needs a package; Init checks for one before calling. Trimming lets a stored name with stray
    // spaces or line ends still match.
    if (Trim(s_package->StoredChoice()) != CHINESE_OLD_NAME) return;
    s_package->StoreChoice(CHINESE_NAME);
    // The package chose its language from the old name at start-up; choose again from the new one.
    const std::optional<std::string> code =
        platform::TranslationTables::ResolveChoice(CHINESE_NAME, s_package->Languages());
    // An unresolved name, or one that gives the current code, leaves the language alone.
    if (code && *code != s_package->CurrentCode()) s_package->SetLanguage(*code);
}

void Localisation::Init(const std::optional<platform::DeviceLocale>& device)
{
    if (s_package) {
        // Migration comes first so that LocaliseAll already works in the language it may have
        // switched to.
        MigrateChineseChoice();
        s_package->LocaliseAll();
    }
    OnSetLanguage().Raise(GetLanguageCode());
    if (device) {
        s_systemLocale = device->Joined();
        platform::Logger::Info("Android lang: " + *s_systemLocale);
    } else {
        platform::Logger::Info("locale null");
        s_systemLocale = CODE_ENGLISH;
    }
}

void Localisation::Init()
{
    Init(platform::DeviceLocale::FromEnvironment());
}

} // namespace LGF
