/*
 * Holds one language's translations as a sorted map from term to text. Load reads the file and
 * Parse builds the table, skipping values that are not strings. Find and MissingTerms then only
 * read it.
 */
#include "platform/i18n/TermTable.h"

#include "platform/log/Logger.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace platform {

std::optional<TermTable> TermTable::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Logger::Error(fmt::format("Localisation: translation table missing: {}", file.string()));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::optional<TermTable> TermTable::Parse(std::string_view json, std::string_view source)
{
    nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Logger::Error(fmt::format("Localisation: translation table is not a JSON object: {}", source));
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> terms;
    for (const auto& [term, text] : root.items()) {
        if (!text.is_string()) {
            Logger::Warning(fmt::format("Localisation: term {} in {} is not a text, skipped", term, source));
            continue;
        }
        terms.emplace(term, text.get<std::string>());
    }
    return TermTable(std::move(terms));
}

std::optional<std::string_view> TermTable::Find(std::string_view term) const
{
    // The map's std::less<> compares a string_view with the keys directly, so no temporary string
    // is built.
    auto it = m_terms.find(term);
    if (it == m_terms.end()) return std::nullopt;
    // The view points into the table's own string, so it must not outlive the table.
    return std::string_view(it->second);
}

std::vector<std::string> TermTable::MissingTerms(const TermTable& reference) const
{
    std::vector<std::string> missing;
    for (const auto& [term, text] : reference.m_terms) {
        auto own = Find(term);
        // An empty translation counts as missing here, although Find returns it as found. Terms
        // that only this table has are not reported.
        if (!own || own->empty()) missing.push_back(term);
    }
    return missing;
}

} // namespace platform
