#pragma once

#include <string>

namespace platform {

// One language the game offers: its code (also its table's file name), its English name
// (what the stored choice holds), its own name for the language screen, and its direction.
struct LanguageInfo {
    std::string code;
    std::string name;
    std::string nativeName;
    bool rightToLeft = false;
};

} // namespace platform
