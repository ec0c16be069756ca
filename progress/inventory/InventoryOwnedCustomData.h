#pragma once

#include "platform/data/JsonField.h"

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

class OwnedItem;

// What the player's copy of an item remembers, chosen by the item class: a head keeps its
// scores, every other class nothing.
class InventoryOwnedCustomData {
public:
    struct Head {
        int best = 0;
        int total = 0;
        int lastMilestone = 0;

        struct ScoreUpdate {
            int prevBest = 0;
            int prevTotal = 0;
        };

        int BestScore() const { return best; }
        int Total() const { return total; }
        int LastMilestone() const { return lastMilestone; }
        void AwardMilestone(int milestone) { lastMilestone = milestone; }
        // Adds the score to the total (held at the 32-bit limit) and keeps the better best.
        ScoreUpdate UpdateScore(int score);
        bool operator==(const Head&) const = default;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("best", &Head::best), platform::Field("total", &Head::total),
                              platform::Field("lastMilestone", &Head::lastMilestone));
        }
    };

    using Record = std::variant<std::monostate, Head>;

    static bool HasRecord(std::string_view itemClass) { return itemClass == "head"; }
    static Record FreshFor(std::string_view itemClass);
    // The class's record read from the text; nullopt when the text is not that record.
    static std::optional<Record> Parse(std::string_view itemClass, std::string_view text);
    static std::string ToJson(const Record& record);

    // The owned item's record when its class has exactly this type (parsed on first use), else null.
    template <class T>
    static T* GetCustomData(OwnedItem& item);
};
