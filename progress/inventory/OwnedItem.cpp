/*
 * Keeps one owned item's uses, acknowledge level and record within their limits. The record is
 * parsed from customData once, then lives in m_customData until PrepareForSave writes it back to
 * text. InitItem should come before the parse, since ItemClass picks the record type.
 */
#include "progress/inventory/OwnedItem.h"

#include "progress/inventory/CatalogItemDefinition.h"
#include "platform/log/Logger.h"

#include <algorithm>
#include <limits>

void OwnedItem::InitItem(const CatalogItemDefinition* catalogItem)
{
    m_catalogItem = catalogItem;
    if (catalogItem) ItemClass = catalogItem->ItemClass;
}

int OwnedItem::Increment(int n)
{
    if (m_catalogItem && m_catalogItem->IsStackable) {
        // The sum is made in 64 bits so it cannot overflow before the clamp; a negative n stops at
        // 0.
        const std::int64_t uses = std::int64_t{RemainingUses} + n;
        RemainingUses = static_cast<int>(std::clamp<std::int64_t>(uses, 0, std::numeric_limits<int>::max()));
    }
    return RemainingUses;
}

int OwnedItem::Decrement(int n)
{
    const std::int64_t uses = std::int64_t{RemainingUses} - n;
    RemainingUses = static_cast<int>(std::clamp<std::int64_t>(uses, 0, std::numeric_limits<int>::max()));
    return RemainingUses;
}

bool OwnedItem::Acknowledge(AcknowledgeLevel level)
{
    if (level <= ackLevel) return false;
    ackLevel = level;
    return true;
}

InventoryOwnedCustomData::Record& OwnedItem::CustomData()
{
    if (!m_customData) ParseCustomData();
    return *m_customData;
}

void OwnedItem::ParseCustomData()
{
    auto parsed = InventoryOwnedCustomData::Parse(ItemClass, customData);
    if (parsed) {
        m_customData = std::move(*parsed);
        return;
    }
    platform::Logger::Warning("Inventory: custom data of owned item " + Id + " is unreadable, using a fresh record");
    // Kept beside the fresh record so that PrepareForSave can tell an untouched record from a
    // changed one.
    m_unreadableText = customData;
    m_customData = InventoryOwnedCustomData::FreshFor(ItemClass);
}

void OwnedItem::PrepareForSave()
{
    // A record that was not parsed cannot have changed, so the loaded text stands.
    if (!m_customData) return;
    if (m_unreadableText && *m_customData == InventoryOwnedCustomData::FreshFor(ItemClass)) {
        customData = *m_unreadableText;
        return;
    }
    m_unreadableText.reset();
    customData = InventoryOwnedCustomData::ToJson(*m_customData);
}
