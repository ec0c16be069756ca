/*
 * Ties the player's owned items and currency balances to the catalogue. Init builds the catalogue
 * lookups, loads the saved items against them and then lets InitCurrencies register balances. Each
 * item award passes through AwardItemAtDepth, which hands bundles to AwardBundle, and that calls
 * back for every item inside. Item awards and balance changes both stamp a time, which
 * HasChangedSinceTimestamp reads, and raise an event.
 */
#include "progress/inventory/InventoryBase.h"

#include "core/host/GameLGF.h"
#include "core/toolkit/ExtensionsTime.h"
#include "services/analytics/AnalyticsProviderBase.h"
#include "platform/log/Logger.h"

#include <fmt/format.h>

#include <algorithm>

void InventoryBase::Init()
{
    InitItems();
    // One slot for each catalogue entry, excluded ones included, so a filter that keeps everything
    // still fits.
    m_catalogScratchPad.assign(m_catalog.Catalog.size(), nullptr);
    m_ownedItemsScratchPad.assign(m_catalog.Catalog.size(), nullptr);
    InitCurrencies();
}

void InventoryBase::InitItems()
{
    // The lookups must exist before the loaded state is initialised, because it is given the
    // catalogue to resolve its items.
    m_catalog.Init();
    LoadState();
    State().Init(m_catalog);
}

void InventoryBase::RegisterCurrency(ServerCurrency currency)
{
    // The code is taken out first because the next line moves the currency away. Registering a
    // code again replaces the earlier balance object.
    std::string code = currency.Code();
    m_currencies.insert_or_assign(std::move(code), std::move(currency));
}

OwnedItem* InventoryBase::AwardItem(std::string_view id, int count)
{
    const CatalogItemDefinition* item = GetCatalogItemById(id);
    if (!item) {
        platform::Logger::Info("WinItem: item not defined in catalog " + std::string(id));
        return nullptr;
    }
    return AwardItem(*item, count);
}

OwnedItem* InventoryBase::AwardItem(const CatalogItemDefinition& item, int count) { return AwardItemAtDepth(item, count, 0); }

OwnedItem* InventoryBase::AwardItemAtDepth(const CatalogItemDefinition& item, int count, int depth)
{
    if (count < 0) {
        platform::Logger::Warning(fmt::format("Inventory: refused to award {} of {}", count, item.Id));
        return nullptr;
    }
    // A bundle is never owned itself, only its contents are. Null therefore comes back after a
    // successful bundle award too, and callers cannot read it as failure.
    if (item.IsBundle()) {
        AwardBundle(item, depth);
        return nullptr;
    }
    m_lastAwardedItemTimestamp = NowSystemMillis();
    OwnedItem* owned = State().GetItem(item.Id);
    if (owned) {
        owned->Increment(count);
    } else {
        auto fresh = item.ConvertToInstance();
        // For an item not yet owned, a count of 5 gives a stackable item 5 uses and any other item
        // 1. For one already owned, Increment gets the whole count.
        fresh->RemainingUses = (item.IsStackable || count == 1) ? count : 1;
        owned = State().Add(std::move(fresh));
        // When Add yields no item there is nothing to report, so the event is not raised.
        if (!owned) return nullptr;
    }
    OnItemAwarded.Raise(*owned);
    return owned;
}

void InventoryBase::AwardBundle(const CatalogItemDefinition& bundle, int depth)
{
    // The outermost bundle has depth 0, so depths 0 to 7 are opened and depth 8 is refused. A
    // bundle that lists itself once is opened eight times before this stops it; what was awarded
    // on the way stays.
    if (depth >= MAX_BUNDLE_DEPTH) {
        platform::Logger::Warning("Inventory: bundle " + bundle.Id + " is nested too deeply, its contents are not awarded");
        return;
    }
    const BundleJSON& contents = bundle.CatalogItemBundleInfo;
    for (const CurrencyAmount& amount : contents.BundledCurrencyAmounts) ModifyCurrency(amount.code, amount.amount);
    for (std::size_t i = 0; i < contents.BundledItems.size(); ++i) {
        const std::string& id = contents.BundledItems[i];
        // Items and amounts are paired by index, and an amounts list that is too short falls back
        // to 1 for the items past its end.
        int amount = 1;
        if (i < contents.BundledItemAmounts.size()) {
            amount = contents.BundledItemAmounts[i];
        } else {
            platform::Logger::Warning("Inventory: bundle " + bundle.Id + " gives no amount for " + id + ", giving 1");
        }
        const CatalogItemDefinition* item = GetCatalogItemById(id);
        if (!item) {
            platform::Logger::Info("WinItem: item not defined in catalog " + id);
            // An unknown id is skipped so that the rest of the bundle is still awarded.
            continue;
        }
        AwardItemAtDepth(*item, amount, depth + 1);
    }
}

int InventoryBase::GetCurrency(std::string_view code) const
{
    auto found = m_currencies.find(code);
    if (found == m_currencies.end()) {
        platform::Logger::Info("Unknown currency " + std::string(code));
        return 0;
    }
    return found->second.Balance();
}

bool InventoryBase::CanAfford(const CatalogItemDefinition& item, std::string_view code) const
{
    const int price = item.GetPrice(code);
    // The missing-price test is needed because that price is -1, which a balance of 0 would pass.
    return price != CatalogItemDefinition::PRICE_NO_PRICE && GetCurrency(code) >= price;
}

bool InventoryBase::CanAfford(const CatalogItemDefinition& item) const
{
    if (item.PricesSerialised.empty()) return false;
    return CanAfford(item, item.PricesSerialised.front().code);
}

int InventoryBase::ModifyCurrency(std::string_view code, int delta)
{
    auto found = m_currencies.find(code);
    if (found == m_currencies.end()) {
        platform::Logger::Info("Unknown currency " + std::string(code));
        return 0;
    }
    const std::string codeText(code);
    // Analytics gets the requested delta before the balance is changed, and is skipped when there
    // is no provider.
    if (LGF::AnalyticsProviderBase* analytics = LGF::GameLGF::AnalyticsLGF()) analytics->LogCurrencyModified(codeText, delta);
    ServerCurrency& currency = found->second;
    currency.ModifyBalance(delta, "session");
    m_lastCurrencyUpdateTimestamp = NowSystemMillis();
    // Worked out over all currencies, since another one may still hold unsynced changes whatever
    // happened to this one.
    m_needsCurrencySync = std::any_of(m_currencies.begin(), m_currencies.end(),
                                      [](const auto& entry) { return entry.second.HasUnsynced(); });
    OnCurrenciesUpdated.Raise(codeText, delta);
    return currency.Balance();
}

void InventoryBase::SaveCurrency()
{
    for (auto& [code, currency] : m_currencies) currency.Save();
}

void InventoryBase::SaveItems()
{
    if (!HasState()) return;
    // The owned items are told before and after the write, so these three calls must keep their
    // order.
    State().BeginSave();
    SaveState();
    State().EndSave();
}

void InventoryBase::Save()
{
    SaveCurrency();
    SaveItems();
}

OwnedItem::AcknowledgeLevel InventoryBase::GetLowestItemAck(const std::string* itemClass) const
{
    // Starts at EQUIPPED and can only go down, so a player with no matching items gets EQUIPPED.
    auto lowest = OwnedItem::AcknowledgeLevel::EQUIPPED;
    auto consider = [&](const OwnedItem& item) { lowest = std::min(lowest, item.ackLevel); };
    if (itemClass) {
        for (const OwnedItem* item : GetOwnedItemsByClass(*itemClass)) consider(*item);
    } else {
        for (const auto& item : State().All()) consider(*item);
    }
    return lowest;
}

int InventoryBase::CountOwned(const std::function<bool(const OwnedItem&)>& predicate, const std::string* itemClass) const
{
    if (itemClass) {
        const auto& items = GetOwnedItemsByClass(*itemClass);
        return static_cast<int>(std::count_if(items.begin(), items.end(), [&](const OwnedItem* item) { return predicate(*item); }));
    }
    // Summed in 64 bits and capped at the end: two items with 2000000000 uses each give 2147483647
    // instead of overflowing an int.
    std::int64_t uses = 0;
    for (const auto& item : State().All())
        if (predicate(*item)) uses += item->RemainingUses;
    return static_cast<int>(std::min<std::int64_t>(uses, std::numeric_limits<int>::max()));
}

std::vector<OwnedItem*> InventoryBase::FilterOwned(const std::function<bool(const OwnedItem&)>& predicate,
                                                   const std::string* itemClass) const
{
    std::vector<OwnedItem*> result;
    if (itemClass) {
        for (OwnedItem* item : GetOwnedItemsByClass(*itemClass))
            if (predicate(*item)) result.push_back(item);
        return result;
    }
    for (const auto& item : State().All())
        if (predicate(*item)) result.push_back(item.get());
    return result;
}

bool InventoryBase::HasChangedSinceTimestamp(std::int64_t timestamp) const
{
    // A stamp of 0 means nothing has happened yet and never counts as a change. A stamp equal to
    // the given time does not count either.
    auto later = [timestamp](std::int64_t stamp) { return stamp != 0 && stamp > timestamp; };
    return later(m_lastAwardedItemTimestamp) || later(m_lastCurrencyUpdateTimestamp);
}

void InventoryBase::UpdateInventory()
{
    if (!ServerCurrency::IsSyncing()) m_needsCurrencySync = false;
}

std::int64_t InventoryBase::NowSystemMillis()
{
    // The game's time manager supplies the clock when there is one, otherwise the platform clock
    // does; both end up in milliseconds.
    if (const LGF::TimeManager* time = LGF::GameLGF::TimeManager()) return LGF::ExtensionsTime::ToJsMillis(time->NowSystem());
    return LGF::ExtensionsTime::ToJsMillis(platform::DateTime::Now());
}
