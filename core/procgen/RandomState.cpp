/*
 * Both seeding and drawing borrow the shared generator: its state is set aside, this stream's
 * takes its place, and the result is copied into m_state before the shared state returns.
 */
#include "core/procgen/RandomState.h"

#include "platform/random/Random.h"

namespace LGF::ProcGen {

using platform::Random;

RandomState::RandomState(std::int32_t seed)
{
    Init(seed);
}

void RandomState::Init(std::int32_t seed)
{
    const State shared = Random::GetState();
    Random::InitState(seed);
    m_state = Random::GetState();
    Random::SetState(shared);
}

template <typename Draw>
auto RandomState::DrawSwapped(Draw draw)
{
    const State shared = Random::GetState();
    Random::SetState(m_state);
    const auto result = draw();
    // Must come before the shared state is restored, or this stream would not advance and its next
    // draw would repeat.
    m_state = Random::GetState();
    Random::SetState(shared);
    return result;
}

std::int32_t RandomState::Range(std::int32_t minInclusive, std::int32_t maxExclusive)
{
    return DrawSwapped([&] { return Random::Range(minInclusive, maxExclusive); });
}

float RandomState::Range(float min, float max)
{
    return DrawSwapped([&] { return Random::Range(min, max); });
}

float RandomState::Value()
{
    return DrawSwapped([] { return Random::Value(); });
}

} // namespace LGF::ProcGen
