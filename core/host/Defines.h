#pragma once

#include <string_view>

namespace LGF {

// Small definitions shared by every part of the game.
struct Defines {
    // The button a dialog was closed with; button 0 is YES.
    enum class DialogResult : int {
        YES = 0,
        BUTTON_0 = 0,
        NO = 1,
        BUTTON_1 = 1,
        OTHER = 2,
        BUTTON_2 = 2,
    };

    enum class SkuEnum : int { ios = 0, google = 1, amazon = 2, pc = 3 };

    // Store variants as the game server and the support record spell them.
    struct SKUDefines {
        static constexpr std::string_view IOS = "ios";
        static constexpr std::string_view ANDROID_GOOGLE = "google";
        static constexpr std::string_view ANDROID_UNDERGROUND = "underground";
        static constexpr std::string_view ANDROID_APPSCLUB = "appsclub";
        static constexpr std::string_view ANDROID_AMAZON = "amazon";
        static constexpr std::string_view PC = "pc";
        static constexpr std::string_view WIN8 = "win8";
    };
};

} // namespace LGF
