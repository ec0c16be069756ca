#pragma once

#include <string_view>

// Resource names shared by more than one place.
struct ResourceDefines {
    static constexpr std::string_view SPRITE_PATH = "Sprites/";
    static constexpr std::string_view COLLECTION_PAGE = "collectionPage";
    static constexpr std::string_view DIALOG_MEMBERSHIP = "dialogMembership";
};
