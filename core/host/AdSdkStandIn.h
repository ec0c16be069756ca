#pragma once

#include "platform/engine/EngineSystem.h"
#include "platform/services/ads/AdOverlay.h"
#include "platform/services/ads/AdSdkSimulator.h"

namespace platform {
class Engine;
}

namespace LGF {

// The phone's advertising SDK, here the platform's simulator, with the desktop overlay that
// shows its adverts and drives its clock (without it nothing loads). One per process,
// installed at boot after the engine's drawing systems, so the overlay draws on top; the
// simulator outlives the overlay and every advert listener.
class AdSdkStandIn final : public platform::EngineSystem {
public:
    explicit AdSdkStandIn(platform::Engine& engine, platform::AdSimulatorSettings settings = {});

    platform::AdSdkSimulator& Sdk() { return m_sdk; }
    platform::AdOverlay& Overlay() { return m_overlay; }

    void FrameUpdate(float scaledDelta, float unscaledDelta) override { m_overlay.FrameUpdate(scaledDelta, unscaledDelta); }
    void Draw() override { m_overlay.Draw(); }

private:
    platform::AdSdkSimulator m_sdk;
    platform::AdOverlay m_overlay; // after the simulator: it goes first
};

} // namespace LGF
