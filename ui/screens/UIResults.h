#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "ui/root/UIScreen.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class Label;
class ParticleSystem;
class RectTransform;
class SceneObject;
} // namespace platform

class CatalogItemDefinition;
class Player;
class UIButton;
class UICameraRenderController;

// The screen after a run: the score, then in turn a new best of the head that was played and
// a new best of the whole game, with bursts, cheers and both heads beside the numbers (the
// run's head and the champion who holds the game's best). The first runs add a tip. It ends
// when the player taps to continue or takes the revive.
class UIResults : public UIScreen {
public:
    // What the playing state hands over for one display.
    struct ResultsSetup {
        std::int32_t score = 0;
        std::int32_t previousProgress = 0;
        std::int32_t prevBest = 0;
        std::int32_t prevBestDaily = 0;
        std::int32_t headBestPrev = 0;
        std::int32_t headTotalPrev = 0;
        const CatalogItemDefinition* head = nullptr;
        bool allowRevive = false;
    };
    enum class ResultsCompletion { END_SESSION = 0, REVIVE = 1 };
    using Completion = std::function<void(ResultsCompletion)>;

    static constexpr int NUM_INITIAL_FEEDBACK = 6;
    static constexpr float START_WAIT = 0.25f;
    static constexpr float BURST_WAIT = 0.7f;
    static constexpr float BETWEEN_BESTS = 0.5f;
    static constexpr float HINT_WAIT = 0.25f;
    static constexpr float HINT_GROW_TIME = 0.4f;
    static constexpr float AFTER_HINT_WAIT = 0.35f;
    static constexpr float BEFORE_TAP_WAIT = 0.25f;

    static void Register(platform::ComponentRegistry& registry);

    void Init() override;
    void Hide() override;
    platform::Routine CoShowResults(ResultsSetup setup, Completion completion);
    void ShowReviveOffer();
    void HideReviveOffer();

    // The answer given so far in this display.
    std::optional<ResultsCompletion> Result() const { return m_result; }
    ::Player* RunHead() const { return m_player.Get(); }
    ::Player* ChampHead() const { return m_champ.Get(); }
    UIButton* TapToContinue() const { return m_tapToContinue.Get(); }
    UIButton* ReviveButton() const { return m_reviveButton.Get(); }
    platform::SceneObject* ReviveContainer() const;
    platform::SceneObject* ChampPortrait() const;
    platform::SceneObject* Crown() const { return m_gameCrownIcon.Get(); }
    platform::Label* Hint() const { return m_hint.Get(); }
    platform::Label* GameBestText() const { return m_gameBest.Get(); }
    platform::Label* HeadBestText() const { return m_charBestText.Get(); }
    platform::Label* ScoreText() const { return m_scoreText.Get(); }

private:
    ::Player* MakeHead(const std::string& headId, int mode) const;
    void ShowChampion();
    void CelebrateGameBest(const ResultsSetup& setup, bool runHeadFound);
    void ShowHint(int runs);
    void SetChampShown(bool shown);
    void DestroyHead(platform::Ref<::Player>& head);
    static void Film(UICameraRenderController* renderer, ::Player* head);

    platform::Ref<UIButton> m_tapToContinue;
    platform::Ref<platform::Label> m_gameBest;
    platform::Ref<platform::Label> m_charBestText;
    platform::Ref<platform::Label> m_scoreText;
    platform::Ref<platform::Label> m_hint;
    platform::Ref<platform::RectTransform> m_playerHolder;
    platform::Ref<platform::RectTransform> m_champHolder;
    platform::Ref<platform::ParticleSystem> m_charBestEffect;
    platform::Ref<platform::ParticleSystem> m_gameBestEffect;
    platform::Ref<UICameraRenderController> m_charRenderer;
    platform::Ref<UICameraRenderController> m_champRenderer;
    platform::Ref<platform::SceneObject> m_gameCrownIcon;
    platform::Ref<UIButton> m_reviveButton;
    platform::Ref<platform::RectTransform> m_reviveContainer;
    platform::Ref<::Player> m_player;
    platform::Ref<::Player> m_champ;
    std::optional<ResultsCompletion> m_result;
    bool m_tapInput = false;
};
