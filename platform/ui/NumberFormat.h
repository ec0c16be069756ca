#pragma once

#include <string>
#include <string_view>

namespace platform {

// Numbers the way a language writes them: "1,234.5" in English, "1.234,5" in German,
// Spanish, Italian and Portuguese, "1 234,5" in French and Russian (with a no-break space,
// so a number never wraps).
class NumberFormat {
public:
    struct Separators {
        std::string group;
        std::string decimal;
    };

    // By language code ("de", "pt-BR", "zh-TW"); unknown codes write English.
    static Separators ForLanguage(std::string_view language);
    // Rounded half away from zero to `decimals` digits (0 to 9), groups of three.
    static std::string Format(double value, int decimals, std::string_view language);
    static std::string Format(long long value, std::string_view language) { return Format(double(value), 0, language); }
};

} // namespace platform
