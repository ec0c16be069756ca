/*
 * Holds the rules for a head's scores and converts the owned record to and from its saved text.
 * Parse separates empty text, which gives a fresh record, from unreadable text, which gives
 * nullopt, so that OwnedItem can keep the text it could not read.
 */
#include "progress/inventory/InventoryOwnedCustomData.h"

#include "progress/inventory/OwnedItem.h"
#include "platform/data/JsonRecord.h"

#include <algorithm>
#include <limits>

InventoryOwnedCustomData::Head::ScoreUpdate InventoryOwnedCustomData::Head::UpdateScore(int score)
{
    // Taken before the change so the caller can compare: best 30 and total 100 with a score of 45
    // return {30, 100} and leave 45 and 145.
    const ScoreUpdate previous{best, total};
    const std::int64_t sum = std::int64_t{total} + score;
    total = static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    best = std::max(best, score);
    return previous;
}

InventoryOwnedCustomData::Record InventoryOwnedCustomData::FreshFor(std::string_view itemClass)
{
    if (itemClass == "head") return Head{};
    return std::monostate{};
}

std::optional<InventoryOwnedCustomData::Record> InventoryOwnedCustomData::Parse(std::string_view itemClass,
                                                                                std::string_view text)
{
    // For a class without a record the text is ignored, so it cannot count as unreadable.
    if (!HasRecord(itemClass)) return Record{std::monostate{}};
    if (text.empty()) return FreshFor(itemClass);
    auto head = platform::JsonRecord::Read<Head>(text);
    if (!head) return std::nullopt;
    return Record{std::move(*head)};
}

std::string InventoryOwnedCustomData::ToJson(const Record& record)
{
    if (const auto* head = std::get_if<Head>(&record)) return platform::JsonRecord::Write(*head);
    return "";
}

template <class T>
T* InventoryOwnedCustomData::GetCustomData(OwnedItem& item)
{
    return std::get_if<T>(&item.CustomData());
}

template InventoryOwnedCustomData::Head* InventoryOwnedCustomData::GetCustomData(OwnedItem&);
