#pragma once

#include "platform/data/JsonField.h"

#include <string>
#include <string_view>
#include <tuple>
#include <variant>

class CatalogItemDefinition;

// What the catalogue says about an item beyond its id and prices, chosen by the item class:
// "head" and "powerup" have a record, every other class none.
class InventoryCatalogCustomData {
public:
    enum class ItemDistribution { NORMAL = 0 };

    // Anything the prize machines give: its set and how it is handed out.
    struct PrizeItem {
        ItemDistribution dist = ItemDistribution::NORMAL;
        std::string set;

        const std::string& GetSetId() const { return set; }
        ItemDistribution GetDistribution() const { return dist; }
        bool operator==(const PrizeItem&) const = default;
    };

    struct Head : PrizeItem {
        std::string wiki;
        int cardNumber = 0;
        // Years; a negative year is before the common era.
        int born = 0;
        int died = 0;

        const std::string& WikiUrl() const { return wiki; }
        bool operator==(const Head&) const = default;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("dist", &Head::dist), platform::Field("set", &Head::set),
                              platform::Field("wiki", &Head::wiki), platform::Field("cardNumber", &Head::cardNumber),
                              platform::Field("born", &Head::born), platform::Field("died", &Head::died));
        }
    };

    struct PowerUp : PrizeItem {
        bool operator==(const PowerUp&) const = default;

        static constexpr auto Fields()
        {
            return std::tuple(platform::Field("dist", &PowerUp::dist), platform::Field("set", &PowerUp::set));
        }
    };

    using Record = std::variant<std::monostate, Head, PowerUp>;

    // The record of the class read from its text: fresh for an empty text, fresh after one
    // line naming the item for a text that is not its record, none for a class without one.
    static Record Parse(std::string_view itemClass, std::string_view text, std::string_view itemId);
    // A fresh record of the class, none for a class without one.
    static Record FreshFor(std::string_view itemClass);
    // The record's JSON text; "" for none.
    static std::string ToJson(const Record& record);

    // The item's record when its class has exactly this type, else null.
    template <class T>
    static const T* GetCustomData(const CatalogItemDefinition& item);
    // Heads and powerups alike.
    static const PrizeItem* GetPrizeItem(const CatalogItemDefinition& item);
};
