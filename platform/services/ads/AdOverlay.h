#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/engine/InputBlock.h"

namespace platform {

class AdSdkSimulator;
class Engine;
class Renderer;

// The desktop stand-in for a full-screen advert: while the simulator has an advert on screen,
// a dimmed window with a panel naming it, the keys that end it and the time until it ends by
// itself. It drives the simulator's clock on unscaled time (adverts run while the game is
// paused) and keeps the game from seeing any input while the advert is up, including the key
// that ends it. Add it after every other drawing system so it draws on top. The simulator
// must outlive it.
class AdOverlay final : public EngineSystem {
public:
    AdOverlay(Engine& engine, AdSdkSimulator& ads);
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    void FrameUpdate(float scaledDelta, float unscaledDelta) override;
    void Draw() override;
    bool IsShowing() const { return m_block.IsHeld(); }

private:
    void ResolveByKey();
    void FollowShownAd();

    InputBlock m_block; // held while an advert was up since the last frame
    Renderer& m_renderer;
    AdSdkSimulator& m_ads;
};

} // namespace platform
