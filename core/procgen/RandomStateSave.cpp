/*
 * Captures the shared generator's state before reseeding it, so RestorePrevious can rewind to that
 * point, more than once if needed.
 */
#include "core/procgen/RandomStateSave.h"

#include "platform/random/Random.h"

namespace LGF::ProcGen {

RandomStateSave::RandomStateSave(std::int32_t seed)
    : m_prevState(platform::Random::GetState())
{
    platform::Random::InitState(seed);
}

void RandomStateSave::RestorePrevious() const
{
    platform::Random::SetState(m_prevState);
}

} // namespace LGF::ProcGen
