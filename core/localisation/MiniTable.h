#pragma once

#include "platform/i18n/TermTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class TranslationTables;
}

namespace LGF {

// A small translation table for content that is not in the package's tables: a header row
// of language codes (column 0 is the key column) and one row per key.
class MiniTable {
public:
    static constexpr std::size_t KEY_COLUMN = 0;

    struct Row {
        std::vector<std::string> cols;
    };

    // What CreateLanguageSource gives: the languages the package knows, in header order,
    // each with the table's terms in that language.
    struct LanguageSource {
        std::vector<std::string> codes;
        std::vector<platform::TermTable> tables;
    };

    Row codes;
    std::vector<Row> strings;

    // The current language's text, else "[MISSING: key]".
    std::string GetTranslation(std::string_view key) const;
    std::optional<std::string> GetTranslation(std::string_view languageCode, std::string_view key) const;
    bool HasTranslation(std::string_view key, std::string_view languageCode) const;
    bool HasAllTranslations(std::string_view key) const;
    LanguageSource CreateLanguageSource(const platform::TranslationTables& package) const;

private:
    const Row* FindRow(std::string_view key) const;
};

} // namespace LGF
