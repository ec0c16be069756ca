/*
 * Answers translation queries from an in-memory table and converts that table into per-language
 * term tables. A cell's column index ties it to the language code at the same index in the header
 * row. Rows may be shorter than the header, so each column access is checked against the row's
 * length first.
 */
#include "core/localisation/MiniTable.h"

#include "core/localisation/Localisation.h"
#include "core/toolkit/ExtensionsStringBuilder.h"
#include "platform/i18n/TranslationTables.h"

#include <map>

namespace LGF {

const MiniTable::Row* MiniTable::FindRow(std::string_view key) const
{
    for (const Row& row : strings)
        if (row.cols.size() > KEY_COLUMN && row.cols[KEY_COLUMN] == key) return &row;
    return nullptr;
}

std::optional<std::string> MiniTable::GetTranslation(std::string_view languageCode, std::string_view key) const
{
    for (const Row& row : strings) {
        if (row.cols.size() <= KEY_COLUMN || row.cols[KEY_COLUMN] != key) continue;
        // Stops at the shorter of row and header. With codes {key, en, fr} and a row {GAME/OK,
        // OK}, "en" gives "OK", while "fr" finds no cell and the search goes on to later rows with
        // the same key.
        for (std::size_t n = KEY_COLUMN + 1; n < row.cols.size() && n < codes.cols.size(); ++n)
            if (ExtensionsStringBuilder::CompareCaseInsensitive(codes.cols[n], languageCode)) return row.cols[n];
    }
    return std::nullopt;
}

std::string MiniTable::GetTranslation(std::string_view key) const
{
    std::optional<std::string> text = GetTranslation(Localisation::GetLanguageCode(), key);
    if (text) return *text;
    return "[MISSING: " + std::string(key) + "]";
}

bool MiniTable::HasTranslation(std::string_view key, std::string_view languageCode) const
{
    std::optional<std::string> text = GetTranslation(languageCode, key);
    // An empty cell counts as untranslated here, although GetTranslation returns it as empty text.
    return text && !text->empty();
}

bool MiniTable::HasAllTranslations(std::string_view key) const
{
    const Row* row = FindRow(key);
    if (row == nullptr) return false;
    for (std::size_t n = KEY_COLUMN + 1; n < row->cols.size(); ++n)
        if (row->cols[n].empty()) return false;
    return true;
}

MiniTable::LanguageSource MiniTable::CreateLanguageSource(const platform::TranslationTables& package) const
{
    std::vector<std::size_t> columns;
    LanguageSource source;
    // Index i means the same language in columns, source.codes and terms. With a header {key, en,
    // xx, fr} and a package that lacks xx, columns becomes {1, 3} and fr is table 1.
    for (std::size_t n = KEY_COLUMN + 1; n < codes.cols.size(); ++n) {
        if (package.FindLanguage(codes.cols[n]) == nullptr) continue;
        columns.push_back(n);
        source.codes.push_back(codes.cols[n]);
    }
    std::vector<std::map<std::string, std::string, std::less<>>> terms(columns.size());
    for (const Row& row : strings) {
        if (row.cols.size() <= KEY_COLUMN) continue;
        // Missing cells add no term. For a repeated key the last row wins here, whereas
        // GetTranslation returns the first match.
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i] < row.cols.size()) terms[i][row.cols[KEY_COLUMN]] = row.cols[columns[i]];
    }
    for (auto& table : terms) source.tables.emplace_back(std::move(table));
    return source;
}

} // namespace LGF
