/*
 * Shows the title screen and brings in its buttons and timers as onboarding unlocks them. Show
 * starts CoShowTitle, which uses SetUpObject to sort the objects into shown, hidden and due,
 * reveals the due ones one after another, and then lets the player tap to start. Meanwhile a
 * callback every second refreshes the two countdowns. The language listener lives from Init to
 * OnDestroy, the second listener from the routine to StopListening; both capture this object, so
 * they must be removed before it goes.
 */
#include "ui/screens/UITitle.h"

#include "core/entities/EntityParticle.h"
#include "core/entities/ParticleManager.h"
#include "core/host/GameLGF.h"
#include "core/localisation/Localisation.h"
#include "core/sound/Sound.h"
#include "core/text/UITimerText.h"
#include "core/time/TimeManager.h"
#include "core/toolkit/ExtensionsStringBuilder.h"
#include "gameplay/root/Game.h"
#include "gameplay/root/MiscDefines.h"
#include "gameplay/states/GameStateHome.h"
#include "gameplay/states/GameStateMachine.h"
#include "platform/data/AssetPaths.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/i18n/TranslationTables.h"
#include "platform/routine/RoutineWaits.h"
#include "platform/routine/Scheduler.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Utf8.h"
#include "progress/onboarding/OnboardingManager.h"
#include "progress/onboarding/OnboardingTriggers.h"
#include "progress/prizes/PrizeManager.h"
#include "services/ads/AdManager.h"
#include "services/rating/NativeUtils.h"
#include "ui/controls/UIButton.h"
#include "ui/dialogs/UIDialogPromptForNotifications.h"
#include "ui/root/UI.h"

#include <filesystem>

namespace {

void SetActive(platform::SceneObject* object, bool active)
{
    if (object) object->SetActive(active);
}

// Whether the platform's game services exist and a player is signed in.
bool SignedIn()
{
    // the game services' signed-in player is read here
    return false;
}

// The language code goes into the name unchanged, so the file's spelling has to match it.
// OnLocalize deals with a file that doesn't exist.
std::string LogoSprite(const std::string& code)
{
    return "sprites/" + std::string(UITitle::LOGO_PREFIX) + code + ".svg";
}

} // namespace

void UITitle::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UITitle>("UITitle");
    RegisterScreenFields(builder);
    builder.Field("m_title", &UITitle::m_title)
        .Field("m_tapToStart", &UITitle::m_tapToStart)
        .Field("m_collectionButton", &UITitle::m_collectionButton)
        .Field("m_optionButton", &UITitle::m_optionButton)
        .Field("m_newEggsHolder", &UITitle::m_newEggsHolder)
        .Field("m_newCoinsHolder", &UITitle::m_newCoinsHolder)
        .Field("m_newEggs", &UITitle::m_newEggs)
        .Field("m_newCoins", &UITitle::m_newCoins)
        .Field("m_logo", &UITitle::m_logo)
        .Field("m_leaderboardButton", &UITitle::m_leaderboardButton)
        .Field("m_tapToStartInput", &UITitle::m_tapToStartInput)
        .Field("m_iOSIcon", &UITitle::m_iOSIcon)
        .Field("m_googlePlayIcon", &UITitle::m_googlePlayIcon)
        .Field("m_feedbackButton", &UITitle::m_feedbackButton)
        .Field("m_iOSColor", &UITitle::m_iOSColor)
        .Field("m_googlePlayColor", &UITitle::m_googlePlayColor)
        .Handler("OnTapTitle", &UITitle::OnTapTitle)
        .Handler("OnTapCollection", &UITitle::OnTapCollection)
        .Handler("OnTapOptions", &UITitle::OnTapOptions)
        .Handler("OnTapLeaderboard", &UITitle::OnTapLeaderboard)
        .Handler("OnTappedHeadBird", &UITitle::OnTappedHeadBird)
        .Handler("OnTappedCoinBird", &UITitle::OnTappedCoinBird)
        .Handler("OnTapFeedback", &UITitle::OnTapFeedback);
}

// Cuts the text into single characters and passes each on as its own string, so a conversion of
// the first letter reaches them all: "soon" goes through as four pieces. Cutting by character
// instead of by byte keeps a letter of several bytes whole.
std::string UITitle::SoonText()
{
    const std::string soon = LGF::Localisation::Localise("GAME/SOON");
    std::string upper;
    for (std::size_t at = 0; at < soon.size();) {
        const std::size_t start = at;
        platform::Utf8::Next(soon, at);
        // Moves on by at least one byte if decoding didn't, as the loop would otherwise never end.
        if (at <= start) at = start + 1;
        upper += LGF::ExtensionsStringBuilder::ToFirstLetterUppercase(std::string_view(soon).substr(start, at - start));
    }
    return upper;
}

UITitle::~UITitle() = default;

void UITitle::Init()
{
    UIScreen::Init();
    m_objectsToIntroduce.clear();
    SetActive(m_googlePlayIcon.Get(), true);
    SetActive(m_iOSIcon.Get(), false);
    if (UIButton* leaderboard = m_leaderboardButton.Get()) leaderboard->SetButtonColor(m_googlePlayColor);
    // Must be read before the first OnLocalize, which may replace the sprite. This name is the
    // fallback for languages without a logo of their own.
    if (platform::Image* logo = m_logo.Get()) m_englishLogo = logo->SpriteName();
    m_package = LGF::Localisation::Package();
    if (m_package) m_localiseToken = m_package->OnLocaliseAll().Subscribe([this](const std::string&) { OnLocalize(); });
    OnLocalize();
}

void UITitle::OnDestroy()
{
    StopListening();
    // The pointers are compared before the saved one is used, so a package replaced since Init is
    // not touched.
    if (m_package && m_package == LGF::Localisation::Package()) m_package->OnLocaliseAll().Unsubscribe(m_localiseToken);
    m_package = nullptr;
    // The routine works on this object's members and must not outlive it.
    m_routine.Stop();
}

void UITitle::OnLocalize()
{
    platform::Image* logo = m_logo.Get();
    if (!logo) return;
    const std::string wanted = LogoSprite(LGF::Localisation::GetLanguageCode());
    const std::optional<std::filesystem::path> path = GetEngine().Assets().Resolve(wanted);
    // A resolved path is not taken as proof of a file, so the disk is checked too. When there is
    // none, the saved name goes back in, and the logo doesn't stay on the previous language.
    const bool exists = path && std::filesystem::exists(*path);
    logo->SetSpriteName(exists ? wanted : m_englishLogo);
}

platform::SceneObject* UITitle::Logo() const
{
    return m_logo ? &m_logo->GetSceneObject() : nullptr;
}

void UITitle::Show()
{
    UIScreen::Show();
    // A new showing starts the reveal again from the points still due.
    m_routine.Stop();
    m_routine = GetEngine().GetScheduler().Start(CoShowTitle());
}

// Ends the callback every second but not a reveal in progress, which runs on until it finishes or
// until Show or OnDestroy stops it.
void UITitle::Hide()
{
    UIScreen::Hide();
    StopListening();
}

// Can be called repeatedly, as when Hide is followed by OnDestroy: the token is empty after the
// first call. It is reset even when the clock no longer exists.
void UITitle::StopListening()
{
    if (m_secondToken)
        if (LGF::TimeManager* clock = LGF::GameLGF::TimeManager()) clock->UnregisterOnSecond(*m_secondToken);
    m_secondToken.reset();
    // the game services' login event is left here
}

platform::Routine UITitle::CoShowTitle()
{
    m_revealing = true;
    ShowTapToStart(false);
    // Show can come again without a Hide between, so a token already held prevents a second
    // registration.
    if (!m_secondToken)
        if (LGF::TimeManager* clock = LGF::GameLGF::TimeManager()) m_secondToken = clock->RegisterOnSecond([this] { OnSecond(); });
    // Fills the countdowns now instead of leaving old values up until the next tick.
    OnSecond();
    if (LGF::GameLGF* host = LGF::GameLGF::InstanceLGF()) host->DoGameEventChangeScreen("title");
    SetActive(m_feedbackButton.Get(), false);
    const OnboardingManager* onboarding = Game::Onboarding();
    SetActive(m_title.Get(), onboarding && onboarding->IsConditionMet(OnboardingTriggers::OPTIONS));

    // Taken over by this routine, so nothing is revealed or acknowledged twice.
    m_objectsToIntroduce.clear();
    // The order of these SetUpObject calls is the order in which due objects are revealed.
    SetUpObject(m_optionButton.Get(), OnboardingTriggers::OPTIONS);
    SetUpObject(m_collectionButton.Get(), OnboardingTriggers::COLLECTION);
    SetUpObject(m_leaderboardButton ? &m_leaderboardButton->GetSceneObject() : nullptr, OnboardingTriggers::LEADERBOARD);
    UpdateLeaderboardButton();
    // the game services' login event updates the leaderboard button from here on
    SetUpObject(m_newEggsHolder.Get(), OnboardingTriggers::HEAD_BIRD_TIMER);
    SetUpObject(m_newCoinsHolder.Get(), OnboardingTriggers::COIN_BIRD_TIMER);

    // The loop suspends in the middle of each pass, so it walks a copy that stays valid if the
    // member list changes meanwhile.
    const auto pending = m_objectsToIntroduce;
    for (const auto& [handle, point] : pending) {
        if (platform::SceneObject* object = handle.Get()) {
            if (LGF::Entities::ParticleManager* particles = Game::Particles())
                if (LGF::Entities::EntityParticle* sparkle = particles->Spawn("introduceUIEffect", object->GetTransform().Position()))
                    if (platform::Transform* transform = sparkle->Transform()) {
                        transform->SetParent(&GetTransform(), true);
                        // Set after the parenting, because a local scale is relative to the
                        // parent.
                        transform->SetLocalScale(platform::Vector3::One());
                    }
            LGF::Sound::Play("event:/General/sparkleAppear", 0.5f, 1.0f);
        }
        co_await platform::Seconds{SPARKLE_WAIT};
        // The handle is read again because the object may have gone during the wait. The point is
        // acknowledged only after the reveal, so a routine stopped during the sparkle leaves it
        // due for the next Show.
        SetActive(handle.Get(), true);
        if (OnboardingManager* manager = Game::Onboarding()) manager->AcknowledgePoint(point, true, true);
        LGF::Sound::Play("event:/General/singleHit", 1.0f, 1.0f);
        LGF::Sound::Play("event:/Powerups/explode", 0.5f, 1.0f);
        co_await platform::Seconds{REVEAL_WAIT};
    }
    m_objectsToIntroduce.clear();
    ShowTapToStart(true);
    m_revealing = false;
}

// A point already triggered shows its object at once; one that is due hides it and queues it for
// the reveal; any other point, or no onboarding at all, hides it. The queue must be emptied before
// a new round of calls, or objects would be queued twice.
void UITitle::SetUpObject(platform::SceneObject* object, const char* point)
{
    if (!object) return;
    const OnboardingManager* onboarding = Game::Onboarding();
    if (onboarding && onboarding->HasTriggered(point)) {
        object->SetActive(true);
    } else if (onboarding && onboarding->ShouldTrigger(point)) {
        m_objectsToIntroduce.emplace_back(platform::Ref<platform::SceneObject>(object), point);
        object->SetActive(false);
    } else {
        object->SetActive(false);
    }
}

void UITitle::OnSecond()
{
    if (const PrizeManager* prizes = Game::Prizes()) {
        UpdateCountdown(m_newEggs.Get(), prizes->GetTimeTillNextPrizes(PrizeManager::PrizeBirdType::HEAD));
        UpdateCountdown(m_newCoins.Get(), prizes->GetTimeTillNextPrizes(PrizeManager::PrizeBirdType::COIN));
    }
    UpdateLeaderboardButton();
}

// Under one second, or with the time already past, the soon text replaces the timer: 0.4 seconds
// gives the text, 1.0 still gives the timer.
void UITitle::UpdateCountdown(LGF::UITimerText* text, platform::TimeSpan span)
{
    if (!text) return;
    if (span.TotalSeconds() >= 1.0) text->Set(span, false, 2, true);
    else text->SetText(SoonText());
}

void UITitle::UpdateLeaderboardButton()
{
    if (UIButton* leaderboard = m_leaderboardButton.Get()) leaderboard->SetEnabled(SignedIn());
}

// The prompt and its input area switch together, so a reveal can't be cut short by a tap to start.
void UITitle::ShowTapToStart(bool value)
{
    SetActive(m_tapToStart.Get(), value);
    SetActive(m_tapToStartInput.Get(), value);
}

void UITitle::OnTapTitle()
{
    // A tap is ignored while an interstitial is up. Without an ad manager it goes through.
    if (const LGF::AdManager* ads = LGF::GameLGF::AdManager(); ads && ads->IsShowingInterstitial()) return;
    GameStateMachine* states = Game::StateMachine();
    Game::GameStateHome* home = states ? states->GetState<Game::GameStateHome>() : nullptr;
    if (home) home->StartGame();
}

void UITitle::OnTapCollection()
{
    if (UI* root = Root()) root->TitleToCollection();
}

void UITitle::OnTapOptions()
{
    if (UI* root = Root()) root->TitleToOptions();
}

void UITitle::OnTapLeaderboard()
{
    if (!SignedIn()) return;
    // the game services' leaderboard screen opens here
}

void UITitle::OnTappedHeadBird()
{
    PromptForNotifications(UIDialogPromptForNotifications::NOTIFY_ID_NEW_ITEMS);
}

void UITitle::OnTappedCoinBird()
{
    PromptForNotifications(UIDialogPromptForNotifications::NOTIFY_ID_NEW_COINS);
}

// The prompt runs as a routine of its own, apart from m_routine, so a later Show doesn't stop it.
// Without a home state the tap does nothing.
void UITitle::PromptForNotifications(int notificationId)
{
    GameStateMachine* states = Game::StateMachine();
    auto* home = states ? states->GetState<Game::GameStateHome>() : nullptr;
    if (home) GetEngine().GetScheduler().Start(home->CoPromptForNotifications(notificationId, false));
}

void UITitle::OnTapFeedback()
{
    LGF::NativeUtils::OpenUrl(MiscDefines::FEEDBACK_URL(), MiscDefines::FEEDBACK_URL());
}
