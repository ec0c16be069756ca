/*
 * Fills a row of ready-made slots with powerups, from a prize or from the inventory, and animates
 * it. Init stores the row's home position and hides the slots; ShowPowerups then fills from slot 0
 * and hides what is left over. CoUseNextPowerup flies slot 0 to a target, and MoveToHomePos slides
 * the row home. The layout is switched off for a flight, because a live one would pull the slot
 * back into line.
 */
#include "ui/screens/UIPowerups.h"

#include "core/sound/Sound.h"
#include "core/toolkit/EaseType.h"
#include "gameplay/pickups/PowerupManager.h"
#include "gameplay/root/Game.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/controls/UIButton.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"
#include "progress/inventory/InventoryBopple.h"
#include "progress/inventory/OwnedItem.h"
#include "progress/prizes/PrizeRecord.h"
#include "ui/screens/UIPowerup.h"

namespace {

constexpr const char* SLIDE_SOUND = "event:/Powerups/slide";
constexpr const char* POP_SOUND = "event:/General/subtlePop";
const platform::Vector2 CENTRED_PIVOT{0.5f, 0.5f};
const platform::Vector2 HOME_PIVOT{1.0f, 1.0f};

int EaseInCubic() { return static_cast<int>(LGF::EaseType::easeInCubic); }

} // namespace

void UIPowerups::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIPowerups>("UIPowerups");
    RegisterScreenFields(builder);
    builder.Field("m_rect", &UIPowerups::m_rect)
        .Field("m_parentRect", &UIPowerups::m_parentRect)
        .Field("m_powerupHolder", &UIPowerups::m_powerupHolder)
        .Field("m_powerups", &UIPowerups::m_powerups)
        .Field("m_fitter", &UIPowerups::m_fitter);
}

void UIPowerups::Init()
{
    UIScreen::Init();
    // Read before anything here moves the row, as ShowPowerups and MoveToHomePos both return to
    // it.
    if (platform::RectTransform* row = m_rect.Get()) m_origPos = row->AnchoredPosition();
    if (platform::HorizontalLayoutGroup* holder = m_powerupHolder.Get()) holder->SetEnabled(false);
    for (const auto& handle : m_powerups) {
        UIPowerup* slot = handle.Get();
        if (!slot) continue;
        if (platform::RectTransform* rect = slot->Rect()) rect->SetSizeDelta({POWERUP_WIDTH, rect->SizeDelta().y});
        slot->GetSceneObject().SetActive(false);
    }
}

UIPowerup* UIPowerups::Slot(int index) const
{
    // An index out of range gives null, just as an empty slot reference does, so callers need one
    // check.
    if (index < 0 || index >= SlotCount()) return nullptr;
    return m_powerups[static_cast<std::size_t>(index)].Get();
}

int UIPowerups::ShownCount() const
{
    int shown = 0;
    for (const auto& handle : m_powerups)
        if (const UIPowerup* slot = handle.Get(); slot && slot->GetSceneObject().ActiveSelf()) ++shown;
    return shown;
}

void UIPowerups::SetLayoutLive(bool live)
{
    if (platform::HorizontalLayoutGroup* holder = m_powerupHolder.Get()) holder->SetEnabled(live);
    if (platform::ContentSizeFitter* fitter = m_fitter.Get()) fitter->SetEnabled(live);
}

void UIPowerups::ShowPowerups(const PrizeRecord* item, std::optional<platform::Vector3> position)
{
    UIScreen::Show();
    SetLayoutLive(true);
    // Stays 0 without a powerup manager, which hides every slot.
    int filled = 0;
    if (const PowerupManager* looks = Game::PowerupManager())
        filled = item ? FillFromPrize(*item, *looks) : FillFromInventory(*looks);
    for (int index = 0; index < SlotCount(); ++index)
        if (UIPowerup* slot = Slot(index)) slot->GetSceneObject().SetActive(index < filled);

    platform::RectTransform* row = m_rect.Get();
    if (!row) return;
    if (!position) {
        row->SetAnchoredPosition(m_origPos);
        return;
    }
    // The pivot stays centred until MoveToHomePos tweens it to HOME_PIVOT.
    row->SetPivot(CENTRED_PIVOT);
    if (platform::HorizontalLayoutGroup* holder = m_powerupHolder.Get()) holder->GetTransform().SetPosition(*position);
}

// One icon per unit, up to the number of slots: an amount of 5 with 3 slots fills 3, and 0 fills
// none.
int UIPowerups::FillFromPrize(const PrizeRecord& item, const PowerupManager& looks)
{
    int filled = 0;
    // An id without looks has logged its error in the lookup and fills nothing.
    for (int count = 0; count < item.prize.amount && filled < SlotCount(); ++count) {
        if (!Fill(filled, looks, item.prize.itemId)) break;
        ++filled;
    }
    return filled;
}

// One icon per remaining use, item after item, until the slots run out: uses of 2 and 3 with 4
// slots give two of the first and two of the second.
int UIPowerups::FillFromInventory(const PowerupManager& looks)
{
    const InventoryBopple* inventory = Game::Inventory();
    if (!inventory) return 0;
    int filled = 0;
    for (const OwnedItem* owned : inventory->GetOwnedItemsByClass(POWERUP_CLASS)) {
        if (!owned) continue;
        for (int use = 0; use < owned->RemainingUses && filled < SlotCount(); ++use) {
            // Ends this item alone; the next one carries on at the same slot.
            if (!Fill(filled, looks, owned->Id)) break;
            ++filled;
        }
    }
    return filled;
}

// True means the id has looks, even if the slot reference is empty, so the caller's index moves on
// regardless.
bool UIPowerups::Fill(int index, const PowerupManager& looks, const std::string& id)
{
    const PowerupManager::PowerupDefinition* definition = looks.GetPowerup(id);
    if (!definition) return false;
    if (UIPowerup* slot = Slot(index)) slot->SetupSprite(definition->Icon(), definition->IconColor(), definition->BallColor());
    return true;
}

// Takes slot 0 each time and leaves it hidden with the layout off, so ShowPowerups has to refill
// the row before another flight.
platform::Routine UIPowerups::CoUseNextPowerup(platform::SceneObject* target)
{
    LGF::Sound::Play(SLIDE_SOUND, SLIDE_VOLUME);
    SetLayoutLive(false);
    m_targetTransform.Reset(target);
    platform::Ref<UIPowerup> first(Slot(0));
    if (UIPowerup* icon = first.Get()) {
        m_nextPowerupStartPos = icon->GetTransform().Position();
        const platform::Vector3 start = m_nextPowerupStartPos;
        const platform::Ref<platform::SceneObject> aim = m_targetTransform;
        GetEngine()
            .Tweens()
            .Value(&icon->GetSceneObject(), 0.0f, 1.0f, FLY_TIME,
                   [first, aim, start](float t) {
                       UIPowerup* flying = first.Get();
                       const platform::SceneObject* goal = aim.Get();
                       if (!flying || !goal) return;
                       // The goal is read at each step, so a moving target is still reached. The
                       // easing starts slowly: at half the time t is 0.125, so a flight from x 2
                       // to x 10 is at x 3.
                       flying->GetTransform().SetPosition(
                           platform::Vector3::LerpUnclamped(start, goal->GetTransform().Position(), t));
                   })
            .SetEase(EaseInCubic());
    }
    // As long as the tween, and waited out even when there is no slot or target.
    co_await platform::Seconds{FLY_TIME};
    if (UIPowerup* icon = first.Get()) icon->GetSceneObject().SetActive(false);
}

platform::Routine UIPowerups::MoveToHomePos()
{
    LGF::Sound::Play(SLIDE_SOUND, SLIDE_VOLUME);
    if (platform::RectTransform* row = m_rect.Get()) {
        platform::TweenEngine& tweens = GetEngine().Tweens();
        platform::UiTweens::Pivot(tweens, *row, HOME_PIVOT, FLY_TIME).SetEase(EaseInCubic());
        // Shares its time and ease with the pivot tween, because an anchored position is measured
        // to the pivot and the two have to change in step.
        platform::UiTweens::AnchoredPosition(tweens, *row, m_origPos, FLY_TIME).SetEase(EaseInCubic());
    }
    co_await platform::Seconds{FLY_TIME};
    LGF::Sound::Play(POP_SOUND, 1.0f);
    // Live again once the row has landed, which lets the layout close the gap left by a used slot.
    SetLayoutLive(true);
}
