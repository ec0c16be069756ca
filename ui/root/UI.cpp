/*
 * Moves the interface between title, menus, run and results by showing and hiding screens, and
 * keeps what they share in step: the coin counter, the powerup row, the home state's menu view and
 * the theme. Awake loads the inline icon animations, while Init prepares the screens, the dialog
 * manager, the counter and the canvases' camera. Screens add their back button to a stack as they
 * show and take it off as they hide. Escape clicks the last button on that stack if nothing covers
 * it, or asks to quit when the stack is empty at home. References to screens and overlays may be
 * empty, and a transition skips the ones that are.
 */
#include "ui/root/UI.h"

#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "core/sound/Sound.h"
#include "core/text/UITallyText.h"
#include "core/toolkit/EaseType.h"
#include "gameplay/camera/GameCamera.h"
#include "gameplay/level/ThemeManager.h"
#include "gameplay/root/Game.h"
#include "gameplay/states/GameStateHome.h"
#include "gameplay/states/GameStateMachine.h"
#include "progress/record/PlayerProgress.h"
#include "progress/inventory/InventoryBopple.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTweens.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/effects/SpriteAnimation.h"
#include "ui/root/UIScreen.h"
#include "ui/screens/UIBestScore.h"
#include "ui/screens/UIInGame.h"
#include "ui/screens/UIPowerups.h"
#include "ui/screens/UIPrize.h"
#include "ui/screens/UITutorial.h"
#include "ui/screens/UICollection.h"
#include "ui/screens/UIHeadCard.h"

#include <algorithm>
#include <cctype>

namespace {

// Reads as zero while there is no inventory, so the counter can be set up before one exists.
int CoinBalance()
{
    const InventoryBopple* inventory = Game::Inventory();
    return inventory ? inventory->GetCurrency(UI::CURRENCY_CODE) : 0;
}

// Whether the game is at home, where Back on a bare screen asks to quit.
bool AtHome()
{
    return Game::StateCurrentId() == "home";
}

// Accepts null so that callers can pass a reference's Get() straight in.
void SetActive(platform::SceneObject* object, bool active)
{
    if (object) object->SetActive(active);
}

// Works on its own copy of the text. The cast to unsigned char matters because toupper is
// undefined for negative values, which a plain char can hold for bytes above 127.
std::string UpperAscii(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The home state, whichever state is current; none before the states exist.
Game::GameStateHome* Home()
{
    GameStateMachine* states = Game::StateMachine();
    return states ? states->GetState<Game::GameStateHome>() : nullptr;
}

// Puts back the theme of the player's current section after a menu has replaced it; without
// progress, section 0 is used.
void SetSectionTheme()
{
    ThemeManager* themes = Game::ThemeManager();
    const ::PlayerProgress* progress = Game::PlayerProgress();
    if (themes) themes->SetTheme(progress ? progress->currentSection : 0, false);
}

} // namespace

// The strings are the names templates bind by, so renaming a member or method is harmless only
// while its string stays the same. The two animations and the generic dialog are plain strings
// naming assets, not references to objects. The handlers are the menu transitions; the run and
// results calls are made from code.
void UI::Register(platform::ComponentRegistry& registry)
{
    registry.Register<UI>("UI")
        .Field("m_screenCanvas", &UI::m_screenCanvas)
        .Field("m_worldCanvas", &UI::m_worldCanvas)
        .Field("m_title", &UI::m_title)
        .Field("m_prize", &UI::m_prize)
        .Field("m_uiInGame", &UI::m_uiInGame)
        .Field("m_powerups", &UI::m_powerups)
        .Field("m_results", &UI::m_results)
        .Field("m_uiBest", &UI::m_uiBest)
        .Field("m_tutorial", &UI::m_tutorial)
        .Field("m_collection", &UI::m_collection)
        .Field("m_options", &UI::m_options)
        .Field("m_credits", &UI::m_credits)
        .Field("m_language", &UI::m_language)
        .Field("m_whiteFlash", &UI::m_whiteFlash)
        .Field("m_waiting", &UI::m_waiting)
        .Field("m_currency", &UI::m_currency)
        .Field("m_currencyAmount", &UI::m_currencyAmount)
        .Field("m_powerupText", &UI::m_powerupText)
        .Field("m_quality", &UI::m_quality)
        .Field("m_tutorialJumpPointer", &UI::m_tutorialJumpPointer)
        .Field("m_headCard", &UI::m_headCard)
        .Field("m_crackTheEgg", &UI::m_crackTheEgg)
        .Field("m_coinAnimation", &UI::m_coinAnimation)
        .Field("m_timerAnimation", &UI::m_timerAnimation)
        .Field("m_betaWelcome", &UI::m_betaWelcome)
        .Field("m_dialogGeneric", &UI::m_dialogGeneric)
        .Handler("TitleToCollection", &UI::TitleToCollection)
        .Handler("CollectionToTitle", &UI::CollectionToTitle)
        .Handler("TitleToOptions", &UI::TitleToOptions)
        .Handler("OptionsToTitle", &UI::OptionsToTitle)
        .Handler("OptionsToCredits", &UI::OptionsToCredits)
        .Handler("CreditsToOptions", &UI::CreditsToOptions)
        .Handler("OptionsToLanguage", &UI::OptionsToLanguage)
        .Handler("LanguageToOptions", &UI::LanguageToOptions);
}

// The dialog manager exists from construction, so DialogManager() can dereference it at any time,
// but it gets its dialog template only in Init.
UI::UI() : m_dialogs(std::make_unique<UIDialogManager>(*this)) {}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full types.
UI::~UI() = default;

// A failed load leaves the pointer empty, and CoinAnimation() or TimerAnimation() then returns
// null.
void UI::Awake()
{
    const platform::AssetPaths& assets = GetEngine().Assets();
    m_coinAnimationAsset = SpriteAnimation::Load(assets, m_coinAnimation);
    m_timerAnimationAsset = SpriteAnimation::Load(assets, m_timerAnimation);
}

void UI::Init()
{
    IsTransitioning = false;
    if (platform::Label* quality = m_quality.Get()) quality->GetSceneObject().SetActive(false);

    InitScreen(m_title.Get());
    InitScreen(m_results.Get());
    InitScreen(m_collection.Get());
    InitScreen(m_options.Get());
    InitScreen(m_prize.Get());
    InitScreen(m_uiInGame.Get());
    InitScreen(m_headCard.Get());

    m_dialogs->Init(m_dialogGeneric);
    // The flash is switched on here and stays up until FadeFromWhite takes it away.
    if (platform::CanvasGroup* flash = m_whiteFlash.Get()) flash->GetSceneObject().SetActive(true);

    if (UIBestScore* best = m_uiBest.Get()) best->Init();
    InitScreen(m_tutorial.Get());
    InitScreen(m_powerups.Get());
    InitScreen(m_credits.Get());
    InitScreen(m_language.Get());
    InitScreen(m_betaWelcome.Get());

    // The tally text is initialised before it gets its first value. That value is set immediately,
    // so the counter opens on the real balance instead of counting towards it.
    if (LGF::UITallyText* amount = m_currencyAmount.Get()) amount->Init({0, LGF::Localisation::GetLanguageCode()});
    UpdateCurrency(0, true);

    SetActive(m_waiting.Get(), false);
    SetActive(m_crackTheEgg.Get(), false);
    AttachToInterfaceCamera();
    if (platform::Label* text = m_powerupText.Get()) text->GetSceneObject().SetActive(false);
}

// Without a game camera or its interface camera, both canvases keep the settings they came with.
// The screen canvas is also switched to camera rendering, with a sorting layer and a plane
// distance of 15; the world canvas needs only the camera.
void UI::AttachToInterfaceCamera()
{
    const GameCamera* gameCamera = Game::Camera();
    platform::Camera* camera = gameCamera ? gameCamera->UICamera() : nullptr;
    if (!camera) return;
    if (platform::Canvas* canvas = m_screenCanvas.Get()) {
        canvas->SetRenderMode(platform::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(*camera);
        canvas->SetSortingLayerName("UI");
        canvas->SetPlaneDistance(UI_PLANE_DISTANCE);
    }
    if (platform::Canvas* canvas = m_worldCanvas.Get()) canvas->SetWorldCamera(*camera);
}

void UI::InitScreen(UIScreen* screen)
{
    if (screen) screen->Init();
}

// Relies on Init having activated the flash: it neither reactivates it nor resets its alpha. The
// fade waits 0.05 s and runs 0.3 s, so the flash is switched off after about 0.35 s.
void UI::FadeFromWhite()
{
    platform::CanvasGroup* flash = m_whiteFlash.Get();
    if (!flash) return;
    // The callback runs later, when the flash may already be destroyed, so it holds a Ref and
    // checks it again instead of keeping the raw pointer.
    platform::Ref<platform::CanvasGroup> handle(flash);
    platform::UiTweens::AlphaOf(GetEngine().Tweens(), *flash, 0.0f, FLASH_TIME).SetDelay(FLASH_DELAY).SetOnComplete([handle] {
        if (platform::CanvasGroup* done = handle.Get()) done->GetSceneObject().SetActive(false);
    });
}

platform::SceneObject* UI::AddPanel(const std::string& resource)
{
    platform::Canvas* canvas = m_screenCanvas.Get();
    // Without a screen canvas the panel goes under the root object itself.
    platform::SceneObject* parent = canvas ? &canvas->GetSceneObject() : &GetSceneObject();
    platform::SceneObject* made = GetEngine().GetTemplates().Instantiate(resource, parent);
    if (!made) return nullptr;
    // Each call moves its object to the end of the sibling list, so the order of the three decides
    // the result: panel, then flash, then waiting overlay last. Moving the panel after the others
    // would draw it over them.
    made->GetTransform().SetAsLastSibling();
    if (platform::CanvasGroup* flash = m_whiteFlash.Get()) flash->GetTransform().SetAsLastSibling();
    if (platform::SceneObject* waiting = m_waiting.Get()) waiting->GetTransform().SetAsLastSibling();
    return made;
}

// Shows the balance less an amount that has not really been spent: with 120 coins and a
// fakeSpendAmount of 50 the counter goes to 70, while the inventory keeps 120. A later call with 0
// returns the counter to the true balance.
void UI::UpdateCurrency(int fakeSpendAmount, bool immediate)
{
    LGF::UITallyText* amount = m_currencyAmount.Get();
    if (!amount) return;
    const int target = CoinBalance() - fakeSpendAmount;
    if (immediate) amount->SetTargetValueImmediate(target);
    else amount->SetTargetValue(target);
}

void UI::ShowCurrency() { SetCurrencyShown(true); }

// Plays its sound on each call, even when the title is already up. The menu transitions show the
// title screen directly and so stay silent.
void UI::ShowTitle(bool tapToStartOnly)
{
    if (UIScreen* title = m_title.Get()) title->Show();
    SetCurrencyShown(!tapToStartOnly);
    LGF::Sound::Play("event:/General/subtlePop", 1.0f, 1.0f);
}

void UI::HideTitle()
{
    if (UIScreen* title = m_title.Get()) title->Hide();
}

void UI::SetCurrencyShown(bool shown) { SetActive(m_currency.Get(), shown); }

void UI::SetPowerupsShown(bool shown)
{
    UIPowerups* row = m_powerups.Get();
    if (!row) return;
    if (shown) row->Show();
    else row->Hide();
}

// Leaves the coin counter as it was; only the title, the powerup row and the in-run layer change.
void UI::InitSession()
{
    HideTitle();
    // The powerup row belongs to home: what is left in it would hang over the run.
    SetPowerupsShown(false);
    if (UIInGame* inGame = m_uiInGame.Get()) inGame->Show();
}

// Setup and completion are taken by value because a coroutine keeps its own copies of such
// parameters across suspension, whereas references could outlive the caller's objects. With no
// results screen the routine ends without calling completion.
platform::Routine UI::ShowResults(UIResults::ResultsSetup setup, UIResults::Completion completion)
{
    if (UIInGame* inGame = m_uiInGame.Get()) inGame->Hide();
    if (UIResults* results = m_results.Get()) co_await results->CoShowResults(setup, std::move(completion));
}

void UI::OnResultsContinue()
{
    if (UIResults* results = m_results.Get()) results->Hide();
}

void UI::ShowBest(const platform::Transform& target, const std::string& text, bool isGameBest)
{
    if (UIBestScore* best = m_uiBest.Get()) best->ShowBest(target, text, isGameBest);
}

void UI::ShowCharacterCard(const CatalogItemDefinition& head, bool newCharacter)
{
    if (UIHeadCard* card = m_headCard.Get()) card->ShowCard(head, newCharacter);
}

void UI::HideCharacterCard()
{
    if (UIHeadCard* card = m_headCard.Get()) card->Hide(false);
}

void UI::ShowWait(bool show) { SetActive(m_waiting.Get(), show); }

// The only place that changes m_currentScreen. The title, collection and options transitions below
// do not update it, so it tells which screen was last opened through this call, not which one is
// visible. The old screen hides first, so passing the current screen again hides it and then
// leaves it shown.
void UI::ShowScreen(UIScreen& screen)
{
    if (UIScreen* current = m_currentScreen.Get()) current->Hide();
    m_currentScreen.Reset(&screen);
    screen.Show();
}

// Whatever is changed here, CollectionToTitle has to undo: the menu view, the home state's
// collection, the theme, the coin counter and the powerup row. A new step added to one needs its
// opposite in the other.
void UI::TitleToCollection()
{
    if (UIScreen* title = m_title.Get()) title->Hide();
    if (UIScreen* collection = m_collection.Get()) collection->Show();
    // The home state is fetched by type, so this works on it even if another state is current.
    if (Game::GameStateHome* home = Home()) {
        home->SetMenuView(true);
        home->ShowCollection();
    }
    if (ThemeManager* themes = Game::ThemeManager()) themes->SetCollectionTheme();
    SetCurrencyShown(false);
    SetPowerupsShown(false);
}

void UI::CollectionToTitle()
{
    if (UIScreen* collection = m_collection.Get()) collection->Hide();
    if (UIScreen* title = m_title.Get()) title->Show();
    if (Game::GameStateHome* home = Home()) {
        home->SetMenuView(false);
        home->HideCollection();
    }
    SetSectionTheme();
    SetCurrencyShown(true);
    SetPowerupsShown(true);
}

void UI::TitleToOptions()
{
    if (UIScreen* title = m_title.Get()) title->Hide();
    if (UIScreen* options = m_options.Get()) options->Show();
    if (Game::GameStateHome* home = Home()) home->SetMenuView(true);
    if (ThemeManager* themes = Game::ThemeManager()) themes->SetOptionsTheme();
    SetCurrencyShown(false);
    SetPowerupsShown(false);
}

void UI::OptionsToTitle()
{
    if (UIScreen* options = m_options.Get()) options->Hide();
    if (UIScreen* title = m_title.Get()) title->Show();
    if (Game::GameStateHome* home = Home()) home->SetMenuView(false);
    SetSectionTheme();
    SetCurrencyShown(true);
    SetPowerupsShown(true);
}

// Menu view and theme were set on the way into options and are left alone, as are the powerups;
// OptionsToTitle restores them when the player finally leaves.
void UI::OptionsToCredits()
{
    if (UIScreen* options = m_options.Get()) options->Hide();
    if (UIScreen* credits = m_credits.Get()) credits->Show();
    SetCurrencyShown(false);
}

void UI::CreditsToOptions()
{
    if (UIScreen* options = m_options.Get()) options->Show();
    if (UIScreen* credits = m_credits.Get()) credits->Hide();
    SetCurrencyShown(true);
}

void UI::OptionsToLanguage()
{
    if (UIScreen* options = m_options.Get()) options->Hide();
    if (UIScreen* language = m_language.Get()) language->Show();
    SetCurrencyShown(false);
}

void UI::LanguageToOptions()
{
    if (UIScreen* language = m_language.Get()) language->Hide();
    if (UIScreen* options = m_options.Get()) options->Show();
    SetCurrencyShown(true);
}

// One label serves all pickups, so a new pickup takes it over from the last. The key is
// upper-cased as a whole: an id of "magnet" looks up "GAME/POWERUP_MAGNET".
void UI::CollectPowerup(platform::SceneObject& target, const std::string& id)
{
    platform::Label* text = m_powerupText.Get();
    if (!text) return;
    platform::SceneObject& object = text->GetSceneObject();
    platform::TweenEngine& tweens = GetEngine().Tweens();
    // Tweens left from an earlier pickup would go on moving and fading the label after it has been
    // placed anew.
    tweens.Cancel(object);
    object.GetTransform().SetPosition(target.GetTransform().Position());
    text->SetText(LGF::Localisation::Localise(UpperAscii("GAME/POWERUP_" + id)));
    object.SetActive(true);
    text->SetAlpha(1.0f);
    // The end height is read after the label has been placed, so it rises 2 units from the pickup:
    // from y 3 to y 5. The fade waits 1 s and takes 0.5 s, so it ends together with the 1.5 s
    // rise.
    tweens.MoveY(object, object.GetTransform().Position().y + 2.0f, 1.5f).SetEase(static_cast<int>(LGF::EaseType::easeOutQuint));
    platform::UiTweens::AlphaOf(tweens, *text, 0.0f, 0.5f).SetDelay(1.0f);
}

// Makes the coin counter pop. The scale is set to 0.9 outright rather than multiplied, so rapid
// repeats do not shrink it step by step, and the ease overshoots full size before settling on it.
void UI::GankCurrency()
{
    platform::SceneObject* counter = m_currency.Get();
    if (!counter) return;
    platform::TweenEngine& tweens = GetEngine().Tweens();
    tweens.Cancel(*counter);
    counter->GetTransform().SetLocalScale(platform::Vector3::One() * 0.9f);
    tweens.Scale(*counter, platform::Vector3::One(), 0.3f)
        .SetEase(static_cast<int>(LGF::EaseType::easeOutBack))
        .SetOvershoot(25.0f);
    LGF::Sound::Play("event:/General/gank", 1.0f, 1.0f);
}

// With A and B on the stack, pushing A again leaves A, B, so Back still presses B.
void UI::PushBackButton(UIButton& button)
{
    PruneBackButtons();
    for (const auto& entry : m_backButtonStack)
        if (entry.Get() == &button) return;
    m_backButtonStack.emplace_back(&button);
}

// Searches the whole stack because a button need not be on top when its screen hides.
// CreditsToOptions shows options first, giving credits, options; removing credits then leaves
// options. A button that is not there is ignored.
void UI::RemoveBackButton(UIButton& button)
{
    auto found = std::find_if(m_backButtonStack.begin(), m_backButtonStack.end(),
                              [&button](const platform::Ref<UIButton>& entry) { return entry.Get() == &button; });
    if (found != m_backButtonStack.end()) m_backButtonStack.erase(found);
}

// Being const, this skips the buttons that no longer exist instead of pruning them. The result
// runs from bottom to top, and its raw pointers are good only for as long as the buttons live.
std::vector<UIButton*> UI::BackButtonStack() const
{
    std::vector<UIButton*> live;
    for (const auto& entry : m_backButtonStack)
        if (UIButton* button = entry.Get()) live.push_back(button);
    return live;
}

// Drops entries whose button has been destroyed and keeps the order of the rest.
void UI::PruneBackButtons()
{
    std::erase_if(m_backButtonStack, [](const platform::Ref<UIButton>& entry) { return !entry; });
}

void UI::Update()
{
    platform::Input& input = GetEngine().GetInput();
    // H turns only the canvas component on or off, so the objects under it stay active.
    if (input.KeyDown(platform::Key::H))
        if (platform::Canvas* canvas = m_screenCanvas.Get()) canvas->SetEnabled(!canvas->IsEnabled());
    if (input.KeyDown(platform::Key::Escape)) PressBack();
}

void UI::PressBack()
{
    // Must come before the empty check: a stack holding only destroyed buttons would otherwise
    // swallow the key and block the quit question.
    PruneBackButtons();
    if (!m_backButtonStack.empty()) {
        UIButton* top = m_backButtonStack.back().Get();
        if (top && top->IsEnabled() && IsOnTop(*top)) top->Click();
        // Returns even if the button was disabled or covered. The press is then ignored rather
        // than passed to a lower button or to the quit question.
        return;
    }
    if (AtHome() && !m_dialogs->IsDialogUp()) AskToQuit();
}

// Tests the button as a real touch would, at its pivot position, so an overlay or dialog lying
// over it blocks Back too.
bool UI::IsOnTop(UIButton& button) const
{
    const platform::SceneObject& object = button.GetSceneObject();
    const platform::Canvas* canvas = object.GetComponentInParent<platform::Canvas>();
    // the game camera's scene camera maps a button outside any canvas here
    if (!canvas) return false;
    const platform::Vector2 screen = canvas->WorldToScreen(object.GetTransform().Position());
    std::vector<platform::RaycastResult> hits;
    GetEngine().Ui().Events().RaycastAll(screen, hits);
    if (hits.empty() || !hits.front().object) return false;
    platform::SceneObject* hit = hits.front().object;
    if (hit == &object) return true;
    // The front hit may be a child such as the button's label. It counts if the click handler
    // found for it is this button, but not if another handler takes the click.
    return platform::ExecuteEvents::GetEventHandler<platform::IPointerClickHandler>(hit) == &object;
}

void UI::AskToQuit()
{
    m_dialogs->ShowDialogYesNo("GAME/QUIT_TITLE", "GAME/QUIT_MSG", [](UIDialogManager::DialogResult result) {
        if (result != UIDialogManager::DialogResult::YES) return;
        // The host is looked up when the answer comes, not when the dialog opens, so nothing
        // captured can go stale.
        if (LGF::GameLGF* host = LGF::GameLGF::InstanceLGF()) host->Quit();
    });
}
