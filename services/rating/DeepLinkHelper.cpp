/*
 * Cuts a link at the split character, takes the second piece as the query and gathers its entries
 * into ordered key and value pairs. Split does all the cutting and keeps or drops empty pieces as
 * asked. Its pieces are views into the caller's text, so keys and values are copied into strings
 * before they are returned.
 */
#include "services/rating/DeepLinkHelper.h"

#include "platform/log/Logger.h"

#include <algorithm>

namespace LGF {

namespace {

std::vector<std::string_view> Split(std::string_view text, std::string_view separators, bool dropEmpty)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // Runs one step past the last character so that the final piece is closed too: "a&b" gives "a"
    // and "b".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && separators.find(text[i]) == std::string_view::npos) continue;
        const std::string_view piece = text.substr(start, i - start);
        if (!dropEmpty || !piece.empty()) pieces.push_back(piece);
        start = i + 1;
    }
    return pieces;
}

} // namespace

std::vector<std::pair<std::string, std::string>> DeepLinkHelper::DecodeQueryParameters(std::string_view deeplink,
                                                                                      char splitPoint)
{
    std::vector<std::pair<std::string, std::string>> result;
    if (deeplink.empty()) return result;
    const auto parts = Split(deeplink, std::string_view(&splitPoint, 1), false);
    if (parts.size() < 2) return result;

    for (std::string_view entry : Split(parts[1], "&;", true)) {
        const auto pieces = Split(entry, "=", true);
        if (pieces.empty()) {
            platform::Logger::Error("Invalid Deeplink entry without a key");
            return {};
        }
        std::string value;
        // Later "=" signs belong to the value: "a=b=c" gives "b=c", while "a" alone gives an empty
        // value.
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (i > 1) value += '=';
            value += pieces[i];
        }
        auto found = std::find_if(result.begin(), result.end(), [&](const auto& pair) { return pair.first == pieces[0]; });
        if (found == result.end()) result.emplace_back(std::string(pieces[0]), std::move(value));
        else found->second += "," + value;
    }
    return result;
}

} // namespace LGF
