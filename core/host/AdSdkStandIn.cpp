/*
 * Constructs the simulator before the overlay, whose constructor is handed that simulator.
 */
#include "core/host/AdSdkStandIn.h"

#include "platform/engine/Engine.h"

namespace LGF {

AdSdkStandIn::AdSdkStandIn(platform::Engine& engine, platform::AdSimulatorSettings settings)
    : m_sdk(std::move(settings))
    , m_overlay(engine, m_sdk)
{
}

} // namespace LGF
