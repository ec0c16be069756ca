#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/screens/UIResults.h"

#include <memory>
#include <string>
#include <vector>

namespace LGF {
class UITallyText;
}
namespace platform {
class Canvas;
class CanvasGroup;
class ComponentRegistry;
class Label;
class SceneObject;
} // namespace platform

class UIBestScore;
class CatalogItemDefinition;
class UIButton;
class UICollection;
class UIDialogManager;
class UIInGame;
class UIPowerups;
class UIPrize;
class UIHeadCard;
class SpriteAnimation;
class UIScreen;
class UITutorial;
namespace platform {
class Transform;
}

// The root of the interface: one instance of every screen, the dialog queue, the back-button
// stack, the coin counter, a white flash that fades the game in and a waiting overlay. It
// offers the screen transitions the buttons and game states call, and each frame it watches
// H (hide or show every screen) and the Back key.
class UI : public platform::Component {
public:
    static constexpr const char* CURRENCY_CODE = "SO";
    static constexpr float FLASH_DELAY = 0.05f;
    static constexpr float FLASH_TIME = 0.3f;
    static constexpr float UI_PLANE_DISTANCE = 15.0f;

    static void Register(platform::ComponentRegistry& registry);

    UI();
    ~UI() override;

    void Init();
    void FadeFromWhite();
    // A template made under the screen canvas, drawn over every screen and dialog but under
    // the flash and the waiting overlay; none when the template is missing.
    platform::SceneObject* AddPanel(const std::string& resource);
    void UpdateCurrency(int fakeSpendAmount, bool immediate);
    void ShowCurrency();
    // The title, with the coin counter unless only the tap prompt is wanted.
    void ShowTitle(bool tapToStartOnly);
    void HideTitle();
    void TitleToPrizePlay() { HideTitle(); }
    // Start of a run: the title and the powerup row go and the in-run layer comes.
    void InitSession();
    // The in-run layer goes and the results screen's routine runs (to its answer).
    platform::Routine ShowResults(UIResults::ResultsSetup setup, UIResults::Completion completion);
    void OnResultsContinue();
    void ShowBest(const platform::Transform& target, const std::string& text, bool isGameBest);
    void ShowWait(bool show);
    void ShowWaiting(bool v) { ShowWait(v); }
    void ShowScreen(UIScreen& screen);
    void ShowCharacterCard(const CatalogItemDefinition& head, bool newCharacter);
    void HideCharacterCard();

    void TitleToCollection();
    void CollectionToTitle();
    void TitleToOptions();
    void OptionsToTitle();
    void OptionsToCredits();
    void CreditsToOptions();
    void OptionsToLanguage();
    void LanguageToOptions();

    void CollectPowerup(platform::SceneObject& target, const std::string& id);
    void GankCurrency();

    // Back buttons of the screens and dialogs that are up; the last is the top. A button
    // already on it keeps its place.
    void PushBackButton(UIButton& button);
    void RemoveBackButton(UIButton& button);
    std::vector<UIButton*> BackButtonStack() const;

    UIDialogManager& DialogManager() { return *m_dialogs; }
    platform::Canvas* ScreenCanvas() const { return m_screenCanvas.Get(); }
    platform::Canvas* WorldCanvas() const { return m_worldCanvas.Get(); }
    platform::Label* Quality() const { return m_quality.Get(); }
    platform::SceneObject* CrackTheEgg() const { return m_crackTheEgg.Get(); }
    LGF::UITallyText* CurrencyAmount() const { return m_currencyAmount.Get(); }
    platform::SceneObject* Currency() const { return m_currency.Get(); }
    platform::SceneObject* Waiting() const { return m_waiting.Get(); }
    platform::CanvasGroup* WhiteFlash() const { return m_whiteFlash.Get(); }
    const std::string& TutorialJumpPointer() const { return m_tutorialJumpPointer; }
    UIScreen* CurrentScreen() const { return m_currentScreen.Get(); }
    UIPrize* Prize() const { return m_prize.Get(); }
    UIInGame* UiInGame() const { return m_uiInGame.Get(); }
    UIPowerups* Powerups() const { return m_powerups.Get(); }
    UITutorial* TapTutorial() const { return m_tutorial.Get(); }
    UIBestScore* Best() const { return m_uiBest.Get(); }
    UIResults* Results() const { return m_results.Get(); }
    UICollection* Collection() const { return m_collection.Get(); }
    UIHeadCard* HeadCard() const { return m_headCard.Get(); }
    // The animated inline coin and timer icons; none when their assets are missing.
    const SpriteAnimation* CoinAnimation() const { return m_coinAnimationAsset.get(); }
    const SpriteAnimation* TimerAnimation() const { return m_timerAnimationAsset.get(); }

    bool IsTransitioning = false;

    void Awake() override;
    void Update() override;

private:
    void InitScreen(UIScreen* screen);
    void AttachToInterfaceCamera();
    void SetCurrencyShown(bool shown);
    void SetPowerupsShown(bool shown);
    void PressBack();
    // Whether the top hit at the button's own screen point is the button (or a part of it
    // that no other click handler takes).
    bool IsOnTop(UIButton& button) const;
    void AskToQuit();
    void PruneBackButtons();

    platform::Ref<platform::Canvas> m_screenCanvas;
    platform::Ref<platform::Canvas> m_worldCanvas;
    platform::Ref<UIScreen> m_options;
    platform::Ref<UIScreen> m_credits;
    platform::Ref<UIScreen> m_language;
    platform::Ref<UICollection> m_collection;
    platform::Ref<UIScreen> m_title;
    platform::Ref<UIPrize> m_prize;
    platform::Ref<UIInGame> m_uiInGame;
    platform::Ref<UIPowerups> m_powerups;
    platform::Ref<UIResults> m_results;
    platform::Ref<platform::CanvasGroup> m_whiteFlash;
    platform::Ref<platform::SceneObject> m_waiting;
    platform::Ref<platform::SceneObject> m_currency;
    platform::Ref<LGF::UITallyText> m_currencyAmount;
    platform::Ref<UIScreen> m_currentScreen;
    platform::Ref<UIBestScore> m_uiBest;
    platform::Ref<platform::Label> m_powerupText;
    platform::Ref<platform::Label> m_quality;
    std::string m_tutorialJumpPointer;
    platform::Ref<UIHeadCard> m_headCard;
    platform::Ref<platform::SceneObject> m_crackTheEgg;
    platform::Ref<UITutorial> m_tutorial;
    std::string m_coinAnimation;
    std::string m_timerAnimation;
    std::unique_ptr<SpriteAnimation> m_coinAnimationAsset;
    std::unique_ptr<SpriteAnimation> m_timerAnimationAsset;
    platform::Ref<UIScreen> m_betaWelcome;
    std::unique_ptr<UIDialogManager> m_dialogs;
    std::vector<platform::Ref<UIButton>> m_backButtonStack;
    std::string m_dialogGeneric;
};
