/*
 * Declares a screen driven from outside by two calls, one for each layout, which reports back in
 * two ways. The answer to an offer arrives through the callback given to ShowPrizeButtons, while a
 * tap on stop is a flag that the caller reads through HasTappedStop.
 */
#pragma once

#include "platform/scene/Ref.h"
#include "ui/root/UIScreen.h"

#include <functional>

namespace platform {
class Label;
class SceneObject;
} // namespace platform

class UIButton;

// The prize machine's offer (play by watching an advert, play with coins, or skip) and the
// stop button that ends the machine's spin. Each offer is answered at most once.
class UIPrize : public UIScreen {
public:
    enum class PrizeOfferResult { DECLINE = 0, WATCH_AD = 1, PAY_COINS = 2 };
    using ResultCallback = std::function<void(PrizeOfferResult)>;

    static constexpr float STOP_GROW_TIME = 0.4f;

    static void Register(platform::ComponentRegistry& registry);

    void ShowPrizeButtons(int cost, bool allowSkip, bool showAdOffer, ResultCallback resultCallback);
    void ShowStopButton();
    // Stays true after the stop button has hidden the screen, until ShowStopButton clears it for
    // the next spin.
    bool HasTappedStop() const { return m_hasTappedStop; }

    void OnTapPlayAd();
    void OnTapPlayCoins();
    void OnTapSkip();
    void OnTapStop();
    // Leaves the screen up; hiding it is left to whoever receives the result.
    void SendResult(PrizeOfferResult result);

    UIButton* PlayWithAd() const { return m_playWithAd.Get(); }
    UIButton* PlayWithCoins() const { return m_playWithCoins.Get(); }
    UIButton* SkipButton() const { return m_skipButton.Get(); }
    platform::SceneObject* OrText() const { return m_orText.Get(); }
    platform::SceneObject* StopButton() const { return m_stopButton.Get(); }
    platform::Label* Cost() const { return m_cost.Get(); }

private:
    void SetButtonShown(UIButton* button, bool shown);
    bool IsButtonShown(const UIButton* button) const;

    platform::Ref<UIButton> m_playWithAd;
    platform::Ref<UIButton> m_playWithCoins;
    platform::Ref<UIButton> m_skipButton;
    platform::Ref<platform::SceneObject> m_orText;
    platform::Ref<platform::SceneObject> m_stopButtonText;
    platform::Ref<platform::Label> m_cost;
    platform::Ref<platform::SceneObject> m_stopButton;
    // Empty while no offer is waiting for an answer, so a second tap on the same offer does
    // nothing.
    ResultCallback m_resultCallback;
    bool m_hasTappedStop = false;
};
