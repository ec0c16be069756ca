#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One language's translations: a JSON object of term key to text ("GAME/OK": "OK").
class TermTable {
public:
    TermTable() = default;
    explicit TermTable(std::map<std::string, std::string, std::less<>> terms) : m_terms(std::move(terms)) {}

    // None (with a log line) when the file is missing or is not a JSON object; members
    // whose value is not a text are skipped with a log line.
    static std::optional<TermTable> Load(const std::filesystem::path& file);
    static std::optional<TermTable> Parse(std::string_view json, std::string_view source);

    std::optional<std::string_view> Find(std::string_view term) const;
    const std::map<std::string, std::string, std::less<>>& Terms() const { return m_terms; }

    // The terms of `reference` that this table lacks or leaves empty, in key order.
    std::vector<std::string> MissingTerms(const TermTable& reference) const;

private:
    std::map<std::string, std::string, std::less<>> m_terms;
};

} // namespace platform
