/*
 * Carries out the developer cheats on the running game's inventory. Both cheats do nothing without
 * an inventory, and otherwise change it first and save afterwards, so the save includes the
 * awards.
 */
#include "gameplay/root/DebugOptions.h"

#include "gameplay/root/Game.h"
#include "progress/inventory/InventoryBopple.h"
#include "ui/root/UI.h"
#include "platform/random/Random.h"

void DebugOptions::GameSpecific::SetShowQuality(bool on)
{
    m_showQuality = on;
    // The screen root's quality readout is shown or hidden here.
}

void DebugOptions::GameSpecific::GimmeMoney()
{
    InventoryBopple* inventory = Game::Inventory();
    if (!inventory) return;
    inventory->AddCurrency(GIMME_COINS);
    // The screen and the game are each optional; the coins are added even if neither exists.
    if (UI* ui = Game::Ui()) ui->UpdateCurrency(0, false);
    if (Game* game = Game::Instance()) game->SaveGame(false);
}

void DebugOptions::GameSpecific::GimmeFractionHeads()
{
    InventoryBopple* inventory = Game::Inventory();
    if (!inventory) return;
    std::vector<std::string> heads;
    // A null catalogue list leaves heads empty, so nothing is awarded but the game is still saved.
    if (const auto* catalogue = inventory->GetCatalogItemsByClass(HEAD_CLASS))
        for (const auto* item : *catalogue) heads.push_back(item->Id);
    for (const std::string& id : PickFraction(heads, m_gimmeFraction)) inventory->AwardItem(id, 1);
    if (Game* game = Game::Instance()) game->SaveGame(false);
}

std::vector<std::string> DebugOptions::GameSpecific::PickFraction(const std::vector<std::string>& ids, float fraction)
{
    std::vector<std::string> picked;
    for (const std::string& id : ids) {
        // One draw is made per id, picked or not, so the generator advances by the size of the
        // list.
        const float draw = static_cast<float>(platform::Random::Range(0, FRACTION_STEPS)) / FRACTION_STEPS;
        // The strict comparison makes 0 pick nothing, while 1 picks every id because the draws
        // stay below 1. At 0.25, a draw of 0.2 picks and 0.25 does not.
        if (draw < fraction) picked.push_back(id);
    }
    return picked;
}
