/*
 * Switches one screen between two layouts: an offer with its play and skip buttons, or a lone stop
 * button. ShowPrizeButtons keeps the caller's callback, and the offer's tap handlers pass their
 * choice through SendResult, which empties the stored callback and calls it. ShowStopButton clears
 * the tapped flag, and OnTapStop sets it for HasTappedStop to report. Scene references may be
 * null; a missing one just drops out of the layout.
 */
#include "ui/screens/UIPrize.h"

#include "core/localisation/Localisation.h"
#include "core/sound/Sound.h"
#include "core/toolkit/EaseType.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Label.h"
#include "ui/controls/UIButton.h"

#include <utility>

namespace {

void SetActive(platform::SceneObject* object, bool active)
{
    if (object) object->SetActive(active);
}

} // namespace

void UIPrize::Register(platform::ComponentRegistry& registry)
{
    auto builder = registry.Register<UIPrize>("UIPrize");
    RegisterScreenFields(builder);
    builder.Field("m_playWithAd", &UIPrize::m_playWithAd)
        .Field("m_playWithCoins", &UIPrize::m_playWithCoins)
        .Field("m_skipButton", &UIPrize::m_skipButton)
        .Field("m_orText", &UIPrize::m_orText)
        .Field("m_stopButtonText", &UIPrize::m_stopButtonText)
        .Field("m_cost", &UIPrize::m_cost)
        .Field("m_stopButton", &UIPrize::m_stopButton)
        .Handler("OnTapPlayAd", &UIPrize::OnTapPlayAd)
        .Handler("OnTapPlayCoins", &UIPrize::OnTapPlayCoins)
        .Handler("OnTapSkip", &UIPrize::OnTapSkip)
        .Handler("OnTapStop", &UIPrize::OnTapStop);
}

void UIPrize::SetButtonShown(UIButton* button, bool shown)
{
    if (button) button->GetSceneObject().SetActive(shown);
}

// A missing button counts as hidden, so the text between the two play buttons never shows beside
// just one.
bool UIPrize::IsButtonShown(const UIButton* button) const
{
    return button && button->GetSceneObject().ActiveSelf();
}

void UIPrize::ShowPrizeButtons(int cost, bool allowSkip, bool showAdOffer, ResultCallback resultCallback)
{
    UIScreen::Show();
    // A cost of 0 shows the localised word for free; 25 shows "25".
    if (platform::Label* label = m_cost.Get())
        label->SetText(cost == 0 ? LGF::Localisation::Localise("GAME/FREE") : std::to_string(cost));
    // Replaces the callback of an offer still unanswered, which is dropped without being called.
    m_resultCallback = std::move(resultCallback);
    SetButtonShown(m_playWithAd.Get(), showAdOffer);
    SetButtonShown(m_playWithCoins.Get(), true);
    // Must follow the two calls above, since it reads back the state they set.
    SetActive(m_orText.Get(), IsButtonShown(m_playWithAd.Get()) && IsButtonShown(m_playWithCoins.Get()));
    SetButtonShown(m_skipButton.Get(), allowSkip);
    SetActive(m_stopButton.Get(), false);
}

void UIPrize::ShowStopButton()
{
    UIScreen::Show();
    // Cleared before the button appears, so a stop from the previous spin isn't taken for this
    // one.
    m_hasTappedStop = false;
    SetActive(m_stopButton.Get(), true);
    if (platform::SceneObject* text = m_stopButtonText.Get()) {
        platform::TweenEngine& tweens = GetEngine().Tweens();
        // Ends a growth still running from an earlier showing, which would fight the restart from
        // half size.
        tweens.Cancel(*text);
        text->GetTransform().SetLocalScale(platform::Vector3::One() * 0.5f);
        tweens.Scale(*text, platform::Vector3::One(), STOP_GROW_TIME).SetEase(static_cast<int>(LGF::EaseType::easeOutBack));
    }
    SetButtonShown(m_playWithAd.Get(), false);
    SetButtonShown(m_playWithCoins.Get(), false);
    SetActive(m_orText.Get(), false);
    SetButtonShown(m_skipButton.Get(), false);
    LGF::Sound::Play("event:/General/subtlePop", 1.0f);
}

void UIPrize::OnTapPlayAd() { SendResult(PrizeOfferResult::WATCH_AD); }

void UIPrize::OnTapPlayCoins() { SendResult(PrizeOfferResult::PAY_COINS); }

void UIPrize::OnTapSkip()
{
    // With skipping not allowed, the callback stays in place for the play buttons.
    if (IsButtonShown(m_skipButton.Get())) SendResult(PrizeOfferResult::DECLINE);
}

void UIPrize::OnTapStop()
{
    m_hasTappedStop = true;
    Hide();
}

void UIPrize::SendResult(PrizeOfferResult result)
{
    // Taken out first, so a callback that opens the next offer keeps its own.
    ResultCallback callback = std::exchange(m_resultCallback, nullptr);
    if (callback) callback(result);
}
