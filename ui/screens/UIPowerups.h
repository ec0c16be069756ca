#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "ui/root/UIScreen.h"

#include <optional>
#include <vector>

namespace platform {
class ContentSizeFitter;
class HorizontalLayoutGroup;
class RectTransform;
class SceneObject;
} // namespace platform

class PowerupManager;
class UIPowerup;
struct PrizeRecord;

// The home screen's row of owned powerups. It can also show a prize's powerups where the
// machine won them, fly its first icon into the egg and slide back to its corner.
class UIPowerups : public UIScreen {
public:
    static constexpr float POWERUP_WIDTH = 40.0f;
    static constexpr float FLY_TIME = 0.65f;
    static constexpr float SLIDE_VOLUME = 0.7f;
    static constexpr const char* POWERUP_CLASS = "powerup";

    static void Register(platform::ComponentRegistry& registry);

    void Init() override;
    // A prize's powerups (at the machine when a position is given), else every owned one.
    void ShowPowerups(const PrizeRecord* item = nullptr, std::optional<platform::Vector3> position = std::nullopt);
    platform::Routine CoUseNextPowerup(platform::SceneObject* target);
    platform::Routine MoveToHomePos();
    platform::Vector2 GetHomePos() const { return m_origPos; }

    int ShownCount() const;
    int SlotCount() const { return static_cast<int>(m_powerups.size()); }
    UIPowerup* Slot(int index) const;
    platform::RectTransform* Row() const { return m_rect.Get(); }

private:
    int FillFromPrize(const PrizeRecord& item, const PowerupManager& looks);
    int FillFromInventory(const PowerupManager& looks);
    bool Fill(int index, const PowerupManager& looks, const std::string& id);
    void SetLayoutLive(bool live);

    platform::Ref<platform::RectTransform> m_rect;
    platform::Ref<platform::RectTransform> m_parentRect;
    platform::Ref<platform::HorizontalLayoutGroup> m_powerupHolder;
    std::vector<platform::Ref<UIPowerup>> m_powerups;
    platform::Ref<platform::ContentSizeFitter> m_fitter;
    platform::Ref<platform::SceneObject> m_targetTransform;
    platform::Vector2 m_origPos{};
    platform::Vector3 m_nextPowerupStartPos{};
};
