/*
 * Loads the inventory from its JSON asset, makes sure the player owns a head, and picks items from
 * the catalogue or the owned list. After Load or FromJson, Init must run before lookups and
 * filters give results. The catalogue filters all go through FillScratch and share one array, so a
 * result holds only until the next filter call, GetRandomLocked included.
 */
#include "progress/inventory/InventoryBopple.h"

#include "platform/data/AssetPaths.h"
#include "platform/data/JsonValue.h"
#include "platform/log/Logger.h"
#include "platform/random/Random.h"

#include <stdexcept>

std::unique_ptr<InventoryBopple> InventoryBopple::Load(const platform::AssetPaths& assets, std::string_view name)
{
    auto text = assets.ReadText(platform::AssetPaths::SettingsName(name));
    // A missing asset gives null without a log line, while text that cannot be read as an
    // inventory also logs an error.
    if (!text) return nullptr;
    auto inventory = FromJson(*text);
    if (!inventory) platform::Logger::Error("Resource: '" + platform::AssetPaths::SettingsName(name) + "' does not match its record.");
    return inventory;
}

std::unique_ptr<InventoryBopple> InventoryBopple::FromJson(std::string_view json)
{
    auto parsed = platform::JsonText::Parse(json);
    if (!parsed || !parsed->is_object()) return nullptr;
    auto inventory = std::make_unique<InventoryBopple>();
    // Either key may be absent, which leaves its member empty, but one that is present and does
    // not read rejects the whole inventory. JSON exceptions become null too, so callers have one
    // failure to check.
    try {
        if (auto catalog = parsed->find("m_catalog"); catalog != parsed->end())
            if (!platform::JsonValue::Read(*catalog, inventory->m_catalog)) return nullptr;
        if (auto sets = parsed->find("m_sets"); sets != parsed->end())
            if (!platform::JsonValue::Read(*sets, inventory->m_sets)) return nullptr;
    } catch (const platform::Json::exception&) {
        return nullptr;
    }
    return inventory;
}

void InventoryBopple::Init()
{
    // The base goes first: the checks below need the catalogue lookups and the loaded items.
    InventoryBase::Init();
    const auto* heads = GetCatalogItemsByClass(ITEM_CLASS_HEAD);
    // This also guards the dereference below: with at least one head in the catalogue,
    // GetStartingHead always finds one, by its id or at random.
    if (!heads || heads->empty()) throw std::runtime_error("Inventory: the catalogue holds no head");
    if (GetOwnedItemsByClass(ITEM_CLASS_HEAD).empty()) AwardItem(*GetStartingHead(), 1);
}

void InventoryBopple::InitCurrencies() { RegisterCurrency(ServerCurrency::Load(CURRENCY_SOFT, INITIAL_CURRENCY_SOFT)); }

const CatalogItemDefinition* InventoryBopple::GetStartingHead() const
{
    if (const auto* head = GetCatalogItemById(STARTING_HEAD)) return head;
    return GetRandomFromCatalog(ITEM_CLASS_HEAD);
}

InventoryBopple::CatalogItems InventoryBopple::FillScratch(const std::function<bool(const CatalogItemDefinition&)>& keep)
{
    std::size_t count = 0;
    for (const CatalogItemDefinition& item : m_catalog.Catalog) {
        // This walks the raw list, not the lookups, so it has to leave out excluded items itself.
        if (item.exclude || !keep(item)) continue;
        // Stops at the end of the array instead of writing past it. Before Init the array has no
        // slots, so the result is empty.
        if (count == m_catalogScratchPad.size()) break;
        m_catalogScratchPad[count++] = &item;
    }
    return CatalogItems(m_catalogScratchPad.data(), count);
}

InventoryBopple::CatalogItems InventoryBopple::GetUnownedItems(std::string_view itemClass)
{
    return FillScratch(
        [&](const CatalogItemDefinition& item) { return item.ItemClass == itemClass && !IsUnlocked(item.Id); });
}

InventoryBopple::CatalogItems InventoryBopple::GetItemsBySet(std::string_view itemClass, std::string_view setId)
{
    return FillScratch([&](const CatalogItemDefinition& item) {
        if (item.ItemClass != itemClass) return false;
        // An item without prize data belongs to no set and is left out.
        const auto* prize = InventoryCatalogCustomData::GetPrizeItem(item);
        return prize && prize->set == setId;
    });
}

InventoryBopple::CatalogItems InventoryBopple::GetCatalogItemsDelegate(
    const std::function<bool(const CatalogItemDefinition&)>& predicate)
{
    return FillScratch(predicate);
}

const CatalogItemDefinition* InventoryBopple::GetRandomLocked(std::string_view itemClass)
{
    // This overwrites the result of an earlier filter. The pointer returned below is to the
    // catalogue item itself, so later filters do not disturb it.
    const CatalogItems locked = GetUnownedItems(itemClass);
    if (locked.empty()) return nullptr;
    return locked[static_cast<std::size_t>(platform::Random::Range(0, static_cast<std::int32_t>(locked.size())))];
}

const CatalogItemDefinition* InventoryBopple::GetRandomFromCatalog(std::string_view itemClass) const
{
    return m_catalog.GetRandomItemInClass(itemClass);
}

int InventoryBopple::GetNumHeadsToUnlock() const
{
    const auto* heads = GetCatalogItemsByClass(ITEM_CLASS_HEAD);
    const int total = heads ? static_cast<int>(heads->size()) : 0;
    // Excluded heads are not in the total: 40 listed heads with 3 owned leave 37.
    return total - static_cast<int>(GetOwnedItemsByClass(ITEM_CLASS_HEAD).size());
}

const std::string* InventoryBopple::GetSetIcon(std::string_view setId) const
{
    // The result points into m_sets, so it lasts only as long as that list is unchanged.
    for (const ItemSet& set : m_sets)
        if (set.id == setId) return &set.cardIcon;
    return nullptr;
}

OwnedItem* InventoryBopple::GetRandomOwned(std::string_view itemClass) const
{
    // A class with no list at all is logged, while a list that is merely empty gives null quietly.
    if (!GetOwnedItems().HasClassList(itemClass)) {
        platform::Logger::Info("GetRandomItemInClass nothing in class " + std::string(itemClass));
        return nullptr;
    }
    const auto& owned = GetOwnedItemsByClass(itemClass);
    if (owned.empty()) return nullptr;
    return owned[static_cast<std::size_t>(platform::Random::Range(0, static_cast<std::int32_t>(owned.size())))];
}

OwnedItem* InventoryBopple::GetActivePowerup() const
{
    // Takes the first powerup in list order that has uses left, passing over used-up ones that are
    // still listed.
    for (OwnedItem* item : GetOwnedItemsByClass(ITEM_CLASS_POWERUP))
        if (item->RemainingUses > 0) return item;
    return nullptr;
}

void InventoryBopple::ConsumeItem(std::string_view id, int count)
{
    // Consumption comes first so that the saves below store the reduced count.
    GetOwnedItems().ConsumeItem(id, count);
    SaveCurrency();
    SaveItems();
}
