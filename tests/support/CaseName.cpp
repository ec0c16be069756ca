/*
 * Builds the name in one pass, holding each gap back.
 */
#include "support/CaseName.h"

#include <cctype>

namespace testing_support {

std::string CaseName(std::string_view label)
{
    std::string name;
    bool gap = false;
    for (const char c : label) {
        // Without the cast, a negative char is undefined behaviour.
        if (std::isalnum(static_cast<unsigned char>(c))) {
            // Gaps at either end vanish: "(a) b!" gives "a_b".
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

} // namespace testing_support
