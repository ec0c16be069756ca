#pragma once

#include "progress/inventory/InventoryOwnedCustomData.h"

#include <optional>
#include <string>
#include <tuple>

class CatalogItemDefinition;

// The player's copy of a catalogue item: how many uses are left and what it remembers.
class OwnedItem {
public:
    enum class AcknowledgeLevel {
        NONE = 0,
        SEEN = 1,
        USED = 2,
        EQUIPPED = 3,
        MAX = USED,
        TOTAL = EQUIPPED,
    };

    std::string Id;
    std::string ItemClass;
    int RemainingUses = 1;
    AcknowledgeLevel ackLevel = AcknowledgeLevel::NONE;
    std::string customData;

    static constexpr auto Fields()
    {
        return std::tuple(platform::Field("Id", &OwnedItem::Id), platform::Field("ItemClass", &OwnedItem::ItemClass),
                          platform::Field("RemainingUses", &OwnedItem::RemainingUses),
                          platform::Field("ackLevel", &OwnedItem::ackLevel),
                          platform::Field("customData", &OwnedItem::customData));
    }

    // Links the catalogue item, whose class this copy takes.
    void InitItem(const CatalogItemDefinition* catalogItem);
    const CatalogItemDefinition* GetCatalogItem() const { return m_catalogItem; }
    const std::string& DisplayName() const { return Id; }
    const std::string& Description() const { return Id; }

    // Adds uses only to a stackable item (held at the 32-bit limit); the uses after.
    int Increment(int n);
    // Takes uses away, never below 0; the uses after.
    int Decrement(int n);

    AcknowledgeLevel GetAckLevel() const { return ackLevel; }
    void SetAckLevel(AcknowledgeLevel level) { ackLevel = level; }
    // Raises the level only; true when it rose.
    bool Acknowledge(AcknowledgeLevel level);
    void Unacknowledge() { ackLevel = AcknowledgeLevel::NONE; }

    // The parsed record, read from the text on first use.
    InventoryOwnedCustomData::Record& CustomData();
    // Reads the text now (a loaded item); an unreadable text gives a fresh record and a line.
    void ParseCustomData();
    // The text becomes the record's JSON. An unreadable text is written back as it was while
    // its fresh record stays untouched, so a later fix of the reader can still recover it.
    void PrepareForSave();

private:
    const CatalogItemDefinition* m_catalogItem = nullptr;
    std::optional<InventoryOwnedCustomData::Record> m_customData;
    std::optional<std::string> m_unreadableText;
};
