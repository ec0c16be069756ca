/*
 * Prepares a loaded news item and picks the entry to show. Init must run first: it stores the
 * default's index, which GetNews and DefaultLocalNews rely on, and rewrites entries in place.
 * Lookups then return pointers into `local`, which hold only while that list is left unchanged.
 */
#include "services/server/NewsUpdate.h"

#include "core/localisation/Localisation.h"
#include "core/toolkit/ExtensionsStringBuilder.h"
#include "platform/i18n/RightToLeftFix.h"
#include "platform/i18n/TranslationTables.h"

namespace {

bool SameLanguage(std::string_view a, std::string_view b)
{
    return LGF::ExtensionsStringBuilder::CompareCaseInsensitive(a, b);
}

bool IsRightToLeft(const std::string& languageCode)
{
    const platform::TranslationTables* package = LGF::Localisation::Package();
    // Without loaded tables, as with an unknown language, the text counts as left-to-right and
    // stays as it came.
    if (!package) return false;
    const platform::LanguageInfo* language = package->FindLanguage(languageCode);
    return language && language->rightToLeft;
}

} // namespace

bool LarkspireCentralClient::NewsUpdate::Init()
{
    m_defaultLocalNews.reset();
    for (std::size_t i = 0; i < local.size() && !m_defaultLocalNews; ++i)
        if (SameLanguage(local[i].lang, LGF::Localisation::CODE_ENGLISH)) m_defaultLocalNews = i;
    if (!m_defaultLocalNews && !local.empty()) m_defaultLocalNews = 0;
    if (!m_defaultLocalNews) return false;
    const LocalNews fallback = local[*m_defaultLocalNews];
    for (std::size_t i = 0; i < local.size(); ++i) {
        LocalNews& entry = local[i];
        // The two addresses travel as a pair, decided by `url` alone: an entry with its own `url`
        // keeps its `url2` even if that is empty.
        if (i != *m_defaultLocalNews && entry.url.empty()) {
            entry.url = fallback.url;
            entry.url2 = fallback.url2;
        }
        // Replaces the stored text, so a second Init would process text that was already
        // converted.
        if (IsRightToLeft(entry.lang))
            entry.txt = platform::RightToLeftFix::Apply(LGF::Localisation::ReplaceNewLineInString(entry.txt));
    }
    // The entries are prepared even when the sequence number is 0 or less and the answer is false.
    return seq > 0;
}

bool LarkspireCentralClient::NewsUpdate::ShouldIgnore(std::string_view languageCode) const
{
    // `options` is a set of bits: 3 means important and ignore if not localised, as 3 & 2 is not
    // 0, while 1 & 2 is 0 and never ignores.
    if ((options & IGNORE_IF_NOT_LOCALISED) == 0) return false;
    return FindLanguage(languageCode) == nullptr;
}

const LarkspireCentralClient::NewsUpdate::LocalNews* LarkspireCentralClient::NewsUpdate::GetNews() const
{
    const LocalNews* fallback = DefaultLocalNews();
    if (!fallback) return nullptr;
    const LocalNews* current = FindLanguage(LGF::Localisation::GetLanguageCode());
    return current ? current : fallback;
}

const LarkspireCentralClient::NewsUpdate::LocalNews* LarkspireCentralClient::NewsUpdate::DefaultLocalNews() const
{
    // The index is checked again because `local` is public and may have shrunk since Init.
    if (!m_defaultLocalNews || *m_defaultLocalNews >= local.size()) return nullptr;
    return &local[*m_defaultLocalNews];
}

const LarkspireCentralClient::NewsUpdate::LocalNews*
LarkspireCentralClient::NewsUpdate::FindLanguage(std::string_view languageCode) const
{
    for (const LocalNews& entry : local)
        if (SameLanguage(entry.lang, languageCode)) return &entry;
    return nullptr;
}
