/*
 * Turns a catalogue item's custom-data text into a typed record and back. The class name picks the
 * record type at Parse or FreshFor; after that the variant's held alternative decides, so the
 * typed getters do not look at the class name. Text that is empty or unreadable still yields a
 * default record of the class's type.
 */
#include "progress/inventory/InventoryCatalogCustomData.h"

#include "progress/inventory/CatalogItemDefinition.h"
#include "platform/data/JsonRecord.h"
#include "platform/log/Logger.h"

namespace {

template <class T>
InventoryCatalogCustomData::Record ParseAs(std::string_view text, std::string_view itemId)
{
    // Empty text gives the defaults silently; text that is present but fails to read also logs the
    // item's id.
    if (text.empty()) return T{};
    auto parsed = platform::JsonRecord::Read<T>(text);
    if (parsed) return std::move(*parsed);
    platform::Logger::Warning("Inventory: custom data of " + std::string(itemId) + " is unreadable, using a fresh record");
    return T{};
}

} // namespace

InventoryCatalogCustomData::Record InventoryCatalogCustomData::Parse(std::string_view itemClass, std::string_view text,
                                                                     std::string_view itemId)
{
    if (itemClass == "head") return ParseAs<Head>(text, itemId);
    if (itemClass == "powerup") return ParseAs<PowerUp>(text, itemId);
    return std::monostate{};
}

InventoryCatalogCustomData::Record InventoryCatalogCustomData::FreshFor(std::string_view itemClass)
{
    if (itemClass == "head") return Head{};
    if (itemClass == "powerup") return PowerUp{};
    return std::monostate{};
}

std::string InventoryCatalogCustomData::ToJson(const Record& record)
{
    return std::visit(
        [](const auto& data) -> std::string {
            // This has to be if constexpr: monostate has no Fields(), so the Write branch must not
            // be compiled for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(data)>, std::monostate>)
                return "";
            else
                return platform::JsonRecord::Write(data);
        },
        record);
}

template <class T>
const T* InventoryCatalogCustomData::GetCustomData(const CatalogItemDefinition& item)
{
    return std::get_if<T>(&item.CustomDataObject());
}

// The template's body is visible only here, so other files can link only to the types instantiated
// on these lines.
template const InventoryCatalogCustomData::Head* InventoryCatalogCustomData::GetCustomData(const CatalogItemDefinition&);
template const InventoryCatalogCustomData::PowerUp* InventoryCatalogCustomData::GetCustomData(const CatalogItemDefinition&);

const InventoryCatalogCustomData::PrizeItem* InventoryCatalogCustomData::GetPrizeItem(const CatalogItemDefinition& item)
{
    if (const auto* head = GetCustomData<Head>(item)) return head;
    return GetCustomData<PowerUp>(item);
}
