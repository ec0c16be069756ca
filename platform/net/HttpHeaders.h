#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Response headers in arrival order. Field names compare without regard to letter case,
// as HTTP says they must.
class HttpHeaders {
public:
    void Add(std::string name, std::string value);
    void Clear();

    // The first value under that name, or none.
    std::optional<std::string> Find(std::string_view name) const;
    bool Empty() const { return m_fields.empty(); }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_fields; }

    // Splits one raw "Name: value\r\n" line as curl hands it over; false for anything
    // that is not a field (the status line, the blank line ending the block).
    static bool SplitLine(std::string_view line, std::string& name, std::string& value);

private:
    std::vector<std::pair<std::string, std::string>> m_fields;
};

} // namespace platform
