/*
 * Converts the prize lists between the plain records used for loading and saving and the shared
 * handles used in play, and looks up a definition's catalogue item by id.
 */
#include "progress/prizes/PrizeStateData.h"

#include "progress/inventory/InventoryBase.h"

const CatalogItemDefinition* PrizeDefinition::GetCatalogItem(const InventoryBase& inventory) const
{
    return inventory.GetCatalogItemById(itemId);
}

namespace {

PrizeStateData::PrizeList ToHandles(std::vector<PrizeRecord>& records)
{
    PrizeStateData::PrizeList handles;
    handles.reserve(records.size());
    // The records are moved from, so the emptied source list is cleared below.
    for (PrizeRecord& record : records) handles.push_back(std::make_shared<PrizeRecord>(std::move(record)));
    records.clear();
    return handles;
}

std::vector<PrizeRecord> ToRecords(const PrizeStateData::PrizeList& handles)
{
    std::vector<PrizeRecord> records;
    records.reserve(handles.size());
    // Copies through the handle, which must not be null; the live record stays untouched.
    for (const PrizeHandle& handle : handles) records.push_back(*handle);
    return records;
}

} // namespace

void PrizeStateData::TakeLoadedLists()
{
    m_prizes = ToHandles(currentPrizes);
    m_coinPrizes = ToHandles(currentCoinPrizes);
}

void PrizeStateData::BeginSave()
{
    currentPrizes = ToRecords(m_prizes);
    currentCoinPrizes = ToRecords(m_coinPrizes);
}

void PrizeStateData::EndSave()
{
    // The copies serve only the save; the handle lists remain the live state.
    currentPrizes.clear();
    currentCoinPrizes.clear();
}
