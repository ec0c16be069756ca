/*
 * Shows the simulator's current advert as a panel and turns key presses into the way it ends. Each
 * frame handles keys first, then moves the simulator's clock, then sets the input block by whether
 * an advert is still up. That block is the only state kept here, and it carries one frame's answer
 * into the key handling of the next. Drawing asks the simulator afresh and only reads from it.
 */
#include "platform/services/ads/AdOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/log/Logger.h"
#include "platform/services/OverlayPainter.h"
#include "platform/services/ads/AdSdkSimulator.h"
#include "platform/video/Renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace platform {

namespace {
constexpr Color BACKDROP{0.0f, 0.0f, 0.0f, 0.78f};
constexpr Color PANEL{0.13f, 0.15f, 0.2f, 0.97f};
constexpr Color REWARDED_ACCENT{0.95f, 0.72f, 0.18f, 1.0f};
constexpr Color INTERSTITIAL_ACCENT{0.3f, 0.6f, 0.95f, 1.0f};
constexpr Color TEXT{0.95f, 0.95f, 0.95f, 1.0f};
constexpr Color DIM_TEXT{0.7f, 0.72f, 0.78f, 1.0f};

std::string_view HintVerb(AdResolution resolution)
{
    switch (resolution) {
    case AdResolution::Complete: return "finish";
    case AdResolution::CloseWithoutReward: return "close";
    case AdResolution::FailToShow: return "fail";
    }
    return "?";
}

std::string KeyHints()
{
    // Built from the same map that ResolveByKey walks, so the printed keys and the working keys
    // cannot drift apart.
    std::string hints;
    for (const auto& entry : AdOverlayKeyMap()) {
        if (!hints.empty()) hints += " \u00b7 ";
        hints += fmt::format("{}: {}", entry.keyName, HintVerb(entry.resolution));
    }
    return hints;
}

std::string Countdown(const ShownAdInfo& shown)
{
    // Zero or less means no time limit, matching the simulator's own test in Update.
    if (shown.autoResolveSeconds <= 0.0) return "Waits for a key";
    const double left = std::max(shown.autoResolveSeconds - shown.secondsShown, 0.0);
    // Rounded up, so 5 s with 3.2 s shown leaves 1.8 and prints 2; 0 appears only once no time is
    // left.
    return fmt::format("Finishes by itself in {} s", static_cast<int>(std::ceil(left)));
}

std::string Title(AdType type)
{
    switch (type) {
    case AdType::Rewarded: return "Rewarded advert";
    case AdType::Interstitial: return "Interstitial advert";
    case AdType::Banner: return "Banner advert";
    }
    return "Advert";
}
} // namespace

AdOverlay::AdOverlay(Engine& engine, AdSdkSimulator& ads)
    : m_block(engine.GetInput()), m_renderer(engine.Renderer()), m_ads(ads)
{
}

void AdOverlay::FrameUpdate(float /*scaledDelta*/, float unscaledDelta)
{
    // Only an advert that was already up when this frame's input came in takes keys: the press
    // that made the game show it must not end it too.
    if (m_block.IsHeld()) ResolveByKey();
    // Runs after the keys: if a press and the time limit fall in the same frame, the key's
    // resolution wins.
    m_ads.Update(unscaledDelta);
    // Comes last so that the block reflects an advert ended in this very frame, by key or by
    // clock.
    FollowShownAd();
}

void AdOverlay::ResolveByKey()
{
    // The block only tells how the last frame ended; the advert may have been resolved elsewhere
    // since, so ask again.
    const auto shown = m_ads.ShownAd();
    if (!shown) return;
    // Every overlay key pressed now is taken, so none of them reaches the game once the
    // advert is gone; the first in the map decides.
    const AdOverlayKey* chosen = nullptr;
    for (const auto& entry : AdOverlayKeyMap()) {
        const auto key = KeyFromSdl(entry.key);
        // ConsumeKeyDown has to stand before the test of chosen, or later keys would be left
        // unconsumed. With Space and F pressed together both are taken and Space decides.
        if (key && m_block.GetInput().ConsumeKeyDown(*key) && !chosen) chosen = &entry;
    }
    if (!chosen) return;
    Logger::Info(fmt::format("Advert overlay: {} ends the {} advert ({})", chosen->keyName, AdTypeName(shown->type),
                             AdResolutionName(chosen->resolution)));
    m_ads.ResolveShownAd(chosen->resolution);
}

void AdOverlay::FollowShownAd()
{
    m_block.Hold(m_ads.ShownAd().has_value());
}

void AdOverlay::Draw()
{
    const auto shown = m_ads.ShownAd();
    OverlayPainter paint(m_renderer);
    if (!shown || !paint.CanDraw()) return;
    const auto width = static_cast<float>(paint.Width());
    const auto height = static_cast<float>(paint.Height());
    paint.Fill({0, 0, width, height}, BACKDROP);

    // In a 1000 x 2000 window the panel is 860 wide and min(800, 774) = 774 high, placed at x 70,
    // y 613.
    const float panelWidth = std::round(width * 0.86f);
    const float panelHeight = std::round(std::min(height * 0.4f, panelWidth * 0.9f));
    const Rect panel{std::round((width - panelWidth) * 0.5f), std::round((height - panelHeight) * 0.5f), panelWidth,
                     panelHeight};
    const float accentHeight = std::max(4.0f, std::round(panelHeight * 0.03f));
    paint.Fill(panel, PANEL);
    // A banner never gets here, because the simulator does not record one as shown; everything but
    // rewarded can share one accent.
    paint.Fill({panel.x, panel.y, panel.width, accentHeight},
               shown->type == AdType::Rewarded ? REWARDED_ACCENT : INTERSTITIAL_ACCENT);

    const float center = panel.Center().x;
    const float textWidth = panel.width * 0.9f;
    const int base = std::max(10, static_cast<int>(panelHeight / 14.0f));
    float top = panel.y + accentHeight + panelHeight * 0.08f;
    // Each Line result is added to top, so the lines below move down with the text above them.
    top += paint.Line("Simulated advert", paint.FittingSize("Simulated advert", base, textWidth), center, top, DIM_TEXT);
    top += panelHeight * 0.04f;
    const std::string title = Title(shown->type);
    top += paint.Line(title, paint.FittingSize(title, base * 2, textWidth), center, top, TEXT);
    top += panelHeight * 0.04f;
    const std::string unit = fmt::format("Unit {}", shown->unitId.empty() ? "(none)" : shown->unitId);
    top += paint.Line(unit, paint.FittingSize(unit, base, textWidth), center, top, DIM_TEXT);
    top += panelHeight * 0.1f;
    const std::string countdown = Countdown(*shown);
    paint.Line(countdown, paint.FittingSize(countdown, base, textWidth), center, top, TEXT);

    const std::string hints = KeyHints();
    const int hintSize = paint.FittingSize(hints, base, textWidth);
    // Placed up from the panel's bottom edge, independent of top. In a panel 774 high, a hint size
    // of 30 starts 77.4 + 36 = 113.4 above that edge.
    paint.Line(hints, hintSize, center, panel.yMax() - panelHeight * 0.1f - static_cast<float>(hintSize) * 1.2f,
               TEXT);
}

} // namespace platform
