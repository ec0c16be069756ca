#include "HopPolicy.h"

#include <algorithm>
#include <cmath>

namespace play {

HopPolicy::Act HopPolicy::Decide(const HeadView& view)
{
    if (m_held >= 0) {
        if (++m_held < m_hold) return Act::NONE;
        m_held = -1;
        return Act::RELEASE;
    }
    if (!view.alive || !view.grounded || !view.mouthClosed) {
        m_waited = 0;
        return Act::NONE;
    }
    const bool leansForward = view.lean >= m_settings.leanFrom && view.lean <= m_settings.leanTo;
    const bool impatient = ++m_waited > m_settings.patience;
    // Rolling on towards the edge: now or never.
    const bool atTheEdge = view.nextNear && *view.nextNear - view.position.x < m_settings.edge;
    if (!leansForward && !impatient && !atTheEdge) return Act::NONE;
    m_hold = leansForward || atTheEdge ? HoldFor(view) : m_settings.shakeHold;
    if (m_forcedHold > 0) m_hold = m_forcedHold;
    m_held = 0;
    m_waited = 0;
    ++m_hops;
    return Act::PRESS;
}

bool HopPolicy::LetGo()
{
    const bool holding = m_held >= 0;
    m_held = -1;
    return holding;
}

int HopPolicy::HoldFor(const HeadView& view) const
{
    if (!view.nextNear) return m_settings.holdShort;
    const float gap = std::max(0.0f, *view.nextNear - view.position.x);
    const int hold = m_settings.holdShort + static_cast<int>(std::lround(gap * static_cast<float>(m_settings.holdPerUnit)));
    return std::min(hold, m_settings.holdLong);
}

bool PlayUntil(PlayDriver& driver, HopPolicy& policy, const std::function<bool()>& done, int limit)
{
    const platform::Vector2 thumb = driver.ScreenCentre();
    // The thumb comes off the screen when the play stops, so the next tap is a new press.
    auto stop = [&](bool result) {
        if (policy.LetGo()) {
            driver.Release(thumb);
            driver.Frames(1);
        }
        return result;
    };
    for (int i = 0; i < limit; ++i) {
        if (done()) return stop(true);
        switch (policy.Decide(driver.Look())) {
        case HopPolicy::Act::PRESS: driver.Press(thumb); break;
        case HopPolicy::Act::RELEASE: driver.Release(thumb); break;
        case HopPolicy::Act::NONE: break;
        }
        driver.Frames(1);
    }
    return stop(done());
}

RunOutcome PlayRunToTheWater(PlayDriver& driver, HopPolicy& policy, int limit,
                             const std::function<bool(const HeadView&, int frames)>& keepGoing)
{
    RunOutcome outcome;
    bool playing = true;
    auto inTheWater = [&] {
        const HeadView view = driver.Look();
        outcome.score = std::max(outcome.score, view.score);
        if (playing && !(keepGoing ? keepGoing(view, outcome.frames) : outcome.frames < PLAY_FRAMES)) {
            playing = false;
            outcome.tired = true;
            policy.HoldEveryHopFor(TIRED_HOLD_FRAMES);
        }
        ++outcome.frames;
        return !view.alive;
    };
    outcome.ended = PlayUntil(driver, policy, inTheWater, limit);
    return outcome;
}

} // namespace play
