#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace LGF {

// Reads the query of a deep link.
class DeepLinkHelper {
public:
    // Key -> value pairs in order of each key's first appearance; a key given twice has its
    // values joined with ",". The query is the text between the first and the second
    // `splitPoint`; entries are split at "&" and ";". Nothing is percent-decoded. Never
    // throws: a link it cannot read gives no pairs (an entry without a key is logged).
    static std::vector<std::pair<std::string, std::string>> DecodeQueryParameters(std::string_view deeplink,
                                                                                 char splitPoint);
};

} // namespace LGF
