#pragma once

#include "platform/data/JsonField.h"

#include <string>
#include <tuple>

// A set of heads, as the collection and the head cards show it.
struct ItemSet {
    std::string id;
    // Picture name; nothing reads it.
    std::string eggSprite;
    // The sprite asset shown on the set's head cards.
    std::string cardIcon;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("id", &ItemSet::id), platform::Field("eggSprite", &ItemSet::eggSprite),
                          platform::Field("cardIcon", &ItemSet::cardIcon));
    }
};
